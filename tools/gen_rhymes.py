#!/usr/bin/python3
"""Makes the 23 nursery-rhyme packs: each a sung rhyme (WAV) and a 512 x 512 emoji scene (PNG).

    /usr/bin/python3 tools/gen_rhymes.py [--data DIR] [--work DIR] [--jobs N] [--no-words]
        data/Store/<pack>/ for every rhyme: "<pack>" (the clip, <pack>.wav), "<pack>.png" (the
        picture) and the pack's manifest; none committed. Incremental: a clip or picture is
        made again only when its recipe changed. --no-words leaves the sung words out.
        Also the learn-rhymes picker's icons, data/Sprites/Gameplay/selectRhymes/<name>.png
        (256 x 256), from the scenes of the packs and of tools/content/learn_rhymes/ (rhyme
        files of rhymes that are learnt on the keyboard but have no pack; their own tunes are
        in its tunes/).
    /usr/bin/python3 tools/gen_rhymes.py --check
        reads every tune and rhyme file and fails when one does not fit (syllables against
        notes, chords against bars, length out of range). Needs none of the tools.

Inputs, one line each, "#" starts a comment:

tools/content/melodies/<tune>.txt: one file per tune; several rhymes may sing the same tune.
    tempo 100            beats a minute
    meter 4              beats a bar (6 for a tune counted in eighths)
    section NAME         starts a section; the notes and chords lines below belong to it
    notes C4 D4:0.5 r:1  notes in scientific pitch (C4 is middle C, # and b allowed), each
                         with ":beats" (1 when left out, fractions as 1.5 or 1/3); "r" rests;
                         "|" marks a bar and must fall where the meter says
    chords C:4 | G7:2 C:2  chord names (root, then "", "m", "7", "m7" or "dim") with beats,
                         as long as the notes

tools/content/rhymes/<pack>.txt: one file per rhyme pack.
    tune NAME            the melody file
    lead 9               General MIDI programs of the lead, chords and bass (optional)
    chords 0
    bass 32
    tempo 96             overrides the tune's tempo (optional)
    colour #1A237E       the picture's background, top to bottom: colour, then a light tint
    emoji 🌟 256 200 220 [DEG]   an emoji centred at x, y with its longer side in pixels
    play SECTION         the section as an instrumental pass; those before the first sung
                         pass are cut to their last bars, a short intro
    sing SECTION: WORDS  the section sung: one syllable for each note that is not a rest,
                         syllables of a word joined by "-"; "_" holds the syllable before on
                         the next note, "*" leaves a note unsung. Words are spelt as they
                         should sound (the words are never shown).

The lead plays every pass over a bass and chord accompaniment (MIDI rendered by fluidsynth
from the FluidR3 General MIDI soundfont); each word is spoken by espeak-ng on a level pitch,
cut into its syllables, and every syllable is tuned to its note and fitted to its length with
sox. Each rhyme is placed in the key (and the voice in the octave) nearest the voice's own
pitch, and the finished clip brought to one integrated loudness (EBU R128, measured with
ffmpeg). The media run prints, for every rhyme, its key, the mean shift of its syllables and
when its first word comes. Deterministic and offline; the tools are Debian packages (see
tools/contentlib.py).
"""

import argparse
import array
import json
import math
import os
import re
import sys
import tempfile
import time
import wave
from concurrent.futures import ProcessPoolExecutor
from fractions import Fraction
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlib as lib  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MELODIES = os.path.join(ROOT, "tools", "content", "melodies")
RHYMES = os.path.join(ROOT, "tools", "content", "rhymes")
# Rhymes that are only learnt on the keyboard (no pack): their tunes and rhyme files. Their
# scenes, like the packs', become the learn-rhymes picker's icons.
LEARN = os.path.join(ROOT, "tools", "content", "learn_rhymes")
LEARN_TUNES = os.path.join(LEARN, "tunes")
# A learnt rhyme is one verse: its file needs no pack's length.
LEARN_LENGTHS = (5.0, 120.0)
ICONS = "Sprites/Gameplay/selectRhymes"
ICON_SIZE = 256
INDEX = ".rhymes-index.json"
# Bump when the making of a clip or picture changes in a way its inputs do not show.
RECIPE_VERSION = "5"

# The rhyme table in its order: rhyme 1 comes with the app, the others are fetched on demand.
PACKS = [
    "twinkle_twinkle_little_star", "abcd_song", "humpty_dumpty", "five_little_ducks",
    "the_wheels_on_the_bus", "rain_rain_go_away", "hickory_dickory_dock", "the_muffin_man",
    "miss_polly_had_a_dolly", "mary_had_a_little_lamb", "three_blind_mice",
    "this_old_man_he_played_one", "london_bridge_is_falling_down", "itsy_bitsy_spider",
    "old_macdonald_had_a_farm", "five_little_monkeys_jumping", "row_row_row_your_boat",
    "hush_little_baby", "bingo", "five_little_speckled_frogs", "alphabet_song",
    "johny_johny_yes_papa", "head_shoulders_knees_and_toes",
]
INSTALL_TIME = {"twinkle_twinkle_little_star"}

