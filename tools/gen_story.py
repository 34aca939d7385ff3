#!/usr/bin/python3
"""Makes the maker's story video and its content pack.

    /usr/bin/python3 tools/gen_story.py [--data DIR]
        data/Store/tarnwickeducation/: the pack the app fetches on demand, one bytes asset
        "tarnwickeducation" (tarnwickeducation.mp4, 40 s, 640 x 360, H.264 and AAC) and its
        manifest; not committed. Incremental: data/.story-index.json holds the recipe's key
        (this generator, the shared helpers, the pictures and the tools' versions); the clip
        is made again only when the key changed or a file is missing.
    /usr/bin/python3 tools/gen_story.py --check [--data DIR]
        Fails when the pack is missing, out of date with the recipe, or its manifest does not
        match the clip.

Seven slides of our own artwork (the lion and the rabbit of the launch clips over the launch
background, with pictures of the app's world), each narrated by the lion's or the rabbit's
voice (tools/contentlib.py) over a soft music-box bed, leveled to the clips' loudness (EBU
R128). The frames and the encoding are tools/gen_videos.py's: the same inputs give the same
bytes.
"""

import argparse
import io
import json
import math
import os
import subprocess
import sys
import tempfile
import time
import wave
import array

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlib as lib  # noqa: E402
import gen_videos as videos  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HERE = os.path.dirname(os.path.abspath(__file__))
PACK = "tarnwickeducation"
CLIP = PACK + ".mp4"
INDEX = ".story-index.json"
SIZE = (640, 360)
FPS = videos.FPS
SECONDS = 40.0
FONT = os.path.join(ROOT, "data", "Fonts", "DejaVuSans.ttf")
LION = ("Launch/CharacterIntro_Lion", lib.LION_VOICE)
RABBIT = ("Launch/CharacterIntro_Rabbit", lib.RABBIT_VOICE)

# The slides: who speaks, the line, the props (emoji) around the speaker, the sky's colour.
SLIDES = [
    (LION, "Hello! This is our story.", ["\u2B50", "\U0001F4D6"], "#FFE9A8"),
    (RABBIT, "We are a small team. We make learning apps for children.",
     ["\U0001F4BB", "\U0001F3A8", "\U0001F3B5"], "#D8F1FF"),
    (LION, "We draw every picture, and we sing every song.",
     ["\U0001F58D", "\U0001F3B6", "\U0001F98B"], "#FFDCCB"),
    (RABBIT, "Children learn animals, numbers, colours and rhymes.",
     ["\U0001F418", "\U0001F522", "\U0001F308"], "#E3F7D4"),
    (LION, "Our apps are free, so every child can play and learn.",
     ["\U0001F467", "\U0001F9D2", "\U0001F466"], "#FBE0F3"),
    (RABBIT, "If you like them, please share them with friends and family.",
     ["\U0001F48C", "\U0001F46A", "\U0001F3EB"], "#DDE4FF"),
    (LION, "Thank you for playing with us!", ["\u2764", "\U0001F31F", "\u2764"], "#FFE9A8"),
]
FADE = 0.4       # the cross-fade between two slides
SPEECH_AT = 0.6  # where a slide's line starts
MUSIC_PROGRAM = 10  # General MIDI music box
NARRATION_LOUDNESS = videos.CLIP_LOUDNESS


def fail(message):
    sys.exit("gen_story: " + message)


# ---- sound ----

def narration():
    """The lines, spoken, with where each slide starts; the slides share out the clip's length
    by how long their lines are."""
    lines = [lib.speak(text, voice=voice["voice"], pitch=voice["pitch"], speed=voice["speed"])
             for (_, voice), text, _, _ in SLIDES]
    lengths = [lib.wav_seconds(w) for w in lines]
    spare = SECONDS - sum(lengths) - SPEECH_AT * len(SLIDES)
    if spare < len(SLIDES) * 0.5:
        raise lib.GenError(f"the lines take {sum(lengths):.1f} s, too long for {SECONDS} s")
    each = spare / len(SLIDES)
    starts, t = [], 0.0
    for length in lengths:
        starts.append(t)
        t += SPEECH_AT + length + each
    return lines, starts


