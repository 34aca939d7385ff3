#!/usr/bin/python3
"""Draws the app's built-in artwork into data/Sprites/ as PNG files.

Needs Pillow (Debian's python3-pil, hence Debian's own python3 in the first line). The
drawing is deterministic, so running it again reproduces the shipped files:

    /usr/bin/python3 tools/gen_sprites.py [output-folder]
    /usr/bin/python3 tools/gen_sprites.py --check    # writes nothing; fails when not current

The app is laid out on a design canvas of 1136 x 640 units (wider or taller windows add room at
the sides or at the top and bottom). Every sprite is drawn at DENSITY pixels for each unit of
the size its object has there (whole pixels), so that a 1920 x 1080 window shows it one to one.
Every Image in the templates has a tint, and the renderer multiplies each pixel by it; so each
sprite is drawn in the colours the screen should show divided by its tint (`Ink`). Where a
wanted colour has a channel above the tint's, the nearest reachable colour is used, which is
why most pieces are drawn in tones of their tint.
No text is drawn into any sprite: the app is shown in many languages.
"""

import io
import math
import os
import random
import sys
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter, features

# Shapes are drawn this many times larger and scaled down, for smooth edges.
SUPERSAMPLE = 4

# Sprite pixels for each unit of the design canvas: a 1920 x 1080 window shows it 640 units high.
DENSITY = 1080 / 640
# A picture that covers the whole canvas of a 16:9 window (1138 x 640 units), in pixels.
CANVAS_W, CANVAS_H = 1920, 1080

# The tints of the templates' Image components (data/Prefabs, data/Stages).
TINTS = {
    "MainMenu/Background": "#9ED8F0",
    "MainMenu/Title_Logo": "#FFD54F",
    "MainMenu/PhoneMode": "#EF5350",
    "MainMenu/PictureMode": "#AB47BC",
    "MainMenu/BubblePopMode": "#29B6F6",
    "MainMenu/FireWorkMode": "#FFA726",
    "MainMenu/PianoMode": "#66BB6A",
    "MainMenu/RhymesMode": "#EC407A",
    "MainMenu/PlayRhymesMode": "#26A69A",
    "MainMenu/newTag": "#FFEB3B",
    "MainMenu/WhyItsFree": "#FFCA28",
    "MainMenu/Badge": "#E53935",
    "MainMenu/MoreApps": "#7E57C2",
    "MainMenu/UserNameLogo": "#FFFFFF",
    "MainMenu/Settings": "#78909C",
    "MainMenu/WaysToSupportUs": "#FFF59D",
    "MainMenu/HandClick": "#FFE0B2",
    "Launch/Background": "#FFFFFF",
    "Launch/CharacterIntro_Lion": "#FFFFFF",
    "Launch/CharacterIntro_Rabbit": "#FFFFFF",
    "Launch/BarBackground": "#5D4037",
    "Launch/BarFill": "#FFB300",
    "Popups/QuitPanel": "#FFF8E1",
    "Popups/ParentSectionPanel": "#E3F2FD",
    "Popups/Btn_Yes": "#66BB6A",
    "Popups/Btn_No": "#EF5350",
    "Popups/Btn_Close": "#EF5350",
}

# The mode buttons are 260 x 96 in the units of their container, which MainScreen.xml scales
# by 0.917 on the design canvas: 1.55 sprite pixels for each of those units.
MODE_SCALE = 1.55
MODE_W, MODE_H = round(260 * MODE_SCALE), round(96 * MODE_SCALE)


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


class Ink:
    """Sprite colours for a tinted Image: `ink("#hex")` is the pixel that shows as that colour
    once multiplied by the tint; `ink.shade(f)` shows as the tint darkened to f."""

    def __init__(self, tint):
        self.tint = rgb(tint)

    def __call__(self, wanted, alpha=1.0):
        c = rgb(wanted) if isinstance(wanted, str) else wanted
        out = []
        for want, t in zip(c, self.tint):
            v = 1.0 if t <= 0 else min(1.0, want / t)
            out.append(round(v * 255))
        return (*out, round(alpha * 255))

    def shade(self, f, alpha=1.0):
        v = round(max(0.0, min(1.0, f)) * 255)
        return (v, v, v, round(alpha * 255))


class Art:
    """An RGBA picture drawn in design pixels (floats), stored SUPERSAMPLE times larger."""

    def __init__(self, w, h, ss=SUPERSAMPLE):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def layer(self):
        return Art(self.w, self.h, self.ss)

    def _p(self, *v):
        return [x * self.ss for x in v]

    # -- primitives, in design pixels --
    def rrect(self, box, r, fill, outline=None, width=0):
        self.d.rounded_rectangle(
            self._p(*box), radius=r * self.ss, fill=fill, outline=outline, width=round(width * self.ss)
        )

    def ellipse(self, box, fill, outline=None, width=0):
        self.d.ellipse(self._p(*box), fill=fill, outline=outline, width=round(width * self.ss))

    def circle(self, cx, cy, r, fill, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def poly(self, pts, fill):
        self.d.polygon([(x * self.ss, y * self.ss) for x, y in pts], fill=fill)

    def stroke(self, pts, width, fill, closed=False):
        """A line through the points with round ends and joints."""
        pts = list(pts) + ([pts[0]] if closed else [])
        sp = [(x * self.ss, y * self.ss) for x, y in pts]
        w = width * self.ss
        if len(sp) > 1:
            self.d.line(sp, fill=fill, width=max(1, round(w)), joint="curve")
        for x, y in sp:
            self.d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=fill)

    def arc(self, box, start, end, width, fill):
        """An arc with round ends; angles in degrees, clockwise from 3 o'clock."""
        x0, y0, x1, y1 = box
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        n = max(8, int(abs(end - start) / 4))
        pts = []
        for i in range(n + 1):
            a = math.radians(start + (end - start) * i / n)
            pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        self.stroke(pts, width, fill)

    # -- compositing --
    def over(self, other):
        self.img.alpha_composite(other.img)

    def shadow(self, other, dx, dy, blur, opacity):
        """A soft black shadow of another layer's shape, laid on this one."""
        a = other.img.getchannel("A")
        if blur > 0:
            a = a.filter(ImageFilter.GaussianBlur(blur * self.ss))
        a = a.point(lambda v: round(v * opacity))
        s = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        s.putalpha(a)
        self.img.alpha_composite(s, (round(dx * self.ss), round(dy * self.ss)))

    def add(self, other, dx=0, dy=4, blur=5, opacity=0.28):
        """Another layer with its soft drop shadow."""
        if opacity > 0:
            self.shadow(other, dx, dy, blur, opacity)
        self.over(other)

    def glow(self, cx, cy, r, colour, blur):
        """A soft round light: a circle blurred well past its edge."""
        lay = self.layer()
        lay.circle(cx, cy, r, colour)
        # Blurred with premultiplied alpha, so that the clear black round it does not darken it.
        soft = lay.img.convert("RGBa").filter(ImageFilter.GaussianBlur(blur * self.ss))
        lay.img = soft.convert("RGBA")
        self.over(lay)

    def clip_to(self, mask_art):
        """Keeps this layer only where another layer is drawn."""
        a = ImageChops.multiply(self.img.getchannel("A"), mask_art.img.getchannel("A"))
        self.img.putalpha(a)

    def gradient(self, mask_art, top, bottom, y0, y1):
        """Fills the shape of another layer with a vertical gradient from y0 to y1."""
        W, H = self.img.size
        column = Image.new("RGBA", (1, H))
        for y in range(H):
            t = min(1.0, max(0.0, (y / self.ss - y0) / max(1e-6, y1 - y0)))
            column.putpixel((0, y), tuple(round(v) for v in mix(top, bottom, t)))
        full = column.resize((W, H), Image.NEAREST)
        full.putalpha(ImageChops.multiply(full.getchannel("A"), mask_art.img.getchannel("A")))
        self.img.alpha_composite(full)

    def rotated(self, degrees, centre):
        out = self.layer()
        out.img = self.img.rotate(
            degrees, resample=Image.BICUBIC, center=(centre[0] * self.ss, centre[1] * self.ss)
        )
        out.d = ImageDraw.Draw(out.img)
        return out

    def finish(self):
        # Scaled with premultiplied alpha, so that transparent edges take no stray colour.
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.LANCZOS)
        return small.convert("RGBA")


# ---------------------------------------------------------------------------------------------
# Shared pieces


