#!/usr/bin/env bash
# kidsapp in a real X window (under Xvfb), driven by a real mouse click and real key presses:
# the phone button enters "GamePlay", Escape twice leaves it. Skipped (77) without Xvfb.
set -u
app="$1"; home="$2"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 77; }
rm -rf "$home" && mkdir -p "$home"
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; kill $appPid 2>/dev/null' EXIT
export DISPLAY="$display"
sleep 1
"$app" --home "$home" --seconds 17 >"$home/out.log" 2>&1 &
appPid=$!
sleep 8.5  # the intro clip and the logo intro
win=$(xdotool search --name kidsapp | head -1)
[ -n "$win" ] || { echo "no window"; cat "$home/out.log"; exit 1; }
xdotool mousemove --window "$win" 492 272 click 1   # the phone button of the 1280x720 window
sleep 3.5
xdotool windowfocus "$win"; xdotool key Escape; sleep 0.6; xdotool key Escape
wait $appPid; code=$?
grep -E "screen:|no display" "$home/out.log"
[ $code -eq 0 ] || { echo "kidsapp exited $code"; exit 1; }
grep -q "no display" "$home/out.log" && { echo "fell back to headless"; exit 1; }
grep -q "screen: GamePlay" "$home/out.log" || { echo "the click did not enter the mode"; exit 1; }
grep -q "screen: MainScreen" "$home/out.log" || { echo "the back key did not leave the mode"; exit 1; }
echo "real window: click and keys reached the app"
