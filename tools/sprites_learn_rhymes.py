"""The art of the learn-rhymes mode, drawn into data/Sprites/LearnRhymes/ by tools/gen_sprites.py
(which calls `register`): the note tile's ring and circle (white, the mode tints them in the
key's colours), the key glow, the confetti paper, the celebration star, the pointing hand, the
round buttons and their icons, the strip's band, the picker's panel and rows, the voice tabs'
animals and flute, and the rhyme modes' background 3 (Sprites/GamePlayBackground/Background-3).

Sizes follow gen_sprites' rule: DENSITY sprite pixels for each design unit of the object that
shows the picture. Every Image that shows them has the white tint, so colours are drawn as seen.
The tab pictures are glyphs of the colour emoji font (Debian fonts-noto-color-emoji), through
tools/contentlib.py. No text is drawn.
"""

import math
import random

import contentlib as lib

WHITE = (255, 255, 255, 255)
PURPLE = "#7E57C2"
GOLD = "#FFC107"
GOLD_DARK = "#E08E00"


def register(g):
    def px(units):
        return round(units * g.DENSITY)

    def ink(name):
        return g.Ink(g.TINTS[name])

    def disc(name, units):
        """A plain white disc with a smooth edge: the mode tints it."""
        s = px(units)
        art = g.Art(s, s)
        art.circle(s / 2, s / 2, s / 2 - 1, WHITE)
        return art

    def glow(name):
        s = px(96)
        art = g.Art(s, s, ss=2)
        art.glow(s / 2, s / 2, s * 0.22, WHITE, s * 0.14)
        return art

    def confetti(name):
        art = g.Art(px(16), px(10))
        art.rrect((1, 1, px(16) - 1, px(10) - 1), 3, WHITE)
        return art

    def good_job(name):
        """A golden star with a smile and two sparkles: well done, without words."""
        s = px(360)
        i = ink(name)
        art = g.Art(s, s, ss=2)
        c = s / 2
        rays = art.layer()
        for k in range(12):
            a = math.radians(k * 30 + 15)
            rays.poly([(c, c), (c + s * 0.5 * math.cos(a - 0.09), c + s * 0.5 * math.sin(a - 0.09)),
                       (c + s * 0.5 * math.cos(a + 0.09), c + s * 0.5 * math.sin(a + 0.09))],
                      i("#FFF59D", 0.7))
        art.over(rays)
        star = art.layer()
        star.poly(g.star_points(c, c * 1.04, s * 0.42, s * 0.2), i(GOLD_DARK))
        star.poly(g.star_points(c, c * 1.0, s * 0.39, s * 0.185), i(GOLD))
        art.add(star, dy=8, blur=8, opacity=0.3)
        face = art.layer()
        for ex in (-1, 1):
            face.circle(c + ex * s * 0.07, c - s * 0.02, s * 0.025, i("#5D4037"))
            face.circle(c + ex * s * 0.125, c + s * 0.05, s * 0.03, i("#FF8A80", 0.8))
        face.arc((c - s * 0.08, c - s * 0.02, c + s * 0.08, c + s * 0.11), 20, 160, s * 0.02,
                 i("#5D4037"))
        art.over(face)
        sparkles = art.layer()
        for sx, sy, r in ((0.16, 0.2, 0.06), (0.84, 0.26, 0.05), (0.8, 0.82, 0.045)):
            sparkles.poly(g.star_points(s * sx, s * sy, s * r, s * r * 0.35, n=4), i("#FFFFFF"))
        art.over(sparkles)
        return art

    def round_face(name, units=92, colour=PURPLE):
        art, _, _ = g.round_button(px(units), g.Ink(colour))
        return art

    def icon(units, draw):
        def make(name):
            s = px(units)
            art = g.Art(s, s)
            lay = art.layer()
            draw(lay, s, ink(name))
            art.add(lay, dy=2, blur=2, opacity=0.25)
            return art
        return make

    def play(lay, s, i):
        lay.poly([(s * 0.3, s * 0.18), (s * 0.84, s * 0.5), (s * 0.3, s * 0.82)], i("#FFFFFF"))

    def pause(lay, s, i):
        for x in (0.24, 0.58):
            lay.rrect((s * x, s * 0.18, s * (x + 0.18), s * 0.82), s * 0.05, i("#FFFFFF"))

    def notes(lay, s, i):
        """The rhyme list: two beamed notes."""
        w = s * 0.07
        lay.stroke([(s * 0.38, s * 0.72), (s * 0.38, s * 0.2), (s * 0.78, s * 0.12),
                    (s * 0.78, s * 0.64)], w, i("#FFFFFF"))
        lay.stroke([(s * 0.38, s * 0.3), (s * 0.78, s * 0.22)], w * 1.6, i("#FFFFFF"))
        for x, y in ((0.28, 0.74), (0.68, 0.66)):
            lay.ellipse((s * (x - 0.12), s * (y - 0.08), s * (x + 0.12), s * (y + 0.08)),
                        i("#FFFFFF"))

    def arrow(direction):
        def draw(lay, s, i):
            pts = [(0.64, 0.16), (0.3, 0.5), (0.64, 0.84)]
            if direction > 0:
                pts = [(1 - x, y) for x, y in pts]
            lay.stroke([(s * x, s * y) for x, y in pts], s * 0.16, i("#FFFFFF"))
        return draw

    def band(w_units, h_units, colour, alpha, border):
        def make(name):
            w, h = px(w_units), px(h_units)
            art = g.Art(w, h, ss=2)
            lay = art.layer()
            lay.rrect((6, 4, w - 6, h - 8), min(w, h) * 0.3, g.Ink("#FFFFFF")(colour, alpha),
                      outline=g.Ink("#FFFFFF")(border), width=4)
            art.add(lay, dy=4, blur=5, opacity=0.18)
            return art
        return make

    def picker_panel(name):
        return g.panel(px(1040), px(600), ink(name), "#FFF8FC", "#BA68C8", radius=60, border_w=14)

    def emoji_tab(char):
        def make(name):
            s = px(64)
            art = g.Art(s, s, ss=1)
            glyph = lib.fit(lib.emoji_glyph(char), s - 4)
            art.img.alpha_composite(glyph, ((s - glyph.width) // 2, (s - glyph.height) // 2))
            return art
        return make

    def background3(name):
        """Dusk-pink sky over lilac hills, soft clouds and floating notes: the rhyme modes."""
        W, H = g.CANVAS_W, g.CANVAS_H
        i = ink(name)
        art = g.Art(W, H, ss=1)
        sky = art.layer()
        sky.rrect((0, 0, W, H), 0, WHITE)
        art.gradient(sky, i("#F6B8D8"), i("#FDE7F1"), 0, 820)
        art.glow(260, 120, 220, i("#FFFFFF", 0.5), 120)
        clouds = art.layer()
        for cx, cy, sc in ((330, 300, 1.0), (1500, 230, 1.2), (980, 420, 0.7), (1750, 520, 0.6)):
            for dx, dy, r in ((-60, 10, 42), (-20, -18, 56), (35, -8, 48), (75, 14, 36)):
                clouds.circle(cx + dx * sc, cy + dy * sc, r * sc, i("#FFFFFF", 0.9))
            clouds.rrect((cx - 95 * sc, cy + 5 * sc, cx + 105 * sc, cy + 50 * sc), 22 * sc,
                         i("#FFFFFF", 0.9))
        art.add(clouds, dy=6, blur=8, opacity=0.06)
        rnd = random.Random(3)
        floaters = art.layer()
        for _ in range(14):
            x, y = rnd.uniform(60, W - 60), rnd.uniform(140, 640)
            s = rnd.uniform(0.6, 1.1)
            c = i(rnd.choice(("#E91E63", "#9C27B0", "#FF7043", "#42A5F5")), 0.35)
            g.note(floaters, c, x, y, stem=48 * s, head=11 * s, flag=rnd.random() < 0.5)
        art.over(floaters)

        def hill(y, amp, period, phase, colour):
            lay = art.layer()
            pts = [(x, y + amp * math.sin(2 * math.pi * x / period + phase))
                   for x in range(0, W + 12, 12)]
            lay.poly(pts + [(W, H), (0, H)], colour)
            return lay

        art.add(hill(800, 34, 1200, 0.8, i("#D7A8E0")), dy=0, blur=0, opacity=0)
        art.add(hill(890, 40, 900, 2.4, i("#C08AD0")), dy=-5, blur=10, opacity=0.12)
        return art

    sprites = {
        "LearnRhymes/TileRing": lambda n: disc(n, 100),
        "LearnRhymes/TileCircle": lambda n: disc(n, 76),
        "LearnRhymes/Glow": glow,
        "LearnRhymes/Confetti": confetti,
        "LearnRhymes/GoodJob": good_job,
        "LearnRhymes/Hand": g.hand_click,
        "LearnRhymes/Btn_Round": round_face,
        "LearnRhymes/Btn_Play": icon(58, play),
        "LearnRhymes/Btn_Pause": icon(58, pause),
        "LearnRhymes/Btn_Rhymes": icon(58, notes),
        "LearnRhymes/Btn_Previous": icon(54, arrow(-1)),
        "LearnRhymes/Btn_Next": icon(54, arrow(1)),
        "LearnRhymes/StripBand": band(888, 156, "#FFFFFF", 0.55, "#F8BBD0"),
        "LearnRhymes/RowBand": band(470, 112, "#FFFFFF", 1.0, "#CE93D8"),
        "LearnRhymes/PickerPanel": picker_panel,
        "LearnRhymes/Tab_Flute": emoji_tab("\U0001FA88"),
        "LearnRhymes/Tab_Cat": emoji_tab("\U0001F431"),
        "LearnRhymes/Tab_Dog": emoji_tab("\U0001F436"),
        "LearnRhymes/Tab_Duck": emoji_tab("\U0001F986"),
        "LearnRhymes/Tab_Frog": emoji_tab("\U0001F438"),
        "GamePlayBackground/Background-3": background3,
    }
    for path, draw in sprites.items():
        g.TINTS[path] = "#FFFFFF"
        g.SPRITES[path] = draw
