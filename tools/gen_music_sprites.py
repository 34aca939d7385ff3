#!/usr/bin/python3
"""Draws the music room's pictures into data/Sprites/Music/ as PNG files.

Needs Pillow (python3-pil) and, for the tab icons, the lion, the rabbit and the lock marks, the
colour emoji font of fonts-noto-color-emoji (drawn at its bitmap size 109 with its embedded
colour, then scaled). The output is committed, so the build and CI need neither. Deterministic:
running it again reproduces the shipped files.

    /usr/bin/python3 tools/gen_music_sprites.py [output-folder]
    /usr/bin/python3 tools/gen_music_sprites.py --check   # writes nothing; fails when not current

It uses the drawing helpers of tools/gen_sprites.py. Keys, strings, bars, drums, cymbals, track
buttons and the tab buttons are drawn in white and greys: the templates tint them (each key and
bar its own colour, a pressed key its press colour), so one picture serves every colour. The
backgrounds, header, tab icons and mascots carry their own colours and are shown untinted.
No text is drawn into any picture: the app is shown in many languages.
"""

import math
import os
import sys
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_sprites import DENSITY, Art, Ink, mix, rgb, round_button, same_pixels, save  # noqa: E402

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
FOLDER = "Music"
WHITE = Ink("#FFFFFF")


def px(units):
    """Sprite pixels for a size in design units."""
    return max(1, round(units * DENSITY))


def coloured(draw, colour):
    """A white-and-grey picture with a colour baked in. Pictures whose tint the instruments
    change (a pressed key darkens, a released one goes back to white) carry their own colour."""

    def make():
        img = draw().finish()
        a = img.getchannel("A")
        solid = Image.new("RGB", img.size, tuple(round(v * 255) for v in rgb(colour)))
        out = ImageChops.multiply(img.convert("RGB"), solid).convert("RGBA")
        out.putalpha(a)
        return finished(out)

    return make


def finished(img):
    """Wraps a finished picture so that it saves like an Art."""

    class Done:
        def finish(self):
            return img

    return Done()


# ---------------------------------------------------------------------------------------------
# Emoji


_emoji = None


