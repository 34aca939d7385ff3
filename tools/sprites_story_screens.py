"""The art of the story screens and the slogan banner, drawn into data/Sprites/Outreach/StoryScreens/
by tools/gen_sprites.py (which calls `register`): the warm backdrop, the page arrows, the page
dots' video icon, the video frame, the picture cards of the pages with their emblems, and the
slogan's speech bubble. The player's buttons and bars are the story player's (sprites_story.py);
the characters on the pages are the shipped character pictures, placed by the templates.

Sizes follow gen_sprites' rule: DENSITY sprite pixels for each unit the object has on the
design canvas. Every Image that shows them has the white tint, so colours are drawn as seen.
No text is drawn: the screens speak many languages.
"""

import math

FOLDER = "Outreach/StoryScreens"
WHITE = "#FFFFFF"

CREAM = "#FFF6E3"
ORANGE = "#FB8C00"
ORANGE_DARK = "#C25E00"
GREEN = "#43A047"
BLUE = "#1E88E5"
RED = "#E53935"
PURPLE = "#8E24AA"

# Design units of the objects that show each picture.
BUTTON = 77
DOT = 26
FRAME = (760, 430)
CARD = (340, 324)
BUBBLE = (320, 64)


def register(g):
    """Adds the story pictures to gen_sprites (its module `g`): their tints and drawers."""

    def px(units):
        return round(units * g.DENSITY)

    def backdrop(name):
        """A warm sky fading into cream, soft hills at the foot and a scatter of hearts and
        stars, quiet enough for text over it."""
        W, H = g.CANVAS_W, g.CANVAS_H
        ink = g.Ink(g.TINTS[name])
        art = g.Art(W, H, ss=2)
        sky = art.layer()
        sky.rrect((0, 0, W, H), 0, (255, 255, 255, 255))
        art.gradient(sky, ink("#FFE3C2"), ink(CREAM), 0, H * 0.8)
        hills = art.layer()
        for base, amp, colour, phase in ((H - 150, 40, "#FBE1C0", 0.0), (H - 90, 30, "#F6D2A8", 1.7)):
            pts = [(0, H)]
            for x in range(0, W + 24, 24):
                pts.append((x, base - amp * math.sin(x / W * 2 * math.pi * 1.5 + phase)))
            pts.append((W, H))
            hills.poly(pts, ink(colour))
        art.over(hills)
        deco = art.layer()
        rnd = __import__("random").Random(31)
        for _ in range(26):
            x, y = rnd.uniform(40, W - 40), rnd.uniform(40, H - 220)
            s = rnd.uniform(18, 34)
            if rnd.random() < 0.5:
                deco.poly(g.heart_points(x, y, s), ink("#FFB4A8", 0.45))
            else:
                deco.poly(g.star_points(x, y, s / 2, s / 5), ink("#FFD27A", 0.5))
        art.over(deco)
        return art

    class Tone:
        """gen_sprites' button shading in a colour of its own: the Image's tint is white."""

        def __init__(self, colour):
            self.c = g.rgb(colour)

        def shade(self, f, alpha=1.0):
            return tuple(round(max(0.0, min(1.0, v * f)) * 255) for v in self.c) + (round(alpha * 255),)

    def round_icon(colour, draw_icon, size=BUTTON):
        def draw(name):
            art, (cx, cy), r = g.round_button(px(size), Tone(colour))
            icon = art.layer()
            draw_icon(icon, g.Ink(WHITE), cx, cy, r)
            art.add(icon, dy=2, blur=2, opacity=0.25)
            return art

        return draw

    def chevron(direction):
        def icon(lay, ink, cx, cy, r):
            k = r * 0.34
            pts = [(cx - direction * k * 0.6, cy - k * 1.3), (cx + direction * k * 0.9, cy),
                   (cx - direction * k * 0.6, cy + k * 1.3)]
            lay.stroke(pts, r * 0.26, ink(WHITE))

        return icon

    def video_dot(on):
        def draw(name):
            s = px(DOT) + 6
            ink = g.Ink(g.TINTS[name])
            art = g.Art(s, s)
            lay = art.layer()
            colour = RED if on else "#B0A49A"
            lay.rrect((3, s * 0.2, s - 3, s * 0.8), s * 0.14, ink(colour))
            k = s * 0.16
            cx, cy = s / 2 + 1, s / 2
            lay.poly([(cx - k * 0.8, cy - k), (cx + k, cy), (cx - k * 0.8, cy + k)], ink(WHITE))
            art.add(lay, dy=1, blur=1, opacity=0.25)
            return art

        return draw

    def video_frame(name):
        """A rounded frame round the video: an orange border, a dark screen inside."""
        w, h = px(FRAME[0]), px(FRAME[1])
        ink = g.Ink(g.TINTS[name])
        art = g.Art(w, h, ss=2)
        lay = art.layer()
        lay.rrect((10, 6, w - 10, h - 12), 46, ink(ORANGE_DARK))
        lay.rrect((16, 10, w - 16, h - 20), 42, ink(ORANGE))
        lay.rrect((34, 28, w - 34, h - 38), 26, ink("#2B2B3A"))
        for fx in (0.12, 0.5, 0.88):
            lay.circle(w * fx, h - 20, 5, ink("#FFE0A0"))
        art.add(lay, dy=8, blur=10, opacity=0.3)
        return art

    def card(face, border, emblem):
        def draw(name):
            w, h = px(CARD[0]), px(CARD[1])
            ink = g.Ink(g.TINTS[name])
            art = g.panel(w, h, ink, face, border, radius=60, border_w=12)
            lay = art.layer()
            emblem(lay, ink, w * 0.78, h * 0.22, w * 0.13)
            art.add(lay, dy=3, blur=3, opacity=0.25)
            return art

        return draw

    def heart_emblem(lay, ink, cx, cy, r):
        lay.poly(g.heart_points(cx, cy + 3, r * 2.3), ink("#B8202E"))
        lay.poly(g.heart_points(cx, cy, r * 2.1), ink("#F04050"))
        lay.ellipse((cx - r * 0.6, cy - r * 0.55, cx - r * 0.2, cy - r * 0.25), ink("#FF9AA0"))

    def no_ads_emblem(lay, ink, cx, cy, r):
        """A shield with a tick: nothing pushed at the child."""
        pts = [(cx, cy - r * 1.1), (cx + r, cy - r * 0.65), (cx + r * 0.85, cy + r * 0.35),
               (cx, cy + r * 1.15), (cx - r * 0.85, cy + r * 0.35), (cx - r, cy - r * 0.65)]
        g.grow_poly(lay, pts, ink("#1B5E20"), 4)
        lay.poly(pts, ink(GREEN))
        lay.stroke([(cx - r * 0.4, cy), (cx - r * 0.08, cy + r * 0.35), (cx + r * 0.45, cy - r * 0.35)],
                   r * 0.22, ink(WHITE))

    def book_emblem(lay, ink, cx, cy, r):
        """An open book: learning made by parents and teachers."""
        for sign, colour in ((-1, BLUE), (1, "#42A5F5")):
            pts = [(cx, cy - r * 0.55), (cx + sign * r * 1.1, cy - r * 0.8), (cx + sign * r * 1.1, cy + r * 0.6),
                   (cx, cy + r * 0.85)]
            g.grow_poly(lay, pts, ink("#0D47A1"), 3)
            lay.poly(pts, ink(colour))
            for k in (0.0, 0.3, 0.6):
                y = cy - r * 0.35 + k * r
                lay.stroke([(cx + sign * r * 0.2, y), (cx + sign * r * 0.85, y - r * 0.15)], r * 0.08,
                           ink(WHITE, 0.85))

    def home_emblem(lay, ink, cx, cy, r):
        """A little house with a heart: the family behind the app."""
        lay.poly([(cx - r * 1.1, cy - r * 0.1), (cx, cy - r * 1.1), (cx + r * 1.1, cy - r * 0.1)], ink(PURPLE))
        lay.rrect((cx - r * 0.8, cy - r * 0.25, cx + r * 0.8, cy + r * 0.95), r * 0.12, ink("#CE93D8"))
        lay.poly(g.heart_points(cx, cy + r * 0.35, r * 0.9), ink(RED))

    def bubble(name):
        """The slogan's speech bubble, its tail pointing left at the story button."""
        w, h = px(BUBBLE[0]), px(BUBBLE[1])
        ink = g.Ink(g.TINTS[name])
        art = g.Art(w, h)
        lay = art.layer()
        edge = ink(ORANGE)
        box = (24, 6, w - 6, h - 8)
        tail = [(30, h * 0.32), (4, h * 0.5), (30, h * 0.68)]
        lay.rrect(box, (box[3] - box[1]) / 2, edge)
        g.grow_poly(lay, tail, edge, 3)
        lay.rrect((box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4), (box[3] - box[1]) / 2 - 4, ink(CREAM))
        lay.poly(tail, ink(CREAM))
        art.add(lay, dy=3, blur=3, opacity=0.25)
        return art

    drawers = {
        "Background": backdrop,
        "Arrow_Next": round_icon(ORANGE, chevron(1)),
        "Arrow_Previous": round_icon(ORANGE, chevron(-1)),
        "VideoDot_On": video_dot(True),
        "VideoDot_Off": video_dot(False),
        "VideoFrame": video_frame,
        "Card_Free": card("#FFF3F0", "#F48FB1", heart_emblem),
        "Card_NoAds": card("#F1F8E9", "#81C784", no_ads_emblem),
        "Card_Learning": card("#E3F2FD", "#64B5F6", book_emblem),
        "Card_Family": card("#F3E5F5", "#BA68C8", home_emblem),
        "SloganBubble": bubble,
    }
    for short, draw in drawers.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = draw