# A rhyme's length, and the clip sizes that follow from it at 22050 Hz, 16 bits, mono.
SHORTEST, LONGEST = 34.0, 66.0
PICTURE_SIZE = 512
# The singing voice: espeak-ng's own female variant, its words at a level pitch.
VOICE = "en-us+f3"
VOICE_SPEED = 150
VOICE_PITCH = 80
# The voice sits under the lead: its loudness against the accompaniment's.
VOICE_LEVEL = 0.85
TAIL_BEATS = 2
# The instrumental passes before the first sung one are cut to their last whole bars within
# this many seconds, so a child sings along within a few seconds of the start.
INTRO_SECONDS = 4.5
# Every rhyme is placed in the key whose sung notes lie, on average, this many semitones from
# the voice's own pitch: shifted far up or down, espeak-ng's vowels turn thin or gruff.
VOICE_LIFT = 0
# The first sung word comes at the latest this many seconds into a rhyme, and the sung
# syllables are tuned on average by at most this many semitones from the voice's pitch.
FIRST_WORD_SECONDS = 6.0
MOST_SHIFT = 4.0
# The integrated loudness of every rhyme (EBU R128), so one is as loud as the next.
RHYME_LOUDNESS = -16.0

_NOTE = re.compile(r"([A-Ga-g])([#b]?)(-?\d)$")
_CHORD = re.compile(r"([A-G])([#b]?)(m7|m|7|dim|)$")
_SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_CHORD_STEPS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
                "dim": (0, 3, 6)}


class InputError(Exception):
    pass


def fail(message):
    sys.exit("gen_rhymes: " + message)


# ---- reading the inputs ----

def beats_of(text, where):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise InputError(f"{where}: {text!r} is not a length in beats")
    if value <= 0:
        raise InputError(f"{where}: a length must be above 0")
    return value


def midi_of(name, where):
    m = _NOTE.match(name)
    if not m:
        raise InputError(f"{where}: {name!r} is not a note like C4, F#4 or Bb3")
    step, accidental, octave = m.groups()
    value = 12 * (int(octave) + 1) + _SEMITONE[step.upper()] + {"#": 1, "b": -1, "": 0}[
        accidental]
    if not 21 <= value <= 108:
        raise InputError(f"{where}: {name} is outside the piano")
    return value


def chord_of(name, where):
    m = _CHORD.match(name)
    if not m:
        raise InputError(f"{where}: {name!r} is not a chord like C, Am, G7, Dm7 or Bdim")
    root, accidental, quality = m.groups()
    return (_SEMITONE[root] + {"#": 1, "b": -1, "": 0}[accidental]) % 12, _CHORD_STEPS[quality]


def timed_tokens(text, meter, where, parse):
    """(value, beats) pairs of a notes or chords line; a "|" must end a full bar."""
    out, bar = [], Fraction(0)
    for token in text.split():
        if token == "|":
            if meter and bar % meter:
                raise InputError(f"{where}: a bar of {float(bar % meter):g} beats, not {meter}")
            bar = Fraction(0)
            continue
        name, _, length = token.partition(":")
        beats = beats_of(length, where) if length else Fraction(1)
        out.append((parse(name, where), beats))
        bar += beats
    return out


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            # A comment is a line that starts with "#" or the rest after " # "; F#4 and
            # #RRGGBB stay as they are.
            line = raw.strip()
            line = "" if line.startswith("#") else re.sub(r"\s#\s.*$", "", line).strip()
            if line:
                yield n, line


class Tune:
    def __init__(self, name, path):
        self.name, self.path = name, path
        self.tempo, self.meter = None, None
        self.sections = {}      # name -> {"notes": [(midi|None, beats)], "chords": [...]}
        where = os.path.relpath(path, ROOT)
        current = None
        for n, line in read_lines(path):
            at = f"{where}:{n}"
            key, _, rest = line.partition(" ")
            rest = rest.strip()
            if key == "tempo":
                self.tempo = int(rest)
            elif key == "meter":
                self.meter = int(rest)
            elif key == "section":
                if rest in self.sections:
                    raise InputError(f"{at}: section {rest} twice")
                current = self.sections[rest] = {"notes": None, "chords": None}
            elif key in ("notes", "chords"):
                if current is None:
                    raise InputError(f"{at}: {key} before any section")
                if not self.meter:
                    raise InputError(f"{at}: the meter comes first")
                parse = ((lambda t, w: None if t == "r" else midi_of(t, w)) if key == "notes"
                         else chord_of)
                current[key] = (current[key] or []) + timed_tokens(rest, self.meter, at, parse)
            else:
                raise InputError(f"{at}: unknown line {key!r}")
        if not self.tempo or not 40 <= self.tempo <= 240:
            raise InputError(f"{where}: a tempo of 40 to 240 beats a minute is needed")
        if not self.sections:
            raise InputError(f"{where}: no section")
        for sname, s in self.sections.items():
            if not s["notes"] or not s["chords"]:
                raise InputError(f"{where}: section {sname} needs notes and chords")
            nb, cb = (sum(b for _, b in s[k]) for k in ("notes", "chords"))
            if nb != cb:
                raise InputError(f"{where}: section {sname} has {float(nb):g} beats of notes "
                                 f"but {float(cb):g} of chords")
            if nb % self.meter:
                raise InputError(f"{where}: section {sname} does not end on a full bar")


