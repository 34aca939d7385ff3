"""The main menu's characters and the pictures of the first-run help pages, drawn by
tools/gen_sprites.py (which calls `register` with itself, for its drawing helpers and tables).

The lion sits on a rocking horse at the lower left of the main menu; the rabbit peeks in at the
right. Each is drawn as parts that the skeleton files under data/Skeletons move one by one, so
every part is its own sprite with its joint where the template puts the part's pivot:

- the rocking horse: "Horse_Rocker" and "Horse_Body" (the horse with its saddle);
- the lion: "Lion_Body" (sitting, one leg over the horse's side), "Lion_Tail", "Lion_Paw" (the
  arm that waves), "Lion_Head" (face and mane) and its jaw, "Lion_JawClosed"/"Lion_JawOpen";
- the rabbit: "Rabbit_Body", "Rabbit_Head", "Rabbit_EarL", "Rabbit_EarR" and its mouth,
  "Rabbit_MouthClosed"/"Rabbit_MouthOpen".

Parts are placed in one frame per character, in design units with y up: the lion's origin is
the bottom of the rocker's curve, the rabbit's the middle of its feet. `LION_PARTS` and
`RABBIT_PARTS` give each part's box in that frame; data/Prefabs/Shell/MainScreen.xml and
data/Prefabs/Rabbit_Spine.xml place the parts by the same numbers. The characters are drawn in
the colours of the launch screen's lion and rabbit. No text is drawn.
"""

import math

# The part boxes (x0, y0, x1, y1) in design units of the character's frame, y up, and each
# part's joint (the pivot the skeleton turns it about).
LION_PARTS = {
    "Horse_Rocker": ((-120, -2, 120, 42), (0, 0)),
    "Horse_Body": ((-114, 2, 130, 182), (0, 2)),
    "Lion_Tail": ((-102, 96, -28, 178), (-38, 112)),
    "Lion_Body": ((-54, 60, 34, 168), (-10, 104)),
    "Lion_Paw": ((-4, 108, 56, 150), (4, 138)),
    "Lion_Head": ((-64, 134, 48, 248), (-8, 150)),
    "Lion_JawClosed": ((-32, 148, 16, 182), (-8, 182)),
    "Lion_JawOpen": ((-32, 148, 16, 182), (-8, 182)),
}

# The rabbit is shown at 0.7 of its template size (MainScreenRabbit scales it so).
RABBIT_SHOWN = 0.7
RABBIT_PARTS = {
    "Rabbit_Body": ((-84, -4, 84, 124), (0, 0)),
    "Rabbit_EarL": ((-62, 170, 0, 282), (-22, 188)),
    "Rabbit_EarR": ((0, 170, 62, 282), (22, 188)),
    "Rabbit_Head": ((-68, 92, 68, 212), (0, 110)),
    "Rabbit_MouthClosed": ((-18, 110, 18, 136), (0, 136)),
    "Rabbit_MouthOpen": ((-18, 110, 18, 136), (0, 136)),
}

# Colours of the launch screen's characters, and of the horse.
MANE, MANE_DARK = "#E8892C", "#C46A1C"
FACE, MUZZLE, BROWN = "#FFC75A", "#FFF0CC", "#5A3418"
LION_EDGE = "#9A5A1E"
FUR, FUR_SHADE, FUR_EDGE = "#FFFFFF", "#E4DCD4", "#8A7468"
PINK, DARK = "#F7A8B8", "#4A3028"
HORSE, HORSE_SHADE, HORSE_EDGE = "#FFF4E4", "#EAD8C0", "#7A5A44"
HORSE_MANE, HORSE_MANE_DARK = "#7E57C2", "#5E3CA0"
SADDLE, SADDLE_DARK = "#E53935", "#A52424"
WOOD, WOOD_DARK, WOOD_LIGHT = "#C0703A", "#7A3E1C", "#E09A5E"
MOUTH, TONGUE = "#7A2A22", "#F06A7A"


