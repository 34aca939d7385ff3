"""Shared helpers of the content generators: tools, atomic writes, emoji cards and clips.

Everything here uses Debian packages only: Pillow (python3-pil), the colour emoji font
(fonts-noto-color-emoji), espeak-ng, sox, fluidsynth and its General MIDI soundfont
(fluid-soundfont-gm), ffmpeg. A missing one stops the generator with the package to install.
"""

import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
SAMPLE_RATE = 22050

# One voice per character wherever it speaks (the menu's walk-ons, the launch clips, the picture
# narration): espeak-ng's English with a variant, a pitch (0 to 99) and a speed (words a
# minute). The lion is low and warm, the rabbit high and quick.
LION_VOICE = {"voice": "en-us+m3", "pitch": 32, "speed": 140}
RABBIT_VOICE = {"voice": "en-us+f4", "pitch": 78, "speed": 190}

# What each tool needs, and the Debian package that brings it.
_TOOLS = {
    "espeak-ng": ("program", "espeak-ng", "espeak-ng"),
    "sox": ("program", "sox", "sox"),
    "fluidsynth": ("program", "fluidsynth", "fluidsynth"),
    "emoji font": ("file", EMOJI_FONT, "fonts-noto-color-emoji"),
    "soundfont": ("file", SOUNDFONT, "fluid-soundfont-gm"),
    "ffmpeg": ("program", "ffmpeg", "ffmpeg"),
}


class GenError(Exception):
    pass


def require(*names):
    """Stops with the Debian package to install when a tool or data file is missing."""
    program = os.path.splitext(os.path.basename(sys.argv[0]))[0]
    for name in names:
        kind, what, package = _TOOLS[name]
        present = shutil.which(what) if kind == "program" else os.path.isfile(what)
        if not present:
            sys.exit(f"{program}: {name} ({what}) is missing; install the Debian package "
                     f"{package} (scripts/setup installs it)")
    if "emoji font" in names:
        from PIL import features
        if not features.check("raqm"):
            sys.exit(f"{program}: Pillow has no raqm text layout; install the Debian package "
                     "libraqm0")


def write_atomic(path, data):
    """Writes through a temporary file in the same folder, so no reader sees half a file."""
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(prefix=".tmp-", dir=folder)
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def sha256(data):
    return hashlib.sha256(data).hexdigest()


# ---- pictures ----

def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


_font = None


def emoji_font():
    global _font
    if _font is None:
        from PIL import ImageFont
        _font = ImageFont.truetype(EMOJI_FONT, 109, layout_engine=ImageFont.Layout.RAQM)
    return _font


