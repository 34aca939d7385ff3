#!/usr/bin/python3
"""Makes the video clips: video mode's four animal clips and the launch stage's two intro clips.

    /usr/bin/python3 tools/gen_videos.py [--data DIR] [--jobs N]
        data/VideoMode/local_video_1.mp4 to _4.mp4 (Cat, Cow, Dog, Goat: 12 s, 640 x 360, no
        sound) and data/VideoMode/Intro/CharacterIntro_Lion.mp4 and _Rabbit.mp4 (3.5 s and
        4 s, 1280 x 720, a spoken greeting over a soft jingle), none committed. --data names
        another folder for the clips; the pictures are always read from this checkout.
        Incremental: data/VideoMode/.video-index.json keys each clip by its recipe, this
        generator, the shared helpers, the pictures it uses and the tools' versions; a clip
        is made again only when its key changed or it is missing.

Frames are drawn with Pillow and piped raw to ffmpeg, which encodes H.264 (one thread, fixed
settings, no timestamps or metadata) and, for the intros, AAC; the same inputs give the same
bytes. The tools are Debian packages (see tools/contentlib.py).
"""

import argparse
import array
import io
import json
import math
import os
import subprocess
import sys
import tempfile
import time
import wave
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlib as lib  # noqa: E402
LION, RABBIT = lib.LION_VOICE, lib.RABBIT_VOICE  # the characters' voices

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HERE = os.path.dirname(os.path.abspath(__file__))
INDEX = "VideoMode/.video-index.json"
FPS = 12

# Video mode's clips: file, label, emoji, the side the animal walks in from, hop height (px).
ANIMALS = [
    ("VideoMode/local_video_1.mp4", "Cat", "\U0001F408", "right", 64),
    ("VideoMode/local_video_2.mp4", "Cow", "\U0001F404", "left", 46),
    ("VideoMode/local_video_3.mp4", "Dog", "\U0001F415", "right", 58),
    ("VideoMode/local_video_4.mp4", "Goat", "\U0001F410", "left", 72),
]
ANIMAL_SIZE = (640, 360)
ANIMAL_SECONDS = 12

# The launch stage's clips: file, picture over the launch background, greeting, voice, length,
# the jingle's General MIDI program and notes, and the point (in pixels of the 1280 x 720 frame)
# the character bounces about.
INTROS = [
    ("VideoMode/Intro/CharacterIntro_Lion.mp4", "Launch/CharacterIntro_Lion",
     "Hello! I am Borrin!", LION, 3.5, 11, [60, 64, 67, 72, 67, 64, 65, 69, 72], (640, 290)),
    ("VideoMode/Intro/CharacterIntro_Rabbit.mp4", "Launch/CharacterIntro_Rabbit",
     "Hi! I'm Nessa!", RABBIT, 4.0, 10, [72, 76, 79, 84, 79, 76, 77, 81, 84, 88], (376, 612)),
]
INTRO_SIZE = (1280, 720)
# Where the greeting starts, and the quiet kept at the end of an intro.
GREETING_AT = 0.45
TAIL = 0.25

ENCODE = ["-c:v", "libx264", "-preset", "slow", "-tune", "animation", "-crf", "24",
          "-profile:v", "high", "-g", "24", "-threads", "1", "-filter_threads", "1",
          "-vf", "scale=out_color_matrix=bt709:out_range=tv,format=yuv420p",
          "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
          "-color_range", "tv"]
ENCODE_AUDIO = ["-c:a", "aac", "-b:a", "48k", "-ar", str(lib.SAMPLE_RATE), "-ac", "1"]
CONTAINER = ["-map_metadata", "-1", "-map_chapters", "-1", "-fflags", "+bitexact",
             "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-movflags", "+faststart",
             "-f", "mp4"]


def fail(message):
    sys.exit("gen_videos: " + message)


# ---- motion ----

def smooth(t):
    """0 to 1 with zero speed at both ends."""
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


