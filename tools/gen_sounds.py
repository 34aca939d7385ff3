#!/usr/bin/env python3
"""Generates the app's built-in clips into data/Sounds/ (16-bit mono WAV, 22050 Hz).

Standard library only. The output is deterministic, so running it again reproduces the
shipped files byte for byte:

    python3 tools/gen_sounds.py [output-folder]

The clips: two button clicks, four music loops (main menu, picture and video modes, the toy
phone, the balloon modes), two short cheers, and the toy phone's call sounds (pick-up,
hang-up and two ring-back tones of exactly 1.5 s each, in PhoneMode/), and the star rating
popup's entry, thank-you and exit clips (in StarRating/). The loops are rendered
on a circle, so a note still ringing at the end sounds on at the start and the loop has no
seam.

    python3 tools/gen_sounds.py --check    # writes nothing; fails when a clip is not current
"""

import math
import os
import random
import struct
import sys
import tempfile
import wave

RATE = 22050
# The music loops play under the characters' voices, the item names and the cheers: this quiet
# (EBU R128 integrated loudness), they stay well under every voice.
MUSIC_LOUDNESS = -26.0
TWO_PI = 2.0 * math.pi

# Note names to MIDI numbers, for writing melodies readably ("C5", "F#4", "r" = rest).
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    pitch = _STEPS[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        pitch += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        pitch -= 1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def hz(name):
    return 440.0 * 2.0 ** ((midi(name) - 69) / 12.0)


class Track:
    """A mono buffer that notes are mixed into; `loop` wraps what runs past the end."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start, values):
        n = len(self.samples)
        i0 = int(round(start * RATE))
        for k, v in enumerate(values):
            i = i0 + k
            if i >= n:
                if not self.loop:
                    break
                i %= n
            self.samples[i] += v

    def normalized(self, peak=0.8):
        top = max(1e-9, max(abs(s) for s in self.samples))
        return [s * peak / top for s in self.samples]

    def levelled(self, lufs):
        """The samples at an integrated loudness (EBU R128)."""
        gain = 10 ** ((lufs - loudness(self.samples)) / 20)
        return [s * gain for s in self.samples]


def loudness(samples):
    """Integrated loudness in LUFS (ITU-R BS.1770): K-weighted (a high shelf, then a
    high-pass), the mean square of 400 ms blocks every 100 ms, gated at -70 LUFS and 10 LU
    under the mean of the blocks over that."""
    def biquad(xs, b0, b1, b2, a1, a2):
        x1 = x2 = y1 = y2 = 0.0
        out = []
        for x in xs:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        return out

    k = math.tan(math.pi * 1681.974450955533 / RATE)
    vh = 10 ** (3.999843853973347 / 20)
    vb = vh ** 0.4996667741545416
    q = 0.7071752369554196
    a0 = 1 + k / q + k * k
    ys = biquad(samples, (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0,
                (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    k = math.tan(math.pi * 38.13547087602444 / RATE)
    q = 0.5003270373238773
    a0 = 1 + k / q + k * k
    ys = biquad(ys, 1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    block, hop = round(0.4 * RATE), round(0.1 * RATE)
    sq = [y * y for y in ys] + [0.0] * max(0, block - len(ys))
    sums = [0.0]
    for v in sq:
        sums.append(sums[-1] + v)
    blocks = [(sums[i + block] - sums[i]) / block for i in range(0, len(sq) - block + 1, hop)]

    def lufs(ms):
        return -0.691 + 10 * math.log10(ms)

    def gated(gate):
        kept = [b for b in blocks if b > 0 and lufs(b) > gate]
        return sum(kept) / len(kept) if kept else 0.0

    ungated = gated(-70)
    if ungated <= 0:
        return -70.0
    mean = gated(lufs(ungated) - 10)
    return lufs(mean or ungated)


# ---- voices: each returns the samples of one note ----

def envelope(t, attack, decay):
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def bell(freq, seconds, gain=1.0, decay=0.35):
    """A soft music-box tone: a sine with a quiet octave and a faint bright partial."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        e = envelope(t, 0.004, decay)
        s = (math.sin(TWO_PI * freq * t)
             + 0.25 * math.sin(TWO_PI * 2 * freq * t) * math.exp(-t / (decay * 0.5))
             + 0.08 * math.sin(TWO_PI * 3.01 * freq * t) * math.exp(-t / (decay * 0.25)))
        out.append(gain * e * s)
    return out


def pluck(freq, seconds, gain=1.0, decay=0.22):
    """A rounded pluck: a few harmonics, the higher ones fading first."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        e = envelope(t, 0.003, decay)
        s = 0.0
        for h, a in ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.1)):
            s += a * math.sin(TWO_PI * h * freq * t) * math.exp(-t * h * 2.0)
        out.append(gain * e * s)
    return out


def bass(freq, seconds, gain=1.0):
    """A warm sine bass with a gentle attack and release."""
    out = []
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        e = min(1.0, t / 0.02) * min(1.0, (n - i) / (0.05 * RATE)) * math.exp(-t / 1.2)
        s = math.sin(TWO_PI * freq * t) + 0.15 * math.sin(TWO_PI * 2 * freq * t)
        out.append(gain * e * s)
    return out


def kick(gain=1.0):
    """A soft thump: a sine falling from 110 to 50 Hz."""
    out = []
    phase = 0.0
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        f = 50 + 60 * math.exp(-t / 0.03)
        phase += TWO_PI * f / RATE
        out.append(gain * math.sin(phase) * math.exp(-t / 0.06))
    return out


def shaker(rng, gain=1.0, seconds=0.05):
    """A light tick of filtered noise."""
    out = []
    prev = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        high = noise - prev  # first difference: keeps the bright part only
        prev = noise
        out.append(gain * 0.5 * high * math.exp(-t / (seconds * 0.3)))
    return out


def sweep(f0, f1, seconds, gain=1.0, decay=0.03):
    """A sine gliding from f0 to f1, for clicks and blips."""
    out = []
    phase = 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / n)
        phase += TWO_PI * f / RATE
        e = min(1.0, t / 0.002) * math.exp(-t / decay)
        out.append(gain * e * math.sin(phase))
    return out


# ---- arrangement helpers ----

CHORDS = {
    "C": ("C", "E", "G"),
    "G": ("G", "B", "D"),
    "Am": ("A", "C", "E"),
    "F": ("F", "A", "C"),
    "Dm": ("D", "F", "A"),
    "Em": ("E", "G", "B"),
}


def melody(track, notes, beat, voice, gain, start=0.0):
    """`notes`: (name or "r", beats) pairs played one after another."""
    t = start
    for name, beats in notes:
        if name != "r":
            track.add(t, voice(hz(name), max(0.25, beats * beat + 0.3), gain))
        t += beats * beat


def music_loop(bpm, chords, tune, lead, lead_gain, pattern, rng, octave=4, drums=True):
    """One loop: a bass note and broken chord per bar, a melody on top, light percussion."""
    beat = 60.0 / bpm
    bar = 4 * beat
    track = Track(bar * len(chords), loop=True)
    for b, chord in enumerate(chords):
        root, third, fifth = CHORDS[chord]
        t0 = b * bar
        track.add(t0, bass(hz(root + str(octave - 2)), bar * 0.95, 0.55))
        track.add(t0 + 2 * beat, bass(hz(root + str(octave - 2)), bar * 0.45, 0.35))
        tones = [root + str(octave), third + str(octave), fifth + str(octave),
                 third + str(octave)]
        for k, step in enumerate(pattern):
            name = tones[step % len(tones)]
            track.add(t0 + k * beat / 2, pluck(hz(name), beat * 1.2, 0.22))
        if drums:
            track.add(t0, kick(0.5))
            track.add(t0 + 2 * beat, kick(0.35))
            for k in range(8):
                track.add(t0 + k * beat / 2, shaker(rng, 0.12 if k % 2 else 0.07))
    melody(track, tune, beat, lead, lead_gain)
    return track


# ---- the clips ----

def button_click():
    track = Track(0.09)
    track.add(0.0, sweep(1800, 900, 0.09, 0.9, decay=0.015))
    track.add(0.0, bell(hz("E6"), 0.09, 0.25, decay=0.02))
    return track


def game_click():
    track = Track(0.14)
    track.add(0.0, sweep(520, 1250, 0.14, 0.9, decay=0.045))
    return track


def setting_click():
    """The settings panel's own click: softer and higher than the app-wide one."""
    track = Track(0.1)
    track.add(0.0, bell(hz("A6"), 0.1, 0.45, decay=0.025))
    track.add(0.0, sweep(1300, 1700, 0.06, 0.5, decay=0.012))
    return track


def main_menu_music(rng):
    tune = [("E5", 1), ("G5", 1), ("A5", 1), ("G5", 1),
            ("E5", 1), ("D5", 1), ("C5", 2),
            ("D5", 1), ("E5", 1), ("G5", 1), ("E5", 1),
            ("D5", 2), ("r", 1), ("G4", 1),
            ("E5", 1), ("G5", 1), ("A5", 1), ("C6", 1),
            ("A5", 1), ("G5", 1), ("E5", 2),
            ("D5", 1), ("E5", 1), ("D5", 1), ("C5", 1),
            ("C5", 3), ("r", 1)]
    return music_loop(128, ["C", "Am", "F", "G", "C", "Am", "F", "C"], tune, bell, 0.5,
                      [0, 1, 2, 1, 3, 1, 2, 1], rng)


def picture_mode_music(rng):
    # Quiet and slow under the narration: a music box over soft chords, no drums.
    tune = [("G5", 2), ("E5", 1), ("C5", 1),
            ("D5", 2), ("G4", 2),
            ("A4", 1), ("C5", 1), ("E5", 1), ("D5", 1),
            ("C5", 4)]
    return music_loop(92, ["C", "G", "F", "C"], tune, bell, 0.35,
                      [0, 2, 1, 2, 0, 2, 1, 2], rng, drums=False)


def phone_mode_music(rng):
    tune = [("C5", 0.5), ("E5", 0.5), ("G5", 1), ("E5", 0.5), ("G5", 0.5), ("A5", 1),
            ("G5", 0.5), ("E5", 0.5), ("D5", 1), ("C5", 1), ("D5", 1),
            ("E5", 0.5), ("E5", 0.5), ("G5", 1), ("A5", 0.5), ("G5", 0.5), ("E5", 1),
            ("D5", 0.5), ("E5", 0.5), ("C5", 1), ("r", 2)]
    return music_loop(138, ["C", "F", "G", "C"], tune, pluck, 0.45,
                      [0, 2, 1, 2, 0, 2, 3, 2], rng)


def balloon_mode_music(rng):
    tune = [("G4", 0.5), ("C5", 0.5), ("E5", 0.5), ("G5", 0.5), ("E5", 1), ("C5", 1),
            ("A4", 0.5), ("C5", 0.5), ("F5", 0.5), ("A5", 0.5), ("F5", 1), ("C5", 1),
            ("B4", 0.5), ("D5", 0.5), ("G5", 0.5), ("B5", 0.5), ("A5", 1), ("G5", 1),
            ("E5", 1), ("D5", 1), ("C5", 2)]
    return music_loop(126, ["C", "F", "G", "C"], tune, bell, 0.45,
                      [0, 1, 2, 3, 0, 1, 2, 3], rng)


def cheer(notes, step, sparkle_seed):
    rng = random.Random(sparkle_seed)
    track = Track(step * len(notes) + 0.9)
    for k, name in enumerate(notes):
        track.add(k * step, bell(hz(name), 0.9, 0.6, decay=0.3))
        track.add(k * step, pluck(hz(name), 0.5, 0.25))
    last = step * (len(notes) - 1)
    for k in range(6):  # a little shimmer over the last note
        name = rng.choice(["C7", "E7", "G7", "C8"])
        track.add(last + 0.05 + 0.07 * k, bell(hz(name), 0.3, 0.08, decay=0.08))
    return track


def book_page(rising, seed):
    """A soft page turn: a breath of bright noise under a short glide."""
    rng = random.Random(seed)
    track = Track(0.45)
    track.add(0.0, shaker(rng, 0.5, seconds=0.4))
    f0, f1 = (300, 700) if rising else (700, 300)
    track.add(0.02, sweep(f0, f1, 0.35, 0.35, decay=0.12))
    return track


def logo_intro():
    # 1.2 s: the logo intro keeps input closed for exactly this long after its 0.2 s.
    track = Track(1.2)
    for k, name in enumerate(["C5", "G5", "E5", "C6"]):
        track.add(k * 0.16, bell(hz(name), 0.7, 0.5, decay=0.25))
    return track


def tone(freqs, seconds, gain=1.0, attack=0.01, release=0.03):
    """A steady telephone tone: the sum of sines at `freqs`, with short soft edges."""
    out = []
    n = int(round(seconds * RATE))
    for i in range(n):
        t = i / RATE
        e = min(1.0, t / attack, (n - i) / (release * RATE))
        out.append(gain * e * sum(math.sin(TWO_PI * f * t) for f in freqs) / len(freqs))
    return out


def ring_back(bursts):
    """A ring-back tune of exactly 1.5 s, so that two rings and their gaps take 4.4 s: the
    tone `bursts` (start, length, freqs) over silence."""
    track = Track(1.5)
    for start, length, freqs in bursts:
        track.add(start, tone(freqs, length, 0.8))
    return track


def call_pick_up():
    """Picking up: a bright upward pair, like a line opening."""
    track = Track(0.5)
    track.add(0.0, bell(hz("E5"), 0.3, 0.8, decay=0.12))
    track.add(0.12, bell(hz("A5"), 0.38, 0.9, decay=0.15))
    track.add(0.0, sweep(600, 1200, 0.12, 0.25, decay=0.05))
    return track


def call_end():
    """Hanging up: two falling beeps, done within 0.4 s (the return to the keypad cuts a
    longer one)."""
    track = Track(0.4)
    track.add(0.0, tone([hz("A5")], 0.14, 0.7))
    track.add(0.18, tone([hz("E5")], 0.18, 0.7))
    return track


CLIPS = {
    "ButtonClick": lambda rng: button_click(),
    "GameClick": lambda rng: game_click(),
    "SettingClick": lambda rng: setting_click(),
    "MainMenuMusic": main_menu_music,
    "GamePlayMusicPictureMode": picture_mode_music,
    "GamePlayPhoneMode": phone_mode_music,
    "GamePlayMusicBalloonMode": balloon_mode_music,
    "GoodJob": lambda rng: cheer(["C5", "E5", "G5", "C6"], 0.12, 1),
    "WellDone": lambda rng: cheer(["G4", "C5", "E5", "G5", "C6"], 0.1, 2),
    "BookClose": lambda rng: book_page(False, 3),
    "BookOpen": lambda rng: book_page(True, 4),
    "LogoIntro": lambda rng: logo_intro(),
    "PhoneMode/CallPickUp": lambda rng: call_pick_up(),
    "PhoneMode/CallEnd": lambda rng: call_end(),
    # A long ring of the two tones of a telephone line, and a double ring.
    "PhoneMode/RingBack_1": lambda rng: ring_back([(0.05, 1.0, [440, 480])]),
    "PhoneMode/RingBack_2": lambda rng: ring_back([(0.05, 0.4, [400, 450]),
                                                   (0.65, 0.4, [400, 450])]),
}


# ---- the star rating popup: the lion comes in, gives a thumbs-up, and goes ----

def rating_entry():
    """The lion pops in: a quick rising glide under three bright steps up."""
    track = Track(0.8)
    track.add(0.0, sweep(300, 900, 0.3, 0.45, decay=0.12))
    for k, name in enumerate(["G5", "C6", "E6"]):
        track.add(0.12 + k * 0.1, bell(hz(name), 0.5, 0.55, decay=0.18))
    return track


def rating_thumbs_up():
    """The thank-you: a warm chord that opens upwards, with a little shimmer."""
    track = cheer(["C5", "E5", "G5", "C6", "E6"], 0.08, 5)
    track.add(0.0, pluck(hz("C4"), 0.9, 0.35))
    return track


def rating_exit():
    """The lion leaves: a falling glide and two soft steps down."""
    track = Track(0.7)
    track.add(0.0, sweep(900, 280, 0.35, 0.45, decay=0.14))
    track.add(0.1, bell(hz("E5"), 0.45, 0.45, decay=0.15))
    track.add(0.22, bell(hz("C5"), 0.45, 0.45, decay=0.18))
    return track


CLIPS.update({
    "StarRating/Rating_Entry": lambda rng: rating_entry(),
    "StarRating/Rating_ThumbsUp": lambda rng: rating_thumbs_up(),
    "StarRating/Rating_Exit": lambda rng: rating_exit(),
})

def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(
            struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
        w.writeframes(frames)


def render(out, quiet=False):
    """Writes every clip into `out`; returns the total size in bytes."""
    total = 0
    for name, make in CLIPS.items():
        track = make(random.Random(name))
        samples = track.levelled(MUSIC_LOUDNESS) if track.loop else track.normalized(0.8)
        path = os.path.join(out, name + ".wav")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_wav(path, samples)
        size = os.path.getsize(path)
        total += size
        if not quiet:
            print(f"{name}.wav  {len(samples) / RATE:5.2f} s  {size // 1024} KiB")
    return total


def check(out):
    """Renders into a temporary folder and compares byte for byte with `out`."""
    stale = []
    with tempfile.TemporaryDirectory() as tmp:
        render(tmp, quiet=True)
        for name in CLIPS:
            fresh = open(os.path.join(tmp, name + ".wav"), "rb").read()
            path = os.path.join(out, name + ".wav")
            if not os.path.exists(path) or open(path, "rb").read() != fresh:
                stale.append(name)
    for name in stale:
        print(f"{name}.wav is not current")
    print("sounds are current" if not stale else "run tools/gen_sounds.py to make them again")
    return 1 if stale else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--check"]
    out = args[0] if args else os.path.join(here, "..", "data", "Sounds")
    if "--check" in sys.argv[1:]:
        return check(out)
    total = render(out)
    print(f"total {total // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