class Part:
    """An Art for one part, drawn in the character's frame: `p(x, y)` turns a point in design
    units (y up) into the picture's pixels, `s(v)` a length."""

    def __init__(self, g, box, shown=1.0):
        self.g = g
        self.box = box
        self.k = g.DENSITY * shown
        x0, y0, x1, y1 = box
        self.art = g.Art(max(1, round((x1 - x0) * self.k)), max(1, round((y1 - y0) * self.k)))
        self.ink = g.Ink("#FFFFFF")

    def p(self, x, y):
        return (x - self.box[0]) * self.k, (self.box[3] - y) * self.k

    def s(self, v):
        return v * self.k

    def layer(self):
        return self.art.layer()

    def ellipse(self, lay, cx, cy, rx, ry, colour):
        x, y = self.p(cx, cy)
        lay.ellipse((x - self.s(rx), y - self.s(ry), x + self.s(rx), y + self.s(ry)), colour)

    def circle(self, lay, cx, cy, r, colour):
        self.ellipse(lay, cx, cy, r, r, colour)

    def poly(self, lay, pts, colour):
        lay.poly([self.p(x, y) for x, y in pts], colour)

    def stroke(self, lay, pts, width, colour):
        lay.stroke([self.p(x, y) for x, y in pts], self.s(width), colour)

    def arc(self, lay, cx, cy, rx, ry, start, end, width, colour):
        """An arc; angles in degrees, clockwise from 3 o'clock as the picture is seen."""
        x, y = self.p(cx, cy)
        lay.arc((x - self.s(rx), y - self.s(ry), x + self.s(rx), y + self.s(ry)), start, end,
                self.s(width), colour)

    def sticker(self, shape, fill, edge, width):
        """A shape outlined all round; `shape(lay, colour, grow)` draws it grown by `grow`
        design units."""
        return self.g.sticker(self.art, shape, fill, edge, width)


# ---------------------------------------------------------------------------------------------
# The rocking horse


def horse_rocker(g, name):
    part = Part(g, LION_PARTS[name][0])
    ink = part.ink
    # A curved runner: the bottom of a wide circle, thick wood with a light top edge.
    R, cy = 290, 288

    def curve(offset, half=116):
        pts = []
        for i in range(41):
            x = -half + 2 * half * i / 40
            pts.append((x, cy - math.sqrt(R * R - x * x) + offset))
        return pts

    def runner(lay, c, grow):
        part.stroke(lay, curve(7), 14 + 2 * grow, c)

    lay = part.sticker(runner, ink(WOOD), ink(WOOD_DARK), 3)
    part.stroke(lay, curve(11, 108), 3, ink(WOOD_LIGHT))
    for x in (-102, 102):  # round caps at the ends
        y = cy - math.sqrt(R * R - x * x) + 7
        part.circle(lay, x, y, 5, ink(WOOD_DARK))
    part.art.add(lay, dy=3, blur=3, opacity=0.25)
    return part.art