def sticker(art, draw_shape, fill, outline, width):
    """A shape with an outline all round: drawn thick in the outline colour, then in its fill.
    `draw_shape(layer, colour, grow)` draws the shape grown by `grow` design pixels."""
    lay = art.layer()
    draw_shape(lay, outline, width)
    draw_shape(lay, fill, 0)
    return lay


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, size, steps=90):
    """The classic heart curve, `size` wide, centred on (cx, cy)."""
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 34, cy - y * size / 34 - size * 0.05))
    return pts


def grow_poly(art, pts, colour, grow):
    art.poly(pts, colour)
    if grow > 0:
        art.stroke(pts, 2 * grow, colour, closed=True)


def card_button(w, h, ink, radius, lip=8, margin=6):
    """A rounded candy button filling most of a w x h sprite: soft shadow, a darker lip at the
    bottom and a face lit from the top. Returns (art, face box)."""
    art = Art(w, h)
    x0, y0, x1, y1 = margin, margin - 2, w - margin, h - margin
    body = art.layer()
    body.rrect((x0, y0, x1, y1), radius, ink.shade(0.74))
    face_box = (x0, y0, x1, y1 - lip)
    face = art.layer()
    face.rrect(face_box, radius, (255, 255, 255, 255))
    body.gradient(face, ink.shade(1.0), ink.shade(0.9), y0, y1 - lip)
    # A soft light rim along the top of the face.
    rim = art.layer()
    rim.rrect((x0 + 5, y0 + 4, x1 - 5, y0 + (y1 - y0) * 0.42), radius * 0.8, ink.shade(1.0, 0.55))
    rim.clip_to(face)
    body.over(rim)
    art.add(body, dy=4, blur=4, opacity=0.30)
    return art, face_box


def round_button(size, ink, lip=7):
    """A round candy button, like `card_button`. Returns (art, centre, face radius)."""
    art = Art(size, size)
    m = 7
    cx, r = size / 2, size / 2 - m
    cy = m - 2 + r
    body = art.layer()
    body.circle(cx, cy + lip, r, ink.shade(0.74))
    body.circle(cx, cy + lip / 2, r, ink.shade(0.74))
    face = art.layer()
    face.circle(cx, cy, r, (255, 255, 255, 255))
    body.gradient(face, ink.shade(1.0), ink.shade(0.88), cy - r, cy + r)
    art.add(body, dy=4, blur=4, opacity=0.30)
    return art, (cx, cy), r


def panel(w, h, ink, face, border, radius=48, border_w=12):
    """A popup panel: a light rounded face with a coloured border and a soft shadow."""
    art = Art(w, h, ss=2)
    m = 18
    lay = art.layer()
    lay.rrect((m, m - 6, w - m, h - m), radius, ink(border))
    inner = (m + border_w, m - 6 + border_w, w - m - border_w, h - m - border_w)
    lay.rrect(inner, radius - border_w, ink(face))
    # A thin light line just inside the border, and a faint dotted trim.
    lay.rrect(
        (inner[0] + 8, inner[1] + 8, inner[2] - 8, inner[3] - 8),
        radius - border_w - 6,
        None,
        outline=ink(mix(rgb(face), rgb(border), 0.35)),
        width=3,
    )
    art.add(lay, dy=8, blur=10, opacity=0.35)
    return art


# ---------------------------------------------------------------------------------------------
# Main menu


def background(name):
    W, H = CANVAS_W, CANVAS_H
    ink = Ink(TINTS[name])
    art = Art(W, H, ss=2)
    sky = art.layer()
    sky.rrect((0, 0, W, H), 0, (255, 255, 255, 255))
    art.gradient(sky, ink("#5FB4EC"), ink("#BFE6F6"), 0, 760)

    # Soft sun glow in the top right corner, behind the settings button.
    art.glow(1820, 40, 300, ink("#EAF8FF", 0.55), 140)

    def cloud(layer, cx, cy, s, colour):
        for dx, dy, r in ((-60, 10, 42), (-20, -18, 56), (35, -8, 48), (75, 14, 36), (0, 18, 44)):
            layer.circle(cx + dx * s, cy + dy * s, r * s, colour)
        layer.rrect((cx - 95 * s, cy + 5 * s, cx + 105 * s, cy + 50 * s), 22 * s, colour)

    clouds = art.layer()
    for cx, cy, s in ((250, 330, 1.15), (1560, 300, 1.0), (900, 250, 0.7), (1250, 470, 0.6), (520, 560, 0.55)):
        cloud(clouds, cx, cy, s, ink("#FFFFFF"))
    art.add(clouds, dy=8, blur=10, opacity=0.08)

    def hill_layer(points, colour):
        lay = art.layer()
        lay.poly(points + [(W, H), (0, H)], colour)
        return lay

    def wave(y, amp, period, phase, step=12):
        return [(x, y + amp * math.sin(2 * math.pi * x / period + phase)) for x in range(0, W + step, step)]

    art.add(hill_layer(wave(780, 40, 1300, 0.6), ink("#8FCFB8")), dy=0, blur=0, opacity=0)
    art.add(hill_layer(wave(850, 46, 900, 2.2), ink("#6CC08A")), dy=-6, blur=10, opacity=0.12)
    near = hill_layer(wave(940, 36, 1100, 4.1), ink("#4FAE66"))

    # Round trees on the far hill, at the sides (the middle is the menu's).
    trees = art.layer()
    for x, s in ((120, 1.0), (215, 0.75), (1700, 0.9), (1800, 1.1), (1610, 0.65)):
        base = 850 + 46 * math.sin(2 * math.pi * x / 900 + 2.2)
        trees.rrect((x - 9 * s, base - 70 * s, x + 9 * s, base + 10), 6 * s, ink("#8D6E63"))
        trees.circle(x, base - 95 * s, 52 * s, ink("#3E9E58"))
        trees.circle(x - 16 * s, base - 110 * s, 22 * s, ink("#5DBB72"))
    art.add(trees, dy=6, blur=8, opacity=0.15)
    art.add(near, dy=-6, blur=12, opacity=0.15)

    # Little flowers and tufts on the near hill.
    rnd = random.Random(7)
    flowers = art.layer()
    for _ in range(70):
        x = rnd.uniform(20, W - 20)
        top = 940 + 36 * math.sin(2 * math.pi * x / 1100 + 4.1)
        y = rnd.uniform(top + 25, H - 15)
        if rnd.random() < 0.5:
            for tip in ((x - 9, y - 12), (x, y - 17), (x + 9, y - 12)):
                flowers.stroke([(x, y), tip], 4, ink("#3C9A55"))
        else:
            c = ink(("#FFFFFF", "#F0F7C0", "#D8E8FF")[rnd.randrange(3)])
            for k in range(5):
                a = k * 2 * math.pi / 5
                flowers.circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 6, c)
            flowers.circle(x, y, 5, ink("#E0C040"))
    art.over(flowers)
    return art


def title_logo(name):
    """A wordmark of toy blocks with shapes in place of letters, bouncing in a row."""
    W, H = 720, 170
    ink = Ink(TINTS[name])
    art = Art(W, H)
    colours = ["#EF4A3C", "#FF9A1F", "#FFD44A", "#6FBF3A", "#FF7A2A", "#E8443A"]
    n, size, gap = 6, 104, 12
    total = n * size + (n - 1) * gap
    x = (W - total) / 2
    blocks = art.layer()
    for i in range(n):
        lift = (8, -6, 10, -8, 6, -4)[i]
        tilt = (-6, 4, -3, 5, -5, 3)[i]
        cy = H / 2 + lift
        cx = x + size / 2
        block = art.layer()
        c = rgb(colours[i])
        dark = mix(c, (0.35, 0.18, 0.05), 0.45)
        light = mix(c, (1, 1, 0.75), 0.55)
        s = size / 2
        block.rrect((cx - s, cy - s + 6, cx + s, cy + s + 6), 22, ink(dark))
        block.rrect((cx - s, cy - s, cx + s, cy + s - 2), 22, ink(c))
        block.rrect((cx - s + 10, cy - s + 10, cx + s - 10, cy + s - 12), 16, None, ink(light), 4)
        symbol = ink(dark) if colours[i] == "#FFD44A" else ink(light)
        k = s * 0.46
        sy = cy - 2
        if i == 0:
            block.circle(cx, sy, k, symbol)
        elif i == 1:
            block.poly([(cx, sy - k * 1.1), (cx + k * 1.15, sy + k * 0.9), (cx - k * 1.15, sy + k * 0.9)], symbol)
        elif i == 2:
            block.poly(star_points(cx, sy + 2, k * 1.2, k * 0.52), symbol)
        elif i == 3:
            block.poly(heart_points(cx, sy + 2, k * 2.1), symbol)
        elif i == 4:
            block.rrect((cx - k * 0.9, sy - k * 0.9, cx + k * 0.9, sy + k * 0.9), 8, symbol)
        else:
            block.poly(
                [(cx, sy - k * 1.1), (cx + k * 1.1, sy), (cx, sy + k * 1.1), (cx - k * 1.1, sy)], symbol
            )
        blocks.over(block.rotated(tilt, (cx, cy)))
        x += size + gap
    art.add(blocks, dy=6, blur=5, opacity=0.30)
    # Two sparkles at the ends.
    spark = art.layer()
    for cx, cy, r in ((18, 40, 14), (W - 16, 128, 12)):
        spark.poly(star_points(cx, cy, r, r * 0.35, n=4), ink("#FFFFFF"))
    art.over(spark)
    return art