def syllables_of(words):
    """The sung line as a list of (word, part index, part count) per note: None for "*",
    "_" for a held note."""
    out = []
    for token in words.split():
        if token in ("_", "*"):
            out.append(token if token == "_" else None)
            continue
        clean = re.sub(r"[^A-Za-z'\-]", "", token).strip("-")
        if not clean:
            continue
        parts = [p for p in clean.split("-") if p]
        word = "".join(parts).lower()
        for i in range(len(parts)):
            out.append((word, i, len(parts)))
    return out


class Rhyme:
    def __init__(self, pack, path, tunes, lengths=(SHORTEST, LONGEST)):
        self.pack, self.path = pack, path
        self.lead, self.chords, self.bass = 9, 0, 32
        self.tempo, self.colour, self.emoji = None, None, []
        self.steps = []         # (section, words or None)
        self.tune = None
        where = os.path.relpath(path, ROOT)
        for n, line in read_lines(path):
            at = f"{where}:{n}"
            key, _, rest = line.partition(" ")
            rest = rest.strip()
            if key == "tune":
                if rest not in tunes:
                    raise InputError(f"{at}: no melody file {rest}.txt")
                self.tune = tunes[rest]
            elif key in ("lead", "chords", "bass"):
                if not rest.isdigit() or not 0 <= int(rest) <= 127:
                    raise InputError(f"{at}: {key} is a General MIDI program 0 to 127")
                setattr(self, key, int(rest))
            elif key == "tempo":
                self.tempo = int(rest)
            elif key == "colour":
                if not re.fullmatch(r"#[0-9A-Fa-f]{6}", rest):
                    raise InputError(f"{at}: colour is #RRGGBB")
                self.colour = rest
            elif key == "emoji":
                f = rest.split()
                if len(f) not in (4, 5):
                    raise InputError(f"{at}: emoji CHAR X Y SIZE [DEGREES]")
                self.emoji.append((f[0], *[int(v) for v in f[1:]], *([0] if len(f) == 4 else [])))
            elif key == "play":
                self.steps.append((rest, None))
            elif key.startswith("sing"):
                section, _, words = line[4:].partition(":")
                self.steps.append((section.strip(), words.strip()))
            else:
                raise InputError(f"{at}: unknown line {key!r}")
        if not self.tune:
            raise InputError(f"{where}: no tune")
        if not self.colour or not self.emoji:
            raise InputError(f"{where}: the picture needs a colour and at least one emoji")
        if not any(w for _, w in self.steps):
            raise InputError(f"{where}: nothing is sung")
        for section, words in self.steps:
            s = self.tune.sections.get(section)
            if s is None:
                raise InputError(f"{where}: the tune {self.tune.name} has no section {section}")
            if words is None:
                continue
            sung = len(syllables_of(words))
            notes = sum(1 for m, _ in s["notes"] if m is not None)
            if sung != notes:
                raise InputError(f"{where}: {sung} syllables for the {notes} notes of "
                                 f"{section}: {words[:40]}...")
        seconds = self.seconds()
        if not lengths[0] <= seconds <= lengths[1]:
            raise InputError(f"{where}: {seconds:.1f} s long, not {lengths[0]:g} to "
                             f"{lengths[1]:g}")

    @property
    def bpm(self):
        return self.tempo or self.tune.tempo

    def passes(self):
        """(section, words, notes, chords) of every pass as it is played: the instrumental
        passes before the first sung one cut down to an intro."""
        out = []
        intro = Fraction(INTRO_SECONDS * self.bpm / 60).limit_denominator(1)
        intro = max(Fraction(self.tune.meter), intro - intro % self.tune.meter)
        leading = 0
        for section, words in self.steps:
            if words:
                break
            leading += 1
        for i, (section, words) in enumerate(self.steps):
            sec = self.tune.sections[section]
            notes, chords = sec["notes"], sec["chords"]
            if i < leading:
                # From the last intro pass backwards, the last `kept` beats of each.
                length = sum(b for _, b in notes)
                later = sum(sum(b for _, b in self.tune.sections[s]["notes"])
                            for s, _ in self.steps[i + 1:leading])
                take = max(Fraction(0), min(length, intro - later))
                if take <= 0:
                    continue
                notes, chords = tail_of(notes, take), tail_of(chords, take)
            out.append((section, words, notes, chords))
        return out

    def beats(self):
        return sum(sum(b for _, b in notes) for _, _, notes, _ in self.passes())

    def seconds(self):
        return float(self.beats() + TAIL_BEATS) * 60 / self.bpm

    def recipe(self, words):
        """Everything the clip is made from, for its cache key."""
        tune = self.tune
        return {"pack": self.pack, "tempo": self.bpm, "meter": tune.meter,
                "programs": [self.lead, self.chords, self.bass], "words": words,
                "steps": [[s, w, [[m, str(b)] for m, b in notes],
                           [[list(c[1]), c[0], str(b)] for c, b in chords]]
                          for s, w, notes, chords in self.passes()]}


