"""The art of the star rating popup, drawn into data/Sprites/StarRating/ by tools/gen_sprites.py
(which calls `register`): the empty and the lit star of the rating row, and the lion's arm
giving a thumbs-up, a part of the main menu's lion (tools/sprites_characters.py) drawn in his
colours and frame, so that it takes the place of "Lion_Paw" on the same joint.

Sizes follow gen_sprites' rule (DENSITY sprite pixels for each design unit of the object that
shows them): a star is 92 x 92 units. Every Image that shows them has the white tint. No text
is drawn.
"""

import sprites_characters as chars

FOLDER = "StarRating"
STAR = 92
# The raised arm in the lion's frame (design units, y up), on the joint of "Lion_Paw" (4, 138).
THUMBS_UP_BOX = (-4, 108, 60, 204)

GOLD, GOLD_LIGHT, GOLD_EDGE = "#FFC928", "#FFE98A", "#D9861A"
EMPTY, EMPTY_EDGE = "#FFF6E0", "#D8C3A0"


def register(g):
    """Adds the pictures to gen_sprites (its module `g`): their tints and drawers."""

    def star(name, lit):
        size = round(STAR * g.DENSITY)
        ink = g.Ink(g.TINTS[name])
        art = g.Art(size, size)
        c = size / 2
        r_out, r_in = size * 0.46, size * 0.22
        pts = g.star_points(c, c + size * 0.03, r_out, r_in)
        fill, edge = (GOLD, GOLD_EDGE) if lit else (EMPTY, EMPTY_EDGE)
        lay = g.sticker(art, lambda l, col, grow: g.grow_poly(l, pts, col, grow), ink(fill),
                        ink(edge), size * 0.035)
        if lit:
            # A light upper half and a glint, so the lit star reads as shiny gold.
            shine = art.layer()
            shine.poly(g.star_points(c, c + size * 0.03, r_out * 0.72, r_in * 0.72), ink(GOLD_LIGHT))
            shine.rrect((0, c + size * 0.03, size, size), 0, (0, 0, 0, 0))
            top = art.layer()
            top.rrect((0, 0, size, c), 0, (255, 255, 255, 255))
            shine.clip_to(top)
            lay.over(shine)
            lay.circle(c - size * 0.12, c - size * 0.12, size * 0.045, ink("#FFFFFF", 0.9))
        art.add(lay, dy=size * 0.03, blur=size * 0.02, opacity=0.25 if lit else 0.12)
        return art

    def thumbs_up(name):
        part = chars.Part(g, THUMBS_UP_BOX)
        ink = part.ink
        edge = ink(chars.LION_EDGE)

        def arm(lay, c, grow):
            part.stroke(lay, [(4, 138), (26, 140), (38, 154)], 13 + 2 * grow, c)
            part.ellipse(lay, 42, 163, 14 + grow, 11 + grow, c)
            part.stroke(lay, [(36, 172), (35, 190)], 9 + 2 * grow, c)

        lay = part.sticker(arm, ink(chars.FACE), edge, 2.5)
        for y in (158, 163, 168):  # the curled fingers
            part.stroke(lay, [(47, y), (55, y)], 1.6, edge)
        part.art.add(lay, dy=2, blur=2, opacity=0.2)
        return part.art

    sprites = {
        f"{FOLDER}/Star_Off": lambda n: star(n, False),
        f"{FOLDER}/Star_On": lambda n: star(n, True),
        f"{FOLDER}/Lion_ThumbsUp": thumbs_up,
    }
    for path, draw in sprites.items():
        g.TINTS[path] = "#FFFFFF"
        g.SPRITES[path] = draw