def horse_body(g, name):
    part = Part(g, LION_PARTS[name][0])
    ink = part.ink
    edge = ink(HORSE_EDGE)

    def legs(lay, c, grow):
        for top, foot in (((-52, 70), (-70, 24)), ((-30, 70), (-40, 18)),
                          ((40, 70), (46, 18)), ((60, 70), (76, 25))):
            part.stroke(lay, [top, foot], 15 + 2 * grow, c)

    def hooves(lay, c, grow):
        for x, y in ((-70, 24), (-40, 18), (46, 18), (76, 25)):
            part.ellipse(lay, x, y + 2, 10 + grow, 6 + grow, c)

    def body(lay, c, grow):
        part.ellipse(lay, -4, 82, 72 + grow, 30 + grow, c)
        # The neck up to the head, which looks to the right and a little down.
        neck = [part.p(x, y) for x, y in ((30, 92), (72, 150), (100, 142), (66, 78))]
        part.g.grow_poly(lay, neck, c, part.s(grow))
        part.ellipse(lay, 94, 142, 28 + grow, 19 + grow, c)
        part.ellipse(lay, 112, 132, 14 + grow, 13 + grow, c)  # the nose
        ear = [part.p(x, y) for x, y in ((76, 156), (80, 176), (90, 158))]
        part.g.grow_poly(lay, ear, c, part.s(grow))

    far = part.sticker(legs, ink(HORSE_SHADE), edge, 3)
    part.art.over(far)
    part.art.over(part.sticker(hooves, ink(WOOD_DARK), edge, 0))
    horse = part.sticker(body, ink(HORSE), edge, 3)
    # Round dapples on the flank, the inner ear, the eye, the nostril and a smile.
    for x, y, r in ((-40, 88, 8), (-22, 74, 6), (-54, 72, 5)):
        part.circle(horse, x, y, r, ink(HORSE_SHADE))
    part.poly(horse, [(80, 158), (82, 170), (87, 159)], ink(PINK))
    part.circle(horse, 92, 150, 5, ink(DARK))
    part.circle(horse, 93.5, 152, 1.8, ink("#FFFFFF"))
    part.circle(horse, 116, 134, 2.6, ink(HORSE_EDGE))
    part.arc(horse, 106, 128, 9, 6, 20, 140, 2, ink(HORSE_EDGE))
    # The mane along the neck and the tail, in tufts.
    mane = part.layer()
    for t in range(6):
        x, y = 66 - t * 8, 148 - t * 10
        part.circle(mane, x, y, 9, ink(HORSE_MANE_DARK))
        part.circle(mane, x + 1, y + 1, 7, ink(HORSE_MANE))
    for k, (x, y) in enumerate(((-74, 92), (-86, 80), (-94, 66), (-98, 52))):
        part.circle(mane, x, y, 11 - k, ink(HORSE_MANE_DARK))
        part.circle(mane, x + 1, y + 1, 9 - k, ink(HORSE_MANE))
    horse.over(mane)
    # The red saddle on its back, with a strap round the belly.
    saddle = part.layer()
    part.stroke(saddle, [(-6, 106), (-2, 56)], 7, ink(SADDLE_DARK))
    part.ellipse(saddle, -10, 106, 34, 10, ink(SADDLE_DARK))
    part.ellipse(saddle, -10, 108, 30, 7, ink(SADDLE))
    part.circle(saddle, -38, 108, 5, ink("#FFD54F"))
    part.circle(saddle, 18, 108, 5, ink("#FFD54F"))
    horse.over(saddle)
    part.art.add(horse, dy=3, blur=3, opacity=0.22)
    return part.art


# ---------------------------------------------------------------------------------------------
# The lion


def lion_tail(g, name):
    part = Part(g, LION_PARTS[name][0])
    ink = part.ink
    pts = [(-38, 112), (-56, 114), (-72, 120), (-82, 132), (-84, 146)]

    def tail(lay, c, grow):
        part.stroke(lay, pts, 8 + 2 * grow, c)

    lay = part.sticker(tail, ink(FACE), ink(LION_EDGE), 2.5)
    tuft = part.layer()
    for dx, dy, r in ((0, 0, 12), (-6, 6, 9), (6, 7, 9), (0, 12, 8)):
        part.circle(tuft, -84 + dx, 150 + dy, r + 2, ink(LION_EDGE))
    for dx, dy, r in ((0, 0, 12), (-6, 6, 9), (6, 7, 9), (0, 12, 8)):
        part.circle(tuft, -84 + dx, 150 + dy, r, ink(MANE))
    lay.over(tuft)
    part.art.add(lay, dy=2, blur=2, opacity=0.2)
    return part.art


def lion_body(g, name):
    part = Part(g, LION_PARTS[name][0])
    ink = part.ink

    def torso(lay, c, grow):
        part.ellipse(lay, -12, 126, 32 + grow, 36 + grow, c)

    def leg(lay, c, grow):
        # The thigh over the horse's flank and the foot hanging by its side.
        part.ellipse(lay, 4, 102, 22 + grow, 15 + grow, c)
        part.stroke(lay, [(10, 100), (14, 74)], 16 + 2 * grow, c)
        part.ellipse(lay, 18, 70, 13 + grow, 9 + grow, c)

    edge = ink(LION_EDGE)
    lay = part.sticker(torso, ink(FACE), edge, 2.5)
    belly = part.layer()
    part.ellipse(belly, -10, 120, 18, 24, ink(MUZZLE))
    lay.over(belly)
    lay.over(part.sticker(leg, ink(FACE), edge, 2.5))
    for dx in (-4, 0, 4):  # toes
        part.stroke(lay, [(18 + dx, 66), (18 + dx, 70)], 1.6, edge)
    part.art.add(lay, dy=3, blur=3, opacity=0.22)
    return part.art


