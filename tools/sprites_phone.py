"""The toy phone's art, drawn into data/Sprites/Phone/ by tools/gen_sprites.py (which calls
`register`): the wallpaper behind the phone, the phone's body with its screen, the keys (an
animal or digit key, the green call key and the red hang-up key), the two tabs with their
icons and the switch under the current one, the signal bars and the battery, the glow over
the screen, the number display, the adult button of the number tab, and the sparkle and
bubble of a rhyme call.

Sizes follow gen_sprites' rule: DENSITY sprite pixels for each unit the object has on the
phone's 640 x 1136 canvas (the wallpaper, a soft gradient, at half that). Every Image that
shows them has the white tint. No text is drawn.
"""

import math

FOLDER = "Phone"
WHITE = "#FFFFFF"

CASE = "#EF5350"
CASE_DARK = "#C62828"
CASE_LIGHT = "#FF8A80"
GLASS = "#1A2A4A"
GREEN = "#43A047"
RED = "#E53935"
SKY = "#81D4FA"


def register(g):
    """Adds the phone's pictures to gen_sprites (its module `g`)."""
    D = g.DENSITY

    def px(v):
        return round(v * D)

    def sized(units, draw, ss=None):
        """Art of `units` (w, h) in sprite pixels; `draw(art, k)` draws with k = pixels a unit."""
        w, h = units

        def make(name):
            art = g.Art(px(w), px(h), ss or g.SUPERSAMPLE)
            draw(art, g.Ink(WHITE), D)
            return art

        return make

    def wallpaper(name):
        w, h = 320, 568
        art = g.Art(w, h, 2)
        ink = g.Ink(WHITE)
        mask = art.layer()
        mask.rrect((0, 0, w, h), 0, ink(WHITE))
        art.gradient(mask, ink("#B3E5FC"), ink("#FFF3E0"), 0, h)
        dots = art.layer()
        for k in range(14):
            x = (k * 97) % w
            y = 30 + (k * 151) % (h - 60)
            dots.circle(x, y, 10 + (k % 4) * 6, ink(WHITE, 0.35))
        art.over(dots)
        return art

    def body(art, ink, k):
        w, h = art.w, art.h
        lay = art.layer()
        lay.rrect((6, 6, w - 6, h - 6), 92 * k, ink(CASE_DARK))
        lay.rrect((6, 0, w - 6, h - 14), 90 * k, ink(CASE))
        lay.rrect((22 * k, 16 * k, w - 22 * k, h - 34 * k), 74 * k, None,
                  outline=ink(CASE_LIGHT, 0.8), width=4 * k)
        # The screen: dark glass with a light sheen across its top.
        sx0, sy0, sx1, sy1 = 40 * k, 110 * k, w - 40 * k, 910 * k
        lay.rrect((sx0 - 6 * k, sy0 - 6 * k, sx1 + 6 * k, sy1 + 6 * k), 40 * k, ink("#263238"))
        glass = art.layer()
        glass.rrect((sx0, sy0, sx1, sy1), 34 * k, ink(WHITE))
        lay.gradient(glass, ink(GLASS), ink("#2C3E66"), sy0, sy1)
        # Speaker and camera above the screen, a home button under the tabs.
        lay.rrect((w / 2 - 60 * k, 52 * k, w / 2 + 60 * k, 66 * k), 7 * k, ink("#5D1A1A"))
        lay.circle(w / 2 + 100 * k, 59 * k, 10 * k, ink("#3E2723"))
        lay.circle(w / 2 + 100 * k, 59 * k, 4 * k, ink("#90CAF9"))
        art.add(lay, dy=10 * k, blur=12 * k, opacity=0.35)

    def screen_face(art, ink, k):
        w, h = art.w, art.h
        face = art.layer()
        face.rrect((0, 0, w, h), 30 * k, ink(WHITE))
        art.gradient(face, ink("#E3F2FD"), ink("#FFF8E1"), 0, h)
        dots = art.layer()
        for x, y, r in ((0.15, 0.1, 30), (0.85, 0.2, 22), (0.2, 0.85, 26), (0.8, 0.9, 34)):
            dots.circle(w * x, h * y, r * k, ink(SKY, 0.3))
        art.over(dots)

    def key(art, ink, k):
        s = art.w
        lay = art.layer()
        c, r = s / 2, s / 2 - 6 * k
        lay.circle(c, c + 5 * k, r, ink("#90A4AE"))
        lay.circle(c, c, r, ink("#FFFFFF"))
        lay.circle(c, c, r - 6 * k, ink("#E1F5FE"))
        lay.ellipse((c - r * 0.6, c - r * 0.85, c + r * 0.2, c - r * 0.45), ink(WHITE, 0.8))
        art.add(lay, dy=3 * k, blur=4 * k, opacity=0.3)

    def key_frame(art, ink, k):
        s = art.w
        art.circle(s / 2, s / 2, s / 2 - 2 * k, None, outline=ink("#4FC3F7"), width=5 * k)

    def handset(lay, ink, cx, cy, k, colour, turn):
        hs = lay.layer()
        hs.stroke([(cx - 26 * k, cy + 6 * k), (cx - 14 * k, cy - 8 * k), (cx + 14 * k, cy - 8 * k),
                   (cx + 26 * k, cy + 6 * k)], 13 * k, colour)
        hs.rrect((cx - 34 * k, cy, cx - 16 * k, cy + 16 * k), 6 * k, colour)
        hs.rrect((cx + 16 * k, cy, cx + 34 * k, cy + 16 * k), 6 * k, colour)
        lay.over(hs.rotated(turn, (cx, cy)))

    def call_key(colour, dark, turn):
        def draw(art, ink, k):
            s = art.w
            lay = art.layer()
            c, r = s / 2, s / 2 - 6 * k
            lay.circle(c, c + 5 * k, r, ink(dark))
            lay.circle(c, c, r, ink(colour))
            lay.ellipse((c - r * 0.6, c - r * 0.85, c + r * 0.2, c - r * 0.45), ink(WHITE, 0.35))
            handset(lay, ink, c, c, k * s / (120 * k), ink(WHITE), turn)
            art.add(lay, dy=3 * k, blur=4 * k, opacity=0.3)
        return draw

    def tab(art, ink, k):
        w, h = art.w, art.h
        art.rrect((4 * k, 4 * k, w - 4 * k, h - 4 * k), 40 * k, ink("#FFEBEE"))
        art.rrect((4 * k, 4 * k, w - 4 * k, h - 4 * k), 40 * k, None,
                  outline=ink(CASE_DARK, 0.6), width=3 * k)

    def tab_pill(art, ink, k):
        w, h = art.w, art.h
        art.glow(w / 2, h / 2, min(w, h) * 0.45, ink("#FFF59D", 0.9), 10 * k)
        art.rrect((10 * k, 10 * k, w - 10 * k, h - 10 * k), 44 * k, ink("#FFEE58"))

    def tab_animal(art, ink, k):
        s = art.w
        brown = ink("#6D4C41")
        art.ellipse((s * 0.28, s * 0.45, s * 0.72, s * 0.85), brown)
        for x, y in ((0.22, 0.38), (0.4, 0.22), (0.6, 0.22), (0.78, 0.38)):
            art.ellipse((s * x - s * 0.09, s * y - s * 0.11, s * x + s * 0.09, s * y + s * 0.11),
                        brown)

    def tab_number(art, ink, k):
        s = art.w
        for i in range(3):
            for j in range(3):
                cx, cy = s * (0.25 + 0.25 * i), s * (0.25 + 0.25 * j)
                art.circle(cx, cy, s * 0.09, ink("#1565C0"))

    def signal_bar(art, ink, k):
        art.rrect((0, 0, art.w, art.h), 3 * k, ink(WHITE))

    def battery(art, ink, k):
        w, h = art.w, art.h
        art.rrect((2 * k, 2 * k, w - 8 * k, h - 2 * k), 5 * k, None, outline=ink(WHITE), width=3 * k)
        art.rrect((w - 8 * k, h * 0.3, w - 2 * k, h * 0.7), 2 * k, ink(WHITE))

    def cell(art, ink, k):
        art.rrect((0, 0, art.w, art.h), 2 * k, ink("#76FF03"))

    def glow(art, ink, k):
        w, h = art.w, art.h
        ring = art.layer()
        ring.rrect((12 * k, 12 * k, w - 12 * k, h - 12 * k), 40 * k, None,
                   outline=ink("#80DEEA", 0.8), width=14 * k)
        ring.img = ring.img.filter(g.ImageFilter.GaussianBlur(8 * k * ring.ss))
        art.over(ring)

    def glow_inner(art, ink, k):
        w, h = art.w, art.h
        art.glow(w / 2, h / 2, min(w, h) * 0.35, ink("#FFFDE7", 0.55), 30 * k)

    def display(art, ink, k):
        w, h = art.w, art.h
        art.rrect((0, 0, w, h), 24 * k, ink("#0D1B2A", 0.85))
        art.rrect((4 * k, 4 * k, w - 4 * k, h - 4 * k), 20 * k, None,
                  outline=ink("#4FC3F7", 0.7), width=3 * k)

    def rhymes_button(art, ink, k):
        s = art.w
        lay = art.layer()
        c, r = s / 2, s / 2 - 6 * k
        lay.circle(c, c + 4 * k, r, ink("#6A1B9A"))
        lay.circle(c, c, r, ink("#AB47BC"))
        white = ink(WHITE)
        g.note(lay, white, c - 8 * k, c + 14 * k, stem=34 * k, head=9 * k)
        lay.stroke([(c + 14 * k, c - 18 * k), (c + 30 * k, c - 18 * k)], 5 * k, white)
        lay.stroke([(c + 22 * k, c - 26 * k), (c + 22 * k, c - 10 * k)], 5 * k, white)
        art.add(lay, dy=3 * k, blur=4 * k, opacity=0.3)

    def rhyme_frame(art, ink, k):
        w, h = art.w, art.h
        art.rrect((0, 0, w, h), 36 * k, ink("#FFF59D"))
        art.rrect((12 * k, 12 * k, w - 12 * k, h - 12 * k), 28 * k, ink("#FFFFFF"))

    def shine(art, ink, k):
        s = art.w
        c = s / 2
        pts = []
        for i in range(8):
            r = s * 0.48 if i % 2 == 0 else s * 0.12
            a = math.radians(-90 + i * 45)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        art.poly(pts, ink(WHITE))

    def bubble(art, ink, k):
        s = art.w
        c = s / 2
        art.circle(c, c, s * 0.44, ink(WHITE, 0.25), outline=ink(WHITE, 0.9), width=s * 0.06)
        art.ellipse((c - s * 0.25, c - s * 0.3, c - s * 0.02, c - s * 0.12), ink(WHITE, 0.9))

    pieces = {
        "Wallpaper": wallpaper,
        "Body": sized((600, 1080), body, ss=2),
        "ScreenFace": sized((520, 800), screen_face, ss=2),
        "Key": sized((150, 150), key),
        "KeyFrame": sized((126, 126), key_frame),
        "CallKey": sized((120, 120), call_key(GREEN, "#1B5E20", 0)),
        "HangUpKey": sized((120, 120), call_key(RED, "#8E0000", 135)),
        "Tab": sized((240, 110), tab),
        "TabPill": sized((250, 120), tab_pill),
        "TabAnimal": sized((70, 70), tab_animal),
        "TabNumber": sized((70, 70), tab_number),
        "SignalBar": sized((10, 30), signal_bar),
        "Battery": sized((64, 30), battery),
        "BatteryCell": sized((11, 20), cell),
        "Glow": sized((540, 820), glow, ss=2),
        "GlowInner": sized((400, 400), glow_inner, ss=2),
        "Display": sized((500, 120), display),
        "RhymesButton": sized((110, 110), rhymes_button),
        "RhymeFrame": sized((340, 340), rhyme_frame),
        "Shine": sized((32, 32), shine),
        "Bubble": sized((32, 32), bubble),
    }
    for piece, draw in pieces.items():
        g.TINTS[f"{FOLDER}/{piece}"] = WHITE
        g.SPRITES[f"{FOLDER}/{piece}"] = draw
