"""The shop's art, drawn into data/Sprites/Shop/ by tools/gen_sprites.py (which calls `register`):
the six items of the Shop tab (a T-shirt, a mug, a cap, a bag, a plush lion and a sticker sheet,
each printed with our lion and rabbit), the item card, the two link buttons, the two banner
pictures, the picture of the support-share popup and the plain share icon of the story screen's
share buttons.

The characters are the main menu's own parts (tools/sprites_characters.py), drawn again in
memory, so the merchandise always shows the lion and rabbit of the app. Sizes follow
gen_sprites' rule (DENSITY sprite pixels per design unit of the object showing the picture).
The buttons are drawn in tones of their tint; everything else has the white tint and is drawn in
its own colours. No text is drawn.
"""

import math
import os
import sys

FOLDER = "Shop"
WHITE = "#FFFFFF"

# Design units of the objects that show each picture.
ITEM = (200, 200)
CARD = (230, 330)
BUTTON = (380, 70)
BANNER = (900, 520)
SUPPORT = (300, 200)
SHARE_ICON = (70, 70)

# The link buttons' tints: the brand search in orange, the merchandise store in teal.
BUTTON_TINTS = {"Btn_Store": "#FB8C00", "Btn_Merch": "#26A69A"}


def register(g):
    """Adds the shop's pictures to gen_sprites (its module `g`)."""
    from PIL import Image, ImageChops, ImageFilter

    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    import sprites_characters as chars

    ink = g.Ink(WHITE)
    cache = {}

    def px(units):
        return tuple(max(1, round(u * g.DENSITY)) for u in units)

    def part(name):
        """A character part as the main menu shows it, drawn once."""
        if name not in cache:
            path = "Characters/" + name
            cache[name] = g.SPRITES[path](path).finish()
        return cache[name]

    def scaled(img, height):
        w = max(1, round(img.width * height / img.height))
        return img.convert("RGBa").resize((w, max(1, round(height))), Image.LANCZOS).convert("RGBA")

    def paste(art, img, cx, cy, height, shadow=0.2):
        """A picture scaled to `height` sprite pixels, centred at (cx, cy), on its own layer."""
        pic = scaled(img, height * art.ss)
        lay = art.layer()
        lay.img.alpha_composite(pic, (round(cx * art.ss - pic.width / 2),
                                      round(cy * art.ss - pic.height / 2)))
        art.add(lay, dy=2, blur=2, opacity=shadow)

    def outlined(img, rim, colour=(255, 255, 255, 255)):
        """A sticker: the picture on a solid rim of `rim` pixels round its shape."""
        pad = rim + 2
        big = Image.new("RGBA", (img.width + 2 * pad, img.height + 2 * pad), (0, 0, 0, 0))
        big.alpha_composite(img, (pad, pad))
        a = big.getchannel("A").point(lambda v: 255 if v > 40 else 0)
        a = a.filter(ImageFilter.MaxFilter(2 * (rim // 2) + 1))
        for _ in range(max(0, rim // 6)):
            a = a.filter(ImageFilter.MaxFilter(3))
        base = Image.new("RGBA", big.size, colour)
        base.putalpha(a.filter(ImageFilter.GaussianBlur(0.8)))
        base.alpha_composite(big)
        return base

    def assemble(table, order):
        """A character put together from its main-menu parts, placed by the part boxes of
        `table` (design units, y up) and drawn in `order`."""
        boxes = {n: table[n][0] for n in order}
        x0 = min(b[0] for b in boxes.values())
        x1 = max(b[2] for b in boxes.values())
        y0 = min(b[1] for b in boxes.values())
        y1 = max(b[3] for b in boxes.values())
        w, h = round((x1 - x0) * g.DENSITY) + 2, round((y1 - y0) * g.DENSITY) + 2
        out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        for n in order:
            b = boxes[n]
            out.alpha_composite(part(n), (round((b[0] - x0) * g.DENSITY),
                                          round((y1 - b[3]) * g.DENSITY)))
        return out

    def plush_lion():
        """The lion of the main menu without its rocking horse."""
        return assemble(chars.LION_PARTS,
                        ["Lion_Tail", "Lion_Body", "Lion_Paw", "Lion_Head", "Lion_JawClosed"])

    def rabbit_face():
        """The rabbit's head with its ears and mouth, as the main menu shows it."""
        return assemble(chars.RABBIT_PARTS,
                        ["Rabbit_EarL", "Rabbit_EarR", "Rabbit_Head", "Rabbit_MouthClosed"])

    def lion_face():
        return assemble(chars.LION_PARTS, ["Lion_Head", "Lion_JawClosed"])

    def item_canvas():
        """An item's picture and its scale: items are drawn on a 200 x 200 grid."""
        w, _ = px(ITEM)
        return g.Art(w, w), w / 200

    def tshirt(name):
        art, s = item_canvas()
        body = [(62, 30), (84, 22), (100, 34), (116, 22), (138, 30), (186, 62), (168, 96),
                (148, 86), (148, 182), (52, 182), (52, 86), (32, 96), (14, 62)]
        pts = [(x * s, y * s) for x, y in body]
        shirt = art.layer()
        shirt.poly(pts, ink("#4FC3F7"))
        shirt.stroke(pts, 3 * s, ink("#0288D1"), closed=True)
        shirt.arc((82 * s, 10 * s, 118 * s, 46 * s), 20, 160, 6 * s, ink("#0288D1"))
        shirt.stroke([(52 * s, 170 * s), (148 * s, 170 * s)], 3 * s, ink("#29B6F6"))
        art.add(shirt, dy=4, blur=4, opacity=0.28)
        paste(art, lion_face(), 100 * s, 112 * s, 74 * s, shadow=0.0)
        return art

    def mug(name):
        art, s = item_canvas()
        cup = art.layer()
        cup.arc((118 * s, 66 * s, 178 * s, 142 * s), -90, 90, 14 * s, ink("#EC407A"))
        cup.rrect((34 * s, 44 * s, 146 * s, 180 * s), 18 * s, ink("#FFFFFF"))
        cup.rrect((34 * s, 44 * s, 146 * s, 180 * s), 18 * s, None, outline=ink("#EC407A"), width=4 * s)
        cup.ellipse((34 * s, 34 * s, 146 * s, 56 * s), ink("#F8BBD0"), outline=ink("#EC407A"), width=4 * s)
        cup.ellipse((44 * s, 38 * s, 136 * s, 52 * s), ink("#8D6E63"))
        cup.rrect((34 * s, 160 * s, 146 * s, 180 * s), 10 * s, ink("#EC407A"))
        art.add(cup, dy=4, blur=4, opacity=0.28)
        steam = art.layer()
        for x in (70, 92, 114):
            steam.stroke([((x + 6 * math.sin(t / 3)) * s, (28 - t * 2.2) * s) for t in range(10)],
                         4 * s, ink("#B0BEC5", 0.8))
        art.over(steam)
        paste(art, rabbit_face(), 90 * s, 108 * s, 78 * s, shadow=0.0)
        return art

    def cap(name):
        art, s = item_canvas()
        hat = art.layer()
        hat.ellipse((84 * s, 104 * s, 194 * s, 138 * s), ink("#C62828"))
        hat.d.pieslice([v * art.ss for v in (20 * s, 40 * s, 170 * s, 190 * s)], 180, 360,
                       fill=ink("#E53935"))
        hat.rrect((20 * s, 106 * s, 170 * s, 122 * s), 6 * s, ink("#B71C1C"))
        for a in (-50, -20, 20, 50):
            x = 95 + 75 * math.sin(math.radians(a))
            hat.stroke([(95 * s, 42 * s), (x * s, 112 * s)], 2 * s, ink("#C62828"))
        hat.circle(95 * s, 42 * s, 7 * s, ink("#B71C1C"))
        art.add(hat, dy=4, blur=4, opacity=0.28)
        paste(art, lion_face(), 95 * s, 82 * s, 52 * s, shadow=0.0)
        return art

    def bag(name):
        art, s = item_canvas()
        tote = art.layer()
        tote.arc((56 * s, 14 * s, 96 * s, 90 * s), 180, 360, 7 * s, ink("#8D6E63"))
        tote.arc((104 * s, 14 * s, 144 * s, 90 * s), 180, 360, 7 * s, ink("#8D6E63"))
        tote.poly([(30 * s, 56 * s), (170 * s, 56 * s), (182 * s, 186 * s), (18 * s, 186 * s)],
                  ink("#FFE0B2"))
        tote.stroke([(30 * s, 56 * s), (170 * s, 56 * s), (182 * s, 186 * s), (18 * s, 186 * s)],
                    3 * s, ink("#A1887F"), closed=True)
        tote.rrect((28 * s, 56 * s, 172 * s, 70 * s), 4 * s, ink("#FFCC80"))
        art.add(tote, dy=4, blur=4, opacity=0.28)
        paste(art, lion_face(), 70 * s, 126 * s, 62 * s, shadow=0.0)
        paste(art, rabbit_face(), 132 * s, 122 * s, 72 * s, shadow=0.0)
        return art

    def plush(name):
        art, s = item_canvas()
        floor = art.layer()
        floor.ellipse((40 * s, 168 * s, 170 * s, 192 * s), (0, 0, 0, 50))
        floor.img = floor.img.filter(ImageFilter.GaussianBlur(4 * art.ss))
        art.over(floor)
        paste(art, plush_lion(), 100 * s, 100 * s, 176 * s, shadow=0.25)
        tag = art.layer()
        heart = [(x, y) for x, y in g.heart_points(150 * s, 150 * s, 26 * s)]
        tag.poly(heart, ink("#E53935"))
        art.add(tag, dy=2, blur=2, opacity=0.25)
        return art

    def stickers(name):
        art, s = item_canvas()
        sheet = art.layer()
        sheet.rrect((18 * s, 14 * s, 182 * s, 186 * s), 12 * s, ink("#FFF8E1"),
                    outline=ink("#FFCA28"), width=3 * s)
        art.add(sheet, dy=4, blur=4, opacity=0.28)
        rim = max(4, round(5 * s))
        paste(art, outlined(lion_face(), rim), 66 * s, 64 * s, 76 * s, shadow=0.22)
        paste(art, outlined(rabbit_face(), rim), 136 * s, 70 * s, 88 * s, shadow=0.22)
        star = art.layer()
        star.poly(g.star_points(64 * s, 142 * s, 30 * s, 13 * s), ink("#FFFFFF"))
        star.poly(g.star_points(64 * s, 142 * s, 24 * s, 10 * s), ink("#FFB300"))
        star.poly(g.heart_points(136 * s, 146 * s, 50 * s), ink("#FFFFFF"))
        star.poly(g.heart_points(136 * s, 146 * s, 40 * s), ink("#EC407A"))
        art.add(star, dy=2, blur=2, opacity=0.22)
        return art

    ITEMS = {"TShirt": tshirt, "Mug": mug, "Cap": cap, "Bag": bag, "Plush": plush,
             "Stickers": stickers}

    def item_image(short):
        key = "item:" + short
        if key not in cache:
            cache[key] = ITEMS[short](short).finish()
        return cache[key]

    def card(name):
        w, h = px(CARD)
        art = g.Art(w, h)
        m = 4 * g.DENSITY
        lay = art.layer()
        lay.rrect((m, m, w - m, h - m - 3), 22 * g.DENSITY, ink("#FFCCBC"))
        lay.rrect((m + 4, m + 4, w - m - 4, h - m - 7), 19 * g.DENSITY, ink("#FFFFFF"))
        lay.rrect((m + 14, m + 14, w - m - 14, h * 0.66), 14 * g.DENSITY, ink("#FFF3E0"))
        art.add(lay, dy=4, blur=4, opacity=0.25)
        return art

    def button(name):
        w, h = px(BUTTON)
        art, _ = g.card_button(w, h, g.Ink(BUTTON_TINTS[name.split("/")[1]]), radius=h * 0.4)
        return art

    def sky(art, top, bottom):
        back = art.layer()
        back.rrect((0, 0, art.w, art.h), 40 * g.DENSITY, (255, 255, 255, 255))
        fill = art.layer()
        fill.gradient(back, ink(top), ink(bottom), 0, art.h)
        art.over(fill)
        return back

    def confetti(art, seed, colours):
        import random
        rnd = random.Random(seed)
        lay = art.layer()
        for _ in range(46):
            x, y = rnd.uniform(0, art.w), rnd.uniform(0, art.h)
            r = rnd.uniform(4, 10) * g.DENSITY / 1.7
            lay.circle(x, y, r, ink(rnd.choice(colours), 0.55))
        art.over(lay)

    def banner(items, top, bottom, hero, seed):
        def draw(name):
            w, h = px(BANNER)
            art = g.Art(w, h, ss=2)
            sky(art, top, bottom)
            confetti(art, seed, ["#FFFFFF", "#FFD54F", "#F48FB1", "#81D4FA"])
            u = g.DENSITY
            for (short, x, y, size) in items:
                paste(art, item_image(short), x * u, y * u, size * u, shadow=0.3)
            hero_img, hx, hy, hs = hero
            paste(art, hero_img(), hx * u, hy * u, hs * u, shadow=0.3)
            return art
        return draw

    def support(name):
        w, h = px(SUPPORT)
        art = g.Art(w, h)
        u = g.DENSITY
        glow = art.layer()
        glow.circle(150 * u, 96 * u, 92 * u, ink("#FFF3E0"))
        art.over(glow)
        heart = art.layer()
        heart.poly(g.heart_points(150 * u, 70 * u, 70 * u), ink("#E53935"))
        heart.poly(g.heart_points(140 * u, 60 * u, 20 * u), ink("#FFFFFF", 0.5))
        art.add(heart, dy=3, blur=3, opacity=0.25)
        paste(art, lion_face(), 84 * u, 122 * u, 120 * u, shadow=0.25)
        paste(art, rabbit_face(), 218 * u, 116 * u, 136 * u, shadow=0.25)
        return art

    def share_icon(name):
        w, h = px(SHARE_ICON)
        art = g.Art(w, h)
        lay = art.layer()
        lay.circle(w / 2, h / 2, w * 0.47, ink("#5C6BC0"))
        white = ink("#FFFFFF")
        a, b, c = (w * 0.33, h * 0.5), (w * 0.66, h * 0.30), (w * 0.66, h * 0.70)
        lay.stroke([b, a, c], w * 0.06, white)
        for x, y in (a, b, c):
            lay.circle(x, y, w * 0.10, white)
        art.add(lay, dy=2, blur=2, opacity=0.22)
        return art

    drawers = {short: draw for short, draw in ITEMS.items()}
    drawers["ItemCard"] = card
    drawers["Banner1"] = banner(
        [("TShirt", 250, 280, 270), ("Mug", 650, 300, 220), ("Cap", 780, 170, 150)],
        "#FFE082", "#FFAB91", (lion_face, 460, 300, 220), 11)
    drawers["Banner2"] = banner(
        [("Stickers", 220, 290, 230), ("Bag", 690, 290, 230)],
        "#B39DDB", "#80DEEA", (plush_lion, 450, 268, 280), 23)
    drawers["SupportShare"] = support
    drawers["Share_General"] = share_icon
    for short, draw in drawers.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = draw
    for short, tint in BUTTON_TINTS.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = tint
        g.SPRITES[name] = button