def music_bed():
    """A slow music-box phrase over the whole clip, C, A minor, F and G, two seconds a chord."""
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]]
    beat = 480  # 0.5 s
    events = [(0, 0xC0, MUSIC_PROGRAM)]
    for bar in range(int(SECONDS // 2)):
        chord = chords[bar % len(chords)]
        for k, note in enumerate(chord + [chord[1] + 12]):
            events.append((0, 0x90, note + (12 if k == 3 else 0), 52 if k else 60))
            events.append((beat, 0x80, note + (12 if k == 3 else 0), 0))
    return lib.render_midi(events, pad=(0.0, 0.0))


def soundtrack(lines, starts):
    """The lines at their places over the bed, exactly SECONDS long, leveled."""
    with tempfile.TemporaryDirectory() as d:
        bed = os.path.join(d, "bed.wav")
        with open(bed, "wb") as f:
            f.write(music_bed())
        placed = []
        for i, (line, start) in enumerate(zip(lines, starts)):
            src, out = os.path.join(d, f"l{i}.wav"), os.path.join(d, f"p{i}.wav")
            with open(src, "wb") as f:
                f.write(line)
            lib._run(["sox", "-D", "-V1", src, out, "pad", f"{start + SPEECH_AT:.3f}"])
            placed.append(out)
        voice = os.path.join(d, "voice.wav")
        if len(placed) > 1:
            lib._run(["sox", "-D", "-V1", "-m", *placed, voice])
        else:
            os.replace(placed[0], voice)
        out = os.path.join(d, "out.wav")
        lib._run(["sox", "-D", "-V1", "-m", "-v", "0.16", bed, "-v", "1.0", voice,
                  "-r", str(lib.SAMPLE_RATE), "-c", "1", "-b", "16", out,
                  "pad", "0", str(SECONDS), "trim", "0", str(SECONDS),
                  "fade", "t", "0.3", str(SECONDS), "1.0"])
        with open(out, "rb") as f:
            return lib.level_clip(f.read(), NARRATION_LOUDNESS)


def speaking(lines, starts):
    """How loud the narration is in each frame, 0 to 1, and who speaks in each frame."""
    frames = round(SECONDS * FPS)
    level = [0.0] * frames
    per = lib.SAMPLE_RATE // FPS
    for line, start in zip(lines, starts):
        with wave.open(io.BytesIO(line)) as w:
            samples = array.array("h", w.readframes(w.getnframes()))
        first = round((start + SPEECH_AT) * FPS)
        for n in range(len(samples) // per):
            chunk = samples[n * per:(n + 1) * per]
            if first + n < frames:
                level[first + n] = math.sqrt(sum(v * v for v in chunk) / len(chunk))
    peak = max(level) or 1.0
    return [v / peak for v in level]


# ---- pictures ----

def load(picture, height):
    from PIL import Image
    img = Image.open(os.path.join(ROOT, "data", "Sprites", picture + ".png")).convert("RGBA")
    img = img.crop(img.getbbox())
    return lib.resized(img, (round(img.width * height / img.height), height))


def caption(frame, text, alpha):
    """The line under the picture, white with a dark outline, faded with the slide."""
    from PIL import Image, ImageDraw, ImageFont
    font = ImageFont.truetype(FONT, 22)
    layer = Image.new("RGBA", frame.size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    words, rows, row = text.split(), [], ""
    for word in words:
        trial = (row + " " + word).strip()
        if draw.textlength(trial, font=font) > frame.width - 80 and row:
            rows.append(row)
            row = word
        else:
            row = trial
    rows.append(row)
    # Above the bottom strip, where the player draws its progress track.
    y = frame.height - 38 - 28 * len(rows)
    band = Image.new("RGBA", frame.size, (0, 0, 0, 0))
    ImageDraw.Draw(band).rounded_rectangle([28, y - 8, frame.width - 28, frame.height - 32],
                                           radius=14, fill=(62, 39, 35, round(120 * alpha)))
    frame.alpha_composite(band)
    for r in rows:
        w = draw.textlength(r, font=font)
        draw.text(((frame.width - w) / 2, y), r, font=font,
                  fill=(255, 255, 255, round(255 * alpha)), stroke_width=2,
                  stroke_fill=(62, 39, 35, round(255 * alpha)))
        y += 28
    frame.alpha_composite(layer)


def slide_scene(background, colour):
    """The launch background washed with the slide's colour."""
    from PIL import Image
    tint = Image.new("RGBA", background.size, lib.rgb(colour) + (255,))
    return Image.blend(background, tint, 0.35)


def slide_frame(k, t, length, scenes, cast, props, level):
    """Slide k at t seconds into it: the speaker bounces with its voice, the other character
    watches from the side on the first and last slides, the props float in one by one."""
    frame = scenes[k].copy()
    (picture, _), text, emojis, _ = SLIDES[k]
    speaker = cast[picture]
    width, height = SIZE
    pop = 0.8 + 0.2 * videos.ease_out_back(t / 0.6)
    bob = 4 * math.sin(2 * math.pi * t / 1.7)
    sx = pop * (1 + 0.02 * level)
    sy = pop * (1 + 0.04 * level)
    tilt = 2.0 * math.sin(2 * math.pi * t / 1.4) * (0.4 + level)
    ground = height - 88
    left = picture == LION[0]
    both = k in (0, len(SLIDES) - 1)
    x = width * ((0.25 if left else 0.75) if both else (0.3 if left else 0.7))
    if both:
        other = cast[RABBIT[0] if left else LION[0]]
        ox = width * (0.75 if left else 0.25)
        videos.place(frame, other, (ox, ground + 2 - 3 * math.sin(2 * math.pi * t / 2.1)),
                     0.82, 0.82, -1.5 * math.sin(2 * math.pi * t / 2.3))
    videos.place(frame, speaker, (x, ground - bob - 5 * level), sx, sy, tilt)
    # The props on the other side of the speaker, in an arc, each after the one before.
    side = 1 if left else -1
    for i, glyph in enumerate(props[k]):
        appear = videos.ease_out_back((t - 0.3 - 0.45 * i) / 0.5)
        if appear <= 0:
            continue
        # With both characters on the slide the props float between them, a little higher.
        px = width * (0.5 + 0.1 * (i - (len(props[k]) - 1) / 2)) if both else \
            width * 0.5 + side * (40 + 78 * i)
        py = (96 if both else 120) + 26 * math.sin(i * 1.7 + 0.8) - \
            6 * math.sin(2 * math.pi * (t / 2.0 + i / 3))
        videos.place(frame, glyph, (px, py + glyph.height * 0.5 * appear), appear, appear,
                     8 * math.sin(2 * math.pi * (t / 2.6 + i / 4)))
    return frame


def frames(starts, level):
    from PIL import Image
    width, height = SIZE
    background = lib.resized(Image.open(os.path.join(ROOT, "data", "Sprites",
                                                     "Launch/Background.png")).convert("RGBA"),
                             SIZE)
    scenes = [slide_scene(background, colour) for _, _, _, colour in SLIDES]
    cast = {LION[0]: load(LION[0], 220), RABBIT[0]: load(RABBIT[0], 220)}
    props = [[lib.fit(lib.emoji_glyph(e), 64) for e in emojis] for _, _, emojis, _ in SLIDES]
    ends = starts[1:] + [SECONDS]
    for n in range(round(SECONDS * FPS)):
        t = n / FPS
        k = max(i for i, s in enumerate(starts) if s <= t + 1e-9)
        length = ends[k] - starts[k]
        frame = slide_frame(k, t - starts[k], length, scenes, cast, props, level[n])
        fade_in = min(1.0, (t - starts[k]) / FADE) if k else 1.0
        caption(frame, SLIDES[k][1], fade_in)
        # Into the next slide: a short cross-fade.
        if k + 1 < len(SLIDES) and ends[k] - t < FADE:
            nxt = slide_frame(k + 1, 0.0, ends[k + 1] - ends[k], scenes, cast, props, 0.0)
            frame = Image.blend(frame, nxt, 1 - (ends[k] - t) / FADE)
        # The last second fades to the slide's sky.
        if SECONDS - t < 1.0:
            frame = Image.blend(frame, scenes[k], 1 - (SECONDS - t))
        yield frame.convert("RGB")


# ---- the pack ----

def recipe_key():
    pictures = [videos.file_hash(os.path.join(ROOT, "data", "Sprites", p + ".png"))
                for p in ("Launch/Background", LION[0], RABBIT[0])]
    common = [videos.file_hash(os.path.join(HERE, name))
              for name in ("gen_story.py", "gen_videos.py", "contentlib.py")]
    recipe = [common, pictures, videos.file_hash(FONT), videos.tool_versions(),
              os.path.getsize(lib.EMOJI_FONT), os.path.getsize(lib.SOUNDFONT), SLIDES]
    return lib.sha256(json.dumps(recipe, sort_keys=True).encode())


def manifest(clip_bytes):
    return ('<pack>\n  <asset name="%s" type="bytes" file="%s" size="%d" sha256="%s"/>\n'
            '</pack>\n' % (PACK, CLIP, len(clip_bytes), lib.sha256(clip_bytes))).encode()


def make(folder):
    lines, starts = narration()
    sound = soundtrack(lines, starts)
    level = speaking(lines, starts)
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", suffix=".mp4", dir=folder)
    os.close(fd)
    try:
        videos.encode(frames(starts, level), SIZE, tmp, audio=sound)
        with open(tmp, "rb") as f:
            clip = f.read()
        os.chmod(tmp, 0o644)
        os.replace(tmp, os.path.join(folder, CLIP))
    finally:
        if os.path.exists(tmp):
            os.unlink(tmp)
    lib.write_atomic(os.path.join(folder, "manifest.xml"), manifest(clip))


def current(folder, key):
    """Why the pack is not current, or None."""
    try:
        with open(os.path.join(folder, "..", "..", INDEX)) as f:
            stored = json.load(f).get(PACK)
        with open(os.path.join(folder, CLIP), "rb") as f:
            clip = f.read()
        with open(os.path.join(folder, "manifest.xml"), "rb") as f:
            listed = f.read()
    except (OSError, ValueError) as e:
        return f"{os.path.relpath(e.filename or folder, ROOT)} is missing"
    if stored != key:
        return "the recipe changed since the pack was made"
    if listed != manifest(clip):
        return "the manifest does not match the clip"
    return None


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--data", default=os.path.join(ROOT, "data"))
    p.add_argument("--check", action="store_true")
    args = p.parse_args(argv)
    lib.require("ffmpeg", "espeak-ng", "sox", "fluidsynth", "emoji font", "soundfont")
    folder = os.path.join(args.data, "Store", PACK)
    key = recipe_key()
    why = current(folder, key)
    if args.check:
        if why:
            fail(f"the story pack is not current ({why}); build, or run tools/gen_story.py")
        print("gen_story: the story pack is current")
        return 0
    if not why:
        print("gen_story: the story pack is current")
        return 0
    started = time.monotonic()
    print("gen_story: making the story video", flush=True)
    try:
        make(folder)
    except lib.GenError as e:
        fail(str(e))
    lib.write_atomic(os.path.join(args.data, INDEX), json.dumps({PACK: key}).encode())
    size = os.path.getsize(os.path.join(folder, CLIP))
    print(f"gen_story: {CLIP} {size // 1024} KiB, {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