# -- the mode buttons --
# Each is a candy card in its tint with one icon in the middle, drawn in tones of the tint:
# a dark outline, light and middle fills.
DARK, MID, LIGHT = 0.36, 0.72, 1.0


def mode_card(name, draw_icon):
    ink = Ink(TINTS[name])
    art, face = card_button(MODE_W, MODE_H, ink, radius=34)
    cx, cy = (face[0] + face[2]) / 2, (face[1] + face[3]) / 2
    icon = art.layer()
    draw_icon(icon, ink, cx, cy)
    art.add(icon, dy=3, blur=3, opacity=0.25)
    return art


def icon_phone(art, ink, cx, cy):
    D, M, L = ink.shade(DARK), ink.shade(MID), ink.shade(LIGHT)

    def body(lay, c, g):
        grow_poly(
            lay,
            [(cx - 40, cy + 42), (cx + 40, cy + 42), (cx + 30, cy - 8), (cx - 30, cy - 8)],
            c,
            g + 8,
        )

    def handset(lay, c, g):
        lay.stroke([(cx - 40, cy - 30), (cx - 18, cy - 40), (cx + 18, cy - 40), (cx + 40, cy - 30)], 16 + 2 * g, c)
        lay.rrect((cx - 54 - g, cy - 38 - g, cx - 28 + g, cy - 16 + g), 9 + g, c)
        lay.rrect((cx + 28 - g, cy - 38 - g, cx + 54 + g, cy - 16 + g), 9 + g, c)

    cord = art.layer()
    cord.stroke(
        [(cx - 44, cy + 20), (cx - 58, cy + 12), (cx - 66, cy - 2), (cx - 56, cy - 10), (cx - 62, cy - 20), (cx - 50, cy - 24)],
        5,
        D,
    )
    art.over(cord)
    art.over(sticker(art, body, M, D, 4))
    art.over(sticker(art, handset, L, D, 4))
    dial = art.layer()
    dial.circle(cx, cy + 18, 20, D)
    dial.circle(cx, cy + 18, 16, L)
    for k in range(8):
        a = math.radians(-60 + k * 36)
        dial.circle(cx + 10 * math.cos(a), cy + 18 + 10 * math.sin(a), 3, D)
    art.over(dial)


def icon_picture(art, ink, cx, cy):
    D, M, L = ink.shade(DARK), ink.shade(MID), ink.shade(LIGHT)
    frame = art.layer()
    box = (cx - 56, cy - 42, cx + 56, cy + 42)
    frame.rrect((box[0] - 4, box[1] - 4, box[2] + 4, box[3] + 4), 12, D)
    frame.rrect(box, 9, M)
    inner = (box[0] + 11, box[1] + 11, box[2] - 11, box[3] - 11)
    frame.rrect((inner[0] - 3, inner[1] - 3, inner[2] + 3, inner[3] + 3), 5, D)
    pic = art.layer()
    pic.rrect(inner, 3, L)
    scene = art.layer()
    sx, sy = inner[2] - 20, inner[1] + 17
    for k in range(8):
        a = math.radians(k * 45)
        scene.stroke([(sx + 14 * math.cos(a), sy + 14 * math.sin(a)), (sx + 19 * math.cos(a), sy + 19 * math.sin(a))], 3.5, D)
    scene.circle(sx, sy, 10, M)
    scene.circle(sx, sy, 10, None, D, 3)
    scene.poly([(inner[0] - 4, inner[3] + 4), (inner[0] + 26, inner[1] + 24), (inner[0] + 58, inner[3] + 4)], D)
    scene.poly([(inner[0] + 36, inner[3] + 4), (inner[0] + 62, inner[1] + 34), (inner[2] + 4, inner[3] + 4)], ink.shade(0.55))
    scene.clip_to(pic)
    pic.over(scene)
    frame.over(pic)
    art.over(frame.rotated(-5, (cx, cy)))


def icon_balloons(art, ink, cx, cy):
    D, M, L = ink.shade(DARK), ink.shade(MID), ink.shade(LIGHT)
    knot_y = cy + 50
    strings = art.layer()
    for bx, by in ((cx - 34, cy - 4), (cx, cy - 14), (cx + 36, cy - 2)):
        strings.stroke([(bx, by + 36), (bx * 0.6 + cx * 0.4 + 4, (by + 36 + knot_y) / 2), (cx, knot_y)], 2.5, D)
    art.over(strings)
    for bx, by, fill in ((cx - 34, cy - 4, M), (cx + 36, cy - 2, ink.shade(0.55)), (cx, cy - 14, L)):
        def shape(lay, c, g, bx=bx, by=by):
            lay.ellipse((bx - 25 - g, by - 31 - g, bx + 25 + g, by + 31 + g), c)
            grow_poly(lay, [(bx - 6, by + 36), (bx + 6, by + 36), (bx, by + 28)], c, g)

        art.over(sticker(art, shape, fill, D, 3.5))
        shine = art.layer()
        shine.ellipse((bx - 15, by - 22, bx - 5, by - 6), ink.shade(1.0, 0.9) if fill != L else ink.shade(0.82))
        art.over(shine.rotated(20, (bx - 10, by - 14)))
    bow = art.layer()
    bow.circle(cx, knot_y, 5, D)
    art.over(bow)


def icon_firework(art, ink, cx, cy):
    D, M = ink.shade(DARK), ink.shade(0.55)
    burst = art.layer()

    def rays(lay, bx, by, r0, r1, n, w, turn):
        for k in range(n):
            a = math.radians(turn + k * 360 / n)
            long = r1 if k % 2 == 0 else r1 * 0.78
            p0 = (bx + r0 * math.cos(a), by + r0 * math.sin(a))
            p1 = (bx + long * math.cos(a), by + long * math.sin(a))
            lay.stroke([p0, p1], w, D if k % 2 == 0 else M)
            lay.circle(p1[0] + w * 1.4 * math.cos(a), p1[1] + w * 1.4 * math.sin(a), w * 0.8, D if k % 2 == 0 else M)

    bx, by = cx - 14, cy - 2
    rays(burst, bx, by, 17, 42, 10, 7, -90)
    burst.poly(star_points(bx, by, 15, 7), D)
    rays(burst, cx + 54, cy - 28, 9, 20, 8, 4.5, -70)
    burst.circle(cx + 54, cy - 28, 5, D)
    for sx, sy, r in ((cx - 72, cy + 36, 9), (cx + 62, cy + 26, 8), (cx - 72, cy - 40, 7)):
        burst.poly(star_points(sx, sy, r, r * 0.35, n=4), M)
    art.over(burst)


def icon_piano(art, ink, cx, cy):
    D, L = ink.shade(DARK), ink.shade(LIGHT)
    n, kw, kh = 7, 17, 62
    x0 = cx - n * kw / 2
    top = cy - 30
    body = art.layer()
    body.rrect((x0 - 10, top - 22, x0 + n * kw + 10, top + kh + 8), 12, D)
    body.rrect((x0 - 5, top - 17, x0 + n * kw + 5, top - 4), 6, ink.shade(0.55))
    for k in range(n):
        body.rrect((x0 + k * kw + 1.2, top, x0 + (k + 1) * kw - 1.2, top + kh), 4, L)
    for k in (1, 2, 4, 5, 6):
        bx = x0 + k * kw
        body.rrect((bx - 5.5, top - 1, bx + 5.5, top + kh * 0.6), 3, D)
    art.over(body)


def note(lay, colour, x, y, stem=48, head=11, flag=True):
    """A note whose head is centred at (x, y), stem up."""
    head_lay = lay.layer()
    head_lay.ellipse((x - head * 1.25, y - head * 0.9, x + head * 1.25, y + head * 0.9), colour)
    lay.over(head_lay.rotated(22, (x, y)))
    sx = x + head * 1.05
    lay.stroke([(sx, y - 2), (sx, y - stem)], 5, colour)
    if flag:
        lay.stroke([(sx, y - stem), (sx + 14, y - stem + 12), (sx + 16, y - stem + 26)], 5, colour)