def lion_paw(g, name):
    part = Part(g, LION_PARTS[name][0])
    ink = part.ink

    def arm(lay, c, grow):
        part.stroke(lay, [(4, 138), (28, 128), (44, 126)], 13 + 2 * grow, c)
        part.circle(lay, 46, 127, 9 + grow, c)

    lay = part.sticker(arm, ink(FACE), ink(LION_EDGE), 2.5)
    for k in (-3.5, 0, 3.5):
        part.stroke(lay, [(50, 127 + k), (54, 127 + k * 1.2)], 1.5, ink(LION_EDGE))
    part.circle(lay, 46, 127, 4.5, ink("#F4A08A"))
    part.art.add(lay, dy=2, blur=2, opacity=0.2)
    return part.art


def lion_face(part, lay, cx, cy, R):
    """The launch screen's lion face of radius R (design units) at (cx, cy), without its mouth:
    mane, ears, face, eyes with brows, blush, the muzzle's top and the nose."""
    ink = part.ink
    for k in range(16):
        a = math.radians(k * 360 / 16)
        part.circle(lay, cx + R * 1.2 * math.cos(a), cy + R * 1.2 * math.sin(a), R * 0.36,
                    ink(MANE_DARK))
    part.circle(lay, cx, cy, R * 1.26, ink(MANE_DARK))
    for k in range(16):
        a = math.radians(k * 360 / 16 + 11.25)
        part.circle(lay, cx + R * 1.12 * math.cos(a), cy + R * 1.12 * math.sin(a), R * 0.33,
                    ink(MANE))
    part.circle(lay, cx, cy, R * 1.18, ink(MANE))
    for side in (-1, 1):
        ex, ey = cx + side * R * 0.7, cy + R * 0.7
        part.circle(lay, ex, ey, R * 0.27, ink(FACE))
        part.circle(lay, ex, ey, R * 0.15, ink("#F4A08A"))
    part.circle(lay, cx, cy - R * 0.05, R * 0.87, ink(FACE))
    for side in (-1, 1):
        ex, ey = cx + side * R * 0.35, cy + R * 0.12
        part.ellipse(lay, ex, ey, R * 0.11, R * 0.15, ink(BROWN))
        part.circle(lay, ex + R * 0.04, ey + R * 0.06, R * 0.045, ink("#FFFFFF"))
        part.arc(lay, ex, ey + R * 0.28, R * 0.13, R * 0.07, 200, 340, R * 0.04, ink(BROWN))
        bx, by = ex + side * R * 0.2, ey - R * 0.3
        part.ellipse(lay, bx, by, R * 0.17, R * 0.09, ink("#FF9C80", 0.75))
    # The muzzle's top half and the nose; the jaw is drawn over its lower half.
    my = cy - R * 0.32
    part.ellipse(lay, cx - R * 0.22, my, R * 0.25, R * 0.2, ink(MUZZLE))
    part.ellipse(lay, cx + R * 0.22, my, R * 0.25, R * 0.2, ink(MUZZLE))
    for side in (-1, 1):
        for dx, dy in ((0.18, 0.04), (0.28, -0.03)):
            part.circle(lay, cx + side * R * dx, my + R * dy, R * 0.025, ink("#D9A66A"))
    part.ellipse(lay, cx, my + R * 0.14, R * 0.15, R * 0.09, ink(BROWN))
    part.poly(lay, [(cx - R * 0.14, my + R * 0.12), (cx + R * 0.14, my + R * 0.12), (cx, my - R * 0.03)],
              ink(BROWN))
    part.ellipse(lay, cx - R * 0.05, my + R * 0.17, R * 0.05, R * 0.03, ink("#A06A48"))
    for dx, r in ((-0.1, 0.09), (0.1, 0.09), (0, 0.12)):  # the tuft on the forehead
        part.circle(lay, cx + R * dx, cy + R * 0.8, R * r, ink(MANE))


LION_R = 34  # the face's radius, design units
LION_HEAD_CENTRE = (-8, 192)


def lion_head(g, name):
    part = Part(g, LION_PARTS[name][0])
    lay = part.layer()
    lion_face(part, lay, *LION_HEAD_CENTRE, LION_R)
    part.art.add(lay, dy=3, blur=3, opacity=0.22)
    return part.art