def ease_out_back(t, overshoot=1.9):
    t = min(1.0, max(0.0, t)) - 1
    return 1 + t * t * ((overshoot + 1) * t + overshoot)


class Pose:
    def __init__(self, x, lift, facing, sx=1.0, sy=1.0, tilt=0.0):
        self.x, self.lift, self.facing = x, lift, facing
        self.sx, self.sy, self.tilt = sx, sy, tilt


def hop(t, start, height, length=0.9):
    """A hop that begins at `start`: a squash before it, a stretched flight, a squash on landing.
    Returns (lift in px, horizontal scale, vertical scale), or None outside the hop."""
    p = (t - start) / length
    if not 0 <= p <= 1:
        return None
    if p < 0.18:  # crouch
        k = math.sin(math.pi * p / 0.18)
        return 0.0, 1 + 0.10 * k, 1 - 0.12 * k
    if p < 0.82:  # flight
        q = (p - 0.18) / 0.64
        k = math.sin(math.pi * q)
        return height * 4 * q * (1 - q), 1 - 0.06 * k, 1 + 0.08 * k
    k = math.sin(math.pi * (p - 0.82) / 0.18)  # landing
    return 0.0, 1 + 0.12 * k, 1 - 0.14 * k


def animal_pose(t, side, hop_height, width):
    """The animal's pose at time t: it walks in from the side to the middle, hops, turns round,
    hops twice, turns back and hops once more, then stands breathing."""
    enters_right = side == "right"
    facing = 1 if enters_right else -1  # the glyphs look to the left; -1 is mirrored
    start, stop = (width + 90, width * 0.5) if enters_right else (-90, width * 0.5)
    walk_end = 4.8
    # An even pace that slows evenly to a stop over the last 30 % of the walk.
    p = min(1.0, t / walk_end)
    slow = max(0.0, p - 0.7)
    x = start + (stop - start) * (p - slow * slow / 0.6) / 0.85
    pose = Pose(x, 0.0, facing)
    if t < walk_end:
        stride = 1 - smooth((t - walk_end + 0.6) / 0.6)  # the steps die away as it stops
        phase = t * 2.2 * math.pi * 2
        pose.lift = 5 * abs(math.sin(phase / 2)) * stride
        pose.tilt = 4 * math.sin(phase / 2) * stride
    turns = [(6.6, 0.8), (9.9, 0.8)]
    for at, length in turns:
        if t >= at + length:
            facing = -facing
        elif t >= at:
            pose.sx = math.cos(math.pi * smooth((t - at) / length))
    pose.facing = facing
    if abs(pose.sx) < 0.12:  # edge-on it would vanish
        pose.sx = math.copysign(0.12, pose.sx)
    for at, height in ((5.4, hop_height), (7.8, hop_height * 0.8), (8.8, hop_height * 0.6),
                       (10.95, hop_height)):
        h = hop(t, at, height)
        if h:
            pose.lift, sx, sy = h
            pose.sx *= sx
            pose.sy *= sy
    # Breathing once it has stopped, faded in so that nothing jumps.
    breath = smooth((t - walk_end) / 0.5)
    pose.sy *= 1 + 0.015 * breath * math.sin((t - walk_end) * 2 * math.pi * 0.8)
    return pose


def paste_clipped(frame, img, x, y):
    """alpha_composite at (x, y), with the parts outside the frame cut off."""
    left, top = max(0, -x), max(0, -y)
    right, bottom = min(img.width, frame.width - x), min(img.height, frame.height - y)
    if right > left and bottom > top:
        frame.alpha_composite(img, (x + left, y + top), (left, top, right, bottom))


