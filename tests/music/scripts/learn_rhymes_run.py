#!/usr/bin/python3
"""Plays learn_rhymes.script in kidsapp and checks what a child would see and hear.

    learn_rhymes_run.py KIDSAPP HOME DATA

The home is made afresh and taken past the first-run help by first_run_help.script. The run
must announce the picker at once after the menu's tap, the gameplay screen 0.8 s after the
row's tap, play one piano note per key row of the bus's note file in order and at its rhythm
(a press 0.2 s plus the row's delay after the one before, 0.4 s more after a rest), open the
picker over the mode and start twinkle at once, whose title and first tile then show.
"""

import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
NOTES = ["C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"]
LETTERS = "CDEFGABC"
FRAME = 1 / 60


def run(kidsapp, home, script, *extra):
    r = subprocess.run([kidsapp, "--headless", "--home", home, "--script", script, *extra],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
    if r.returncode != 0:
        sys.exit(f"{os.path.basename(script)} failed:\n{r.stdout[-3000:]}")
    return r.stdout


def rows(data, name):
    out = []
    with open(os.path.join(data, "CSVFile", name + ".txt"), encoding="utf-8") as f:
        for line in f.read().split("\n")[:-1]:
            key, word, delay = line.split("#")[:3]
            out.append((int(key), word, float(delay)))
    return out


def main(argv):
    kidsapp, home, data = argv[1:4]
    shutil.rmtree(home, ignore_errors=True)
    run(kidsapp, home, os.path.join(HERE, "first_run_help.script"), "--seconds", "10")
    out = run(kidsapp, home, os.path.join(HERE, "learn_rhymes.script"), "--trace")
    lines = [(float(m.group(1)), m.group(2))
             for m in re.finditer(r"^\[t=([\d.]+)\] (.*)$", out, re.M)]
    problems = []

    def at(text, after=0.0):
        for t, line in lines:
            if t >= after and line == text:
                return t
        problems.append(f"no '{text}' after {after:.3f} s")
        return None

    menu_tap = next((t for t, l in lines if l == "sound: ButtonClick" and t >= 8), None)
    picker = at("screen: SelectLearnRhymes", 8)
    if menu_tap is not None and picker is not None and picker - menu_tap > FRAME:
        problems.append(f"the picker came {picker - menu_tap:.3f} s after the tap")
    mode = at("screen: GamePlay", picker or 8)
    book = at("sound: BookClose", picker or 8)
    if mode is not None and book is not None and abs(mode - book - 0.8) > 2 * FRAME:
        problems.append(f"GamePlay came {mode - book:.3f} s after the row's tap, not 0.8 s")

    bus = rows(data, "the_wheels_on_the_bus")
    played = [(t, l[len("sound: "):]) for t, l in lines
              if l.startswith("sound: Piano_") and mode and t > mode]
    keys = [(i, r) for i, r in enumerate(bus) if r[0] != 8]
    if [c for _, c in played[:len(keys)]] != ["Piano_" + NOTES[r[0]] for _, r in keys]:
        problems.append("the notes are not the bus's: " + " ".join(c for _, c in played))
    else:
        for n in range(1, len(keys)):
            i, row = keys[n]
            rest = bus[i - 1][0] == 8
            wanted = 0.2 + (bus[i - 1][2] + 0.4 if rest else row[2])
            got = played[n][0] - played[n - 1][0]
            if abs(got - wanted) > 1.5 * FRAME:
                problems.append(f"row {i}: {got:.3f} s after the note before, not {wanted:.3f} s")
        if len(played) != len(keys):
            problems.append(f"{len(played)} notes for {len(keys)} key rows: it did not stop")

    last = played[-1][0] if played else 0
    over = at("screen: SelectLearnRhymes", last)
    again = at("screen: GamePlay", over or last)
    if over is not None and again is not None and again - over > 0.6:
        problems.append("twinkle did not start at once")
    twinkle = rows(data, "twinkle_twinkle_little_star")
    for wanted in ('RhymeTitle: "Twinkle, Twinkle, Little Star"',
                   f'word_0/Ring/Letter: "{LETTERS[twinkle[0][0]]}"',
                   f'word_0/Word: "{twinkle[0][1]}"'):
        if not any(l.startswith("text ") and l.endswith(wanted) for _, l in lines):
            problems.append(f"print shows no {wanted}")
    for p in problems:
        print(p)
    print(f"{len(played)} notes of the bus; " + ("ok" if not problems else "FAILED"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