def lion_jaw(g, name, open_):
    """The muzzle's lower half with the mouth: a smile, or open wide with the tongue."""
    part = Part(g, LION_PARTS[name][0])
    ink = part.ink
    cx, cy = LION_HEAD_CENTRE
    R = LION_R
    my = cy - R * 0.32  # 181: the hinge, the middle of the muzzle
    lay = part.layer()
    drop = R * 0.22 if open_ else 0
    part.ellipse(lay, cx - R * 0.22, my - R * 0.04 - drop * 0.3, R * 0.25, R * 0.17 + drop * 0.3, ink(MUZZLE))
    part.ellipse(lay, cx + R * 0.22, my - R * 0.04 - drop * 0.3, R * 0.25, R * 0.17 + drop * 0.3, ink(MUZZLE))
    part.ellipse(lay, cx, my - R * 0.18 - drop * 0.5, R * 0.2, R * 0.1 + drop * 0.4, ink(MUZZLE))
    if open_:
        mouth = part.layer()
        part.ellipse(mouth, cx, my - R * 0.3, R * 0.2, R * 0.22, ink(LION_EDGE))
        part.ellipse(mouth, cx, my - R * 0.3, R * 0.17, R * 0.19, ink(MOUTH))
        part.ellipse(mouth, cx, my - R * 0.42, R * 0.12, R * 0.08, ink(TONGUE))
        lay.over(mouth)
    else:
        part.stroke(lay, [(cx, my + R * 0.02), (cx, my - R * 0.08)], R * 0.05, ink(BROWN))
        part.arc(lay, cx - R * 0.14, my - R * 0.02, R * 0.14, R * 0.12, 20, 160, R * 0.05, ink(BROWN))
        part.arc(lay, cx + R * 0.14, my - R * 0.02, R * 0.14, R * 0.12, 20, 160, R * 0.05, ink(BROWN))
    for side in (-1, 1):  # the whisker dots of the lower cheeks
        part.circle(lay, cx + side * R * 0.24, my - R * 0.08, R * 0.025, ink("#D9A66A"))
    part.art.over(lay)
    return part.art


# ---------------------------------------------------------------------------------------------
# The rabbit


def rabbit_body(g, name):
    part = Part(g, RABBIT_PARTS[name][0], RABBIT_SHOWN)
    ink = part.ink

    def body(lay, c, grow):
        part.ellipse(lay, 0, 60, 62 + grow, 56 + grow, c)
        for side in (-1, 1):
            part.ellipse(lay, side * 40, 12, 36 + grow, 14 + grow, c)

    def paws(lay, c, grow):
        for side in (-1, 1):
            part.ellipse(lay, side * 26, 78, 15 + grow, 12 + grow, c)

    edge = ink(FUR_EDGE)
    lay = part.sticker(body, ink(FUR), edge, 3)
    belly = part.layer()
    part.ellipse(belly, 0, 54, 36, 38, ink("#FFF6F0"))
    for side in (-1, 1):
        part.ellipse(belly, side * 50, 10, 12, 6, ink(PINK))
    lay.over(belly)
    lay.over(part.sticker(paws, ink(FUR), edge, 2.5))
    part.art.add(lay, dy=4, blur=4, opacity=0.2)
    return part.art


def rabbit_ear(g, name, side):
    part = Part(g, RABBIT_PARTS[name][0], RABBIT_SHOWN)
    ink = part.ink
    bx, by = RABBIT_PARTS[name][1]
    tilt = 10 * side  # the ears lean apart
    cx, cy = bx + side * 8, by + 42

    def ear(lay, c, grow):
        e = lay.layer()
        part.ellipse(e, cx, cy, 20 + grow, 46 + grow, c)
        lay.over(e.rotated(-tilt, part.p(bx, by)))

    lay = part.sticker(ear, ink(FUR), ink(FUR_EDGE), 3)
    inner = part.layer()
    part.ellipse(inner, cx, cy + 2, 10, 34, ink(PINK))
    lay.over(inner.rotated(-tilt, part.p(bx, by)))
    part.art.add(lay, dy=3, blur=3, opacity=0.18)
    return part.art


RABBIT_HEAD_CENTRE = (0, 152)


