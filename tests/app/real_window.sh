#!/usr/bin/env bash
# kidsapp in a real X window (under Xvfb), driven by a real mouse click and real key presses:
# the phone button enters "GamePlay", Escape twice leaves it. Skipped (77) without Xvfb.
# Every step waits for what the app prints instead of sleeping a fixed time, so a busy machine
# only makes it slower.
set -u
app="$1"; home="$2"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
rm -rf "$home" && mkdir -p "$home"
log="$home/out.log"
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
appPid=""
trap 'kill $xvfb 2>/dev/null; [ -n "$appPid" ] && kill $appPid 2>/dev/null' EXIT
export DISPLAY="$display"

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

until_true 20 ":" "xdotool getmouselocation >/dev/null 2>&1" || { echo "Xvfb did not start"; exit 1; }
"$app" --home "$home" --seconds 60 >"$log" 2>&1 &
appPid=$!
until_true 30 ":" "win=\$(xdotool search --name kidsapp 2>/dev/null | head -1); [ -n \"\$win\" ]" \
    || { echo "no window"; cat "$log"; exit 1; }
grep -q "no display" "$log" && { echo "fell back to headless"; exit 1; }
# The phone button of the 1280x720 window, clicked until the mode opens (the intro clip and
# the logo intro keep taps out for the first seconds).
until_true 40 "xdotool mousemove --window $win 492 272 click 1; sleep 0.5" \
    "grep -q 'screen: GamePlay' '$log'" || { echo "the click did not enter the mode"; cat "$log"; exit 1; }
# The back key twice within 2 s leaves the mode.
until_true 40 "xdotool windowfocus $win 2>/dev/null; xdotool key Escape; sleep 0.6" \
    "grep -q 'screen: MainScreen' '$log'" || { echo "the back key did not leave the mode"; cat "$log"; exit 1; }
grep -E "screen:" "$log"
echo "real window: click and keys reached the app"
