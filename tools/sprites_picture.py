"""The art of picture and video mode, drawn into data/Sprites/Picture/ by tools/gen_sprites.py
(which calls `register`): the toy television with its screen, two frames of its static, the
category picker's panel, button and marks, the play control, the video chooser's buttons and
the main menu's television button.

Sizes follow gen_sprites' rule (DENSITY sprite pixels for each design unit of the object that
shows it), except the static, which is drawn coarse on purpose: a grain of static is 4 units.
Every Image that shows them has the white tint. No text is drawn.
"""

import random

FOLDER = "Picture"
WHITE = "#FFFFFF"

TV = (640, 470)          # the television; its screen is SCREEN inside it
SCREEN = (60, 50, 500, 340)
STATIC = (500, 340)
PANEL = (940, 560)
BUTTON = (400, 96)
MARK = (56, 56)
PLAY = (200, 77)
VIDEO = (240, 150)
MENU_TV = (110, 100)

WOOD = "#D84315"
WOOD_DARK = "#A93210"
SCREEN_BG = "#263238"
CREAM = "#FFF8E1"
SKY = "#4FA3E0"
GREEN = "#43A047"
GREEN_DARK = "#2E7D32"
GREY = "#B0BEC5"
GREY_DARK = "#78909C"
GOLD = "#FFB300"


