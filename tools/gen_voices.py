#!/usr/bin/python3
"""Speaks the main menu's characters into data/Sounds/Characters/ and the learn-rhymes keyboard's
animal voices into data/Sounds/LearnRhymes/ (16-bit mono WAV, 22050 Hz).

Needs espeak-ng and sox (Debian packages espeak-ng and sox); neither is needed to build the app,
because the clips are committed. Made and checked with espeak-ng 1.51 and SoX 14.4.2, which give
the same bytes on every run:

    /usr/bin/python3 tools/gen_voices.py [sounds-folder]
    /usr/bin/python3 tools/gen_voices.py --check    # writes nothing; fails when not current

The clips and where they play:
- LionIntro: the lion's greeting, from the greeting animation's "Lion_Lipsing" event (0.3 s
  into 4.0 s; the laugh follows at 2.6 s, so the words must be over by then);
- LionLaugh: the lion's laugh, from its "Lion_Smiling" event;
- Rabbit_Sound: the rabbit's greeting, from "Rabbit_Lipsing" (0.2 s into "Intro"; its laugh
  follows at 1.5 s);
- RabbitLaugh: the rabbit's laugh, from "Rabbit_Smiling";
- Lion_in, Lion_out: picture mode's lion as he walks in to present a picture and out again.
A laugh is a row of short syllables, each spoken on its own pitch, so that it rises and falls
like a laugh instead of being read out as a word.

The animal voices of the learn-rhymes keys, <Voice>_<Note> for the eight keys C4 to C5: the cat
says "meow", the dog "woof", the duck "quack" and the frog "ribbit", shifted up the major scale
(0, 200, 400, 500, 700, 900, 1100 and 1200 cents) by sox, which seeds its random numbers the
same way every run (-R) and does not dither (-D), then trimmed.
"""

import os
import shutil
import subprocess
import sys
import tempfile

import contentlib as lib

LION = lib.LION_VOICE
RABBIT = lib.RABBIT_VOICE

# name: (character, the words, or a laugh as (syllable, pitch) pairs, the longest it may last)
CLIPS = {
    "LionIntro": (LION, "Hello! I am Borrin!", 2.2),
    "LionLaugh": (LION, [("ha", 40), ("ha", 52), ("ha", 46), ("ho", 36), ("ho", 26)], 1.8),
    # Its last 0.12 s are the clip's silent pad, which may overlap the laugh.
    "Rabbit_Sound": (RABBIT, "Hi! I'm Nessa!", 1.45),
    "RabbitLaugh": (RABBIT, [("hee", 82), ("hee", 94), ("hee", 88), ("hee", 76)], 1.6),
    # Picture mode: the lion walks in to present a picture and walks out again.
    "Lion_in": (LION, "Here I come!", 1.6),
    "Lion_out": (LION, "Bye bye!", 1.6),
}

# A laugh's syllables follow one another closely (each keeps its clip's short pads).
SYLLABLE_GAP = 0.02

# The learn-rhymes animals: (the word, espeak-ng voice, pitch, speed).
ANIMALS = {
    "Cat": ("meow", "en-us+f4", 85, 150),
    "Dog": ("woof", "en-us+m3", 35, 170),
    "Duck": ("quack", "en-us+f2", 70, 190),
    "Frog": ("ribbit", "en-us+m1", 40, 200),
}
KEY_NOTES = ["C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"]
KEY_CENTS = [0, 200, 400, 500, 700, 900, 1100, 1200]
ANIMAL_LONGEST = 1.2


def make(character, words):
    if isinstance(words, str):
        return lib.speak(words, voice=character["voice"], pitch=character["pitch"],
                         speed=character["speed"])
    return lib.concat_clips([syllable(character, s, p) for s, p in words], gap=SYLLABLE_GAP)


def syllable(character, text, pitch):
    """One syllable of a laugh: spoken a little faster than words, with almost no pads."""
    with tempfile.TemporaryDirectory() as d:
        raw = os.path.join(d, "raw.wav")
        subprocess.run(["espeak-ng", "-v", character["voice"], "-p", str(pitch), "-s",
                        str(character["speed"] + 60), "-w", raw, text], check=True)
        return lib.finish_clip(raw, pad=(0.0, 0.01))


def clips():
    out = {}
    for name, (character, words, longest) in CLIPS.items():
        data = make(character, words)
        seconds = lib.wav_seconds(data)
        if not 0.3 <= seconds <= longest:
            raise lib.GenError(f"{name} lasts {seconds:.2f} s, not 0.3 to {longest} s")
        out[name] = data
    return out


def animal_clips():
    out = {}
    for animal, (word, voice, pitch, speed) in ANIMALS.items():
        with tempfile.TemporaryDirectory() as d:
            raw = os.path.join(d, "raw.wav")
            subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w",
                            raw, word], check=True)
            for note, cents in zip(KEY_NOTES, KEY_CENTS):
                name = f"{animal}_{note}"
                data = lib.finish_clip(raw, pad=(0.0, 0.05), extra=("pitch", str(cents)),
                                       options=("-R",))
                seconds = lib.wav_seconds(data)
                if not 0.15 <= seconds <= ANIMAL_LONGEST:
                    raise lib.GenError(f"{name} lasts {seconds:.2f} s, not 0.15 to "
                                       f"{ANIMAL_LONGEST} s")
                out[name] = data
    return out


def check_folder(folder, made):
    problems = []
    for name, data in made.items():
        path = os.path.join(folder, name + ".wav")
        if not os.path.exists(path):
            problems.append(f"{name}.wav is missing")
        elif open(path, "rb").read() != data:
            problems.append(f"{name}.wav is not current")
    for f in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if f.endswith(".wav") and f[: -len(".wav")] not in made:
            problems.append(f"{f} is not made here")
    return problems


def check(folders):
    problems = check_folder(folders[0], clips()) + check_folder(folders[1], animal_clips())
    for p in problems:
        print(p)
    print("voices are current" if not problems else "run tools/gen_voices.py to speak them again")
    return 1 if problems else 0


def main(argv):
    args = [a for a in argv[1:] if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    sounds = args[0] if args else os.path.join(here, "..", "data", "Sounds")
    folders = (os.path.join(sounds, "Characters"), os.path.join(sounds, "LearnRhymes"))
    if "--check" in argv[1:]:
        missing = [t for t in ("espeak-ng", "sox") if not shutil.which(t)]
        if missing:
            print(f"gen_voices: {' and '.join(missing)} missing; the voices are not checked")
            return 0
        return check(folders)
    lib.require("espeak-ng", "sox")
    for folder, made in zip(folders, (clips(), animal_clips())):
        for name, data in made.items():
            lib.write_atomic(os.path.join(folder, name + ".wav"), data)
            print(f"{name}.wav {lib.wav_seconds(data):.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
