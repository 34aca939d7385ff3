#!/bin/sh
# Runs picture_downloads.script and then, on the same home with a slow store,
# picture_downloads_again.script, and checks what a parent would see in their output.
# Usage: picture_downloads.sh KIDSAPP HOME-COPY SOURCE-HOME SCRIPTS-FOLDER
set -u
app=$1 home=$2 source=$3 dir=$4
rm -rf "$home" && cp -r "$source" "$home" || exit 1
run() { "$app" --headless --seed 7 --country IN --language English --trace --home "$home" "$@"; }
fail() { printf '%s\n' "$1"; echo "FAIL: $2"; exit 1; }
check() { printf '%s\n' "$1" | grep -q -- "$2" || fail "$1" "no line with: $2"; }
lacks() { printf '%s\n' "$1" | grep -q -- "$2" && fail "$1" "a line with: $2"; return 0; }
first=$(run --script "$dir/picture_downloads.script" 2>&1) || fail "$first" "picture_downloads.script"
# 0.4 s after the options page's button the panel gives way to the download screen.
printf '%s\n' "$first" | awk '
    /sound: SettingClick/ { t = substr($1, 4) + 0 }
    /screen: SelectCategoryForDownload/ && !seen { seen = 1; d = substr($1, 4) - t
        exit (d > 0.39 && d < 0.45) ? 0 : 1 }' ||
    fail "$first" "SelectCategoryForDownload not 0.4 s after the button"
check "$first" "screen: MainScreen"
check "$first" "wild_animals_pack_1"
check "$first" "screen: DownloadCompletedPopup"
check "$first" "selectDisplayTab : Settings"
check "$first" 'Container_6/Label: "Birds"'
lacks "$first" 'Container_5/Label: "Wild Animals"'
check "$first" 'Container/Apple/Label: "Apple"'
check "$first" "screen: Customize Category"
second=$(run --pack-bandwidth 10000 --script "$dir/picture_downloads_again.script" 2>&1) ||
    fail "$second" "picture_downloads_again.script"
check "$second" 'Container_6/Label: "Birds"'
lacks "$second" 'Container_5/Label: "Wild Animals"'
check "$second" "screen: DownloadProcessDisplayPopup"
check "$second" "screen: DownloadingRunning"
echo "picture download scripts: all seen"