def place(frame, glyph, anchor, sx, sy, tilt):
    """Draws the glyph onto the frame with its bottom middle at `anchor` (fractional pixels),
    scaled by sx (negative mirrors), sy and turned by `tilt` degrees about that point."""
    from PIL import Image
    w, h = glyph.size
    c, s = math.cos(math.radians(tilt)), math.sin(math.radians(tilt))
    reach = math.ceil(math.hypot(w * abs(sx), h * sy)) + 2
    below = math.ceil(abs(s) * w * abs(sx) / 2) + 4  # a turned glyph dips under its anchor
    ax, ay = anchor
    left, top = max(0, math.floor(ax - reach)), max(0, math.floor(ay - reach))
    right = min(frame.width, math.ceil(ax + reach))
    bottom = min(frame.height, math.ceil(ay + below))
    if right <= left or bottom <= top:
        return
    x, y = ax - left, ay - top
    # The inverse map: frame point -> glyph point.
    data = (c / sx, s / sx, (-c * x - s * y) / sx + w / 2,
            -s / sy, c / sy, (s * x - c * y) / sy + h)
    box = glyph.transform((right - left, bottom - top), Image.AFFINE, data, Image.BICUBIC)
    frame.alpha_composite(box.convert("RGBA"), (left, top))


# ---- the farm scene ----