def icon_notes(art, ink, cx, cy):
    D, M = ink.shade(DARK), ink.shade(0.55)
    lay = art.layer()
    # Two notes joined by a beam, and a small one beside them.
    a = (cx - 34, cy + 28)
    b = (cx + 18, cy + 16)
    note(lay, D, *a, stem=62, head=13, flag=False)
    note(lay, D, *b, stem=62, head=13, flag=False)
    ax, bx = a[0] + 13 * 1.05, b[0] + 13 * 1.05
    lay.poly([(ax - 2.5, a[1] - 62), (bx + 2.5, b[1] - 62), (bx + 2.5, b[1] - 48), (ax - 2.5, a[1] - 48)], D)
    note(lay, M, cx + 58, cy + 30, stem=40, head=9)
    for sx, sy, r in ((cx - 68, cy - 24, 8), (cx + 56, cy - 36, 7)):
        lay.poly(star_points(sx, sy, r, r * 0.38, n=4), ink.shade(0.5))
    art.over(lay)


def icon_keyboard(art, ink, cx, cy):
    D, M, L = ink.shade(DARK), ink.shade(MID), ink.shade(LIGHT)
    lay = art.layer()
    top = cy + 2
    x0, x1 = cx - 70, cx + 70
    lay.rrect((x0, top, x1, top + 50), 12, D)
    lay.rrect((x0 + 5, top + 5, x1 - 5, top + 45), 8, M)
    # Two round speakers and a row of keys.
    lay.circle(x0 + 18, top + 16, 7, D)
    lay.circle(x1 - 18, top + 16, 7, D)
    n, kw = 8, 13
    kx = cx - n * kw / 2
    ky0, ky1 = top + 22, top + 44
    for k in range(n):
        lay.rrect((kx + k * kw + 1, ky0, kx + (k + 1) * kw - 1, ky1), 3, L)
    for k in (1, 2, 4, 5, 6):
        bx = kx + k * kw
        lay.rrect((bx - 3.5, ky0, bx + 3.5, ky0 + 13), 2, D)
    lay.rrect((cx - 30, top + 9, cx + 30, top + 16), 3, D)
    # A note hopping up out of it.
    note(lay, D, cx - 8, top - 16, stem=40, head=10)
    lay.arc((cx + 18, top - 44, cx + 50, top - 14), 200, 330, 4, ink.shade(0.55))
    art.over(lay)


def new_tag(name):
    """A ribbon with swallowtail ends and a star where a word would be."""
    W, H = round(70 * MODE_SCALE), round(36 * MODE_SCALE)
    ink = Ink(TINTS[name])
    art = Art(W, H)
    lay = art.layer()
    fold = ink("#E0A800")
    top, bot = 10, H - 12
    lay.poly([(2, top + 6), (20, top + 6), (20, bot + 6), (2, bot + 6), (11, (top + bot) / 2 + 6)], fold)
    lay.poly([(W - 2, top + 6), (W - 20, top + 6), (W - 20, bot + 6), (W - 2, bot + 6), (W - 11, (top + bot) / 2 + 6)], fold)
    lay.poly([(14, bot), (20, bot + 6), (20, bot)], ink("#9A6A00"))
    lay.poly([(W - 14, bot), (W - 20, bot + 6), (W - 20, bot)], ink("#9A6A00"))
    lay.rrect((12, top - 4, W - 12, bot), 6, ink("#FFFFFF"))
    lay.rrect((16, top, W - 16, bot - 4), 4, None, ink("#F5C400"), 2)
    lay.poly(star_points(W / 2, (top + bot) / 2 - 1, 13, 5.5), ink("#FF7A00"))
    lay.circle(26, (top + bot) / 2 - 2, 3, ink("#FF9A00"))
    lay.circle(W - 26, (top + bot) / 2 - 2, 3, ink("#FF9A00"))
    art.add(lay, dy=2, blur=2, opacity=0.3)
    return art


def badge(name):
    S = 48
    ink = Ink(TINTS[name])
    art = Art(S, S)
    lay = art.layer()
    c, r = S / 2, S / 2 - 4
    lay.circle(c, c - 1 + 2, r, ink.shade(0.72))
    lay.circle(c, c - 1, r, ink.shade(0.92))
    lay.circle(c, c - 1, r - 3, ink.shade(1.0))
    lay.ellipse((c - r * 0.55, c - r * 0.78, c + r * 0.1, c - r * 0.35), ink.shade(1.0, 0.5))
    art.add(lay, dy=1.5, blur=1.5, opacity=0.35)
    return art


def why_its_free(name):
    """A gift on a round button."""
    ink = Ink(TINTS[name])
    art, (cx, cy), r = round_button(130, ink)
    D = ink("#8A3A06")
    box, ribbon = ink("#F0522A"), ink("#FFE170")

    def gift(lay, c, g, ribbon_colour=None):
        lay.rrect((cx - 30 - g, cy - 8 - g, cx + 30 + g, cy + 32 + g), 6 + g, c)
        lay.rrect((cx - 35 - g, cy - 22 - g, cx + 35 + g, cy - 4 + g), 5 + g, c)
        lay.ellipse((cx - 26 - g, cy - 42 - g, cx - 1 + g, cy - 20 + g), c)
        lay.ellipse((cx + 1 - g, cy - 42 - g, cx + 26 + g, cy - 20 + g), c)

    icon = art.layer()
    gift(icon, D, 4)
    gift(icon, box, 0)
    icon.ellipse((cx - 21, cy - 37, cx - 6, cy - 25), D)
    icon.ellipse((cx + 6, cy - 37, cx + 21, cy - 25), D)
    icon.ellipse((cx - 26, cy - 42, cx - 1, cy - 20), None, ribbon, 5)
    icon.ellipse((cx + 1, cy - 42, cx + 26, cy - 20), None, ribbon, 5)
    icon.rrect((cx - 6, cy - 22, cx + 6, cy + 32), 2, ribbon)
    icon.rrect((cx - 35, cy - 22, cx + 35, cy - 4), 5, None, D, 3)
    icon.circle(cx, cy - 22, 6, ribbon)
    art.add(icon, dy=3, blur=2.5, opacity=0.28)
    return art


def more_apps(name):
    """A grid of rounded tiles in different colours on a round button."""
    ink = Ink(TINTS[name])
    art, (cx, cy), r = round_button(130, ink)
    tiles = art.layer()
    colours = ["#FFFFFF", "#4A3AB8", "#C44AA8", "#3A6AD8", "#FFFFFF", "#9050C8", "#C040A0", "#5050D0", "#FFFFFF"]
    t, g = 19, 6
    for i in range(9):
        row, col = divmod(i, 3)
        x = cx + (col - 1) * (t + g)
        y = cy + (row - 1) * (t + g) + 1
        tiles.rrect((x - t / 2 - 2, y - t / 2 - 2, x + t / 2 + 2, y + t / 2 + 2), 7, ink("#3A2470"))
        tiles.rrect((x - t / 2, y - t / 2, x + t / 2, y + t / 2), 5, ink(colours[i]))
    art.add(tiles, dy=3, blur=2.5, opacity=0.28)
    return art


def settings(name):
    """A gear on a round button."""
    ink = Ink(TINTS[name])
    art, (cx, cy), r = round_button(130, ink)
    teeth, r_out, r_in = 8, 40, 31

    def gear(lay, c, g):
        pts = []
        for k in range(teeth * 4):
            a = math.radians(k * 360 / (teeth * 4) - 90 + 360 / teeth / 8)
            rr = r_out if (k % 4) in (1, 2) else r_in
            pts.append((cx + (rr + g) * math.cos(a), cy + (rr + g) * math.sin(a)))
        grow_poly(lay, pts, c, 2.5)
        if g:
            lay.stroke(pts, 2 * g + 5, c, closed=True)

    icon = art.layer()
    gear(icon, ink.shade(0.3), 4)
    gear(icon, ink.shade(1.0), 0)
    icon.circle(cx, cy, 20, ink.shade(0.3))
    icon.circle(cx, cy, 13, ink.shade(0.82))
    # The gear is cut out in the middle.
    hole = art.layer()
    hole.circle(cx, cy, 12, (255, 255, 255, 255))
    a = ImageChops.subtract(icon.img.getchannel("A"), hole.img.getchannel("A"))
    icon.img.putalpha(a)
    art.add(icon, dy=3, blur=2.5, opacity=0.30)
    return art