def rabbit_face(part, lay, cx, cy, k=1.0):
    """The launch screen's rabbit face (without its mouth), `k` times its menu size."""
    ink = part.ink
    for side in (-1, 1):
        ex, ey = cx + side * 24 * k, cy + 6 * k
        part.ellipse(lay, ex, ey, 9 * k, 12 * k, ink(DARK))
        part.circle(lay, ex + 3 * k, ey + 5 * k, 3.5 * k, ink("#FFFFFF"))
        part.circle(lay, ex - 3 * k, ey - 5 * k, 1.6 * k, ink("#FFFFFF"))
        part.ellipse(lay, cx + side * 40 * k, cy - 18 * k, 13 * k, 7 * k, ink("#FFB0B8", 0.8))
        for w in (-1, 1):
            part.stroke(lay, [(cx + side * 20 * k, cy - 16 * k + w * 4 * k),
                              (cx + side * 56 * k, cy - 12 * k + w * 10 * k)], 1.6 * k, ink(FUR_SHADE))
    ny = cy - 12 * k
    part.poly(lay, [(cx - 8 * k, ny + 4 * k), (cx + 8 * k, ny + 4 * k), (cx, ny - 4 * k)], ink("#E8708A"))


def rabbit_head(g, name):
    part = Part(g, RABBIT_PARTS[name][0], RABBIT_SHOWN)
    ink = part.ink
    cx, cy = RABBIT_HEAD_CENTRE

    def head(lay, c, grow):
        part.ellipse(lay, cx, cy, 62 + grow, 54 + grow, c)

    lay = part.sticker(head, ink(FUR), ink(FUR_EDGE), 3)
    rabbit_face(part, lay, cx, cy)
    part.art.add(lay, dy=4, blur=4, opacity=0.2)
    return part.art


def rabbit_mouth(g, name, open_):
    part = Part(g, RABBIT_PARTS[name][0], RABBIT_SHOWN)
    ink = part.ink
    cx, ny = 0, 136
    lay = part.layer()
    if open_:
        part.ellipse(lay, cx, ny - 12, 10, 10, ink(FUR_EDGE))
        part.ellipse(lay, cx, ny - 12, 8, 8.5, ink(MOUTH))
        part.ellipse(lay, cx, ny - 17, 5.5, 3.5, ink(TONGUE))
        tooth = part.layer()
        x, y = part.p(cx - 5, ny - 4)
        tooth.rrect((x, y, x + part.s(10), y + part.s(6)), part.s(1.5), ink("#FFFFFF"))
        lay.over(tooth)
    else:
        part.arc(lay, cx - 7, ny - 4, 7, 6, 10, 170, 2.2, ink(DARK))
        part.arc(lay, cx + 7, ny - 4, 7, 6, 10, 170, 2.2, ink(DARK))
        tooth = part.layer()
        x, y = part.p(cx - 5, ny - 9)
        tooth.rrect((x, y, x + part.s(10), y + part.s(9)), part.s(2), ink("#FFFFFF"),
                    ink(FUR_EDGE), part.s(1.2))
        part.stroke(tooth, [(cx, ny - 9.5), (cx, ny - 17.5)], 1.0, ink(FUR_EDGE))
        lay.over(tooth)
    part.art.over(lay)
    return part.art


# ---------------------------------------------------------------------------------------------
# The first-run help pages' pictures (in design units of their objects)


def welcome_lion(g, name):
    """The lion's face waving hello, for the welcome page."""
    part = Part(g, (-100, -100, 100, 100))
    ink = part.ink
    lay = part.layer()
    lion_face(part, lay, -6, -4, 58)
    # An open smile.
    R, my = 58, -4 - 58 * 0.32
    part.ellipse(lay, -6, my - R * 0.22, R * 0.2, R * 0.2, ink(LION_EDGE))
    part.ellipse(lay, -6, my - R * 0.22, R * 0.17, R * 0.17, ink(MOUTH))
    part.ellipse(lay, -6, my - R * 0.32, R * 0.11, R * 0.07, ink(TONGUE))

    def paw(l, c, grow):
        part.stroke(l, [(54, -62), (64, -8), (66, 30)], 20 + 2 * grow, c)
        part.circle(l, 66, 42, 17 + grow, c)

    lay.over(part.sticker(paw, ink(FACE), ink(LION_EDGE), 3))
    part.circle(lay, 66, 42, 8, ink("#F4A08A"))
    for dx in (-9, 0, 9):
        part.circle(lay, 66 + dx, 53, 4.5, ink("#F4A08A"))
    for a in (10, 40, 70):  # wave lines
        r = math.radians(a)
        part.stroke(lay, [(66 + 23 * math.cos(r), 42 + 23 * math.sin(r)),
                          (66 + 31 * math.cos(r), 42 + 31 * math.sin(r))], 4, ink("#FF8A30"))
    part.art.add(lay, dy=4, blur=5, opacity=0.22)
    return part.art