def emoji_glyph(text):
    """The emoji as one RGBA glyph image; GenError when it does not render as exactly one."""
    from PIL import Image, ImageDraw
    font = emoji_font()
    one = font.getlength("\U0001F600")
    left, top, right, bottom = font.getbbox(text)
    if bottom - top < one * 0.5 or font.getlength(text) > one * 1.2:
        raise GenError(f"{text!r} does not render as one emoji glyph")
    img = Image.new("RGBA", (right, bottom), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((0, 0), text, font=font, embedded_color=True)
    box = img.getbbox()
    if box is None:
        raise GenError(f"{text!r} renders empty")
    return img.crop(box)


def fit(glyph, size):
    """Scales a glyph so that its longer side is `size`."""
    from PIL import Image
    w, h = glyph.size
    scale = size / max(w, h)
    return resized(glyph, (max(1, round(w * scale)), max(1, round(h * scale))))


def resized(img, size):
    """Resampled with premultiplied alpha, so transparent edge pixels leave no dark fringe."""
    from PIL import Image
    return img.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def compose_picture(picture_recipe):
    """The picture of a table entry: one emoji, or "MAIN+SMALLxN" (main over N small ones)."""
    from PIL import Image
    if "+" not in picture_recipe:
        return fit(emoji_glyph(picture_recipe), 340)
    main, rest = picture_recipe.split("+", 1)
    small, count = rest.rsplit("x", 1)
    count = int(count)
    if not 1 <= count <= 10:
        raise GenError(f"{picture_recipe!r}: 1 to 10 small pictures")
    big = fit(emoji_glyph(main), 230)
    star = fit(emoji_glyph(small), 58)
    rows = [min(count, 5)] + ([count - 5] if count > 5 else [])
    art = Image.new("RGBA", (360, 360), (0, 0, 0, 0))
    art.alpha_composite(big, ((360 - big.width) // 2, 0))
    y = 236
    for n in rows:
        x = (360 - n * 66 + 8) // 2
        for _ in range(n):
            art.alpha_composite(star, (x, y))
            x += 66
        y += 62
    return art


def card(art, size, colour, radius_frac=0.16):
    """The art on a soft rounded card of the colour, centred, drawn 2x and scaled down."""
    from PIL import Image, ImageDraw, ImageFilter
    s = size * 2
    base = rgb(colour)
    light = mix(base, (255, 255, 255), 0.72)
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    grad = Image.new("RGBA", (s, s))
    gd = ImageDraw.Draw(grad)
    for y in range(s):
        gd.line([(0, y), (s, y)], fill=mix(light, mix(base, (255, 255, 255), 0.45), y / s) + (255,))
    mask = Image.new("L", (s, s), 0)
    margin = round(s * 0.02)
    ImageDraw.Draw(mask).rounded_rectangle([margin, margin, s - margin, s - margin],
                                           radius=round(s * radius_frac), fill=255)
    img.paste(grad, (0, 0), mask)
    # A soft light spot behind the art.
    glow = Image.new("L", (s, s), 0)
    ImageDraw.Draw(glow).ellipse([s * 0.18, s * 0.16, s * 0.82, s * 0.8], fill=120)
    glow = glow.filter(ImageFilter.GaussianBlur(s * 0.06))
    white = Image.new("RGBA", (s, s), (255, 255, 255, 255))
    img = Image.composite(white, img, Image.eval(glow, lambda v: v)).copy()
    img.putalpha(mask)
    big = resized(art, (round(art.width * s / 512), round(art.height * s / 512)))
    # A faint shadow under the art.
    shadow = Image.new("RGBA", big.size, (0, 0, 0, 0))
    shadow.putalpha(big.getchannel("A").point(lambda a: a * 0.22))
    shadow = shadow.filter(ImageFilter.GaussianBlur(6))
    x, y = (s - big.width) // 2, (s - big.height) // 2
    img.alpha_composite(shadow, (x + 6, y + 12))
    img.alpha_composite(big, (x, y))
    return resized(img, (size, size))


def greyed(img):
    from PIL import Image
    grey = img.convert("L").point(lambda v: 90 + v * 0.5)
    out = Image.merge("RGBA", (grey, grey, grey, img.getchannel("A")))
    return out


def webp_bytes(img):
    """Lossless WebP: the cards are small, and stay sharp on large screens."""
    import io
    buf = io.BytesIO()
    img.save(buf, format="WEBP", lossless=True, quality=80, method=4)
    return buf.getvalue()


def png_bytes(img):
    import io
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=True)
    return buf.getvalue()


# ---- sound ----

def _run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise GenError(" ".join(cmd[:2]) + ": " + r.stderr.decode(errors="replace").strip())
    return r.stdout


def finish_clip(raw_path, gain_db=-1.0, pad=(0.05, 0.12), extra=(), options=()):
    """Mono 16-bit 22050 Hz WAV bytes: silence trimmed at both ends, peak-normalised. No dither,
    so the same input always gives the same bytes. `extra` effects run before the trimming;
    `options` are sox's global options (such as -R for effects that draw random numbers)."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "out.wav")
        _run(["sox", *options, "-D", "-V1", raw_path, "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", out,
              *extra,
              "silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%",
              "reverse", "norm", str(gain_db), "pad", str(pad[0]), str(pad[1])])
        with open(out, "rb") as f:
            return f.read()


def loudness(path):
    """Integrated loudness of a sound file in LUFS (EBU R128, ffmpeg's ebur128); a clip shorter
    than the 400 ms measuring block is measured as if followed by silence."""
    err = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-i", path, "-af",
                          "apad=whole_dur=0.5,ebur128", "-f", "null", "-"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE).stderr.decode()
    found = re.findall(r"I:\s+(-?[\d.]+|-inf) LUFS", err)
    if not found:
        raise GenError(f"ffmpeg measured no loudness in {path}")
    return -70.0 if found[-1] == "-inf" else float(found[-1])


def level_clip(wav, lufs, tolerance=0.3):
    """WAV bytes brought to an integrated loudness: a gain, with sox's limiter holding the
    peaks under full scale, measured again until within the tolerance."""
    with tempfile.TemporaryDirectory() as d:
        src, out = os.path.join(d, "in.wav"), os.path.join(d, "out.wav")
        with open(src, "wb") as f:
            f.write(wav)
        gain = lufs - loudness(src)
        for _ in range(4):
            _run(["sox", "-D", "-V1", src, out, "gain", "-l", f"{gain:.2f}"])
            miss = lufs - loudness(out)
            if abs(miss) <= tolerance:
                break
            gain += miss
        with open(out, "rb") as f:
            return f.read()


def speak(text, voice="en-us", pitch=50, speed=150, extra=()):
    """espeak-ng's own voice (no MBROLA voices), finished as a clip."""
    with tempfile.TemporaryDirectory() as d:
        raw = os.path.join(d, "raw.wav")
        _run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, text])
        return finish_clip(raw, extra=extra)


def _midi_file(events, ticks=480):
    """A format-0 MIDI file from (delta ticks, status, data...) events."""
    def varlen(v):
        out = [v & 0x7F]
        v >>= 7
        while v:
            out.insert(0, (v & 0x7F) | 0x80)
            v >>= 7
        return bytes(out)

    track = b"".join(varlen(d) + bytes(rest) for d, *rest in events)
    track += b"\x00\xff\x2f\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, ticks) +
            b"MTrk" + struct.pack(">I", len(track)) + track)