def ways_to_support_us(name):
    """A speech bubble with its tail up to the settings button, holding a heart."""
    W, H = 300, 130
    ink = Ink(TINTS[name])
    art = Art(W, H)
    lay = art.layer()
    edge = ink("#F0A030")
    box = (10, 16, W - 36, H - 12)
    tail = [(W - 70, 22), (W - 8, 4), (W - 40, 52)]
    lay.rrect(box, 36, edge)
    grow_poly(lay, tail, edge, 5)
    lay.rrect((box[0] + 5, box[1] + 5, box[2] - 5, box[3] - 5), 31, ink("#FFFFFF"))
    lay.poly(tail, ink("#FFFFFF"))
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    heart = art.layer()
    heart.poly(heart_points(cx, cy + 2, 82), ink("#B8202E"))
    heart.poly(heart_points(cx, cy, 74), ink("#F04050"))
    heart.ellipse((cx - 24, cy - 22, cx - 10, cy - 12), ink("#FF9AA0"))
    lay.over(heart)
    for hx, hy, s in ((cx - 82, cy + 14, 26), (cx + 80, cy - 12, 22)):
        lay.poly(heart_points(hx, hy, s), ink("#FF8A90"))
    for sx, sy, r in ((cx - 70, cy - 26, 8), (cx + 66, cy + 24, 7)):
        lay.poly(star_points(sx, sy, r, r * 0.38, n=4), ink("#F0A030"))
    art.add(lay, dy=4, blur=4, opacity=0.28)
    return art


def hand_click(name):
    """A hand pointing up at the settings button, with little tap lines at the fingertip."""
    S = 110
    ink = Ink(TINTS[name])
    art = Art(S, S)
    skin, edge, sleeve = ink("#FFE0B2"), ink("#9A5A3A"), ink("#F06A3A")
    fx, top = 44, 22

    def hand(lay, c, g):
        lay.rrect((fx - 8 - g, top - g, fx + 8 + g, 74 + g), 8 + g, c)  # index finger
        lay.rrect((fx - 12 - g, 52 - g, fx + 38 + g, 94 + g), 16 + g, c)  # palm
        for k, x in enumerate((fx + 10, fx + 22, fx + 33)):
            lay.rrect((x - 7 - g, 48 + k * 2 - g, x + 7 + g, 70 + g), 7 + g, c)  # curled fingers
        lay.rrect((fx - 26 - g, 62 - g, fx - 2 + g, 78 + g), 8 + g, c)  # thumb

    lay = art.layer()
    lay.rrect((fx - 11, 88, fx + 39, 107), 9, edge)
    lay.rrect((fx - 8, 91, fx + 36, 104), 7, sleeve)
    art.over(lay)
    art.add(sticker(art, hand, skin, edge, 3.5), dy=3, blur=3, opacity=0.3)
    lines = art.layer()
    for x, w in ((fx + 10, 1.0), (fx + 22, 1.0), (fx + 33, 1.0)):
        lines.stroke([(x - 7 + 3, 56), (x - 7 + 3, 64)], 2, edge)
    lines.stroke([(fx - 4, 26), (fx - 4, 36)], 2.5, ink("#FFF6E8"))
    for a in (-150, -90, -30):
        r = math.radians(a)
        lines.stroke(
            [(fx + 10 * math.cos(r), 19 + 10 * math.sin(r)), (fx + 16 * math.cos(r), 19 + 16 * math.sin(r))],
            4,
            ink("#FF8A30"),
        )
    art.over(lines)
    return art


def user_name_logo(name):
    """The child chooser: a pill with a child's portrait and a little switch arrow."""
    W, H = 280, 110
    ink = Ink(TINTS[name])
    art = Art(W, H)
    lay = art.layer()
    lay.rrect((6, 6, W - 6, H - 10), (H - 16) / 2, ink("#5AA8E8"))
    lay.rrect((11, 11, W - 11, H - 15), (H - 26) / 2, ink("#FFFFFF"))
    cx, cy, r = 6 + (H - 16) / 2, 6 + (H - 16) / 2, (H - 16) / 2 - 8
    lay.circle(cx, cy, r, ink("#FFD166"))
    kid = art.layer()
    skin, hair, shirt = ink("#F6C9A0"), ink("#7A4A2A"), ink("#EF6F6C")
    kid.ellipse((cx - 26, cy + 14, cx + 26, cy + 60), shirt)
    kid.circle(cx, cy - 4, 18, skin)
    kid.d.chord(kid._p(cx - 19, cy - 24, cx + 19, cy + 10), 180, 360, fill=hair)
    kid.circle(cx + 12, cy - 20, 7, hair)
    kid.circle(cx - 6, cy - 2, 2.5, ink("#3A2A20"))
    kid.circle(cx + 6, cy - 2, 2.5, ink("#3A2A20"))
    kid.arc((cx - 6, cy + 0, cx + 6, cy + 9), 20, 160, 2, ink("#A0503A"))
    disc = art.layer()
    disc.circle(cx, cy, r, (255, 255, 255, 255))
    kid.clip_to(disc)
    lay.over(kid)
    lay.circle(cx, cy, r, None, ink("#5AA8E8"), 3)
    # Two smaller faces: the other children to choose from.
    for k, (x, c) in enumerate(((150, "#A5D6A7"), (196, "#CE93D8"))):
        lay.circle(x, cy, 22, ink(c))
        lay.circle(x, cy - 3, 9, ink("#FFFFFF", 0.9))
        lay.d.chord(lay._p(x - 15, cy + 5, x + 15, cy + 30), 180, 360, fill=ink("#FFFFFF", 0.9))
    # A down arrow: this opens the list of children.
    ax = W - 40
    lay.poly([(ax - 11, cy - 5), (ax + 11, cy - 5), (ax, cy + 8)], ink("#5AA8E8"))
    art.add(lay, dy=4, blur=4, opacity=0.25)
    return art


# ---------------------------------------------------------------------------------------------
# Launch


# The launch canvas is the design canvas: 1136 x 640 units, always 640 high (its width follows
# the window), drawn at DENSITY pixels a unit. `to_px(x, y)` turns a point in design units (from
# the canvas centre, y up) into pixels of a full-canvas picture (from the top left, y down).
LAUNCH_W, LAUNCH_H = CANVAS_W, CANVAS_H


def to_px(x, y):
    return LAUNCH_W / 2 + x * DENSITY, LAUNCH_H / 2 - y * DENSITY


# Where the characters stand, in design units. The bar sits at (0, -225) under the lion and at
# (145, -160) right of the rabbit (LoadingScreen), 378 x 26; both characters keep clear of both.
LION_CENTRE = (0, 70)
LION_FACE = 170  # the mane reaches 1.12 times this
RABBIT_CENTRE = (-235, 65)  # the middle of its head


def intro_background(name):
    """A warm sunburst behind the lion's place and grass along the bottom; stretched over the
    whole launch screen, so it holds nothing that must keep its shape."""
    W, H = LAUNCH_W, LAUNCH_H
    ink = Ink(TINTS[name])
    art = Art(W, H, ss=2)
    cx, cy = to_px(*LION_CENTRE)
    bg = art.layer()
    bg.rrect((0, 0, W, H), 0, ink("#FFF1D6"))
    n = 18
    for k in range(n):
        if k % 2:
            continue
        a0, a1 = math.radians(k * 360 / n), math.radians((k + 1) * 360 / n)
        R = 2400
        bg.poly([(cx, cy), (cx + R * math.cos(a0), cy + R * math.sin(a0)), (cx + R * math.cos(a1), cy + R * math.sin(a1))], ink("#FFE6B8"))
    grass = art.layer()
    grass.poly([(x, 995 + 16 * math.sin(x / 140.0)) for x in range(0, W + 20, 20)] + [(W, H), (0, H)], ink("#9CCC65"))
    grass.poly([(x, 1035 + 12 * math.sin(x / 110.0 + 1.3)) for x in range(0, W + 20, 20)] + [(W, H), (0, H)], ink("#7CB342"))
    bg.over(grass)
    art.over(bg)
    return art