def farm_scene(width, height):
    """The still layers: the sky with the sun, and the land (hills, barn, fence, grass) with the
    sky clear, so clouds can drift between them. Drawn at twice the size and scaled down."""
    from PIL import Image, ImageDraw, ImageFilter
    ss = 2
    W, H = width * ss, height * ss
    u = W / 640  # the scene is laid out on a 640 x 360 grid

    sky = Image.new("RGBA", (W, H))
    d = ImageDraw.Draw(sky)
    top, low = lib.rgb("#6EC6F5"), lib.rgb("#D6F0FF")
    for y in range(H):
        d.line([(0, y), (W, y)], fill=lib.mix(top, low, min(1.0, y / (H * 0.7))) + (255,))
    sun_x, sun_y, r = 548 * u, 62 * u, 30 * u
    glow = Image.new("L", (W, H), 0)
    ImageDraw.Draw(glow).ellipse([sun_x - r * 2.2, sun_y - r * 2.2, sun_x + r * 2.2,
                                  sun_y + r * 2.2], fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(r * 0.6))
    sky = Image.composite(Image.new("RGBA", (W, H), lib.rgb("#FFF6C8") + (255,)), sky, glow)
    d = ImageDraw.Draw(sky)
    for k in range(12):
        a = math.radians(k * 30 + 8)
        d.line([(sun_x + r * 1.3 * math.cos(a), sun_y + r * 1.3 * math.sin(a)),
                (sun_x + r * 1.75 * math.cos(a), sun_y + r * 1.75 * math.sin(a))],
               fill=lib.rgb("#FFD54F") + (255,), width=round(5 * u))
    d.ellipse([sun_x - r, sun_y - r, sun_x + r, sun_y + r], fill=lib.rgb("#FFCA28") + (255,))
    d.ellipse([sun_x - r * 0.78, sun_y - r * 0.84, sun_x + r * 0.7, sun_y + r * 0.62],
              fill=lib.rgb("#FFE082") + (255,))

    land = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(land)

    def hill(base, amp, period, phase, colour):
        pts = [(x, base * u + amp * u * math.sin(x / (period * u) + phase))
               for x in range(0, W + 8, 8)]
        d.polygon(pts + [(W, H), (0, H)], fill=lib.rgb(colour) + (255,))

    hill(206, 16, 70, 0.4, "#A5D6A7")
    hill(228, 12, 52, 2.1, "#81C784")
    # The barn on the far left, standing on the hills.
    bx, by, bw, bh = 40 * u, 152 * u, 128 * u, 100 * u
    red, dark_red, white = lib.rgb("#D84B3C"), lib.rgb("#A8342A"), lib.rgb("#FFF8F0")
    d.polygon([(bx - 8 * u, by + 4 * u), (bx + bw / 2, by - 46 * u), (bx + bw + 8 * u, by + 4 * u)],
              fill=lib.rgb("#6D4C41") + (255,))
    d.rectangle([bx, by, bx + bw, by + bh], fill=red + (255,))
    for k in range(1, 8):  # the boards
        x = bx + bw * k / 8
        d.line([(x, by + 2 * u), (x, by + bh)], fill=dark_red + (255,), width=round(1.5 * u))
    d.polygon([(bx, by + 2 * u), (bx + bw / 2, by - 38 * u), (bx + bw, by + 2 * u)],
              fill=red + (255,))
    d.ellipse([bx + bw / 2 - 11 * u, by - 22 * u, bx + bw / 2 + 11 * u, by], fill=white + (255,))
    d.ellipse([bx + bw / 2 - 7 * u, by - 18 * u, bx + bw / 2 + 7 * u, by - 4 * u],
              fill=lib.rgb("#5D4037") + (255,))
    dx0, dx1, dy0 = bx + bw * 0.3, bx + bw * 0.7, by + bh * 0.38
    d.rectangle([dx0, dy0, dx1, by + bh], fill=dark_red + (255,), outline=white + (255,),
                width=round(4 * u))
    d.line([(dx0, dy0), (dx1, by + bh)], fill=white + (255,), width=round(4 * u))
    d.line([(dx1, dy0), (dx0, by + bh)], fill=white + (255,), width=round(4 * u))
    d.rectangle([bx, by, bx + bw, by + bh], outline=white + (255,), width=round(4 * u))
    # The meadow the animal walks on.
    hill(258, 5, 90, 1.0, "#7CB342")
    d.rectangle([0, 300 * u, W, H], fill=lib.rgb("#8BC34A") + (255,))
    for x in range(0, W, round(6 * u)):
        d.line([(x, 296 * u + 3 * u * math.sin(x * 0.7)), (x + 2 * u, 300 * u)],
               fill=lib.rgb("#689F38") + (255,), width=round(1.2 * u))
    # The fence along the meadow, behind the animal.
    wood, wood_dark = lib.rgb("#F5E6CC"), lib.rgb("#B89B72")
    for y in (262, 282):
        d.rectangle([0, y * u, W, (y + 7) * u], fill=wood + (255,), outline=wood_dark + (255,),
                    width=round(1.5 * u))
    for k in range(0, 34):
        x = (k * 20 - 4) * u
        d.polygon([(x, 254 * u), (x + 5 * u, 248 * u), (x + 10 * u, 254 * u), (x + 10 * u, 302 * u),
                   (x, 302 * u)], fill=wood + (255,), outline=wood_dark + (255,))
    # Flowers in the grass.
    for k, (fx, fy) in enumerate([(30, 330), (118, 345), (210, 322), (300, 350), (404, 328),
                                  (470, 346), (560, 326), (616, 342)]):
        colour = ("#FFEB3B", "#F48FB1", "#FFFFFF", "#CE93D8")[k % 4]
        for a in range(5):
            ang = math.radians(a * 72)
            px, py = (fx + 4 * math.cos(ang)) * u, (fy + 4 * math.sin(ang)) * u
            d.ellipse([px - 3.2 * u, py - 3.2 * u, px + 3.2 * u, py + 3.2 * u],
                      fill=lib.rgb(colour) + (255,))
        d.ellipse([(fx - 2.4) * u, (fy - 2.4) * u, (fx + 2.4) * u, (fy + 2.4) * u],
                  fill=lib.rgb("#FF9800") + (255,))

    def down(img):
        return lib.resized(img, (width, height))

    return down(sky), down(land)