def welcome_rabbit(g, name):
    """The rabbit's head with both ears, waving a paw, for the welcome page."""
    part = Part(g, (-100, -100, 100, 100))
    ink = part.ink
    edge = ink(FUR_EDGE)
    cx, cy, k = -6, -30, 1.1

    def ears(l, c, grow):
        for side in (-1, 1):
            e = l.layer()
            part.ellipse(e, cx + side * 22, cy + 84, 19 + grow, 42 + grow, c)
            l.over(e.rotated(-12 * side, part.p(cx + side * 22, cy + 50)))

    lay = part.sticker(ears, ink(FUR), edge, 3)
    inner = part.layer()
    for side in (-1, 1):
        e = inner.layer()
        part.ellipse(e, cx + side * 22, cy + 86, 9, 30, ink(PINK))
        inner.over(e.rotated(-12 * side, part.p(cx + side * 22, cy + 50)))
    lay.over(inner)

    def head(l, c, grow):
        part.ellipse(l, cx, cy, 60 * k + grow, 52 * k + grow, c)

    lay.over(part.sticker(head, ink(FUR), edge, 3))
    rabbit_face(part, lay, cx, cy, k)
    part.ellipse(lay, cx, cy - 30, 9, 9, edge)
    part.ellipse(lay, cx, cy - 30, 7.5, 7.5, ink(MOUTH))
    part.ellipse(lay, cx, cy - 34, 5, 3, ink(TONGUE))

    def paw(l, c, grow):
        part.stroke(l, [(44, -58), (62, -30), (68, -14)], 18 + 2 * grow, c)
        part.circle(l, 70, -4, 15 + grow, c)

    lay.over(part.sticker(paw, ink(FUR), edge, 3))
    part.circle(lay, 70, -4, 7, ink(PINK))
    for a in (10, 40, 70):
        r = math.radians(a)
        part.stroke(lay, [(70 + 21 * math.cos(r), -4 + 21 * math.sin(r)),
                          (70 + 28 * math.cos(r), -4 + 28 * math.sin(r))], 4, ink("#F06A9A"))
    part.art.add(lay, dy=4, blur=5, opacity=0.2)
    return part.art


def settings_gate(g, name):
    """Where grown-ups find the settings: the settings gear behind a padlock."""
    part = Part(g, (-65, -65, 65, 65))
    ink = part.ink
    lay = part.layer()
    teeth, r_out, r_in = 8, 50, 40
    pts = []
    for k in range(teeth * 4):
        a = math.radians(k * 360 / (teeth * 4) + 360 / teeth / 8)
        rr = r_out if (k % 4) in (1, 2) else r_in
        pts.append((-10 + rr * math.cos(a), 10 + rr * math.sin(a)))
    part.poly(lay, pts, ink("#546E7A"))
    part.circle(lay, -10, 10, 38, ink("#78909C"))
    part.circle(lay, -10, 10, 16, ink("#ECEFF1"))
    # The padlock at the lower right.
    lock = part.layer()
    part.arc(lock, 28, -10, 17, 19, 180, 360, 7, ink("#8D6E63"))
    x0, y0 = part.p(6, -10)
    x1, y1 = part.p(50, -52)
    lock.rrect((x0, y0, x1, y1), part.s(7), ink("#F9A825"))
    lock.rrect((x0 + part.s(3), y0 + part.s(3), x1 - part.s(3), y0 + part.s(12)), part.s(4),
               ink("#FFD54F"))
    part.circle(lock, 28, -28, 6, ink("#5D4037"))
    part.poly(lock, [(25, -30), (31, -30), (30, -44), (26, -44)], ink("#5D4037"))
    lay.over(lock)
    part.art.add(lay, dy=3, blur=4, opacity=0.25)
    return part.art