def lion_intro(name):
    """The lion's clip: a friendly lion's face in the middle, above the bar."""
    ink = Ink(TINTS[name])
    art = Art(LAUNCH_W, LAUNCH_H, ss=2)
    cx, cy = to_px(*LION_CENTRE)
    lion = art.layer()
    mane, mane_dark = ink("#E8892C"), ink("#C46A1C")
    face, muzzle = ink("#FFC75A"), ink("#FFF0CC")
    brown = ink("#5A3418")
    R = LION_FACE * DENSITY
    s = R / 300  # the features were drawn for a face of 300 pixels
    for k in range(16):
        a = math.radians(k * 360 / 16)
        lion.circle(cx + R * 0.86 * math.cos(a), cy + R * 0.86 * math.sin(a), R * 0.26, mane_dark)
    lion.circle(cx, cy, R * 0.9, mane_dark)
    for k in range(16):
        a = math.radians(k * 360 / 16 + 11.25)
        lion.circle(cx + R * 0.8 * math.cos(a), cy + R * 0.8 * math.sin(a), R * 0.24, mane)
    lion.circle(cx, cy, R * 0.84, mane)
    # Ears.
    for side in (-1, 1):
        ex, ey = cx + side * R * 0.5, cy - R * 0.5
        lion.circle(ex, ey, R * 0.19, face)
        lion.circle(ex, ey, R * 0.11, ink("#F4A08A"))
    lion.circle(cx, cy + 10 * s, R * 0.62, face)
    # Eyes with a shine, a soft blush, the muzzle, the nose and a smile.
    for side in (-1, 1):
        ex, ey = cx + side * R * 0.25, cy - R * 0.08
        lion.ellipse((ex - 24 * s, ey - 32 * s, ex + 24 * s, ey + 32 * s), brown)
        lion.circle(ex + 8 * s, ey - 12 * s, 10 * s, ink("#FFFFFF"))
        lion.circle(ex - 8 * s, ey + 12 * s, 4 * s, ink("#FFFFFF"))
        bx, by = ex + side * 40 * s, ey + 58 * s
        lion.ellipse((bx - 36 * s, by - 20 * s, bx + 36 * s, by + 20 * s), ink("#FF9C80", 0.75))
        lion.arc((ex - 28 * s, ey - 74 * s, ex + 28 * s, ey - 42 * s), 210, 330, 9 * s, brown)
    my = cy + R * 0.28
    lion.ellipse((cx - 92 * s, my - 46 * s, cx + 4 * s, my + 44 * s), muzzle)
    lion.ellipse((cx - 4 * s, my - 46 * s, cx + 92 * s, my + 44 * s), muzzle)
    for side in (-1, 1):
        for dx, dy in ((38, -10), (58, 4), (36, 18)):
            lion.circle(cx + side * dx * s, my + dy * s, 5 * s, ink("#D9A66A"))
    lion.rrect((cx - 38 * s, my - 58 * s, cx + 38 * s, my - 18 * s), 18 * s, brown)
    lion.poly([(cx - 34 * s, my - 34 * s), (cx + 34 * s, my - 34 * s), (cx, my + 2 * s)], brown)
    lion.ellipse((cx - 18 * s, my - 52 * s, cx - 2 * s, my - 42 * s), ink("#A06A48"))
    lion.stroke([(cx, my), (cx, my + 14 * s)], 8 * s, brown)
    lion.arc((cx - 44 * s, my - 16 * s, cx + 2 * s, my + 32 * s), 20, 150, 8 * s, brown)
    lion.arc((cx - 2 * s, my - 16 * s, cx + 44 * s, my + 32 * s), 30, 160, 8 * s, brown)
    # A little tuft on the forehead.
    for dx, r in ((-22, 20), (22, 20), (0, 26)):
        lion.circle(cx + dx * s, cy - R * 0.56, r * s, mane)
    art.add(lion, dy=16 * s, blur=18 * s, opacity=0.22)
    return art


def rabbit_intro(name):
    """The rabbit's clip: a rabbit standing at the left with a carrot, the bar to its right."""
    ink = Ink(TINTS[name])
    art = Art(LAUNCH_W, LAUNCH_H, ss=2)
    u = DENSITY
    hx, hy = to_px(*RABBIT_CENTRE)
    fur, fur_shade, edge = ink("#FFFFFF"), ink("#E4DCD4"), ink("#8A7468")
    pink, dark = ink("#F7A8B8"), ink("#4A3028")

    def body(lay, c, g):
        bx, by = hx, hy + 165 * u
        lay.ellipse((bx - 88 * u - g, by - 82 * u - g, bx + 88 * u + g, by + 82 * u + g), c)
        for side in (-1, 1):  # the feet
            fx, fy = bx + side * 52 * u, by + 78 * u
            lay.ellipse((fx - 44 * u - g, fy - 19 * u - g, fx + 44 * u + g, fy + 19 * u + g), c)

    def ears(lay, c, g):
        for side, tilt in ((-1, -12), (1, 10)):
            ear = lay.layer()
            ex, ey = hx + side * 45 * u, hy - 140 * u
            ear.ellipse((ex - 30 * u - g, ey - 76 * u - g, ex + 30 * u + g, ey + 76 * u + g), c)
            lay.over(ear.rotated(tilt, (ex, ey + 60 * u)))

    def head(lay, c, g):
        lay.ellipse((hx - 100 * u - g, hy - 90 * u - g, hx + 100 * u + g, hy + 92 * u + g), c)

    rabbit = art.layer()
    rabbit.over(sticker(art, body, fur, edge, 4))
    belly = art.layer()
    belly.ellipse((hx - 52 * u, hy + 110 * u, hx + 52 * u, hy + 225 * u), ink("#FFF6F0"))
    rabbit.over(belly)
    rabbit.over(sticker(art, ears, fur, edge, 4))
    inner = art.layer()
    for side, tilt in ((-1, -12), (1, 10)):
        ear = art.layer()
        ex, ey = hx + side * 45 * u, hy - 140 * u
        ear.ellipse((ex - 15 * u, ey - 58 * u, ex + 15 * u, ey + 62 * u), pink)
        inner.over(ear.rotated(tilt, (ex, ey + 60 * u)))
    rabbit.over(inner)
    rabbit.over(sticker(art, head, fur, edge, 4))
    face = art.layer()
    for side in (-1, 1):
        ex, ey = hx + side * 38 * u, hy - 8 * u
        face.ellipse((ex - 15 * u, ey - 21 * u, ex + 15 * u, ey + 21 * u), dark)
        face.circle(ex + 5 * u, ey - 8 * u, 6 * u, ink("#FFFFFF"))
        face.circle(ex - 5 * u, ey + 8 * u, 2.5 * u, ink("#FFFFFF"))
        cx_, cy_ = hx + side * 62 * u, hy + 32 * u
        face.ellipse((cx_ - 22 * u, cy_ - 12 * u, cx_ + 22 * u, cy_ + 12 * u), ink("#FFB0B8", 0.8))
        for k in (-1, 1):  # whiskers
            face.stroke([(hx + side * 34 * u, hy + 36 * u + k * 7 * u), (hx + side * 88 * u, hy + 30 * u + k * 16 * u)], 2.2 * u, fur_shade)
    ny = hy + 26 * u
    face.poly([(hx - 13 * u, ny - 7 * u), (hx + 13 * u, ny - 7 * u), (hx, ny + 6 * u)], ink("#E8708A"))
    face.arc((hx - 22 * u, ny - 4 * u, hx, ny + 18 * u), 10, 170, 3 * u, dark)
    face.arc((hx, ny - 4 * u, hx + 22 * u, ny + 18 * u), 10, 170, 3 * u, dark)
    face.rrect((hx - 11 * u, ny + 13 * u, hx + 11 * u, ny + 31 * u), 4 * u, ink("#FFFFFF"), edge, 1.8 * u)
    face.stroke([(hx, ny + 14 * u), (hx, ny + 30 * u)], 1.6 * u, edge)
    rabbit.over(face)

    # A carrot held across the tummy, its leaves up to the right.
    carrot = art.layer()
    tip = (hx - 50 * u, hy + 205 * u)
    top = (hx + 62 * u, hy + 128 * u)
    dx, dy = top[0] - tip[0], top[1] - tip[1]
    n = math.hypot(dx, dy)
    px_, py_ = -dy / n, dx / n
    w = 22 * u
    orange_edge = ink("#B8501A")
    pts = [tip, (top[0] + px_ * w, top[1] + py_ * w), (top[0] - px_ * w, top[1] - py_ * w)]
    grow_poly(carrot, pts, orange_edge, 3 * u)
    carrot.poly(pts, ink("#FF8A2A"))
    for t in (0.35, 0.55, 0.75):
        mx, my = tip[0] + dx * t, tip[1] + dy * t
        k = w * t * 0.6
        carrot.stroke([(mx + px_ * k, my + py_ * k), (mx + px_ * k * 0.2, my + py_ * k * 0.2)], 2.5 * u, orange_edge)
    for a in (-40, -10, 20):
        r = math.radians(a - 45)
        carrot.stroke([top, (top[0] + 40 * u * math.cos(r), top[1] + 40 * u * math.sin(r))], 9 * u, ink("#5FA83A"))
    rabbit.over(carrot)
    # Two paws holding it.
    for pxp, pyp in ((hx - 30 * u, hy + 180 * u), (hx + 36 * u, hy + 142 * u)):
        paw = lambda lay, c, g, x=pxp, y=pyp: lay.ellipse((x - 22 * u - g, y - 16 * u - g, x + 22 * u + g, y + 16 * u + g), c)
        rabbit.over(sticker(art, paw, fur, edge, 3.5))
    art.add(rabbit, dy=12, blur=14, opacity=0.2)
    return art