def emoji(ch, size, grey=False):
    """The colour emoji `ch` drawn at the font's bitmap size, cropped and scaled to fit a
    size x size picture (centred, aspect kept)."""
    global _emoji
    if _emoji is None:
        _emoji = ImageFont.truetype(EMOJI_FONT, 109)
    im = Image.new("RGBA", (160, 160), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((8, 8), ch, font=_emoji, embedded_color=True)
    im = im.crop(im.getbbox())
    if grey:
        a = im.getchannel("A")
        im = im.convert("L").convert("RGBA")
        im.putalpha(a)
    k = size / max(im.size)
    w, h = max(1, round(im.size[0] * k)), max(1, round(im.size[1] * k))
    scaled = im.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")
    out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    out.alpha_composite(scaled, ((size - w) // 2, (size - h) // 2))
    return out


def emoji_sprite(ch, units, grey=False):
    return lambda: finished(emoji(ch, px(units), grey))


# ---------------------------------------------------------------------------------------------
# Tintable pieces (white and greys)


def key(w_units, h_units, radius=10, lip=0.12):
    """A piano key or a wind key seen from the front: a rounded face lit from the top with a
    darker lip at the bottom."""
    W, H = px(w_units), px(h_units)
    art = Art(W, H)
    r = px(radius)
    body = art.layer()
    body.rrect((1, 0, W - 1, H - 1), r, WHITE.shade(0.72))
    face = art.layer()
    face.rrect((1, 0, W - 1, H - 1 - H * lip), r, (255, 255, 255, 255))
    body.gradient(face, WHITE.shade(1.0), WHITE.shade(0.88), 0, H * (1 - lip))
    shine = art.layer()
    shine.rrect((W * 0.18, H * 0.04, W * 0.34, H * 0.6), W * 0.08, WHITE.shade(1.0, 0.5))
    body.over(shine)
    art.over(body)
    return art


def bar():
    """A xylophone bar: a rounded bar with a screw near each end."""
    W, H = px(96), px(300)
    art = Art(W, H)
    lay = art.layer()
    lay.rrect((2, 2, W - 2, H - 2), px(14), WHITE.shade(0.78))
    face = art.layer()
    face.rrect((2, 2, W - 2, H - 10), px(14), (255, 255, 255, 255))
    lay.gradient(face, WHITE.shade(1.0), WHITE.shade(0.9), 0, H)
    for y in (H * 0.1, H * 0.88):
        lay.circle(W / 2, y, px(8), WHITE.shade(0.55))
        lay.circle(W / 2 - 2, y - 2, px(4), WHITE.shade(0.95))
    lay.rrect((W * 0.2, H * 0.18, W * 0.34, H * 0.78), W * 0.07, WHITE.shade(1.0, 0.45))
    art.add(lay, dy=3, blur=3, opacity=0.25)
    return art


def drum_shell():
    """A drum seen from above: the shell's rim round the head (the child "Img-Center")."""
    S = px(200)
    art = Art(S, S)
    lay = art.layer()
    c = S / 2
    lay.circle(c, c, c - 3, WHITE.shade(0.7))
    lay.circle(c, c - 2, c - 8, WHITE.shade(1.0))
    lay.circle(c, c, c * 0.83, WHITE.shade(0.6))
    # Tension lugs round the rim.
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        lay.circle(c + math.cos(a) * c * 0.91, c + math.sin(a) * c * 0.91, S * 0.035,
                   WHITE.shade(0.85))
    art.add(lay, dy=5, blur=5, opacity=0.3)
    return art


def drum_head():
    """The drum skin: light, with a soft centre spot where a stick would land."""
    S = px(160)
    art = Art(S, S)
    c = S / 2
    lay = art.layer()
    lay.circle(c, c, c - 1, WHITE.shade(0.93))
    lay.circle(c, c, c * 0.92, WHITE.shade(1.0))
    art.over(lay)
    art.glow(c, c, c * 0.22, WHITE.shade(0.86, 0.9), c * 0.12)
    return art


def cymbal():
    """A cymbal seen from the side: a flat dome with grooves and a bell in the middle."""
    W, H = px(190), px(40)
    art = Art(W, H)
    lay = art.layer()
    lay.ellipse((2, H * 0.25, W - 2, H - 2), WHITE.shade(0.8))
    lay.ellipse((4, H * 0.2, W - 4, H * 0.85), WHITE.shade(1.0))
    for k in (0.72, 0.5, 0.3):
        x = W / 2 * k
        lay.ellipse((W / 2 - x, H * 0.52 - H * 0.3 * k, W / 2 + x, H * 0.52 + H * 0.3 * k),
                    None, outline=WHITE.shade(0.82), width=1.5)
    lay.ellipse((W * 0.43, 1, W * 0.57, H * 0.55), WHITE.shade(0.9))
    art.add(lay, dy=3, blur=2, opacity=0.3)
    return art


def pedal():
    W, H = px(120), px(60)
    art = Art(W, H)
    lay = art.layer()
    lay.rrect((4, 4, W - 4, H - 4), px(12), WHITE.shade(0.55))
    lay.rrect((10, 8, W - 10, H - 14), px(9), WHITE.shade(0.85))
    for i in range(4):
        y = 14 + i * (H - 34) / 3
        lay.stroke([(W * 0.22, y), (W * 0.78, y)], 2.5, WHITE.shade(0.62))
    art.add(lay, dy=2, blur=2, opacity=0.3)
    return art


def string(vertical):
    """A string: shaded across its thickness so that it looks round. Drawn 1 x 16 units long
    and stretched along the string by the template."""
    T, L = 16, 8
    W, H = (T, L) if vertical else (L, T)
    img = Image.new("RGBA", (W, H))
    for i in range(T):
        t = (i + 0.5) / T
        v = round(255 * (0.55 + 0.45 * math.sin(math.pi * t) ** 0.6))
        for j in range(L):
            img.putpixel((i, j) if vertical else (j, i), (v, v, v, 255))
    return finished(img)


def wood():
    """The board behind strings and bars: a rounded panel with a soft grain, drawn light so
    that the template's wood colour shows through."""
    W, H = 640, 300
    art = Art(W, H, ss=2)
    lay = art.layer()
    lay.rrect((4, 4, W - 4, H - 4), 34, WHITE.shade(0.78))
    face = art.layer()
    face.rrect((14, 12, W - 14, H - 16), 26, (255, 255, 255, 255))
    lay.gradient(face, WHITE.shade(1.0), WHITE.shade(0.9), 0, H)
    grain = art.layer()
    for i in range(9):
        y = 30 + i * 30
        pts = [(20 + x, y + 5 * math.sin(x / 70 + i)) for x in range(0, W - 40, 20)]
        grain.stroke(pts, 2, WHITE.shade(0.86, 0.7))
    grain.clip_to(face)
    lay.over(grain)
    art.add(lay, dy=6, blur=8, opacity=0.3)
    return art


def tube():
    """A shiny brass tube lying across the picture."""
    W, H = px(430), px(60)
    art = Art(W, H, ss=2)
    lay = art.layer()
    lay.rrect((2, 2, W - 2, H - 2), H / 2 - 2, (255, 255, 255, 255))
    shade = art.layer()
    shade.gradient(lay, WHITE.shade(0.82), WHITE.shade(0.7), 0, H)
    shine = art.layer()
    shine.rrect((H * 0.3, H * 0.18, W - H * 0.3, H * 0.42), H * 0.12, WHITE.shade(1.0, 0.9))
    shade.over(shine)
    art.add(shade, dy=4, blur=4, opacity=0.28)
    return art


def candy_round(units):
    """A round candy button (tinted by the template)."""
    return lambda: round_button(px(units), WHITE)[0]


def disc():
    """A plain round shape, for shades laid over round buttons."""
    S = px(70)
    art = Art(S, S)
    art.circle(S / 2, S / 2 - 2, S / 2 - 7, (255, 255, 255, 255))
    return art


def music_note():
    """The music switch: a round button with a white beamed note."""
    art, (cx, cy), r = round_button(px(70), WHITE)
    lay = art.layer()
    lay.circle(cx, cy, r * 0.92, WHITE.shade(0.8))
    white = WHITE.shade(1.0)
    k = r / 50
    lay.ellipse((cx - 26 * k, cy + 8 * k, cx - 6 * k, cy + 24 * k), white)
    lay.ellipse((cx + 6 * k, cy + 2 * k, cx + 26 * k, cy + 18 * k), white)
    lay.stroke([(cx - 8 * k, cy + 14 * k), (cx - 8 * k, cy - 22 * k)], 5 * k, white)
    lay.stroke([(cx + 24 * k, cy + 8 * k), (cx + 24 * k, cy - 28 * k)], 5 * k, white)
    lay.poly([(cx - 10 * k, cy - 24 * k), (cx + 26 * k, cy - 32 * k), (cx + 26 * k, cy - 22 * k),
              (cx - 10 * k, cy - 14 * k)], white)
    art.over(lay)
    return art


def hold_ring():
    """The hold ring, filled round as the hold goes on."""
    S = px(120)
    art = Art(S, S)
    c = S / 2
    art.circle(c, c, c - 4, None, outline=(255, 213, 79, 255), width=px(14))
    art.circle(c, c, c - 4 - px(14), None, outline=(255, 255, 255, 200), width=2)
    return art


def note_particle():
    """A white eighth note, tinted by the effect that throws it."""
    S = px(48)
    art = Art(S, S)
    k = S / 48
    white = (255, 255, 255, 255)
    art.ellipse((6 * k, 30 * k, 24 * k, 44 * k), white)
    art.stroke([(22 * k, 37 * k), (22 * k, 5 * k)], 4 * k, white)
    art.poly([(22 * k, 4 * k), (38 * k, 14 * k), (36 * k, 22 * k), (22 * k, 13 * k)], white)
    return art


def ring_particle():
    """A white ring, the wave a drum or cymbal throws."""
    S = px(64)
    art = Art(S, S)
    c = S / 2
    art.circle(c, c, c - px(4), None, outline=(255, 255, 255, 255), width=px(6))
    return art


def glow_particle():
    """A soft round glow, brightest in the middle, for a key's flash."""
    S = px(64)
    art = Art(S, S)
    c = S / 2
    steps = 16
    for i in range(steps):
        r = (c - 1) * (1 - i / steps)
        art.circle(c, c, r, (255, 255, 255, int(24 + 12 * i)))
    return art


# ---------------------------------------------------------------------------------------------
# Tabs


def tab_ring(selected):
    """The tab's "ActiveImage", sized to its picture (96 units over a tab of 88): a glowing
    ring round the chosen tab, a faint one round the others."""

    def draw():
        S = 96
        art = Art(S, S)
        if selected:
            glow = art.layer()
            glow.rrect((3, 3, S - 3, S - 3), 22, None, outline=(255, 241, 118, 150), width=7)
            art.over(glow)
            art.rrect((6, 6, S - 6, S - 6), 19, None, outline=(255, 193, 7, 255), width=5)
            art.rrect((10, 10, S - 10, S - 10), 15, None, outline=(255, 255, 255, 230), width=2)
        else:
            art.rrect((7, 7, S - 7, S - 7), 18, None, outline=(255, 255, 255, 70), width=2)
        return art

    return draw


def tab_button():
    """The tab's face, tinted with the instrument's colour."""
    S = px(88)
    art = Art(S, S)
    lay = art.layer()
    lay.rrect((3, 2, S - 3, S - 3), px(18), WHITE.shade(0.72))
    face = art.layer()
    face.rrect((3, 2, S - 3, S - 10), px(18), (255, 255, 255, 255))
    lay.gradient(face, WHITE.shade(1.0), WHITE.shade(0.86), 0, S)
    art.add(lay, dy=3, blur=3, opacity=0.3)
    return art


def harp_icon(size):
    """A small golden harp (the emoji font has none)."""

    def draw():
        S = px(size)
        art = Art(S, S)
        lay = art.layer()
        gold, dark = (255, 193, 7, 255), (176, 110, 20, 255)
        frame = [(S * 0.22, S * 0.9), (S * 0.22, S * 0.12), (S * 0.5, S * 0.2), (S * 0.82, S * 0.1)]
        lay.stroke([(S * 0.22, S * 0.9), (S * 0.86, S * 0.9)], S * 0.08, dark)
        lay.stroke(frame, S * 0.09, gold)
        lay.stroke([(S * 0.82, S * 0.1), (S * 0.86, S * 0.9)], S * 0.09, gold)
        for i in range(5):
            x = S * (0.33 + i * 0.1)
            top = S * (0.2 - 0.02 * i) if i > 1 else S * (0.17 + 0.02 * i)
            lay.stroke([(x, top), (x, S * 0.86)], S * 0.02, (255, 248, 225, 255))
        art.add(lay, dy=2, blur=2, opacity=0.3)
        return art

    return draw


def xylophone_icon(size):
    """Rainbow bars on two rails (the emoji font has no xylophone)."""

    def draw():
        S = px(size)
        art = Art(S, S)
        lay = art.layer()
        colours = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#8E24AA"]
        lay.stroke([(S * 0.08, S * 0.38), (S * 0.92, S * 0.5)], S * 0.06, (109, 76, 65, 255))
        lay.stroke([(S * 0.08, S * 0.72), (S * 0.92, S * 0.64)], S * 0.06, (109, 76, 65, 255))
        for i, c in enumerate(colours):
            x = S * (0.14 + i * 0.14)
            h = S * (0.42 - i * 0.035)
            lay.rrect((x - S * 0.055, S * 0.55 - h / 2, x + S * 0.055, S * 0.55 + h / 2),
                      S * 0.03, (*[round(v * 255) for v in rgb(c)], 255))
        lay.stroke([(S * 0.55, S * 0.22), (S * 0.85, S * 0.06)], S * 0.035, (141, 110, 99, 255))
        lay.circle(S * 0.55, S * 0.22, S * 0.06, (255, 255, 255, 255))
        art.add(lay, dy=2, blur=2, opacity=0.3)
        return art

    return draw


# ---------------------------------------------------------------------------------------------
# Backgrounds (untinted, drawn at half the window's pixels: soft shapes only)

BACKGROUNDS = {
    "Piano": ("#6EC6FF", "#E1F5FE", "#FFFFFF"),
    "PianoBW": ("#9575CD", "#EDE7F6", "#FFFFFF"),
    "Guitar": ("#81C784", "#F1F8E9", "#FFF59D"),
    "Harp": ("#F48FB1", "#FCE4EC", "#FFFFFF"),
    "Violin": ("#BA68C8", "#F3E5F5", "#FFE082"),
    "Saxophone": ("#4DB6AC", "#E0F2F1", "#FFFFFF"),
    "Trumpet": ("#FFB74D", "#FFF3E0", "#FFFFFF"),
    "Xylophone": ("#4FC3F7", "#FFFDE7", "#FFFFFF"),
    "Drums": ("#7986CB", "#E8EAF6", "#FFD54F"),
}


def rgba(c, a=1.0):
    return (*[round(v * 255) for v in (rgb(c) if isinstance(c, str) else c)], round(a * 255))


def background(instrument):
    top, bottom, accent = BACKGROUNDS[instrument]

    def draw():
        W, H = 960, 540
        art = Art(W, H, ss=1)
        full = art.layer()
        full.rrect((0, 0, W, H), 0, (255, 255, 255, 255))
        art.gradient(full, rgba(top), rgba(bottom), 0, H)
        # Soft rings of light and faint notes drifting across the room.
        seed = sum(map(ord, instrument))
        for i in range(7):
            x = (seed * (i + 3) * 97) % W
            y = 40 + (seed * (i + 5) * 53) % (H // 2)
            art.glow(x, y, 30 + (i * 17) % 50, rgba(accent, 0.22), 25)
        notes = art.layer()
        for i in range(6):
            x = 60 + ((seed + i * 211) * 37) % (W - 120)
            y = 60 + ((seed + i * 131) * 29) % (H // 2)
            k = 0.7 + (i % 3) * 0.25
            ink = rgba(mix(rgb(top), (1, 1, 1), 0.55), 0.55)
            notes.ellipse((x - 12 * k, y + 18 * k, x + 6 * k, y + 32 * k), ink)
            notes.stroke([(x + 4 * k, y + 24 * k), (x + 4 * k, y - 14 * k)], 4 * k, ink)
            notes.stroke([(x + 4 * k, y - 14 * k), (x + 18 * k, y - 2 * k)], 4 * k, ink)
        art.over(notes)
        # A stage floor along the bottom.
        floor = art.layer()
        floor.rrect((-20, H * 0.72, W + 20, H + 20), 40, rgba(mix(rgb(top), (0, 0, 0), 0.12), 0.5))
        art.over(floor)
        return art

    return draw


def header():
    """The band behind the tabs: a dark stage curtain edge with a row of little lights."""
    W, H = 960, 96
    art = Art(W, H, ss=2)
    band = art.layer()
    band.rrect((0, 0, W, H), 0, (255, 255, 255, 255))
    art.gradient(band, rgba("#5E35B1"), rgba("#7E57C2"), 0, H)
    trim = art.layer()
    trim.rrect((0, H - 8, W, H), 0, rgba("#FFCA28"))
    for i in range(24):
        trim.circle(20 + i * 40, H - 4, 3, rgba("#FFF8E1"))
    art.over(trim)
    return art


# ---------------------------------------------------------------------------------------------
# Instruments drawn as themselves (untinted). Each picture covers its panel's 960 x 480 units,
# so that a point of the panel (x right, y up from its centre) lies at (480 + x, 240 - y) of the
# picture; the strings and keys of the templates lie over the parts drawn for them.

PANEL_W, PANEL_H = 960, 480


def at(x, y):
    """Picture pixels of a panel point."""
    return (PANEL_W / 2 + x, PANEL_H / 2 - y)


WOOD_LIGHT, WOOD, WOOD_DARK = rgba("#F0A95B"), rgba("#D9822B"), rgba("#8A4B16")
NECK, NECK_DARK = rgba("#6D3B1A"), rgba("#46240E")
BRASS_LIGHT, BRASS, BRASS_DARK = rgba("#FFE082"), rgba("#F6B92B"), rgba("#B7791F")
SILVER = rgba("#ECEFF1")


def wooden(art, shape, light=WOOD_LIGHT, dark=WOOD, y0=0, y1=PANEL_H, rim=WOOD_DARK, rim_w=8):
    """A shape filled with a lit wood gradient and a darker rim, laid with its shadow."""
    lay = art.layer()
    lay.gradient(shape, light, dark, y0, y1)
    edge = art.layer()
    edge.img = shape.img.copy()
    outline = art.layer()
    outline.gradient(edge, rim, rim, 0, PANEL_H)
    grown = outline.img.filter(ImageFilter.MaxFilter(1 + 2 * round(rim_w * art.ss / 2) | 1))
    outline.img = grown
    outline.over(lay)
    art.add(outline, dy=6, blur=8, opacity=0.3)


def guitar():
    """A guitar lying on its back, the body on the left: two bouts round a sound hole, the
    bridge, a fretted neck and the head with six tuning pegs. The template's six strings run
    from the bridge (x 90) to the nut (x 850) at the heights drawn here."""
    art = Art(PANEL_W, PANEL_H, ss=2)
    body = art.layer()
    body.ellipse((10, 20, 400, 460), (255, 255, 255, 255))
    body.ellipse((300, 60, 620, 420), (255, 255, 255, 255))
    body.rrect((200, 80, 480, 400), 60, (255, 255, 255, 255))
    wooden(art, body)
    # Sound hole with its rosette.
    art.circle(450, 240, 118, rgba("#5D3311"))
    art.circle(450, 240, 108, rgba("#F8E1B5"))
    art.circle(450, 240, 100, rgba("#2B1A0C"))
    art.circle(450, 240, 92, rgba("#120A04"))
    # Neck, frets and head.
    neck = art.layer()
    neck.rrect((580, 76, 870, 404), 10, NECK)
    for x in (640, 695, 745, 790, 830):
        neck.stroke([(x, 80), (x, 400)], 5, rgba("#D7CCC8"))
    for x, y in ((667, 240), (770, 240)):
        neck.circle(x, y, 9, rgba("#FFF8E1"))
    art.add(neck, dy=4, blur=4, opacity=0.25)
    head = art.layer()
    head.poly([(860, 70), (950, 40), (950, 440), (860, 410)], NECK_DARK)
    art.add(head, dy=4, blur=4, opacity=0.25)
    art.rrect((846, 78, 862, 402), 4, rgba("#FFF8E1"))  # the nut
    for i in range(6):
        y = 100 + i * 56
        art.circle(905, y, 13, rgba("#E0E0E0"))
        art.circle(905, y, 6, rgba("#9E9E9E"))
    # Bridge with its six pins.
    bridge = art.layer()
    bridge.rrect((70, 84, 112, 396), 14, NECK_DARK)
    art.add(bridge, dy=3, blur=3, opacity=0.3)
    for i in range(6):
        art.circle(91, 100 + i * 56, 6, rgba("#FFF8E1"))
    return art


HARP_STRINGS = 13  # 73 units apart from x = -401.5; string i spans y = +-(171 - 11.2 i)


def harp_top(x):
    """The height of the harp's neck over a string at x: a gentle S along the strings' tops."""
    t = (x + 450) / 925
    return 186 - 100 * t + 22 * math.sin(math.pi * t * 1.6)


def harp():
    """A harp: the straight pillar on the left, the curved neck over the strings with a scroll
    at its top, and the sound box along the strings' lower ends, wide at its foot. The
    template's strings hang from the neck to the sound box."""
    art = Art(PANEL_W, PANEL_H, ss=2)
    gold_light, gold, gold_dark = rgba("#FFE8A1"), rgba("#E9B949"), rgba("#9C6B12")
    # Sound box: from the foot beside the pillar up to the neck's far end.
    box = art.layer()
    box.poly([at(-440, -236), at(-430, -160), at(472, -70), at(476, -112), at(-330, -236)],
             (255, 255, 255, 255))
    wooden(art, box, y0=at(0, -70)[1], y1=at(0, -236)[1], rim_w=6)
    art.stroke([at(-410, -180), at(455, -92)], 4, rgba("#FFE0B2"))
    # Neck along the strings' upper ends, rising to a scroll over the pillar.
    neck = art.layer()
    pts = [at(-450 + 925 * i / 40, harp_top(-450 + 925 * i / 40)) for i in range(41)]
    neck.stroke(pts, 30, gold_dark)
    neck.stroke(pts, 20, gold)
    neck.stroke([(p[0], p[1] - 5) for p in pts], 6, gold_light)
    cx, cy = at(-452, 196)
    neck.circle(cx, cy, 28, gold_dark)
    neck.circle(cx, cy, 20, gold)
    neck.circle(cx + 3, cy - 3, 9, gold_light)
    # Pillar: a column from the foot to the neck.
    x0, top = at(-462, 190)
    _, foot = at(-462, -236)
    neck.rrect((x0 - 16, top, x0 + 16, foot), 12, gold_dark)
    neck.rrect((x0 - 10, top, x0 + 6, foot), 8, gold)
    neck.rrect((x0 - 6, top + 6, x0 - 1, foot - 6), 3, gold_light)
    neck.rrect((x0 - 18, foot - 20, x0 + 110, foot), 8, gold_dark)
    art.add(neck, dy=5, blur=6, opacity=0.3)
    # Tuning pins along the neck, one over each string.
    for i in range(HARP_STRINGS):
        x = -401.5 + 73 * i
        art.circle(*at(x, harp_top(x) - 2), 5, rgba("#5D4037"))
    return art


def violin():
    """A violin standing up: the scroll and pegs at the top, the fingerboard, the waisted body
    with its two f-holes, the bridge and the tailpiece; its bow lies on the right. The
    template's four strings run from the tailpiece up to the nut."""
    art = Art(PANEL_W, PANEL_H, ss=2)
    cx = PANEL_W / 2
    white = (255, 255, 255, 255)
    body = art.layer()
    body.ellipse((cx - 150, 168, cx + 150, 320), white)  # upper bout
    body.ellipse((cx - 175, 290, cx + 175, 478), white)  # lower bout
    body.rrect((cx - 120, 230, cx + 120, 400), 40, white)
    waist = art.layer()
    for s in (-1, 1):
        waist.ellipse((cx + s * 168 - 50, 268, cx + s * 168 + 50, 352), white)
    body.img.putalpha(ImageChops.subtract(body.img.getchannel("A"), waist.img.getchannel("A")))
    wooden(art, body, light=rgba("#E3893A"), dark=rgba("#A14A12"), y0=168, y1=478,
           rim=rgba("#5A260A"), rim_w=7)
    # f-holes: a long S with a round eye at each end, beside the bridge.
    for s in (-1, 1):
        x = cx + s * 112
        pts = [(x - s * 12 * math.sin(math.pi * 2 * i / 20), 318 + 92 * i / 20) for i in range(21)]
        art.stroke(pts, 7, rgba("#2B1205"))
        art.circle(pts[0][0] - s * 5, pts[0][1], 7, rgba("#2B1205"))
        art.circle(pts[-1][0] + s * 5, pts[-1][1], 7, rgba("#2B1205"))
    # Pegbox with four pegs, the scroll curling over it.
    art.rrect((cx - 34, 6, cx + 34, 50), 12, rgba("#7A3510"))
    for s in (-1, 1):
        for y in (18, 38):
            art.ellipse((cx + s * 52 - 20, y - 8, cx + s * 52 + 20, y + 8), rgba("#2B1205"))
    spiral = [(cx + (22 - 1.6 * i) * math.cos(i * 0.5), 16 + (22 - 1.6 * i) * math.sin(i * 0.5))
              for i in range(13)]
    art.circle(cx, 16, 24, rgba("#A14A12"))
    art.stroke(spiral, 5, rgba("#5A260A"))
    # Fingerboard (wider towards the body) and the nut.
    board = art.layer()
    board.poly([(cx - 92, 44), (cx + 92, 44), (cx + 104, 330), (cx - 104, 330)], rgba("#1F1A17"))
    board.poly([(cx - 84, 50), (cx + 84, 50), (cx + 96, 320), (cx - 96, 320)], rgba("#3A312B"))
    art.add(board, dy=4, blur=4, opacity=0.3)
    art.rrect((cx - 94, 40, cx + 94, 50), 3, rgba("#F5F0E6"))
    # Bridge and tailpiece.
    bridge = art.layer()
    bridge.poly([(cx - 112, 378), (cx + 112, 378), (cx + 96, 396), (cx - 96, 396)],
                rgba("#F3D9A4"))
    art.add(bridge, dy=3, blur=3, opacity=0.35)
    tail = art.layer()
    tail.poly([(cx - 106, 404), (cx + 106, 404), (cx + 56, 466), (cx - 56, 466)], rgba("#1F1A17"))
    art.add(tail, dy=3, blur=3, opacity=0.3)
    for x in (-81, -27, 27, 81):
        art.circle(cx + x, 428, 5, rgba("#BDBDBD"))
    # The bow: a thin stick with its pale hair, from the top right down to the frog.
    bow = art.layer()
    a, b = (cx + 250, 34), (cx + 380, 460)
    bow.stroke([a, b], 10, rgba("#5A260A"))
    bow.stroke([(a[0] + 14, a[1] + 8), (b[0] + 12, b[1] - 30)], 5, rgba("#FFF8E1"))
    bow.rrect((b[0] - 6, b[1] - 60, b[0] + 24, b[1] - 20), 6, rgba("#1F1A17"))
    bow.circle(b[0] + 9, b[1] - 40, 5, rgba("#FFFFFF"))
    bow.poly([(a[0] - 8, a[1] - 4), (a[0] + 18, a[1] - 6), (a[0] + 18, a[1] + 12)], rgba("#F5F0E6"))
    art.add(bow, dy=4, blur=4, opacity=0.3)
    return art


def brass(art, shape, dark=BRASS_DARK, light=BRASS_LIGHT, mid=BRASS, y0=0, y1=PANEL_H):
    """A shape filled with shiny brass."""
    wooden(art, shape, light=light, dark=mid, y0=y0, y1=y1, rim=dark, rim_w=5)


def cropped(draw, centre, size):
    """The part of a panel picture round a panel point, for a part the template moves on its
    own (a bell that pulses as it blows)."""

    def make():
        x, y = at(*centre)
        w, h = size
        box = tuple(round(v) for v in (x - w / 2, y - h / 2, x + w / 2, y + h / 2))
        return finished(draw().finish().crop(box))

    return make


SAX_BELL = ((415, 118), (150, 250))  # the bell's centre and size on the panel ("Front_ring")


def saxophone_body():
    """A saxophone lying on its side: the black mouthpiece on the left, the crook, the body
    widening to the right with its pads and rod, and the bow curving down to the bell. The
    template's eight keys sit in a row under the body."""
    art = Art(PANEL_W, PANEL_H, ss=2)
    shape = art.layer()
    white = (255, 255, 255, 255)
    # Crook and body, widening from 30 to 84 units.
    for i in range(41):
        t = i / 40
        x, y = at(-380 + t * 710, 150 - 58 * t)
        shape.circle(x, y, (30 + 54 * t) / 2, white)
    # The bow: a U under the body's end, turning up into the bell.
    p0, p1, p2 = (330, 92), (360, -40), (415, 8)
    for i in range(31):
        t = i / 30
        x = (1 - t) ** 2 * p0[0] + 2 * t * (1 - t) * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * t * (1 - t) * p1[1] + t * t * p2[1]
        shape.circle(*at(x, y), 40, white)
    brass(art, shape)
    # Mouthpiece and ligature.
    mx, my = at(-410, 154)
    art.rrect((mx - 40, my - 13, mx + 22, my + 13), 12, rgba("#212121"))
    art.rrect((mx + 10, my - 16, mx + 26, my + 16), 4, rgba("#BDBDBD"))
    # Pads along the body with the rod that joins them.
    rod = []
    for i in range(7):
        t = 0.22 + i * 0.1
        x, y = at(-380 + t * 710, 154 - 58 * t)
        rod.append((x, y - 12))
        art.circle(x, y, 15, BRASS_DARK)
        art.circle(x, y, 11, rgba("#FFF3C4"))
        art.circle(x - 3, y - 3, 4, (255, 255, 255, 255))
    art.stroke(rod, 3, BRASS_DARK)
    return art


def saxophone_bell():
    """The saxophone's bell: a cone rising from the bow and opening upward."""
    art = Art(PANEL_W, PANEL_H, ss=2)
    shape = art.layer()
    shape.poly([at(385, -5), at(445, -5), at(476, 212), at(354, 212)], (255, 255, 255, 255))
    shape.ellipse((*at(385, 14), *at(445, -8)), (255, 255, 255, 255))
    brass(art, shape)
    x0, y0 = at(344, 236)
    x1, y1 = at(486, 196)
    art.ellipse((x0, y0, x1, y1), BRASS_DARK)
    art.ellipse((x0 + 8, y0 + 6, x1 - 8, y1 - 4), rgba("#7A4E0E"))
    return art


TRUMPET_Y = 100  # the main pipe's height on the panel
TRUMPET_BELL = ((395, TRUMPET_Y), (170, 240))


def trumpet_body():
    """A trumpet lying on its side: the mouthpiece on the left, the lead pipe, the tuning
    slide's loop and three valve casings whose pistons reach down to the template's three
    keys. The bell is drawn on its own."""
    art = Art(PANEL_W, PANEL_H, ss=2)
    white = (255, 255, 255, 255)
    y, top = TRUMPET_Y, TRUMPET_Y + 90
    shape = art.layer()
    shape.stroke([at(-420, y), at(320, y)], 28, white)
    shape.stroke([at(-200, top), at(200, top)], 24, white)
    shape.arc((*at(150, top), *at(250, y)), -90, 90, 24, white)
    shape.arc((*at(-250, top), *at(-150, y)), 90, 270, 24, white)
    brass(art, shape)
    mx, my = at(-440, y)
    art.rrect((mx - 20, my - 18, mx + 30, my + 18), 10, rgba("#CFD8DC"))
    art.rrect((mx + 20, my - 9, mx + 50, my + 9), 4, rgba("#B0BEC5"))
    for x in (-140, 0, 140):
        stem = art.layer()
        stem.rrect((*at(x - 9, 30), *at(x + 9, -2)), 4, rgba("#B0BEC5"))
        art.add(stem, dy=2, blur=2, opacity=0.3)
        case = art.layer()
        x0, y0 = at(x - 30, top + 20)
        x1, y1 = at(x + 30, 30)
        case.rrect((x0, y0, x1, y1), 10, white)
        brass(art, case, y0=y0, y1=y1)
        for yy in (top + 26, 30):
            bx, by = at(x, yy)
            art.rrect((bx - 36, by - 9, bx + 36, by + 9), 6, BRASS_DARK)
            art.rrect((bx - 32, by - 6, bx + 32, by + 3), 4, BRASS_LIGHT)
    return art


def trumpet_bell():
    """The trumpet's bell: a cone flaring from the main pipe to the right."""
    art = Art(PANEL_W, PANEL_H, ss=2)
    y = TRUMPET_Y
    shape = art.layer()
    shape.poly([at(312, y + 16), at(400, y + 40), at(462, y + 112), at(462, y - 112),
                at(400, y - 40), at(312, y - 16)], (255, 255, 255, 255))
    brass(art, shape)
    x0, y0 = at(442, y + 116)
    x1, y1 = at(476, y - 116)
    art.ellipse((x0, y0, x1, y1), BRASS_DARK)
    art.ellipse((x0 + 6, y0 + 12, x1 - 5, y1 - 12), rgba("#7A4E0E"))
    return art


# ---------------------------------------------------------------------------------------------

TAB_ICON = 60  # units, the icon over the upper part of an 88-unit tab

SPRITES = {
    "TabButton": tab_button,
    "TabSelected": tab_ring(True),
    "TabDeselected": tab_ring(False),
    "Tab_Piano": emoji_sprite("\U0001F3B9", TAB_ICON),
    "Tab_PianoBW": emoji_sprite("\U0001F3B9", TAB_ICON, grey=True),
    "Tab_Guitar": emoji_sprite("\U0001F3B8", TAB_ICON),
    "Tab_Harp": harp_icon(TAB_ICON),
    "Tab_Violin": emoji_sprite("\U0001F3BB", TAB_ICON),
    "Tab_Saxophone": emoji_sprite("\U0001F3B7", TAB_ICON),
    "Tab_Trumpet": emoji_sprite("\U0001F3BA", TAB_ICON),
    "Tab_Xylophone": xylophone_icon(TAB_ICON),
    "Tab_Drums": emoji_sprite("\U0001F941", TAB_ICON),
    "Header": header,
    "Lion": emoji_sprite("\U0001F981", 150),
    "Rabbit": emoji_sprite("\U0001F430", 150),
    "Lock": emoji_sprite("\U0001F512", 50),
    "Unlock": emoji_sprite("\U0001F513", 50),
    "LockButton": candy_round(84),
    "HoldRing": hold_ring,
    "TrackButton": candy_round(70),
    "TrackShade": disc,
    "MusicOnOff": music_note,
    "KeyColour": lambda: key(100, 170, radius=14),
    "KeyWhite": lambda: key(68, 310, radius=8, lip=0.05),
    "KeyWhiteBase": coloured(lambda: key(68, 330, radius=8, lip=0.03), "#BDBDBD"),
    "KeyBlack": coloured(lambda: key(44, 190, radius=6, lip=0.08), "#303030"),
    "KeyBlackBase": coloured(lambda: key(44, 200, radius=6, lip=0.05), "#000000"),
    "WindKey": coloured(lambda: key(90, 90, radius=30, lip=0.14), "#FFD54F"),
    "DrumShell": drum_shell,
    "DrumHead": drum_head,
    "Cymbal": cymbal,
    "Pedal": pedal,
    "StringH": lambda: string(False),
    "StringV": lambda: string(True),
    "Wood": wood,
    "BrassTube": tube,
    "Guitar": guitar,
    "Harp": harp,
    "Violin": violin,
    "Saxophone": saxophone_body,
    "SaxophoneBell": cropped(saxophone_bell, *SAX_BELL),
    "Trumpet": trumpet_body,
    "TrumpetBell": cropped(trumpet_bell, *TRUMPET_BELL),
    "NoteParticle": note_particle,
    "RingParticle": ring_particle,
    "GlowParticle": glow_particle,
}
SPRITES.update({"BG_" + i: background(i) for i in BACKGROUNDS})
# The colour piano's key bases and the xylophone's bars, one per key in the rainbow order.
RAINBOW = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#00ACC1", "#1E88E5", "#8E24AA", "#D81B60"]
SPRITES.update(
    {f"KeyBase_{i}": coloured(lambda: key(108, 330, radius=14, lip=0.04), c) for i, c in enumerate(RAINBOW)}
)
SPRITES.update({f"Bar_{i}": coloured(bar, c) for i, c in enumerate(RAINBOW)})


def draw_all(out):
    sizes = {}
    for name, draw in SPRITES.items():
        path = os.path.join(out, FOLDER, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        save(draw().finish(), path)
        sizes[name] = os.path.getsize(path)
    return sizes


def check(folder):
    """Draws every picture into a temporary folder and compares it, pixel by pixel, with the one
    in `folder`; writes nothing there. Fails when one differs or is missing, or when the music
    folder holds a picture this script does not draw."""
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        draw_all(tmp)
        for name in SPRITES:
            shipped = os.path.join(folder, FOLDER, name + ".png")
            if not os.path.exists(shipped):
                problems.append(f"{FOLDER}/{name}.png is missing")
            elif not same_pixels(os.path.join(tmp, FOLDER, name + ".png"), shipped):
                problems.append(f"{FOLDER}/{name}.png is not current")
    here = os.path.join(folder, FOLDER)
    for f in sorted(os.listdir(here)) if os.path.isdir(here) else []:
        if f.endswith(".png") and f[: -len(".png")] not in SPRITES:
            problems.append(f"{FOLDER}/{f} is not drawn here")
    for p in problems:
        print(p)
    print("music pictures are current" if not problems else
          "run tools/gen_music_sprites.py to redraw them")
    return 1 if problems else 0


def main(argv):
    args = [a for a in argv[1:] if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    out = args[0] if args else os.path.join(here, "..", "data", "Sprites")
    if "--check" in argv[1:]:
        return check(out)
    sizes = draw_all(out)
    for name, size in sizes.items():
        print(f"{FOLDER}/{name}.png {size // 1024} KiB")
    print(f"total {sum(sizes.values()) // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
