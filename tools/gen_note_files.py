#!/usr/bin/python3
"""Writes the learn-rhymes note files data/CSVFile/<name>.txt, one row per note of the rhyme's
first sung verse, for the eight white keys C4 to C5 of the learn-rhymes keyboard:

    /usr/bin/python3 tools/gen_note_files.py            # writes the 25 files
    /usr/bin/python3 tools/gen_note_files.py --check    # writes nothing; fails when not current

A row is "key#word#delay" and a line feed: key 0 to 7 (C D E F G A B C), 8 a rest; the word is
the syllable sung on the note; the delay is in seconds with "." as the point.

Inputs: the tunes and rhyme files that the rhyme packs sing (tools/content/melodies/,
tools/content/rhymes/, read with gen_rhymes' readers) and, for the rhymes that are learnt but
not sung as a pack, tune files in tools/content/learn_rhymes/tunes/ and rhyme files in
tools/content/learn_rhymes/ (the same formats; their scenes are the picker's icons).

The verse is the first "sing" line and the sing lines after it while each sings a section not
sung yet (and more lines while it lasts under SHORTEST_VERSE seconds). Notes are moved to C major (the tonic is the last note of the verse's first line) and folded into the
octave C4 to C5; a note outside the scale takes the scale note below it. A rest row stands for
a rest of the tune, and for a breath after a phrase's last syllable (",", ".", "!", "?", ";")
when the next note starts at least BREATH seconds later.

Delays follow the keyboard's autoplay: a press comes 0.2 s plus the next row's delay after the
press before it, 0.4 s more after a rest. So row 0 carries its own length, a key row the time
from the note before it less 0.2 s (at least 0.1 s), a rest row the time from the note before
it to the note after it less 0.6 s (at least 0.1 s); the autoplay ignores the delay of the row
after a rest, which is written as if there were no rest.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_rhymes as gr  # noqa: E402

ROOT = gr.ROOT
OUT = os.path.join(ROOT, "data", "CSVFile")

# The learn-rhymes catalogue in id order (the app's own table must agree).
CATALOGUE = [
    "twinkle_twinkle_little_star", "the_wheels_on_the_bus", "rain_rain_go_away", "humpty_dumpty",
    "hickory_dickory_dock", "the_muffin_man", "mary_had_a_little_lamb",
    "this_old_man_he_played_one", "abcd_song", "five_little_ducks",
    "london_bridge_is_falling_down", "old_macdonald_had_a_farm", "five_little_monkeys_jumping",
    "row_row_row_your_boat", "head_shoulders_knees_and_toes", "johny_johny_yes_papa",
    "are_you_sleeping", "baa_baa_black_sheep", "do_re_mi", "i_love_you",
    "if_you_are_happy_and_you_know_it", "jingle_bells_jingle_bells", "ring_a_ring_a_roses",
    "skip_to_my_lou", "the_finger_family",
]
REST = 8
PRESS = 0.2         # autoplay's wait from a press to its step
AFTER_REST = 0.4    # autoplay's extra wait after a rest
SHORTEST_DELAY = 0.1
BREATH = 0.8
SHORTEST_VERSE = 11.0

_DEGREE = {0: 0, 1: 0, 2: 1, 3: 1, 4: 2, 5: 3, 6: 3, 7: 4, 8: 4, 9: 5, 10: 5, 11: 6}
_PHRASE_END = re.compile(r"[,.!?;]$")


def all_rhymes():
    """Every rhyme file by name: the packs' and the learn-only ones."""
    tunes, packs = gr.read_all()
    _, learn = gr.read_learn(tunes)
    return {r.pack: r for r in packs + learn}


def shown_syllables(words):
    """(syllable as written, ends a phrase) for each note of a sung line, in the order of
    gen_rhymes.syllables_of: "" for a held or unsung note."""
    out = []
    for token in words.split():
        if token in ("_", "*"):
            out.append(("", False))
            continue
        clean = re.sub(r"[^A-Za-z'\-]", "", token).strip("-")
        if not clean:
            continue
        parts = [p for p in clean.split("-") if p]
        for i, p in enumerate(parts):
            out.append((p, i == len(parts) - 1 and bool(_PHRASE_END.search(token))))
    return out


