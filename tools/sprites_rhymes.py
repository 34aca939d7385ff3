"""The art of the nursery-rhymes player and its lists, drawn into data/Sprites/Rhymes/ by
tools/gen_sprites.py (which calls `register`): round control buttons with their symbols (play,
pause, next, previous, shuffle, repeat all, repeat one, favourite, lock, more rhymes), the
switch lamps, the control panel, the title plate, the list rows and their marks (check box,
download, downloading, delete) and the close and back buttons of the lists.

Sizes follow gen_sprites' rule: DENSITY sprite pixels for each unit the object has on the
design canvas. Every Image that shows them has the white tint, so colours are drawn as seen.
No text is drawn: the screens speak many languages.
"""

import math

FOLDER = "Rhymes"
WHITE = "#FFFFFF"

PINK = "#EC407A"
PINK_DARK = "#AD1457"
BLUE = "#3E71BD"
BLUE_DARK = "#28508F"
GREEN = "#43A047"
GREEN_DARK = "#2E7D32"
ORANGE = "#FB8C00"
ORANGE_DARK = "#C25E00"
GREY = "#B0BEC5"
GREY_DARK = "#78909C"
RED = "#E53935"
CREAM = "#FFF8E7"
NAVY = "#22314A"

BUTTON = (84, 84)
SMALL = (64, 64)
LAMP = (26, 26)
PANEL = (1136, 130)
PLATE = (620, 84)
ROW = (500, 120)
ROW_PORTRAIT = (500, 96)
MARK = (64, 64)