def tail_of(timed, beats):
    """The last `beats` of a list of (thing, beats): what starts before is cut to the part
    that sounds within them (a cut note becomes a rest)."""
    total = sum(b for _, b in timed)
    start, t, out = total - beats, Fraction(0), []
    for thing, b in timed:
        if t >= start:
            out.append((thing, b))
        elif t + b > start:
            out.append((None if isinstance(thing, int) or thing is None else thing, t + b - start))
        t += b
    return out


def read_all():
    tunes = {}
    for f in sorted(os.listdir(MELODIES)):
        if f.endswith(".txt"):
            tunes[f[:-4]] = Tune(f[:-4], os.path.join(MELODIES, f))
    rhymes = []
    for pack in PACKS:
        path = os.path.join(RHYMES, pack + ".txt")
        if not os.path.exists(path):
            raise InputError(f"no rhyme file for {pack} ({os.path.relpath(path, ROOT)})")
        rhymes.append(Rhyme(pack, path, tunes))
    extra = sorted(set(f[:-4] for f in os.listdir(RHYMES) if f.endswith(".txt")) - set(PACKS))
    if extra:
        raise InputError(f"rhyme files for packs the table lacks: {', '.join(extra)}")
    unused = sorted(set(tunes) - {r.tune.name for r in rhymes})
    if unused:
        raise InputError(f"melody files no rhyme sings: {', '.join(unused)}")
    return tunes, rhymes


def read_learn(tunes):
    """The learn-only rhymes, on the packs' tunes and their own."""
    tunes = dict(tunes)
    for f in sorted(os.listdir(LEARN_TUNES)):
        if f.endswith(".txt"):
            tunes[f[:-4]] = Tune(f[:-4], os.path.join(LEARN_TUNES, f))
    rhymes = [Rhyme(f[:-4], os.path.join(LEARN, f), tunes, LEARN_LENGTHS)
              for f in sorted(os.listdir(LEARN)) if f.endswith(".txt")]
    return tunes, rhymes


# ---- the accompaniment ----

def music_events(recipe, transpose=0):
    """MIDI events (delta ticks at 960 a second, status, data...) of the lead, chords and
    bass, and the note list of the sung passes: (start s, length s, midi, syllable); the
    whole tune `transpose` semitones from the key it is written in."""
    per_beat = 60.0 / recipe["tempo"]
    meter = recipe["meter"]
    lead, chords, bass = recipe["programs"]
    timed = []          # (time s, order, bytes)

    def note(ch, start, length, key, velocity):
        timed.append((start, 1, (0x90 | ch, key, velocity)))
        timed.append((start + length, 0, (0x80 | ch, key, 0)))

    # Channel 0 the lead, 1 the chords, 2 the bass; the chords get the most reverb.
    setup = [(0xC0, lead), (0xC1, chords), (0xC2, bass), (0xB0, 7, 110), (0xB1, 7, 72),
             (0xB2, 7, 100), (0xB0, 91, 30), (0xB1, 91, 50), (0xB2, 91, 10)]
    for s in setup:
        timed.append((0.0, 0, s))
    sung = []
    beat = Fraction(0)
    for section, words, notes, chord_list in recipe["steps"]:
        syllables = syllables_of(words) if words else []
        t = beat
        i = 0
        for key, length in notes:
            length = Fraction(length)
            if key is not None:
                key += transpose
                start, dur = float(t) * per_beat, float(length) * per_beat
                accent = 100 if t % meter == 0 else 88
                note(0, start, dur * 0.92, key, accent)
                if syllables:
                    sung.append([start, dur, key, syllables[i]])
                i += 1
            t += length
        t = beat
        for steps, root, length in chord_list:
            length = Fraction(length)
            _chord_bar(note, t, length, root + transpose, steps, meter, per_beat)
            t += length
        beat = t
    # A last chord rings out over the tail.
    last_steps = recipe["steps"][-1][3][-1][0]
    last_root = recipe["steps"][-1][3][-1][1] + transpose
    end = float(beat) * per_beat
    for s in last_steps[:3]:
        note(1, end, TAIL_BEATS * per_beat * 0.9, 60 + (last_root + s) % 12, 70)
    note(2, end, TAIL_BEATS * per_beat * 0.9, 36 + last_root, 90)
    timed.sort(key=lambda e: (e[0], e[1], e[2]))
    events, last = [], 0
    for at, _, data in timed:
        tick = round(at * 960)
        events.append((tick - last, *data))
        last = tick
    return events, _held(sung)