def bar_background(name):
    W, H = 640, 44
    ink = Ink(TINTS[name])
    art = Art(W, H)
    lay = art.layer()
    lay.rrect((0, 0, W, H), H / 2, ink.shade(1.0))
    lay.rrect((4, 4, W - 4, H - 4), (H - 8) / 2, ink.shade(0.62))
    # The groove is lit from below: a dark edge at its top.
    shade = art.layer()
    shade.rrect((4, 4, W - 4, 14), 6, ink.shade(0.4, 0.6))
    groove = art.layer()
    groove.rrect((4, 4, W - 4, H - 4), (H - 8) / 2, (255, 255, 255, 255))
    shade.img = shade.img.filter(ImageFilter.GaussianBlur(2 * art.ss))
    shade.clip_to(groove)
    lay.over(shade)
    art.over(lay)
    return art


def bar_fill(name):
    W, H = 632, 36
    ink = Ink(TINTS[name])
    art = Art(W, H)
    body = art.layer()
    body.rrect((0, 0, W, H), H / 2, (255, 255, 255, 255))
    art.gradient(body, ink.shade(1.0), ink.shade(0.8), 0, H)
    stripes = art.layer()
    for x in range(-40, W + 40, 36):
        stripes.poly([(x, H), (x + 16, H), (x + 16 + H, 0), (x + H, 0)], ink.shade(1.0, 0.35))
    shine = art.layer()
    shine.rrect((12, 5, W - 12, 12), 4, ink.shade(1.0, 0.7))
    stripes.over(shine)
    stripes.clip_to(body)
    art.over(stripes)
    return art


# ---------------------------------------------------------------------------------------------
# Popups


def quit_panel(name):
    return panel(900, 520, Ink(TINTS[name]), "#FFF8E1", "#FFA040")


def parent_panel(name):
    return panel(1000, 600, Ink(TINTS[name]), "#E3F2FD", "#4A90D8")


def popup_button(name, mark):
    """A wide candy button with a small mark at its left end; the text goes in the middle."""
    ink = Ink(TINTS[name])
    art, face = card_button(300, 130, ink, radius=40, lip=10)
    cx, cy = face[0] + 42, (face[1] + face[3]) / 2
    icon = art.layer()
    icon.circle(cx, cy, 24, ink.shade(0.62))
    L = ink.shade(1.0)
    if mark == "tick":
        icon.stroke([(cx - 11, cy + 1), (cx - 3, cy + 9), (cx + 12, cy - 9)], 6.5, L)
    else:
        icon.stroke([(cx - 9, cy - 9), (cx + 9, cy + 9)], 6.5, L)
        icon.stroke([(cx - 9, cy + 9), (cx + 9, cy - 9)], 6.5, L)
    art.over(icon)
    return art


def close_button(name):
    ink = Ink(TINTS[name])
    art, (cx, cy), r = round_button(110, ink, lip=6)
    icon = art.layer()
    icon.circle(cx, cy, r - 9, ink.shade(0.58))
    k = r * 0.36
    for sign in (-1, 1):
        icon.stroke([(cx - k, cy - sign * k), (cx + k, cy + sign * k)], 11, ink.shade(1.0))
    art.over(icon)
    return art


SPRITES = {
    "MainMenu/Background": background,
    "MainMenu/Title_Logo": title_logo,
    "MainMenu/PhoneMode": lambda n: mode_card(n, icon_phone),
    "MainMenu/PictureMode": lambda n: mode_card(n, icon_picture),
    "MainMenu/BubblePopMode": lambda n: mode_card(n, icon_balloons),
    "MainMenu/FireWorkMode": lambda n: mode_card(n, icon_firework),
    "MainMenu/PianoMode": lambda n: mode_card(n, icon_piano),
    "MainMenu/RhymesMode": lambda n: mode_card(n, icon_notes),
    "MainMenu/PlayRhymesMode": lambda n: mode_card(n, icon_keyboard),
    "MainMenu/newTag": new_tag,
    "MainMenu/Badge": badge,
    "MainMenu/WhyItsFree": why_its_free,
    "MainMenu/WaysToSupportUs": ways_to_support_us,
    "MainMenu/UserNameLogo": user_name_logo,
    "MainMenu/Settings": settings,
    "MainMenu/MoreApps": more_apps,
    "MainMenu/HandClick": hand_click,
    "Launch/Background": intro_background,
    "Launch/CharacterIntro_Lion": lion_intro,
    "Launch/CharacterIntro_Rabbit": rabbit_intro,
    "Launch/BarFill": bar_fill,
    "Launch/BarBackground": bar_background,
    "Popups/QuitPanel": quit_panel,
    "Popups/ParentSectionPanel": parent_panel,
    "Popups/Btn_Yes": lambda n: popup_button(n, "tick"),
    "Popups/Btn_No": lambda n: popup_button(n, "cross"),
    "Popups/Btn_Close": close_button,
}


def save(img, path):
    """Writes the smaller of the full-colour and the 256-colour PNG; the palette one only when
    nobody would see the difference and every clear pixel stays clear (a faint haze round a
    button would show as a box)."""
    img.save(path, optimize=True)
    if not features.check("libimagequant"):
        return
    pal = img.quantize(colors=256, method=Image.LIBIMAGEQUANT, dither=Image.FLOYDSTEINBERG)
    back = pal.convert("RGBA")
    # Compared with premultiplied alpha: the colour that a clear pixel keeps is never seen.
    diff = ImageChops.difference(img.convert("RGBa"), back.convert("RGBa"))
    pixels = img.size[0] * img.size[1]
    mean = sum(sum(i * c for i, c in enumerate(diff.getchannel(ch).histogram())) for ch in range(4))
    clear = img.getchannel("A").point(lambda v: 255 if v == 0 else 0)
    haze = ImageChops.multiply(clear, back.getchannel("A")).getextrema()[1]
    if mean / (4 * pixels) > 1.5 or haze > 0:
        return
    buf = io.BytesIO()
    pal.save(buf, format="PNG", optimize=True)
    if buf.tell() < os.path.getsize(path):
        with open(path, "wb") as f:
            f.write(buf.getvalue())


# Folders where other generators draw too (gen_play_modes.py draws backgrounds 2 and 4).
SHARED_FOLDERS = {"GamePlayBackground"}


def same_pixels(a, b):
    with Image.open(a) as x, Image.open(b) as y:
        x, y = x.convert("RGBA"), y.convert("RGBA")
        return x.size == y.size and ImageChops.difference(x, y).getbbox() is None


def check(folder):
    """Draws every sprite into a temporary folder and compares it, pixel by pixel, with the one
    in `folder`; writes nothing there. Fails when one differs or is missing, or when the folder
    holds a picture this script does not draw."""
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, draw in SPRITES.items():
            path = os.path.join(tmp, name + ".png")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            save(draw(name).finish(), path)
            shipped = os.path.join(folder, name + ".png")
            if not os.path.exists(shipped):
                problems.append(f"{name}.png is missing")
            elif not same_pixels(path, shipped):
                problems.append(f"{name}.png is not current")
    # Only the folders this script draws into: other generators own the rest of data/Sprites,
    # and share the folders of SHARED_FOLDERS with it.
    owned = {name.split("/")[0] for name in SPRITES} - SHARED_FOLDERS
    for root, _, files in os.walk(folder):
        for f in sorted(files):
            name = os.path.relpath(os.path.join(root, f), folder)[: -len(".png")]
            if f.endswith(".png") and name.split("/")[0] in owned and name not in SPRITES:
                problems.append(f"{name}.png is not drawn here")
    for p in problems:
        print(p)
    print("sprites are current" if not problems else "run tools/gen_sprites.py to redraw them")
    return 1 if problems else 0