def cloud(scale):
    from PIL import Image, ImageDraw
    w, h = round(120 * scale), round(52 * scale)
    img = Image.new("RGBA", (w * 2, h * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    for cx, cy, r in ((0.28, 0.62, 0.24), (0.5, 0.42, 0.34), (0.72, 0.6, 0.26),
                      (0.5, 0.7, 0.26)):
        d.ellipse([(cx - r * 0.5) * w * 2, (cy - r) * h * 2, (cx + r * 0.5) * w * 2,
                   (cy + r) * h * 2], fill=(255, 255, 255, 235))
    return lib.resized(img, (w, h))


def shadow_blob():
    from PIL import Image, ImageDraw, ImageFilter
    img = Image.new("RGBA", (200, 60), (0, 0, 0, 0))
    mask = Image.new("L", (200, 60), 0)
    ImageDraw.Draw(mask).ellipse([20, 14, 180, 46], fill=110)
    img.putalpha(mask.filter(ImageFilter.GaussianBlur(7)))
    return img


def animal_frames(emoji, side, hop_height):
    """The 144 frames of an animal clip, as RGB images."""
    width, height = ANIMAL_SIZE
    sky, land = farm_scene(width, height)
    glyph = lib.fit(lib.emoji_glyph(emoji), 150).convert("RGBa")
    blob = shadow_blob()
    clouds = [(cloud(1.0), 60, 34, 4.0), (cloud(0.7), 330, 70, 2.6), (cloud(0.85), 470, 22, 3.2)]
    ground = 318
    for n in range(ANIMAL_SECONDS * FPS):
        t = n / FPS
        frame = sky.copy()
        for img, x0, y, speed in clouds:
            x = round((x0 + speed * t) % (width + img.width)) - img.width
            paste_clipped(frame, img, x, y)
        frame.alpha_composite(land)
        pose = animal_pose(t, side, hop_height, width)
        # The shadow stays on the ground and shrinks as the animal rises.
        k = 1 - min(0.6, pose.lift / 140)
        sw, sh = round(glyph.width * 0.95 * k), round(22 * k)
        shadow = blob.resize((max(2, sw), max(2, sh)), resample=3)
        paste_clipped(frame, shadow, round(pose.x - sw / 2), round(ground - sh / 2))
        place(frame, glyph, (pose.x, ground + 4 - pose.lift), pose.sx * pose.facing, pose.sy,
              pose.tilt * pose.facing)
        yield frame.convert("RGB")


# ---- the launch clips ----

def loudness_per_frame(speech, seconds):
    """How loud the greeting is in each frame of the clip, 0 to 1, smoothed a little."""
    with wave.open(io.BytesIO(speech)) as w:
        samples = array.array("h", w.readframes(w.getnframes()))
    per = lib.SAMPLE_RATE // FPS
    offset = round(GREETING_AT * lib.SAMPLE_RATE)
    levels = []
    for n in range(round(seconds * FPS)):
        a = max(0, n * per - offset)
        b = max(0, (n + 1) * per - offset)
        chunk = samples[a:b]
        levels.append(math.sqrt(sum(v * v for v in chunk) / len(chunk)) if chunk else 0.0)
    peak = max(levels) or 1
    levels = [v / peak for v in levels]
    return [(levels[max(0, i - 1)] + 2 * v + levels[min(len(levels) - 1, i + 1)]) / 4
            for i, v in enumerate(levels)]


CLIP_LOUDNESS = -16.0


def intro_sound(text, voice, seconds, program, notes):
    """The greeting over a soft jingle, exactly `seconds` long: 16-bit mono WAV bytes, and the
    greeting alone."""
    speech = lib.speak(text, voice=voice["voice"], pitch=voice["pitch"], speed=voice["speed"])
    if GREETING_AT + lib.wav_seconds(speech) > seconds - TAIL:
        raise lib.GenError(f"{text!r} is {lib.wav_seconds(speech):.2f} s, too long for a "
                           f"{seconds} s clip")
    beat = 480 * (seconds - 0.6) / (len(notes) + 2) / 0.5  # the jingle fills the clip
    events = [(0, 0xC0, program)]
    for k, note in enumerate(notes):
        length = round(beat * (3 if k == len(notes) - 1 else 1))
        events.append((0, 0x90, note, 62 if k % 2 else 74))
        events.append((length, 0x80, note, 0))
    jingle = lib.render_midi(events, pad=(0.0, 0.0))
    with tempfile.TemporaryDirectory() as d:
        sp, late, jp, out = (os.path.join(d, n)
                             for n in ("speech.wav", "late.wav", "jingle.wav", "out.wav"))
        for path, data in ((sp, speech), (jp, jingle)):
            with open(path, "wb") as f:
                f.write(data)
        lib._run(["sox", "-D", "-V1", sp, late, "pad", str(GREETING_AT)])
        # Mixed, then cut or filled to the exact length, with a short fade at the end.
        lib._run(["sox", "-D", "-V1", "-m", "-v", "0.28", jp, "-v", "0.85", late,
                  "-r", str(lib.SAMPLE_RATE), "-c", "1", "-b", "16", out,
                  "pad", "0", str(seconds), "trim", "0", str(seconds),
                  "fade", "t", "0", str(seconds), str(TAIL)])
        with open(out, "rb") as f:
            # Every clip with sound plays at the rhymes' loudness (EBU R128).
            return lib.level_clip(f.read(), CLIP_LOUDNESS), speech


def intro_frames(picture, seconds, pivot, speech):
    """The frames of an intro: the character pops up over the launch background, then bobs
    gently and bounces with its own voice. It keeps to its place on the launch screen, clear of
    the percentage bar."""
    from PIL import Image
    width, height = INTRO_SIZE
    background = lib.resized(Image.open(os.path.join(ROOT, "data", "Sprites",
                                                     "Launch/Background.png")).convert("RGBA"),
                             (width, height))
    art = lib.resized(Image.open(os.path.join(ROOT, "data", "Sprites", picture + ".png"))
                      .convert("RGBA"), (width, height))
    box = art.getbbox()
    art = art.crop(box).convert("RGBa")
    # The glyph anchor of place() is the bottom middle; the pivot is given in frame pixels.
    px, py = pivot
    loud = loudness_per_frame(speech, seconds)
    for n in range(round(seconds * FPS)):
        t = n / FPS
        frame = background.copy()
        pop = 0.72 + 0.28 * ease_out_back(t / 0.5)
        bob = 5 * math.sin(2 * math.pi * t / 1.6)
        talk = loud[n]
        sx = pop * (1 + 0.02 * talk)
        sy = pop * (1 + 0.035 * talk)
        tilt = 2.2 * math.sin(2 * math.pi * t / 1.3) * (0.4 + talk)
        # Scaling about the pivot: where the box's bottom middle lands.
        bx, by = (box[0] + box[2]) / 2, box[3]
        ax = px + (bx - px) * sx
        ay = py + (by - py) * sy - bob - 6 * talk
        place(frame, art, (ax, ay), sx, sy, tilt)
        yield frame.convert("RGB")


# ---- encoding ----

def encode(frames, size, out_path, audio=None):
    """Pipes the frames to ffmpeg and writes the MP4 to out_path."""
    w, h = size
    with tempfile.TemporaryDirectory() as d:
        cmd = ["ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
               "-s", f"{w}x{h}", "-framerate", str(FPS), "-i", "pipe:0"]
        if audio is not None:
            wav = os.path.join(d, "sound.wav")
            with open(wav, "wb") as f:
                f.write(audio)
            cmd += ["-i", wav, "-map", "0:v", "-map", "1:a", *ENCODE, *ENCODE_AUDIO]
        else:
            cmd += ["-map", "0:v", "-an", *ENCODE]
        cmd += [*CONTAINER, out_path]
        with open(os.path.join(d, "errors.txt"), "w+b") as errors:
            proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stderr=errors)
            try:
                for frame in frames:
                    proc.stdin.write(frame.tobytes())
            except BrokenPipeError:
                pass  # ffmpeg stopped; its message follows
            finally:
                proc.stdin.close()
                code = proc.wait()
            if code != 0:
                errors.seek(0)
                raise lib.GenError("ffmpeg: " + errors.read().decode(errors="replace").strip())


def make(recipe, out_path):
    if recipe["kind"] == "animal":
        frames = animal_frames(recipe["emoji"], recipe["side"], recipe["hop"])
        encode(frames, ANIMAL_SIZE, out_path)
    else:
        sound, speech = intro_sound(recipe["text"], recipe["voice"], recipe["seconds"],
                                    recipe["program"], recipe["notes"])
        frames = intro_frames(recipe["picture"], recipe["seconds"], recipe["pivot"], speech)
        encode(frames, INTRO_SIZE, out_path, audio=sound)


def _make_one(job):
    rel, recipe, data = job
    started = time.monotonic()
    dest = os.path.join(data, rel)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", suffix=".mp4", dir=os.path.dirname(dest))
    os.close(fd)
    try:
        make(recipe, tmp)
        os.chmod(tmp, 0o644)
        os.replace(tmp, dest)
    except lib.GenError as e:
        return rel, str(e), 0
    finally:
        if os.path.exists(tmp):
            os.unlink(tmp)
    return rel, None, time.monotonic() - started


# ---- the plan and its index ----

def file_hash(path):
    with open(path, "rb") as f:
        return lib.sha256(f.read())


def tool_versions():
    out = []
    for cmd in (["ffmpeg", "-version"], ["espeak-ng", "--version"], ["fluidsynth", "--version"]):
        r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        out.append(r.stdout.decode(errors="replace").splitlines()[0] if r.stdout else "")
    return out


def plan():
    """Every clip: data-relative path -> (recipe, key)."""
    common = [file_hash(os.path.join(HERE, "gen_videos.py")),
              file_hash(os.path.join(HERE, "contentlib.py")), tool_versions(),
              os.path.getsize(lib.EMOJI_FONT), os.path.getsize(lib.SOUNDFONT)]
    clips = {}
    for rel, label, emoji, side, hop_height in ANIMALS:
        clips[rel] = {"kind": "animal", "label": label, "emoji": emoji, "side": side,
                      "hop": hop_height}
    background = file_hash(os.path.join(ROOT, "data", "Sprites", "Launch/Background.png"))
    for rel, picture, text, voice, seconds, program, notes, pivot in INTROS:
        clips[rel] = {"kind": "intro", "picture": picture, "text": text, "voice": voice,
                      "seconds": seconds, "program": program, "notes": notes, "pivot": pivot,
                      "pictures": [background, file_hash(os.path.join(ROOT, "data", "Sprites",
                                                                      picture + ".png"))]}
    return {rel: (recipe, lib.sha256(json.dumps([common, recipe], sort_keys=True).encode()))
            for rel, recipe in clips.items()}


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--data", default=os.path.join(ROOT, "data"))
    p.add_argument("--jobs", type=int, default=3)
    args = p.parse_args(argv)
    lib.require("ffmpeg", "espeak-ng", "sox", "fluidsynth", "emoji font", "soundfont")
    started = time.monotonic()
    index_path = os.path.join(args.data, INDEX)
    try:
        with open(index_path) as f:
            index = json.load(f)
    except (OSError, ValueError):
        index = {}
    clips = plan()
    todo = [(rel, recipe, args.data) for rel, (recipe, key) in clips.items()
            if index.get(rel) != key or not os.path.exists(os.path.join(args.data, rel))]
    print(f"gen_videos: {len(clips)} clips, {len(todo)} to make", flush=True)
    problems = []
    if todo:
        with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for rel, error, seconds in pool.map(_make_one, todo):
                if error:
                    problems.append(f"{rel}: {error}")
                    index.pop(rel, None)
                    continue
                index[rel] = clips[rel][1]
                size = os.path.getsize(os.path.join(args.data, rel))
                print(f"gen_videos: {rel} {size // 1024} KiB, {seconds:.1f} s", flush=True)
        lib.write_atomic(index_path, json.dumps(index, indent=0, sort_keys=True).encode())
    if problems:
        fail("; ".join(problems))
    total = sum(os.path.getsize(os.path.join(args.data, rel)) for rel in clips)
    print(f"gen_videos: {total / 1e6:.2f} MB of clips; {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