def _chord_bar(note, start, length, root, steps, meter, per_beat):
    """The chords and bass of one chord: the bass on the strong beats (root, then the fifth),
    the chord on the others (on every beat when the chord is a single beat)."""
    strong = {4: (0, 2), 3: (0,), 2: (0,), 6: (0, 3)}.get(meter, (0,))
    voiced = [60 + (root + s) % 12 for s in steps]
    voiced = sorted(k if k < 67 else k - 12 for k in voiced)
    t = start
    end = start + length
    n = 0
    while t < end:
        step = min(Fraction(1), end - t)
        in_bar = t % meter
        at, dur = float(t) * per_beat, float(step) * per_beat
        if in_bar in strong or n == 0:
            fifth = in_bar != 0 and n != 0
            note(2, at, dur * 0.9, 36 + (root + (7 if fifth else 0)) % 12, 96 if not fifth else 84)
        if in_bar not in strong or length <= 1 or n == 0:
            for k in voiced:
                note(1, at, dur * 0.8, k, 64 if in_bar not in strong else 58)
        t += step
        n += 1


def _held(sung):
    """Notes marked "_" lengthen the syllable before; "*" notes and rests are not sung."""
    out = []
    for start, dur, key, syllable in sung:
        if syllable == "_":
            if out:
                out[-1][1] = start + dur - out[-1][0]
            continue
        if syllable is None:
            continue
        out.append([start, dur, key, syllable])
    return out


def render_music(events, path):
    """The accompaniment from fluidsynth, untrimmed, so that it keeps time with the voice."""
    mid = path + ".mid"
    with open(mid, "wb") as f:
        f.write(lib._midi_file(events))
    lib._run(["fluidsynth", "-ni", "-q", "-R", "1", "-C", "0", "-g", "0.6", "-r",
              str(lib.SAMPLE_RATE), "-T", "wav", "-F", path, lib.SOUNDFONT, mid])


# ---- the voice ----

def read_wav(path):
    """Mono float samples of a 16-bit WAV (stereo is averaged)."""
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            raise lib.GenError(f"{path}: not 16-bit")
        a = array.array("h", w.readframes(w.getnframes()))
        channels = w.getnchannels()
    if sys.byteorder == "big":
        a.byteswap()
    if channels == 1:
        return array.array("f", (x / 32768.0 for x in a))
    return array.array("f", ((a[i] + a[i + 1]) / 65536.0 for i in range(0, len(a) - 1, 2)))


def write_wav(path, samples):
    out = array.array("h", (max(-32767, min(32767, round(x * 32767))) for x in samples))
    if sys.byteorder == "big":
        out.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(lib.SAMPLE_RATE)
        w.writeframes(out.tobytes())


def rms(samples):
    if not samples:
        return 0.0
    return math.sqrt(sum(x * x for x in samples) / len(samples))


def spoken(word, folder):
    """The word on a level pitch, its silence cut away."""
    path = os.path.join(folder, "w.wav")
    lib._run(["espeak-ng", "-m", "-v", VOICE, "-s", str(VOICE_SPEED), "-p", str(VOICE_PITCH),
              "-w", path,
              f'<speak><prosody range="0">{escape(word)}</prosody></speak>'])
    s = read_wav(path)
    frame = 110
    loud = [i for i in range(0, len(s) - frame, frame) if rms(s[i:i + frame]) > 0.02]
    if not loud:
        raise lib.GenError(f"espeak-ng said nothing for {word!r}")
    return s[loud[0]:loud[-1] + frame]