def register(g):
    """Adds the rhymes pictures to gen_sprites (its module `g`)."""
    ink = g.Ink(WHITE)

    def px(units):
        return tuple(round(u * g.DENSITY) for u in units)

    def disc(units, face, rim):
        """A round candy button in `face` with a darker `rim` and a soft shadow."""
        w, h = px(units)
        art = g.Art(w, h)
        r = min(w, h) / 2 - 6 * g.DENSITY
        cx, cy = w / 2, h / 2 - 2 * g.DENSITY
        body = art.layer()
        body.circle(cx, cy + 4 * g.DENSITY, r, ink(rim))
        body.circle(cx, cy, r, ink(face))
        art.add(body, dy=3 * g.DENSITY, blur=3 * g.DENSITY, opacity=0.28)
        return art, cx, cy, r

    def button(face, rim, symbol, units=BUTTON):
        def draw(name):
            art, cx, cy, r = disc(units, face, rim)
            lay = art.layer()
            symbol(lay, cx, cy, r)
            art.over(lay)
            return art

        return draw

    def tri(lay, cx, cy, s, pointing):
        """A filled triangle of height `s` pointing right (1) or left (-1)."""
        lay.poly([(cx - pointing * s * 0.45, cy - s * 0.55), (cx + pointing * s * 0.55, cy),
                  (cx - pointing * s * 0.45, cy + s * 0.55)], ink(WHITE))

    def play(lay, cx, cy, r):
        tri(lay, cx + r * 0.08, cy, r * 0.9, 1)

    def pause(lay, cx, cy, r):
        for dx in (-0.24, 0.24):
            lay.rrect((cx + (dx - 0.12) * r, cy - 0.45 * r, cx + (dx + 0.12) * r, cy + 0.45 * r),
                      0.06 * r, ink(WHITE))

    def skip(pointing):
        def symbol(lay, cx, cy, r):
            tri(lay, cx - pointing * 0.12 * r, cy, r * 0.75, pointing)
            x = cx + pointing * 0.42 * r
            lay.rrect((x - 0.08 * r, cy - 0.42 * r, x + 0.08 * r, cy + 0.42 * r), 0.04 * r,
                      ink(WHITE))

        return symbol

    def arrow_head(lay, x, y, angle, s):
        a = math.radians(angle)
        pts = [(x + math.cos(a) * s, y + math.sin(a) * s),
               (x + math.cos(a + 2.4) * s * 0.8, y + math.sin(a + 2.4) * s * 0.8),
               (x + math.cos(a - 2.4) * s * 0.8, y + math.sin(a - 2.4) * s * 0.8)]
        lay.poly(pts, ink(WHITE))

    def shuffle(lay, cx, cy, r):
        w = 0.12 * r
        for sign in (1, -1):
            pts = [(cx - 0.5 * r, cy - sign * 0.3 * r), (cx - 0.15 * r, cy - sign * 0.3 * r),
                   (cx + 0.15 * r, cy + sign * 0.3 * r), (cx + 0.38 * r, cy + sign * 0.3 * r)]
            lay.stroke(pts, w, ink(WHITE))
            arrow_head(lay, cx + 0.5 * r, cy + sign * 0.3 * r, 0, 0.2 * r)

    def loop(lay, cx, cy, r):
        """A circle of arrow running clockwise, open at the top right where its head is."""
        box = (cx - 0.45 * r, cy - 0.45 * r, cx + 0.45 * r, cy + 0.45 * r)
        lay.arc(box, -40, 250, 0.13 * r, ink(WHITE))
        a = math.radians(-40)
        arrow_head(lay, cx + 0.45 * r * math.cos(a) + 0.06 * r, cy + 0.45 * r * math.sin(a),
                   -130 + 180, 0.24 * r)

    def repeat_all(lay, cx, cy, r):
        loop(lay, cx, cy, r)

    def repeat_one(lay, cx, cy, r):
        loop(lay, cx, cy, r)
        lay.circle(cx, cy, 0.14 * r, ink(WHITE))

    def heart(lay, cx, cy, r):
        lay.poly(g.heart_points(cx, cy + 0.05 * r, 1.05 * r), ink(WHITE))

    def padlock(lay, cx, cy, r):
        lay.arc((cx - 0.28 * r, cy - 0.58 * r, cx + 0.28 * r, cy + 0.02 * r), 180, 360, 0.12 * r,
                ink(WHITE))
        lay.stroke([(cx - 0.28 * r, cy - 0.28 * r), (cx - 0.28 * r, cy - 0.05 * r)], 0.12 * r,
                   ink(WHITE))
        lay.stroke([(cx + 0.28 * r, cy - 0.28 * r), (cx + 0.28 * r, cy - 0.05 * r)], 0.12 * r,
                   ink(WHITE))
        lay.rrect((cx - 0.42 * r, cy - 0.08 * r, cx + 0.42 * r, cy + 0.5 * r), 0.1 * r, ink(WHITE))
        lay.circle(cx, cy + 0.18 * r, 0.08 * r, ink(ORANGE_DARK))

    def notes(lay, cx, cy, r):
        """Two beamed notes: more rhymes to choose."""
        for dx in (-0.28, 0.28):
            lay.circle(cx + dx * r - 0.1 * r, cy + 0.3 * r, 0.15 * r, ink(WHITE))
            lay.stroke([(cx + dx * r + 0.04 * r, cy + 0.3 * r), (cx + dx * r + 0.04 * r, cy - 0.38 * r)],
                       0.08 * r, ink(WHITE))
        lay.stroke([(cx - 0.24 * r, cy - 0.4 * r), (cx + 0.32 * r, cy - 0.48 * r)], 0.14 * r,
                   ink(WHITE))

    def cross(lay, cx, cy, r):
        for sign in (1, -1):
            lay.stroke([(cx - 0.3 * r, cy - sign * 0.3 * r), (cx + 0.3 * r, cy + sign * 0.3 * r)],
                       0.16 * r, ink(WHITE))

    def back(lay, cx, cy, r):
        lay.stroke([(cx + 0.32 * r, cy), (cx - 0.3 * r, cy)], 0.15 * r, ink(WHITE))
        lay.stroke([(cx - 0.02 * r, cy - 0.3 * r), (cx - 0.32 * r, cy), (cx - 0.02 * r, cy + 0.3 * r)],
                   0.15 * r, ink(WHITE))

    def bin_(lay, cx, cy, r):
        lay.rrect((cx - 0.32 * r, cy - 0.22 * r, cx + 0.32 * r, cy + 0.5 * r), 0.08 * r, ink(WHITE))
        lay.rrect((cx - 0.42 * r, cy - 0.4 * r, cx + 0.42 * r, cy - 0.28 * r), 0.04 * r, ink(WHITE))
        lay.rrect((cx - 0.12 * r, cy - 0.52 * r, cx + 0.12 * r, cy - 0.4 * r), 0.03 * r, ink(WHITE))
        for dx in (-0.14, 0.0, 0.14):
            lay.stroke([(cx + dx * r, cy - 0.1 * r), (cx + dx * r, cy + 0.38 * r)], 0.05 * r,
                       ink(RED))

    def down_arrow(lay, cx, cy, r):
        lay.stroke([(cx, cy - 0.45 * r), (cx, cy + 0.2 * r)], 0.16 * r, ink(WHITE))
        lay.stroke([(cx - 0.3 * r, cy - 0.05 * r), (cx, cy + 0.25 * r), (cx + 0.3 * r, cy - 0.05 * r)],
                   0.16 * r, ink(WHITE))
        lay.stroke([(cx - 0.38 * r, cy + 0.45 * r), (cx + 0.38 * r, cy + 0.45 * r)], 0.1 * r,
                   ink(WHITE))

    def hourglass(lay, cx, cy, r):
        lay.poly([(cx - 0.32 * r, cy - 0.45 * r), (cx + 0.32 * r, cy - 0.45 * r), (cx, cy),
                  (cx + 0.32 * r, cy + 0.45 * r), (cx - 0.32 * r, cy + 0.45 * r), (cx, cy)],
                 ink(WHITE))

    def lamp(colour, rim):
        def draw(name):
            w, h = px(LAMP)
            art = g.Art(w, h)
            lay = art.layer()
            lay.circle(w / 2, h / 2, w / 2 - 2, ink(rim))
            lay.circle(w / 2, h / 2, w / 2 - 5, ink(colour))
            art.over(lay)
            return art

        return draw

    def strip(units, face, border, radius):
        def draw(name):
            w, h = px(units)
            art = g.Art(w, h, ss=2)
            lay = art.layer()
            m = 6 * g.DENSITY
            lay.rrect((m, m, w - m, h - m), radius * g.DENSITY, ink(border))
            lay.rrect((m + 5 * g.DENSITY, m + 5 * g.DENSITY, w - m - 5 * g.DENSITY,
                       h - m - 5 * g.DENSITY), (radius - 5) * g.DENSITY, ink(face))
            art.add(lay, dy=3 * g.DENSITY, blur=4 * g.DENSITY, opacity=0.25)
            return art

        return draw

    def check_box(name):
        w, h = px(MARK)
        art = g.Art(w, h)
        lay = art.layer()
        m = 8 * g.DENSITY
        lay.rrect((m, m, w - m, h - m), 10 * g.DENSITY, ink(PINK_DARK))
        lay.rrect((m + 4 * g.DENSITY, m + 4 * g.DENSITY, w - m - 4 * g.DENSITY, h - m - 4 * g.DENSITY),
                  7 * g.DENSITY, ink(WHITE))
        art.add(lay, dy=2 * g.DENSITY, blur=2 * g.DENSITY, opacity=0.25)
        return art

    def check_mark(name):
        w, h = px(MARK)
        art = g.Art(w, h)
        lay = art.layer()
        lay.poly(g.heart_points(w / 2, h / 2 + 2 * g.DENSITY, w * 0.5), ink(PINK))
        art.over(lay)
        return art

    def tick_mark(name):
        w, h = px(MARK)
        art = g.Art(w, h)
        lay = art.layer()
        s = w / 64
        lay.stroke([(w * 0.28, h * 0.52), (w * 0.44, h * 0.68), (w * 0.74, h * 0.34)], 8 * s,
                   ink(GREEN_DARK))
        art.over(lay)
        return art

    drawers = {
        "Play": button(GREEN, GREEN_DARK, play),
        "Pause": button(ORANGE, ORANGE_DARK, pause),
        "Next": button(BLUE, BLUE_DARK, skip(1)),
        "Previous": button(BLUE, BLUE_DARK, skip(-1)),
        "Shuffle": button(PINK, PINK_DARK, shuffle, SMALL),
        "RepeatAll": button(PINK, PINK_DARK, repeat_all, SMALL),
        "RepeatOne": button(PINK, PINK_DARK, repeat_one, SMALL),
        "Favorite": button(PINK, PINK_DARK, heart, SMALL),
        "Lock": button(ORANGE, ORANGE_DARK, padlock),
        "MoreRhymes": button(BLUE, BLUE_DARK, notes),
        "Close": button(RED, "#B71C1C", cross, SMALL),
        "Back": button(BLUE, BLUE_DARK, back, SMALL),
        "Delete": button(GREY, GREY_DARK, bin_, SMALL),
        "Download": button(BLUE, BLUE_DARK, down_arrow, SMALL),
        "Downloading": button(GREY, GREY_DARK, hourglass, SMALL),
        "LampOn": lamp("#FFEB3B", ORANGE_DARK),
        "LampOff": lamp(GREY, GREY_DARK),
        "Panel": strip(PANEL, WHITE, PINK, 30),
        "TitlePlate": strip(PLATE, CREAM, PINK, 36),
        "Row": strip(ROW, WHITE, "#F8BBD0", 24),
        "RowPortrait": strip(ROW_PORTRAIT, WHITE, "#BBDEFB", 20),
        "CheckBox": check_box,
        "CheckMark": check_mark,
        "Tick": tick_mark,
    }
    for short, draw in drawers.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = draw