def instrument_phrase(program):
    """A short phrase of a General MIDI instrument ("drums" for the kit), rendered by
    fluidsynth from the soundfont."""
    beat = 240
    if program == "drums":
        ch = 9
        notes = [(36, 1), (42, 1), (38, 1), (42, 1), (36, 1), (36, 1), (38, 2)]
        events = []
    else:
        ch = 0
        prog = int(program)
        low = prog in (32, 33, 34, 35, 42, 43, 57, 58, 66, 67, 70)
        root = 48 if low else 60
        notes = [(root, 1), (root + 4, 1), (root + 7, 1), (root + 12, 2), (root + 7, 1),
                 (root + 12, 3)]
        events = [(0, 0xC0 | ch, prog)]
    for note, length in notes:
        events.append((0, 0x90 | ch, note, 100))
        events.append((beat * length, 0x80 | ch, note, 0))
    return render_midi(events)


def render_midi(events, pad=(0.02, 0.1)):
    """MIDI events (delta ticks at 480 a beat of 0.5 s, status, data...) rendered by fluidsynth
    from the soundfont without reverb or chorus, as a finished clip."""
    with tempfile.TemporaryDirectory() as d:
        mid = os.path.join(d, "phrase.mid")
        raw = os.path.join(d, "raw.wav")
        with open(mid, "wb") as f:
            f.write(_midi_file(events))
        _run(["fluidsynth", "-ni", "-q", "-R", "0", "-C", "0", "-g", "0.9", "-r",
              str(SAMPLE_RATE), "-T", "wav", "-F", raw, SOUNDFONT, mid])
        return finish_clip(raw, pad=pad)


def concat_clips(clips, gap=0.25):
    """Clips one after another with a short pause between, as one finished clip."""
    with tempfile.TemporaryDirectory() as d:
        paths = []
        for i, c in enumerate(clips):
            p = os.path.join(d, f"{i}.wav")
            with open(p, "wb") as f:
                f.write(c)
            paths.append(p)
            if i + 1 < len(clips):
                s = os.path.join(d, f"{i}s.wav")
                _run(["sox", "-D", "-n", "-r", str(SAMPLE_RATE), "-c", "1", "-b", "16", s,
                      "trim", "0", str(gap)])
                paths.append(s)
        raw = os.path.join(d, "all.wav")
        _run(["sox", "-D", *paths, raw])
        return finish_clip(raw)


def wav_seconds(data):
    """The length of a 16-bit mono WAV made here, from its data chunk."""
    pos = 12
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if cid == b"data":
            return size / (2 * SAMPLE_RATE)
        pos += 8 + size + (size & 1)
    return 0.0