def main(argv):
    """gen_sprites.py [--check] [folder]: draws into the folder (data/Sprites by default), or
    with --check only tells whether the pictures there are current."""
    args = [a for a in argv[1:] if a != "--check"]
    here = os.path.dirname(os.path.abspath(__file__))
    out = args[0] if args else os.path.join(here, "..", "data", "Sprites")
    if "--check" in argv[1:]:
        return check(out)
    total = 0
    for name, draw in SPRITES.items():
        path = os.path.join(out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img = draw(name).finish()
        save(img, path)
        size = os.path.getsize(path)
        total += size
        print(f"{name}.png {img.size[0]}x{img.size[1]} {size // 1024} KiB")
    print(f"total {total // 1024} KiB")
    return 0


# ---------------------------------------------------------------------------------------------
# Keyboard devices: the highlight frame, the two mouse cursors and the keys of the keyboard
# help popup "KeyBoardIntialHelp". The frame is stretched over any control, so it is a thin
# hollow outline that reads at every size.

TINTS.update(
    {
        "Keyboard/HighlightFrame": "#FFFFFF",
        "Keyboard/DefaultCursor": "#FFFFFF",
        "Keyboard/ClickCursor": "#FFFFFF",
        "Keyboard/Key_Arrows": "#FFFFFF",
        "Keyboard/Key_Enter": "#FFFFFF",
        "Keyboard/Key_Tab": "#FFFFFF",
        "Keyboard/Key_Escape": "#FFFFFF",
        "Keyboard/WifiIcon": "#FFFFFF",
        "Keyboard/WifiButton": "#FFFFFF",
    }
)


def highlight_frame(name):
    W, H = 240, 120
    ink = Ink(TINTS[name])
    art = Art(W, H)
    glow = art.layer()
    glow.rrect((3, 3, W - 3, H - 3), 22, None, outline=ink("#FFF59D", 0.55), width=6)
    glow.img = glow.img.filter(ImageFilter.GaussianBlur(2 * art.ss))
    art.over(glow)
    ring = art.layer()
    ring.rrect((5, 5, W - 5, H - 5), 20, None, outline=ink("#FFB300"), width=5)
    ring.rrect((9, 9, W - 9, H - 9), 16, None, outline=ink("#FFFFFF", 0.9), width=2)
    art.over(ring)
    return art


def cursor(name, pressed):
    """An arrow pointer whose tip is the top-left pixel (the hotspot)."""
    S = 48
    ink = Ink(TINTS[name])
    art = Art(S, S)
    tip = [(1, 1), (1, 36), (10, 28), (17, 44), (24, 41), (17, 26), (30, 26)]
    fill = ink("#FFB300") if pressed else ink("#FFFFFF")
    lay = sticker(art, lambda l, c, g: grow_poly(l, tip, c, g), fill, ink("#263238"), 2.5)
    if pressed:
        lay.circle(33, 35, 7, ink("#FF7043", 0.9))
    art.add(lay, dx=1, dy=2, blur=1.5, opacity=0.3)
    return art


def key_cap(w, h, ink):
    """A light keyboard key seen from above: a rounded cap on a darker base."""
    art = Art(w, h)
    body = art.layer()
    body.rrect((4, 4, w - 4, h - 4), 14, ink("#90A4AE"))
    body.rrect((8, 6, w - 8, h - 12), 11, ink("#FAFAFA"))
    art.add(body, dy=3, blur=3, opacity=0.3)
    return art


def arrow_glyph(lay, cx, cy, size, direction, colour):
    """A filled triangle pointing up, down, left or right."""
    s = size / 2
    pts = {
        "up": [(cx, cy - s), (cx + s, cy + s * 0.6), (cx - s, cy + s * 0.6)],
        "down": [(cx, cy + s), (cx + s, cy - s * 0.6), (cx - s, cy - s * 0.6)],
        "left": [(cx - s, cy), (cx + s * 0.6, cy - s), (cx + s * 0.6, cy + s)],
        "right": [(cx + s, cy), (cx - s * 0.6, cy - s), (cx - s * 0.6, cy + s)],
    }[direction]
    lay.poly(pts, colour)


def key_arrows(name):
    """The four arrow keys in their inverted T."""
    ink = Ink(TINTS[name])
    W, H = 240, 160
    art = Art(W, H)
    dark = ink("#37474F")
    for x, y, d in ((80, 0, "up"), (0, 80, "left"), (80, 80, "down"), (160, 80, "right")):
        cap = key_cap(80, 80, ink)
        arrow_glyph(cap, 40, 36, 26, d, dark)
        art.img.alpha_composite(cap.img, (x * art.ss, y * art.ss))
    return art


def key_enter(name):
    ink = Ink(TINTS[name])
    art = key_cap(160, 80, ink)
    dark = ink("#37474F")
    art.stroke([(112, 20), (112, 44), (60, 44)], 7, dark)
    arrow_glyph(art, 52, 44, 24, "left", dark)
    return art


def key_tab(name):
    ink = Ink(TINTS[name])
    art = key_cap(160, 80, ink)
    dark = ink("#37474F")
    art.stroke([(40, 36), (104, 36)], 6, dark)
    arrow_glyph(art, 106, 36, 22, "right", dark)
    art.stroke([(122, 22), (122, 50)], 6, dark)
    return art


def key_escape(name):
    """The escape key: a cross in a ring (no letters: the app speaks many languages)."""
    ink = Ink(TINTS[name])
    art = key_cap(110, 80, ink)
    dark = ink("#37474F")
    art.circle(55, 36, 20, None, outline=dark, width=5)
    k = 8
    art.stroke([(55 - k, 36 - k), (55 + k, 36 + k)], 5, dark)
    art.stroke([(55 - k, 36 + k), (55 + k, 36 - k)], 5, dark)
    return art


def wifi_button(name):
    """The round button behind the no-connection indicator."""
    ink = Ink(TINTS[name])
    art, _, _ = round_button(96, ink)
    return art


def wifi_icon(name):
    """The no-connection mark: three Wi-Fi arcs and a dot, struck through."""
    ink = Ink(TINTS[name])
    S = 64
    art = Art(S, S)
    lay = art.layer()
    blue = ink("#1E88E5")
    for r in (26, 18, 10):
        lay.arc((32 - r, 46 - r, 32 + r, 46 + r), 225, 315, 5, blue)
    lay.circle(32, 46, 4.5, blue)
    lay.stroke([(12, 12), (52, 52)], 6, ink("#E53935"))
    art.over(lay)
    return art


SPRITES.update(
    {
        "Keyboard/HighlightFrame": highlight_frame,
        "Keyboard/DefaultCursor": lambda n: cursor(n, False),
        "Keyboard/ClickCursor": lambda n: cursor(n, True),
        "Keyboard/Key_Arrows": key_arrows,
        "Keyboard/Key_Enter": key_enter,
        "Keyboard/Key_Tab": key_tab,
        "Keyboard/Key_Escape": key_escape,
        "Keyboard/WifiButton": wifi_button,
        "Keyboard/WifiIcon": wifi_icon,
    }
)


# ---------------------------------------------------------------------------------------------
# The gameplay screen's slide-to-close control (the handle a child slides to the right and the
# place it slides to both show it) and the back arrow of the exit notice.

TINTS.update(
    {
        "Shell/CloseHandle": "#E53935",
        "Shell/BackArrow": "#FFFFFF",
    }
)


def back_arrow(name):
    """A bold left arrow for the exit notice: press back once more to leave."""
    art = Art(64, 64)
    lay = art.layer()
    white = (255, 255, 255, 255)
    lay.stroke([(54, 32), (16, 32)], 9, white)
    lay.stroke([(30, 16), (14, 32), (30, 48)], 9, white)
    art.over(lay)
    return art


SPRITES.update(
    {
        "Shell/CloseHandle": close_button,
        "Shell/BackArrow": back_arrow,
    }
)


__import__("sprites_popups").register(sys.modules[__name__])  # the download popups
__import__("sprites_characters").register(sys.modules[__name__])  # the menu's characters
__import__("sprites_learn_rhymes").register(sys.modules[__name__])  # the learn-rhymes mode
__import__("sprites_picture").register(sys.modules[__name__])  # picture and video mode
__import__("sprites_phone").register(sys.modules[__name__])  # the toy phone
__import__("sprites_parents").register(sys.modules[__name__])  # the parents' area
__import__("sprites_rhymes").register(sys.modules[__name__])  # the rhymes player and lists
__import__("sprites_star_rating").register(sys.modules[__name__])  # the star rating popup
__import__("sprites_shop").register(sys.modules[__name__])  # the shop and its share popups
__import__("sprites_story").register(sys.modules[__name__])  # the story player
__import__("sprites_story_screens").register(sys.modules[__name__])  # the story screens, slogan
__import__("sprites_other_apps").register(sys.modules[__name__])  # the featured other apps


if __name__ == "__main__":
    sys.exit(main(sys.argv))