def split_word(samples, parts):
    """The word cut into its syllables at the quietest points near equal shares."""
    if parts == 1:
        return [samples]
    frame = 110
    energy = [rms(samples[i:i + frame]) for i in range(0, len(samples), frame)]
    cuts = [0]
    for k in range(1, parts):
        centre = round(len(energy) * k / parts)
        lo = max(cuts[-1] // frame + 1, centre - len(energy) // (parts * 3))
        hi = min(len(energy) - 1, centre + len(energy) // (parts * 3))
        best = min(range(lo, hi + 1), key=lambda i: (energy[i], abs(i - centre))) if lo <= hi \
            else centre
        cuts.append(best * frame)
    cuts.append(len(samples))
    return [samples[a:b] for a, b in zip(cuts, cuts[1:])]


def pitch_of(seg):
    """The fundamental of a voiced stretch by autocorrelation, or None when it is not clearly
    voiced. A female voice: 150 to 500 Hz. The shortest lag near the best one is the period (a
    multiple of it correlates as well)."""
    sr = lib.SAMPLE_RATE
    lags = range(sr // 500, sr // 150 + 1)
    if len(seg) < 2 * lags[-1]:
        return None
    energy = sum(x * x for x in seg)
    corr = [sum(seg[i] * seg[i + d] for i in range(0, len(seg) - d)) for d in lags]
    top = max(corr)
    if energy <= 0 or top < 0.4 * energy:
        return None
    lag = next(d for d, c in zip(lags, corr) if c >= 0.85 * top)
    return sr / lag


def level_pitch(folder):
    """The voice's own pitch, from a sustained vowel."""
    s = spoken("ahh", folder)
    mid = len(s) // 2
    hz = pitch_of(s[mid - 660:mid + 660])
    if hz is None:
        raise lib.GenError("espeak-ng's level vowel has no clear pitch")
    return hz


def syllable_pitch(samples, base_hz):
    """The syllable's own pitch at its loudest part: espeak-ng's level pitch still drifts a
    little from word to word. The voice's pitch when unclear or far from it."""
    window = 800
    if len(samples) < window:
        return base_hz
    step = 200
    start = max(range(0, len(samples) - window + 1, step),
                key=lambda i: sum(x * x for x in samples[i:i + window:4]))
    hz = pitch_of(samples[start:start + window])
    if hz is None or abs(12 * math.log2(hz / base_hz)) > 3:
        return base_hz
    return hz


def sung_syllable(samples, base_hz, key, seconds, folder):
    """One syllable tuned to the note and fitted to the note's length."""
    src, dst = os.path.join(folder, "s.wav"), os.path.join(folder, "t.wav")
    write_wav(src, samples)
    target = 440.0 * 2 ** ((key - 69) / 12)
    cents = 1200 * math.log2(target / syllable_pitch(samples, base_hz))
    have = len(samples) / lib.SAMPLE_RATE
    want = max(0.08, seconds * 0.9)
    # The syllable may be slowed to three times its length; a longer note holds the last part.
    factor = max(1 / 3, min(3.0, have / want))
    lib._run(["sox", "-D", "-V1", src, dst, "pitch", f"{cents:.1f}", "tempo", "-s",
              f"{factor:.4f}"])
    out = read_wav(dst)
    n = min(len(out), round(want * lib.SAMPLE_RATE))
    out = out[:n]
    fade = min(n // 3, 330)
    for i in range(fade):
        out[n - 1 - i] *= i / fade
        out[i] *= min(1.0, i / 44)
    return out


def voice_track(sung, base_hz, length, folder):
    track = array.array("f", bytes(4 * length))
    words = {}
    tuned = {}
    for start, dur, key, (word, part, parts) in sung:
        if word not in words:
            words[word] = split_word(spoken(word, folder), parts)
        pieces = words[word]
        if len(pieces) != parts:
            raise lib.GenError(f"{word!r} sung with {parts} and {len(pieces)} syllables")
        cache_key = (word, part, key, round(dur, 3))
        if cache_key not in tuned:
            tuned[cache_key] = sung_syllable(pieces[part], base_hz, key, dur, folder)
        piece = tuned[cache_key]
        at = round(start * lib.SAMPLE_RATE)
        for i, x in enumerate(piece[:max(0, length - at)]):
            track[at + i] += x
    return track


# ---- making a pack ----

def voice_key(base_hz):
    """The voice's own pitch as a (fractional) MIDI key."""
    return 69 + 12 * math.log2(base_hz / 440.0)


def placement(recipe, base_hz):
    """Where the rhyme is sung: the tune's transposition (at most half an octave, so the
    instruments keep their registers), the octave the voice sings in against the tune, so that
    the sung notes lie on average VOICE_LIFT semitones from the voice's pitch, and the mean
    shift from that pitch then left to the syllables."""
    _, sung = music_events(recipe)
    keys = [k for _, _, k, _ in sung]
    mean = sum(keys) / len(keys)
    total = round(voice_key(base_hz) + VOICE_LIFT - mean)
    octave = 12 * math.floor(total / 12 + 0.5)
    return total - octave, octave, mean + total - voice_key(base_hz)


def first_word(recipe):
    """Seconds from the start of the rhyme to its first sung syllable."""
    return music_events(recipe)[1][0][0]


def make_clip(recipe, base_hz):
    transpose, octave, _ = placement(recipe, base_hz)
    events, sung = music_events(recipe, transpose)
    sung = [[start, dur, key + octave, syllable] for start, dur, key, syllable in sung]
    with tempfile.TemporaryDirectory() as d:
        music = os.path.join(d, "music.wav")
        render_music(events, music)
        if not recipe["words"]:
            return lib.level_clip(lib.finish_clip(music, gain_db=-1.0), RHYME_LOUDNESS)
        m = read_wav(music)
        voice = voice_track(sung, base_hz, len(m), d)
        gain = VOICE_LEVEL * rms(m) / max(1e-6, rms(voice))
        # Mixed at half level in floating point, then normalised: never clipped.
        mixed = array.array("f", ((a + gain * b) * 0.5 for a, b in zip(m, voice)))
        peak = max(max(mixed), -min(mixed))
        if peak > 0.99:
            mixed = array.array("f", (x * 0.99 / peak for x in mixed))
        raw = os.path.join(d, "mixed.wav")
        write_wav(raw, mixed)
        return lib.level_clip(lib.finish_clip(raw, gain_db=-1.0), RHYME_LOUDNESS)


def make_picture(colour, emoji, size=PICTURE_SIZE):
    """The scene: the emoji on a soft gradient of the colour; no text."""
    from PIL import Image, ImageDraw, ImageFilter
    s = PICTURE_SIZE * 2
    top = lib.rgb(colour)
    low = lib.mix(top, (255, 255, 255), 0.55)
    img = Image.new("RGBA", (s, s))
    d = ImageDraw.Draw(img)
    for y in range(s):
        d.line([(0, y), (s, y)], fill=lib.mix(top, low, y / s) + (255,))
    glow = Image.new("L", (s, s), 0)
    ImageDraw.Draw(glow).ellipse([s * 0.15, s * 0.2, s * 0.85, s * 0.9], fill=90)
    glow = glow.filter(ImageFilter.GaussianBlur(s * 0.08))
    img = Image.composite(Image.new("RGBA", (s, s), (255, 255, 255, 255)), img, glow)
    # The glyph's own size must not hide the picture's `size`.
    for char, x, y, glyph_size, degrees in emoji:
        glyph = lib.fit(lib.emoji_glyph(char), glyph_size * 2)
        if degrees:
            glyph = glyph.rotate(degrees, resample=Image.BICUBIC, expand=True)
        shadow = Image.new("RGBA", glyph.size, (0, 0, 0, 0))
        shadow.putalpha(glyph.getchannel("A").point(lambda a: a * 0.2))
        shadow = shadow.filter(ImageFilter.GaussianBlur(6))
        at = (x * 2 - glyph.width // 2, y * 2 - glyph.height // 2)
        img.alpha_composite(shadow, (at[0] + 6, at[1] + 10))
        img.alpha_composite(glyph, at)
    return lib.png_bytes(lib.resized(img, (size, size)).convert("RGB"))


def _make(job):
    kind, recipe, base_hz, path = job
    started = time.monotonic()
    try:
        data = make_clip(recipe, base_hz) if kind == "clip" else make_picture(*recipe)
        lib.write_atomic(path, data)
        return None, time.monotonic() - started
    except lib.GenError as e:
        return f"{recipe['pack'] if kind == 'clip' else path}: {e}", 0


def key_of(recipe):
    return lib.sha256(json.dumps([RECIPE_VERSION, recipe], sort_keys=True,
                                 ensure_ascii=False).encode())[:32]


def manifest_xml(pack, clip, picture):
    root = '<pack delivery="install-time">' if pack in INSTALL_TIME else "<pack>"
    lines = [root]
    for name, kind, file, data in ((pack, "audio", pack + ".wav", clip),
                                   (pack + ".png", "image", pack + ".png", picture)):
        lines.append(f'  <asset name="{name}" type="{kind}" file="{file}" size="{len(data)}" '
                     f'sha256="{lib.sha256(data)}"/>')
    lines.append("</pack>")
    return ("\n".join(lines) + "\n").encode()


def run_media(args, rhymes, learn):
    lib.require("espeak-ng", "sox", "fluidsynth", "emoji font", "soundfont")
    started = time.monotonic()
    data, cache = args.data, os.path.join(args.work, "cache")
    os.makedirs(cache, exist_ok=True)
    index_path = os.path.join(data, INDEX)
    try:
        with open(index_path) as f:
            index = json.load(f)
    except (OSError, ValueError):
        index = {}

    # The voice's own pitch places every rhyme's key, so it is part of each clip's recipe.
    with tempfile.TemporaryDirectory() as d:
        base_hz = round(level_pitch(d), 3)
    plan = {}           # pack -> (clip recipe, picture recipe)
    for r in rhymes:
        clip = dict(r.recipe(not args.no_words), voice_hz=base_hz)
        plan[r.pack] = (clip, [r.colour, [list(e) for e in r.emoji]])

    def current(rel, key):
        return index.get(rel) == key and os.path.exists(os.path.join(data, rel))

    def cached(key, ext):
        return os.path.join(cache, key + ext)

    # The picker icons: every pack's scene and every learn-only rhyme's.
    icons = {f"{ICONS}/{r.pack}.png": [r.colour, [list(e) for e in r.emoji], ICON_SIZE]
             for r in rhymes + learn}

    todo = []
    for rel, recipe in icons.items():
        key = key_of(recipe)
        if not current(rel, key) and not os.path.exists(cached(key, ".png")):
            todo.append(("picture", recipe, cached(key, ".png")))
    for pack, (clip, picture) in plan.items():
        for kind, recipe, ext in (("clip", clip, ".wav"), ("picture", picture, ".png")):
            key = key_of(recipe)
            if not current(f"Store/{pack}/{pack}{ext}", key) and \
                    not os.path.exists(cached(key, ext)):
                todo.append((kind, recipe, cached(key, ext)))
    print(f"gen_rhymes: {len(plan)} rhymes, {len(todo)} clips and pictures to make", flush=True)
    # Where each rhyme is sung: its key against the written one, the mean shift the sung
    # syllables are tuned by from the voice's own pitch, and when the first word comes.
    for pack, (clip, _) in plan.items():
        transpose, octave, shift = placement(clip, base_hz)
        first = first_word(clip)
        print(f"gen_rhymes: {pack}: key {transpose:+d}, voice {octave // 12:+d} octave, "
              f"syllables shifted {shift:+.1f} semitones on average, first word at {first:.1f} s",
              flush=True)
        if abs(shift) > MOST_SHIFT:
            fail(f"{pack}: the syllables would be shifted {shift:+.1f} semitones on average")
    if todo:
        # The longest clips first, so that the four workers end together.
        todo.sort(key=lambda j: -len(json.dumps(j[1])))
        with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            jobs = [(kind, recipe, base_hz, path) for kind, recipe, path in todo]
            for n, (error, _) in enumerate(pool.map(_make, jobs), 1):
                if error:
                    fail(error)
                if n % 8 == 0 or n == len(jobs):
                    print(f"gen_rhymes: {n}/{len(jobs)}", flush=True)

    for rel, recipe in icons.items():
        key = key_of(recipe)
        if not current(rel, key):
            with open(cached(key, ".png"), "rb") as f:
                lib.write_atomic(os.path.join(data, rel), f.read())
            index[rel] = key
    sizes = {}
    for pack, (clip, picture) in plan.items():
        folder = os.path.join(data, "Store", pack)
        files = {}
        for recipe, ext in ((clip, ".wav"), (picture, ".png")):
            rel, key = f"Store/{pack}/{pack}{ext}", key_of(recipe)
            if not current(rel, key):
                with open(cached(key, ext), "rb") as f:
                    lib.write_atomic(os.path.join(data, rel), f.read())
                index[rel] = key
            with open(os.path.join(data, rel), "rb") as f:
                files[ext] = f.read()
        seconds = lib.wav_seconds(files[".wav"])
        if not 30 <= seconds <= 70:
            fail(f"{pack}: the clip is {seconds:.1f} s long")
        manifest = manifest_xml(pack, files[".wav"], files[".png"])
        mpath = os.path.join(folder, "manifest.xml")
        if not os.path.exists(mpath) or open(mpath, "rb").read() != manifest:
            lib.write_atomic(mpath, manifest)
        keep = {pack + ".wav", pack + ".png", "manifest.xml"}
        for f in os.listdir(folder):
            if f not in keep:
                os.unlink(os.path.join(folder, f))
        sizes[pack] = (len(files[".wav"]), seconds)
    lib.write_atomic(index_path, json.dumps(index, indent=0, sort_keys=True).encode())
    small = min(sizes, key=lambda p: sizes[p][0])
    large = max(sizes, key=lambda p: sizes[p][0])
    print(f"gen_rhymes: {len(sizes)} packs, {sum(s for s, _ in sizes.values()) / 1e6:.1f} MB; "
          f"shortest {small} {sizes[small][1]:.1f} s {sizes[small][0] / 1e6:.2f} MB, longest "
          f"{large} {sizes[large][1]:.1f} s {sizes[large][0] / 1e6:.2f} MB; "
          f"{time.monotonic() - started:.1f} s")
    if args.stamp:
        lib.write_atomic(args.stamp, b"")
    return 0


def run_check(rhymes, learn):
    for r in rhymes:
        first = first_word(r.recipe(True))
        if first > FIRST_WORD_SECONDS:
            fail(f"{r.pack}: the first word comes {first:.1f} s in, after more than "
                 f"{FIRST_WORD_SECONDS:g} s")
    print(f"gen_rhymes: {len(rhymes)} rhymes on {len({r.tune.name for r in rhymes})} tunes, "
          f"{min(r.seconds() for r in rhymes):.1f} to {max(r.seconds() for r in rhymes):.1f} s; "
          f"{len(learn)} learn-only rhymes")
    return 0


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--check", action="store_true", help="check the inputs, write nothing")
    p.add_argument("--no-words", action="store_true", help="leave the sung words out")
    p.add_argument("--data", default=os.path.join(ROOT, "data"))
    p.add_argument("--work", default=os.path.join(ROOT, "build", "rhymes-work"))
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--stamp", help="a file to touch when done (the build's)")
    args = p.parse_args(argv)
    try:
        tunes, rhymes = read_all()
        _, learn = read_learn(tunes)
    except InputError as e:
        fail(str(e))
    return run_check(rhymes, learn) if args.check else run_media(args, rhymes, learn)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