def verse(rhyme):
    """The (section, words) steps of the first sung verse; a verse shorter than SHORTEST_VERSE
    goes on with the next sung lines."""
    sung = [(s, w) for s, w in rhyme.steps if w]
    first = next(i for i, (s, w) in enumerate(rhyme.steps) if w)
    steps, seen = [], set()
    for section, words in rhyme.steps[first:]:
        if not words or section in seen:
            break
        seen.add(section)
        steps.append((section, words))

    def seconds():
        beats = sum(sum(b for _, b in rhyme.tune.sections[s]["notes"]) for s, _ in steps)
        return float(beats) * 60.0 / rhyme.bpm

    while seconds() < SHORTEST_VERSE and len(steps) < len(sung):
        steps.append(sung[len(steps)])
    return steps


def key_indices(midis, tonic):
    """The keys 0..7 of the notes, in C major within C4..C5."""

    def steps(base):
        return [(m - base) // 12 * 7 + _DEGREE[(m - base) % 12] for m in midis]

    bases = [tonic + 12 * k for k in range(1, 10)]
    best = max(bases, key=lambda b: (sum(0 <= s <= 7 for s in steps(b)), -b))
    out = []
    for s in steps(best):
        while s < 0:
            s += 7
        while s > 7:
            s -= 7
        out.append(s)
    return out


def rows_of(rhyme):
    per_beat = 60.0 / rhyme.bpm
    notes = []          # (start s, length s, midi, syllable, ends phrase, rest before)
    beat = 0
    rest_pending = False
    for section, words in verse(rhyme):
        sung = shown_syllables(words)
        i = 0
        for midi, length in rhyme.tune.sections[section]["notes"]:
            if midi is None:
                rest_pending = bool(notes)
            else:
                word, ends = sung[i]
                notes.append((float(beat) * per_beat, float(length) * per_beat, midi, word, ends,
                              rest_pending))
                rest_pending = False
                i += 1
            beat += length
    # The tonic: the last note of the verse's first line.
    first = rhyme.tune.sections[verse(rhyme)[0][0]]["notes"]
    tonic = [m for m, _ in first if m is not None][-1] % 12
    keys = key_indices([n[2] for n in notes], tonic)
    rows = []
    for k, (start, length, _, word, _, rest_before) in enumerate(notes):
        if k == 0:
            rows.append((keys[k], word, length))
            continue
        gap = start - notes[k - 1][0]
        breath = notes[k - 1][4] and gap >= BREATH
        if rest_before or breath:
            rows.append((REST, "", max(SHORTEST_DELAY, gap - PRESS - AFTER_REST)))
        rows.append((keys[k], word, max(SHORTEST_DELAY, gap - PRESS)))
    return rows


def text_of(rows):
    return "".join(f"{key}#{word}#{delay:.3f}\n" for key, word, delay in rows)


def autoplay_seconds(rows):
    """From the first press to the last, as the keyboard's autoplay plays the rows."""
    total, i = 0.0, 1
    while i < len(rows):
        if rows[i][0] == REST:
            total += PRESS + rows[i][2] + AFTER_REST
            i += 2
        else:
            total += PRESS + rows[i][2]
            i += 1
    return total


def files():
    rhymes = all_rhymes()
    missing = [name for name in CATALOGUE if name not in rhymes]
    if missing:
        raise gr.InputError(f"no rhyme file for {', '.join(missing)}")
    return {name: text_of(rows_of(rhymes[name])) for name in CATALOGUE}


def main(argv):
    try:
        made = files()
    except gr.InputError as e:
        sys.exit(f"gen_note_files: {e}")
    if "--check" in argv[1:]:
        problems = []
        for name, text in made.items():
            path = os.path.join(OUT, name + ".txt")
            if not os.path.exists(path):
                problems.append(f"{name}.txt is missing")
            elif open(path, encoding="utf-8", newline="").read() != text:
                problems.append(f"{name}.txt is not current")
        for f in sorted(os.listdir(OUT)) if os.path.isdir(OUT) else []:
            if f[:-4] not in made:
                problems.append(f"{f} is not made here")
        for p in problems:
            print(p)
        print("note files are current" if not problems else
              "run tools/gen_note_files.py to write them again")
        return 1 if problems else 0
    os.makedirs(OUT, exist_ok=True)
    for name, text in made.items():
        path = os.path.join(OUT, name + ".txt")
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        os.replace(tmp, path)
        rows = [line.split("#") for line in text.splitlines()]
        seconds = autoplay_seconds([(int(r[0]), r[1], float(r[2])) for r in rows])
        print(f"{name}.txt {len(rows)} rows, {seconds:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
