#!/bin/sh
# Runs shop_tab.script and then shop_banner.script (the next launch) on one fresh copy of the
# later-launch home in a shop country, then why_free_share.script on a device without video that
# counts WhatsApp as installed, and checks what a parent would see in their output.
# Usage: shop_scripts.sh KIDSAPP HOME-COPY SOURCE-HOME SCRIPTS-FOLDER
set -u
app=$1 home=$2 source=$3 dir=$4
rm -rf "$home" && cp -r "$source" "$home" || exit 1
run() { "$app" --headless --seed 7 --country US --language English --trace --home "$home" --script "$1"; }
check() {
    printf '%s\n' "$1" | grep -q -- "$2" || { printf '%s\n' "$1"; echo "FAIL: no line with: $2"; exit 1; }
}
# Seconds from the last line matching $2 to the next line matching $3, within [$4, $5].
gap() {
    printf '%s\n' "$1" | awk -v a="$2" -v b="$3" -v lo="$4" -v hi="$5" '
        $0 ~ a { t = substr($1, 4) + 0; seen = 1 }
        seen && $0 ~ b { d = substr($1, 4) - t; ok = (d >= lo && d <= hi); exit }
        END { exit ok ? 0 : 1 }' ||
        { printf '%s\n' "$1"; echo "FAIL: '$3' not $4-$5 s after '$2'"; exit 1; }
}
first=$(run "$dir/shop_tab.script" 2>&1) || { echo "$first"; echo "FAIL: shop_tab.script"; exit 1; }
check "$first" "Country=US"
# The tab's click, then the support-share popup 1 s later; it shares the app to no app, with the
# story video that the start fetched (the share picture while it is missing).
gap "$first" "sound: SettingClick" "screen: WayToSupportShare" 0.98 1.05
check "$first" "Share: [^,]*, \(video/mp4\|image/png\), target none"
# An item's click, then its confirmation 0.4 s later.
gap "$first" "sound: SettingClick" "screen: ShopItemBuyConformationPopup" 0.38 0.45
check "$first" "outside: link: shop brand search"
check "$first" "outside: link: shop merchandise"
links=$(printf '%s\n' "$first" | grep -c "outside: link")
[ "$links" -eq 2 ] || { echo "$first"; echo "FAIL: $links links, want 2 (the close button opens none)"; exit 1; }
# Links are traced by their purpose only: no address anywhere in the output.
if printf '%s\n' "$first" | grep -q "https:"; then echo "FAIL: an address in the output"; exit 1; fi
second=$(run "$dir/shop_banner.script" 2>&1) || { echo "$second"; echo "FAIL: shop_banner.script"; exit 1; }
# The shop's second launch: the first banner 2.5 s after the panel opens on Home.
gap "$second" "screen: Setting_Panel" "screen: ShopScreenBanner1" 2.48 2.55
check "$second" "outside: link: shop brand search"
# The why-it-is-free share buttons: shown and sharing to WhatsApp when the options page opened
# the screen; the main menu's way in (no gate) shows none of them.
rm -rf "$home" && cp -r "$source" "$home" && echo "installedApps = com.whatsapp" > "$home/config.ini" || exit 1
third=$("$app" --headless --seed 7 --country US --sdk 18 --language English --trace --home "$home" \
    --script "$dir/why_free_share.script" 2>&1) || { echo "$third"; echo "FAIL: why_free_share.script"; exit 1; }
gap "$third" "sound: ButtonClick" "outside: share: the app" 0.48 0.55
check "$third" "Share: [^,]*, \(video/mp4\|image/png\), target app"
shown=$(printf '%s\n' "$third" | grep -c 'WhyItsFreeShare/Title: "Share our story"')
[ "$shown" -eq 1 ] || { echo "$third"; echo "FAIL: the strip shown $shown times, want once"; exit 1; }
# The same strip by keys alone on a keyboard device.
rm -rf "$home" && cp -r "$source" "$home" && echo "installedApps = com.whatsapp" > "$home/config.ini" || exit 1
fourth=$("$app" --headless --seed 7 --country US --sdk 18 --keyboard --language English --trace \
    --home "$home" --script "$dir/why_free_share_keys.script" 2>&1) ||
    { echo "$fourth"; echo "FAIL: why_free_share_keys.script"; exit 1; }
check "$fourth" "Share: [^,]*, \(video/mp4\|image/png\), target app"
echo "shop scripts: all seen"
