#!/usr/bin/python3
"""Runs kidsapp on a copy of a prepared home with one of the play scripts and checks the times
of what a child sees and hears in its trace.

    check_play_trace.py KIDSAPP HOME_TEMPLATE WORK_HOME SCRIPT picture|selectall|video DATA
"""

import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

LINE = re.compile(r"^\[t=([0-9.]+)\] (.*)$")
SLACK = 0.05  # a frame and a little


def run(kidsapp, template, home, script):
    shutil.rmtree(home, ignore_errors=True)
    shutil.copytree(template, home)
    out = subprocess.run([kidsapp, "--headless", "--trace", "--seed", "7", "--home", home,
                          "--script", script],
                         capture_output=True, text=True, timeout=300)
    sys.stdout.write(out.stdout)
    if out.returncode != 0:
        raise SystemExit(f"kidsapp ended with {out.returncode}")
    lines = []
    for text in out.stdout.splitlines():
        m = LINE.match(text)
        if m:
            lines.append((float(m.group(1)), m.group(2)))
    return lines


def first(lines, text, after=-1.0):
    for t, x in lines:
        if t > after and x == text:
            return t
    raise SystemExit(f"never: {text} (after {after})")


def near(what, got, want):
    if abs(got - want) > SLACK:
        raise SystemExit(f"{what} at {got:.3f}, not {want:.3f}")


def sounds(lines, after):
    """What is heard after `after`, without the music loops and the book."""
    return [(t, x[len("sound: "):]) for t, x in lines
            if t > after and x.startswith("sound: ") and "Music" not in x
            and x not in ("sound: BookOpen", "sound: BookClose")]


def opening(lines, button_sound, popup):
    tapped = first(lines, button_sound)
    near(f"screen: {popup}", first(lines, f"screen: {popup}"), tapped + 0.5)
    play = first(lines, "sound: BookClose")
    menu = first(lines, "screen: MainScreen", play)
    near("screen: MainScreen", menu, play + 0.8)
    index = lines.index((menu, "screen: MainScreen"))
    if lines[index + 1] != (menu, "screen: GamePlay"):
        raise SystemExit(f"GamePlay does not follow MainScreen in one frame: {lines[index + 1]}")
    return first(lines, "sound: BookOpen")


def picture(lines):
    opened = opening(lines, "sound: GameClick", "Select Category")
    heard = sounds(lines, opened - 0.001)
    names = [x for _, x in heard]
    if names[:2] != ["Lion_in", "What is this_lion_1"] or names[3] != names[2] + "_Voice" or \
            names[4:6] != ["Lion_out", "TvSignal"]:
        raise SystemExit(f"the lion's first picture: {names[:6]}")
    for i, (t, x) in enumerate(heard):
        if x != "TvSignal" or i == 0 or i + 1 >= len(heard):
            continue
        nt, nx = heard[i + 1]
        if nx == "Lion_in":
            near("Lion_in after TvSignal", nt, t + 2)
        else:
            near(f"{nx} after TvSignal", nt, t + 3)
    if sum(1 for _, x in heard if x == "TvSignal") < 3:
        raise SystemExit("fewer than three changes")
    return heard


def select_all(lines, data):
    heard = picture(lines)
    root = ET.parse(os.path.join(data, "DataFiles", "Categaries.xml")).getroot()
    common = {e.get("Name") for c in root if c.get("Name") == "txt_common_words"
              for e in c.iter("Element")}
    spoken = [x[:-len("_Voice")] for _, x in heard if x.endswith("_Voice")]
    if not spoken or any(x not in common for x in spoken):
        raise SystemExit(f"not only Common Words: {spoken}")


def video(lines):
    opening(lines, "sound: GameClick", "Select Video")
    dog = first(lines, "video: VideoMode/local_video_3")
    near("sound: Dog", first(lines, "sound: Dog", dog - 0.1), dog + 1)
    goat = first(lines, "video: VideoMode/local_video_4", dog)
    near("video: VideoMode/local_video_4", goat, dog + 11.2)
    near("sound: TvSignal", first(lines, "sound: TvSignal", dog), goat)
    near("sound: Goat", first(lines, "sound: Goat", goat - 0.1), goat + 2)


def main(argv):
    kidsapp, template, home, script, kind, data = argv[1:7]
    lines = run(kidsapp, template, home, script)
    if kind == "picture":
        picture(lines)
    elif kind == "selectall":
        select_all(lines, data)
    else:
        video(lines)
    print(f"{kind}: the trace keeps its times")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
