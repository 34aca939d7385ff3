"""The art of the story player "OurStory_Video", drawn into data/Sprites/Outreach/Story/ by
tools/gen_sprites.py (which calls `register`): its big round buttons (play, pause, replay,
share, close), the download bar with its fill, the progress track with its fill and the card
behind the lion and the rabbit while the story waits.

Sizes follow gen_sprites' rule: DENSITY sprite pixels for each unit the object has on the
design canvas. Every Image that shows them has the white tint, so colours are drawn as seen.
No text is drawn: the player speaks many languages.
"""

import math

# The player's colours are the rhymes player's and the download popups' own.
from sprites_popups import SKY
from sprites_rhymes import (BLUE, BLUE_DARK, CREAM, GREEN, GREEN_DARK, ORANGE, ORANGE_DARK, PINK,
                            PINK_DARK, RED, WHITE)

FOLDER = "Outreach/Story"
RED_DARK = "#B71C1C"

BIG = (150, 150)
SMALL = (90, 90)
BAR = (460, 56)
TRACK = (1000, 18)
CARD = (560, 250)


def register(g):
    """Adds the story player's pictures to gen_sprites (its module `g`)."""
    ink = g.Ink(WHITE)

    def px(units):
        return tuple(round(u * g.DENSITY) for u in units)

    def button(face, rim, symbol, units):
        """A round candy button with a white ring, its symbol in white."""
        def draw(name):
            w, h = px(units)
            art = g.Art(w, h)
            r = min(w, h) / 2 - 6 * g.DENSITY
            cx, cy = w / 2, h / 2 - 2 * g.DENSITY
            body = art.layer()
            body.circle(cx, cy + 4 * g.DENSITY, r, ink(rim))
            body.circle(cx, cy, r, ink(WHITE))
            body.circle(cx, cy, r * 0.88, ink(face))
            art.add(body, dy=3 * g.DENSITY, blur=4 * g.DENSITY, opacity=0.32)
            lay = art.layer()
            symbol(lay, cx, cy, r * 0.88)
            art.over(lay)
            return art
        return draw

    def play(lay, cx, cy, r):
        s = r * 0.9
        lay.poly([(cx - s * 0.36, cy - s * 0.55), (cx + s * 0.62, cy), (cx - s * 0.36, cy + s * 0.55)],
                 ink(WHITE))

    def pause(lay, cx, cy, r):
        for dx in (-0.24, 0.24):
            lay.rrect((cx + (dx - 0.12) * r, cy - 0.45 * r, cx + (dx + 0.12) * r, cy + 0.45 * r),
                      0.06 * r, ink(WHITE))

    def head(lay, x, y, angle, s):
        a = math.radians(angle)
        lay.poly([(x + math.cos(a) * s, y + math.sin(a) * s),
                  (x + math.cos(a + 2.4) * s * 0.8, y + math.sin(a + 2.4) * s * 0.8),
                  (x + math.cos(a - 2.4) * s * 0.8, y + math.sin(a - 2.4) * s * 0.8)], ink(WHITE))

    def replay(lay, cx, cy, r):
        """An arrow running anticlockwise round the circle, its head at the top."""
        box = (cx - 0.5 * r, cy - 0.5 * r, cx + 0.5 * r, cy + 0.5 * r)
        lay.arc(box, -60, 240, 0.15 * r, ink(WHITE))
        a = math.radians(-60)
        head(lay, cx + 0.5 * r * math.cos(a), cy + 0.5 * r * math.sin(a) - 0.02 * r, 30, 0.28 * r)

    def share(lay, cx, cy, r):
        """Three dots joined by two lines, the sign of passing something on."""
        dots = [(cx + 0.34 * r, cy - 0.36 * r), (cx - 0.36 * r, cy), (cx + 0.34 * r, cy + 0.36 * r)]
        lay.stroke([dots[0], dots[1], dots[2]], 0.1 * r, ink(WHITE))
        for x, y in dots:
            lay.circle(x, y, 0.17 * r, ink(WHITE))

    def cross(lay, cx, cy, r):
        d = 0.32 * r
        lay.stroke([(cx - d, cy - d), (cx + d, cy + d)], 0.17 * r, ink(WHITE))
        lay.stroke([(cx - d, cy + d), (cx + d, cy - d)], 0.17 * r, ink(WHITE))

    def strip(units, face, border, radius, shadow=0.25):
        def draw(name):
            w, h = px(units)
            art = g.Art(w, h)
            m = 3 * g.DENSITY
            lay = art.layer()
            rad = min(radius * g.DENSITY, (h - 2 * m) / 2)
            if border:
                lay.rrect((m, m, w - m, h - m), rad, ink(border))
                b = 4 * g.DENSITY
                lay.rrect((m + b, m + b, w - m - b, h - m - b), max(1, rad - b), ink(face))
            else:
                lay.rrect((m, m, w - m, h - m), rad, ink(face))
            art.add(lay, dy=2 * g.DENSITY, blur=3 * g.DENSITY, opacity=shadow)
            return art
        return draw

    def card(name):
        w, h = px(CARD)
        return g.panel(w, h, ink, CREAM, SKY, radius=54, border_w=14)

    drawers = {
        "Play": button(GREEN, GREEN_DARK, play, BIG),
        "Pause": button(ORANGE, ORANGE_DARK, pause, BIG),
        "Replay": button(BLUE, BLUE_DARK, replay, BIG),
        "Share": button(PINK, PINK_DARK, share, SMALL),
        "Close": button(RED, RED_DARK, cross, SMALL),
        "Bar": strip(BAR, "#FFFFFF", SKY, 28),
        "BarFill": strip(BAR, GREEN, None, 28, shadow=0),
        "Track": strip(TRACK, "#FFFFFF", None, 9, shadow=0.35),
        "TrackFill": strip(TRACK, ORANGE, None, 9, shadow=0),
        "Card": card,
    }
    for short, draw in drawers.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = draw
