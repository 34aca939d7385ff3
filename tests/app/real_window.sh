#!/usr/bin/env bash
# kidsapp in a real X window (under Xvfb), driven by a real mouse click and real key presses:
# the phone button enters "GamePlay", Escape twice leaves it. Skipped (77) without Xvfb.
# Every step waits for what the app prints instead of sleeping a fixed time, so a busy machine
# only makes it slower.
set -u
app="$1"; home="$2"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 77; }
if [ -z "${KIDSAPP_IN_XVFB:-}" ]; then
    # xvfb-run picks a free display and returns only once the server is ready.
    exec xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" env KIDSAPP_IN_XVFB=1 "$0" "$@"
fi
rm -rf "$home" && mkdir -p "$home/runtime" && chmod 700 "$home/runtime"
log="$home/out.log"
appPid=""
trap '[ -n "$appPid" ] && kill $appPid 2>/dev/null' EXIT
export XDG_RUNTIME_DIR="$home/runtime" SDL_VIDEODRIVER=x11

# Polls `check` every 0.25 s for at most `seconds`; `act` runs before each check.
until_true() {
    local seconds=$1 act=$2 check=$3
    for _ in $(seq 1 $(( seconds * 4 ))); do
        eval "$act"
        eval "$check" && return 0
        sleep 0.25
    done
    return 1
}

# A machine whose X server does not come up cannot say anything about the app: skip.
until_true 20 ":" "xdotool getmouselocation >/dev/null 2>&1" || { echo "Xvfb did not start"; exit 77; }
# A first launch opens the help pages over the menu: page through them headless once, so the
# window starts on a home whose help is done.
cat >"$home/help.script" <<'EOF2'
wait 6
tap UICanvas/changeLanguageInitialHelpPopup/ScreenContainer/Screen-2/Panel/btn_nextPage
wait 1
tap UICanvas/changeLanguageInitialHelpPopup/ScreenContainer/Screen-3/btn_nextPage
wait 1
tap UICanvas/changeLanguageInitialHelpPopup/ScreenContainer/Screen-3/btn_nextPage
wait 1
expect-top MainScreen
EOF2
"$app" --headless --home "$home" --script "$home/help.script" >"$home/help.log" 2>&1 \
    || { echo "the help pages did not close"; cat "$home/help.log"; exit 1; }
# The second launch shows the other-apps hint: closed headless too.
cat >"$home/hint.script" <<'EOF2'
wait 6
tap UICanvas/MoreAppsInitialHelpPopup/Panel/btn_Close
wait 1
expect-top MainScreen
EOF2
"$app" --headless --home "$home" --script "$home/hint.script" >"$home/hint.log" 2>&1 \
    || { echo "the other-apps hint did not close"; cat "$home/hint.log"; exit 1; }
"$app" --home "$home" --seconds 60 >"$log" 2>&1 &
appPid=$!
until_true 30 ":" "win=\$(xdotool search --name kidsapp 2>/dev/null | head -1); [ -n \"\$win\" ]" \
    || { echo "no window"; cat "$log"; grep -q "no display" "$log" && exit 77; exit 1; }
# The phone button of the 1280x720 window, clicked until the mode opens (the intro clip and
# the logo intro keep taps out for the first seconds).
until_true 40 "xdotool mousemove --window $win 492 272 click 1; sleep 0.5" \
    "grep -q 'screen: GamePlay' '$log'" || { echo "the click did not enter the mode"; cat "$log"; exit 1; }
# The back key twice within 2 s leaves the mode.
until_true 40 "xdotool windowfocus $win 2>/dev/null; xdotool key Escape; sleep 0.6" \
    "grep -q 'screen: MainScreen' '$log'" || { echo "the back key did not leave the mode"; cat "$log"; exit 1; }
grep -E "screen:" "$log"
echo "real window: click and keys reached the app"