def languages_profiles(g, name):
    """Languages and children: a globe with two speech bubbles and two children's faces."""
    part = Part(g, (-65, -65, 65, 65))
    ink = part.ink
    lay = part.layer()
    part.circle(lay, -14, 4, 40, ink("#1E88E5"))
    land = part.layer()
    for x, y, rx, ry in ((-30, 18, 16, 12), (-6, -12, 18, 14), (4, 24, 10, 8), (-36, -14, 8, 6)):
        part.ellipse(land, x, y, rx, ry, ink("#66BB6A"))
    disc = part.layer()
    part.circle(disc, -14, 4, 40, (255, 255, 255, 255))
    land.clip_to(disc)
    lay.over(land)
    part.arc(lay, -14, 4, 40, 40, 0, 360, 2.5, ink("#0D47A1"))
    # Two speech bubbles with dots where words would be.
    for bx, by, c in ((30, 40, "#FFFFFF"), (40, 8, "#FFF59D")):
        part.ellipse(lay, bx, by, 22, 14, ink("#455A64"))
        part.ellipse(lay, bx, by, 20, 12, ink(c))
        part.poly(lay, [(bx - 14, by - 8), (bx - 22, by - 20), (bx - 6, by - 11)], ink(c))
        for dx in (-8, 0, 8):
            part.circle(lay, bx + dx, by, 2.6, ink("#455A64"))
    # Two children's faces at the bottom.
    for fx, shirt, hair in ((-34, "#EF6F6C", "#7A4A2A"), (6, "#AB47BC", "#3E2723")):
        part.ellipse(lay, fx, -52, 17, 11, ink(shirt))
        part.circle(lay, fx, -33, 14, ink("#F6C9A0"))
        part.arc(lay, fx, -31, 14, 13, 180, 360, 6, ink(hair))
        part.circle(lay, fx - 5, -33, 1.8, ink(DARK))
        part.circle(lay, fx + 5, -33, 1.8, ink(DARK))
        part.arc(lay, fx, -37, 5, 3.5, 20, 160, 1.6, ink("#A0503A"))
    part.art.add(lay, dy=3, blur=4, opacity=0.25)
    return part.art


def page_dot(g, name, lit):
    part = Part(g, (-9.5, -9.5, 9.5, 9.5))
    ink = part.ink
    lay = part.layer()
    if lit:
        part.circle(lay, 0, 0, 8.5, ink("#E65100"))
        part.circle(lay, 0, 0, 6.5, ink("#FFB300"))
        part.circle(lay, -2, 2, 2, ink("#FFE082"))
    else:
        part.circle(lay, 0, 0, 7.5, ink("#FFFFFF", 0.85))
        part.arc(lay, 0, 0, 7.5, 7.5, 0, 360, 1.5, ink("#90A4AE"))
    part.art.over(lay)
    return part.art


def register(g):
    """Adds the pictures and their tints (all white: they are drawn in their own colours) to
    gen_sprites' tables."""
    sprites = {
        "Characters/Horse_Rocker": horse_rocker,
        "Characters/Horse_Body": horse_body,
        "Characters/Lion_Tail": lion_tail,
        "Characters/Lion_Body": lion_body,
        "Characters/Lion_Paw": lion_paw,
        "Characters/Lion_Head": lion_head,
        "Characters/Lion_JawClosed": lambda g, n: lion_jaw(g, n, False),
        "Characters/Lion_JawOpen": lambda g, n: lion_jaw(g, n, True),
        "Characters/Rabbit_Body": rabbit_body,
        "Characters/Rabbit_EarL": lambda g, n: rabbit_ear(g, n, -1),
        "Characters/Rabbit_EarR": lambda g, n: rabbit_ear(g, n, 1),
        "Characters/Rabbit_Head": rabbit_head,
        "Characters/Rabbit_MouthClosed": lambda g, n: rabbit_mouth(g, n, False),
        "Characters/Rabbit_MouthOpen": lambda g, n: rabbit_mouth(g, n, True),
        "Help/Welcome_Lion": welcome_lion,
        "Help/Welcome_Rabbit": welcome_rabbit,
        "Help/Settings_Gate": settings_gate,
        "Help/Languages_Profiles": languages_profiles,
        "Help/PageDot_On": lambda g, n: page_dot(g, n, True),
        "Help/PageDot_Off": lambda g, n: page_dot(g, n, False),
    }
    for path, draw in sprites.items():
        g.TINTS[path] = "#FFFFFF"
        part = path.split("/", 1)[1]
        g.SPRITES[path] = lambda n, draw=draw, part=part: draw(g, part)