def register(g):
    def px(units):
        return tuple(round(u * g.DENSITY) for u in units)

    def art_of(name, units):
        w, h = px(units)
        return g.Art(w, h), g.Ink(g.TINTS[name]), w, h

    def television(name):
        """A chunky red-brown toy television on two short legs, with two antennae, two knobs
        and a dark screen framed in cream."""
        art, ink, w, h = art_of(name, TV)
        s = g.DENSITY
        lay = art.layer()
        # antennae
        lay.stroke([(w * 0.5, h * 0.12), (w * 0.36, h * 0.01)], 9 * s, ink(WOOD_DARK))
        lay.stroke([(w * 0.5, h * 0.12), (w * 0.66, h * 0.02)], 9 * s, ink(WOOD_DARK))
        lay.circle(w * 0.36, h * 0.02, 9 * s, ink(GOLD))
        lay.circle(w * 0.66, h * 0.03, 9 * s, ink(GOLD))
        # legs
        lay.rrect((w * 0.16, h * 0.88, w * 0.26, h * 0.99), 8 * s, ink(WOOD_DARK))
        lay.rrect((w * 0.74, h * 0.88, w * 0.84, h * 0.99), 8 * s, ink(WOOD_DARK))
        # body
        lay.rrect((10 * s, 40 * s, w - 10 * s, h - 40 * s), 48 * s, ink(WOOD_DARK))
        lay.rrect((16 * s, 44 * s, w - 16 * s, h - 48 * s), 44 * s, ink(WOOD))
        x0, y0, sw, sh = (v * s for v in SCREEN)
        lay.rrect((x0 - 14 * s, y0 - 14 * s, x0 + sw + 14 * s, y0 + sh + 14 * s), 36 * s, ink(CREAM))
        lay.rrect((x0, y0, x0 + sw, y0 + sh), 26 * s, ink(SCREEN_BG))
        # knobs on the right
        for ky in (0.32, 0.55):
            lay.circle(w * 0.93, h * ky, 20 * s, ink(CREAM))
            lay.circle(w * 0.93, h * ky, 12 * s, ink(GOLD))
        # a speaker grille under the knobs
        for k in range(4):
            yy = h * 0.68 + k * 11 * s
            lay.stroke([(w * 0.905, yy), (w * 0.955, yy)], 4 * s, ink(WOOD_DARK))
        art.add(lay, dy=6 * s, blur=8 * s, opacity=0.3)
        return art

    def static(seed):
        def draw(name):
            grain = 4
            units = STATIC
            w, h = px(units)
            art = g.Art(w, h, ss=1)
            rng = random.Random(seed)
            step = round(grain * g.DENSITY)
            for y in range(0, h, step):
                for x in range(0, w, step):
                    v = rng.randrange(40, 256)
                    art.d.rectangle((x, y, x + step - 1, y + step - 1), fill=(v, v, v, 255))
            # rounded corners to match the screen
            mask = g.Art(w, h, ss=1)
            mask.rrect((0, 0, w, h), 26 * g.DENSITY, (255, 255, 255, 255))
            art.clip_to(mask)
            return art

        return draw

    def picker_panel(name):
        w, h = px(PANEL)
        ink = g.Ink(g.TINTS[name])
        return g.panel(w, h, ink, CREAM, SKY, radius=54, border_w=14)

    def category_button(name):
        """A light rounded bar with a sky border: the icon sits at its left, the name in it."""
        art, ink, w, h = art_of(name, BUTTON)
        s = g.DENSITY
        lay = art.layer()
        lay.rrect((4 * s, 4 * s, w - 4 * s, h - 8 * s), 30 * s, ink(SKY))
        lay.rrect((9 * s, 9 * s, w - 9 * s, h - 13 * s), 25 * s, ink("#FFFFFF"))
        art.add(lay, dy=3 * s, blur=3 * s, opacity=0.25)
        return art

    def disc(fill, rim, tick):
        def draw(name):
            art, ink, w, h = art_of(name, MARK)
            s = w / 56
            lay = art.layer()
            lay.circle(w / 2, h / 2, 25 * s, ink(rim))
            lay.circle(w / 2, h / 2 - 1 * s, 21 * s, ink(fill))
            if tick:
                lay.stroke([(w / 2 - 10 * s, h / 2), (w / 2 - 3 * s, h / 2 + 8 * s),
                            (w / 2 + 11 * s, h / 2 - 8 * s)], 6 * s, ink(WHITE))
            art.add(lay, dy=2 * s, blur=2 * s, opacity=0.25)
            return art

        return draw

    def loading(name):
        """Three quarters of a ring in sky blue: a loading mark."""
        art, ink, w, h = art_of(name, MARK)
        s = w / 56
        art.arc((8 * s, 8 * s, w - 8 * s, h - 8 * s), -90, 180, 7 * s, ink(SKY))
        art.circle(w / 2, 8 * s, 5 * s, ink(SKY))
        return art

    def select_all(on):
        def draw(name):
            """Two overlapping discs: ticked green when all are on, grey when not."""
            art, ink, w, h = art_of(name, (72, 72))
            s = w / 72
            fill, rim = (GREEN, GREEN_DARK) if on else (GREY, GREY_DARK)
            lay = art.layer()
            for cx, cy in ((30, 38), (42, 32)):
                lay.circle(cx * s, cy * s, 22 * s, ink(rim))
                lay.circle(cx * s, cy * s - 1 * s, 18 * s, ink(fill))
            if on:
                lay.stroke([(33 * s, 33 * s), (40 * s, 41 * s), (53 * s, 25 * s)], 6 * s, ink(WHITE))
            art.add(lay, dy=2 * s, blur=2 * s, opacity=0.25)
            return art

        return draw

    def play(name):
        """A green pill with a white play triangle."""
        art, ink, w, h = art_of(name, PLAY)
        s = g.DENSITY
        lay = art.layer()
        lay.rrect((4 * s, 4 * s, w - 4 * s, h - 6 * s), (h - 10 * s) / 2, ink(GREEN_DARK))
        lay.rrect((8 * s, 6 * s, w - 8 * s, h - 12 * s), (h - 18 * s) / 2, ink(GREEN))
        cx, cy, r = w / 2, h / 2 - 3 * s, 20 * s
        lay.poly([(cx - r * 0.7, cy - r), (cx - r * 0.7, cy + r), (cx + r, cy)], ink(WHITE))
        art.add(lay, dy=3 * s, blur=3 * s, opacity=0.25)
        return art

    def small_tv(units, screen_colour):
        def draw(name):
            """A little television: the video buttons and the main menu's video button."""
            art, ink, w, h = art_of(name, units)
            s = w / units[0]
            lay = art.layer()
            lay.stroke([(w * 0.5, h * 0.16), (w * 0.38, h * 0.03)], 5 * s, ink(WOOD_DARK))
            lay.stroke([(w * 0.5, h * 0.16), (w * 0.62, h * 0.03)], 5 * s, ink(WOOD_DARK))
            lay.rrect((w * 0.05, h * 0.15, w * 0.95, h * 0.95), 16 * s, ink(WOOD_DARK))
            lay.rrect((w * 0.07, h * 0.17, w * 0.93, h * 0.92), 14 * s, ink(WOOD))
            lay.rrect((w * 0.13, h * 0.25, w * 0.78, h * 0.84), 10 * s, ink(CREAM))
            lay.rrect((w * 0.16, h * 0.29, w * 0.75, h * 0.80), 8 * s, ink(screen_colour))
            for ky in (0.4, 0.62):
                lay.circle(w * 0.86, h * ky, 5 * s, ink(GOLD))
            art.add(lay, dy=3 * s, blur=3 * s, opacity=0.25)
            return art

        return draw

    drawers = {
        "Television": television,
        "Static_1": static(1),
        "Static_2": static(2),
        "Panel": picker_panel,
        "CategoryButton": category_button,
        "ToggleOn": disc(GREEN, GREEN_DARK, True),
        "ToggleOff": disc(GREY, GREY_DARK, False),
        "Loading": loading,
        "SelectAllOn": select_all(True),
        "SelectAllOff": select_all(False),
        "Play": play,
        "VideoButton": small_tv(VIDEO, SKY),
        "VideoMode": small_tv(MENU_TV, SKY),
    }
    for short, draw in drawers.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = draw
