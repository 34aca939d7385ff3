#!/bin/sh
# Runs settings_panel.script and then settings_next_launch.script on one fresh copy of the
# later-launch home and checks what a parent would see in their output.
# Usage: settings_scripts.sh KIDSAPP HOME-COPY SOURCE-HOME SCRIPTS-FOLDER
set -u
app=$1 home=$2 source=$3 dir=$4
rm -rf "$home" && cp -r "$source" "$home" || exit 1
run() { "$app" --headless --seed 7 --country IN --language English --trace --home "$home" --script "$1"; }
first=$(run "$dir/settings_panel.script" 2>&1) || { echo "$first"; echo "FAIL: settings_panel.script"; exit 1; }
check() {
    printf '%s\n' "$1" | grep -q -- "$2" || { printf '%s\n' "$1"; echo "FAIL: no line with: $2"; exit 1; }
}
check "$first" "screen: Setting_Panel"
check "$first" "selectDisplayTab : Home"
check "$first" "outside: link: follow Instagram"
check "$first" "sound: Speech_0"
check "$first" "screen: DisableMusicNotes"
check "$first" 'Mia/Text: "Mia"'
check "$first" 'UserNameLogo/Label: "Mia"'
check "$first" 'AlreadyAddText: "This name cannot be used."'
# The link is traced by its purpose only: no address anywhere in the output.
if printf '%s\n' "$first" | grep -q "https:"; then echo "FAIL: an address in the output"; exit 1; fi
# The question comes 0.4 s after the sound switch's click.
printf '%s\n' "$first" | awk '
    /sound: SettingClick/ { t = substr($1, 4) + 0 }
    /screen: DisableMusicNotes/ { d = substr($1, 4) - t; exit (d > 0.39 && d < 0.45) ? 0 : 1 }' ||
    { echo "FAIL: DisableMusicNotes not 0.4 s after the switch"; exit 1; }
second=$(run "$dir/settings_next_launch.script" 2>&1)
status=$?
check "$second" "PhoneMode: the object is hidden"
if printf '%s\n' "$second" | grep -q "screen: DisableMusicNotes"; then
    echo "FAIL: the next launch's sound switch asked again"; exit 1
fi
[ "$status" -eq 1 ] || { echo "FAIL: the next launch ended with $status"; exit 1; }
echo "settings scripts: all seen"
