"""The featured-app view of the maker's other apps (the KidsApp tab's SpotAds_Screen), drawn
into data/Sprites/OtherApps/ by tools/gen_sprites.py (which calls `register`): one banner for
each app the view offers and the selection mark of its app buttons. The buttons themselves show
the apps' icons from tools/sprites_parents.py.

Each banner has a look of its own: a sky in the app's two colours over a soft hill, a scatter
of the things the app is about (placed by a generator seeded with the app's key), the app's own
emoji large in a light disc on the right, and the lion or the rabbit of the help pages waving
from the left. The emoji come from the colour emoji font (fonts-noto-color-emoji), the app's
own one from data/DataFiles/MakerApps.xml. No text is drawn: the view shows the app's name
beside the banner.
"""

import os
import random
import sys

FOLDER = "OtherApps"
WHITE = "#FFFFFF"

# The apps the view offers, in the order of its buttons; each key is a key of the maker's table:
# key: (sky top, sky bottom and hill colour, the things scattered over the sky, the friend).
FEATURED = {
    "ShapeSorter": ("#9FA8DA", "#E8EAF6", "#7986CB",
                    ["\U0001F53A", "\U0001F7E1", "\U0001F7E9", "\U0001F536"], "Lion"),
    "AnimalMatch": ("#81C784", "#F1F8E9", "#66BB6A",
                    ["\U0001F992", "\U0001F993", "\U0001F412", "\U0001F98F"], "Rabbit"),
    "JigsawFarm": ("#FFD54F", "#FFF8E1", "#AED581",
                   ["\U0001F404", "\U0001F416", "\U0001F411", "\U0001F33E"], "Lion"),
    "DinoDig": ("#FFB74D", "#FFF3E0", "#BCAAA4",
                ["\U0001F9B4", "\U0001F996", "\U0001F95A", "\U0001F30B"], "Rabbit"),
    "TrainTracks": ("#64B5F6", "#E3F2FD", "#81C784",
                    ["\U0001F683", "\U0001F333", "\U0001F689", "\u2601\ufe0f"], "Lion"),
    "OceanPairs": ("#4DD0E1", "#E0F7FA", "#FFE0B2",
                   ["\U0001F41A", "\U0001F419", "\U0001F980", "\U0001F433"], "Rabbit"),
}

# Design units of the objects that show the pictures.
BANNER = (520, 220)
MARK = (96, 96)


def register(g):
    """Adds the view's pictures to gen_sprites (its module `g`)."""
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    import contentlib
    import sprites_characters
    from sprites_parents import maker_apps

    own_emoji = dict(maker_apps(here))
    friends = {"Lion": sprites_characters.welcome_lion, "Rabbit": sprites_characters.welcome_rabbit}

    def px(units):
        return tuple(max(1, round(u * g.DENSITY)) for u in units)

    def paste(art, img, cx, cy, alpha=1.0, angle=0):
        if angle:
            from PIL import Image
            img = img.rotate(angle, resample=Image.BICUBIC, expand=True)
        if alpha < 1:
            img = img.copy()
            img.putalpha(img.getchannel("A").point(lambda v: round(v * alpha)))
        lay = art.layer()
        lay.img.alpha_composite(img, (round(cx * art.ss - img.size[0] / 2),
                                      round(cy * art.ss - img.size[1] / 2)))
        return lay

    def emoji(text, size, ss):
        return contentlib.fit(contentlib.emoji_glyph(text), round(size * ss))

    def banner(key):
        top, bottom, hill, things, friend = FEATURED[key]

        def draw(name):
            w, h = px(BANNER)
            ink = g.Ink(WHITE)
            art = g.Art(w, h, ss=2)
            radius = 26 * g.DENSITY
            shape = art.layer()
            shape.rrect((0, 0, w, h), radius, (255, 255, 255, 255))
            sky = art.layer()
            sky.gradient(shape, ink(top), ink(bottom), 0, h)
            art.over(sky)
            art.glow(w * 0.78, h * 0.45, h * 0.36, ink("#FFFFFF", 0.85), h * 0.08)
            ground = art.layer()
            ground.ellipse((-w * 0.2, h * 0.78, w * 1.2, h * 1.6), ink(hill))
            ground.clip_to(shape)
            art.add(ground, dy=-2, blur=3, opacity=0.12)
            # The scatter: the same places for the same key on every run.
            rnd = random.Random(key)
            spots = [(0.30, 0.22), (0.50, 0.18), (0.40, 0.55), (0.58, 0.70), (0.40, 0.84),
                     (0.52, 0.44), (0.93, 0.15), (0.94, 0.85)]
            for i, (fx, fy) in enumerate(spots):
                size = h * rnd.uniform(0.13, 0.19)
                glyph = emoji(things[i % len(things)], size, art.ss)
                x = w * (fx + rnd.uniform(-0.03, 0.03))
                y = h * (fy + rnd.uniform(-0.04, 0.04))
                lay = paste(art, glyph, x, y, alpha=0.9, angle=rnd.uniform(-18, 18))
                lay.clip_to(shape)
                art.add(lay, dy=2, blur=2, opacity=0.15)
            disc = art.layer()
            disc.circle(w * 0.78, h * 0.47, h * 0.33, ink("#FFFFFF", 0.9))
            disc.circle(w * 0.78, h * 0.47, h * 0.33, None, outline=ink(top), width=h * 0.025)
            art.add(disc, dy=4, blur=6, opacity=0.2)
            big = paste(art, emoji(own_emoji[key], h * 0.40, art.ss), w * 0.78, h * 0.47)
            art.add(big, dy=3, blur=3, opacity=0.25)
            pal = friends[friend](g, friend).finish()
            tall = h * 0.66
            scale = tall * art.ss / pal.size[1]
            pal = contentlib.resized(pal, (round(pal.size[0] * scale), round(pal.size[1] * scale)))
            mate = paste(art, pal, w * 0.14, h - tall / 2 + h * 0.03)
            mate.clip_to(shape)
            art.over(mate)
            rim = art.layer()
            rim.rrect((3, 3, w - 3, h - 3), radius - 3, None, outline=ink("#FFFFFF", 0.9), width=5)
            art.over(rim)
            return art

        return draw

    def mark(name):
        """A warm glowing ring round the selected app's icon; its middle is clear."""
        w, h = px(MARK)
        ink = g.Ink(WHITE)
        art = g.Art(w, h)
        glow = art.layer()
        glow.rrect((4, 4, w - 4, h - 4), 26 * g.DENSITY, None, outline=ink("#FFE082", 0.8),
                   width=12 * g.DENSITY)
        from PIL import ImageFilter
        glow.img = glow.img.convert("RGBa").filter(
            ImageFilter.GaussianBlur(3 * g.DENSITY * art.ss)).convert("RGBA")
        art.over(glow)
        ring = art.layer()
        ring.rrect((7, 7, w - 7, h - 7), 22 * g.DENSITY, None, outline=ink("#FFB300"),
                   width=5 * g.DENSITY)
        art.over(ring)
        return art

    for key in FEATURED:
        if key not in own_emoji:
            raise SystemExit(f"{key} is not a key of data/DataFiles/MakerApps.xml")
        name = f"{FOLDER}/Banner_{key}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = banner(key)
    g.TINTS[f"{FOLDER}/SelectionMark"] = WHITE
    g.SPRITES[f"{FOLDER}/SelectionMark"] = mark
