"""The art of the parents' area, drawn into data/Sprites/Settings/ by tools/gen_sprites.py
(which calls `register`): the tab icons (closed and open), the tab plate, the option icons,
switches, choice and button plates, the profile rows with their radio, edit and delete marks,
the speech player's play and pause marks, the home strip's two pictures, the follow and
printables buttons, the worksheet and colouring-page thumbnails, the popup window, the ring of
the tap feedback, and one icon for each of the maker's 25 apps (data/DataFiles/MakerApps.xml)
from the colour emoji font.

Sizes follow gen_sprites' rule (DENSITY sprite pixels per design unit of the object showing
the picture); every Image showing these has the white tint, so colours are drawn as seen. No
text is drawn.
"""

import os
import re
import sys

FOLDER = "Settings"
WHITE = "#FFFFFF"

TABS = {
    # tab: (main colour, emoji drawn on the icon)
    "Home": ("#00838F", "\U0001F3E0"),
    "Settings": ("#7B1FA2", "\u2699\ufe0f"),
    "Shop": ("#D84315", "\U0001F6D2"),
    "KidsApp": ("#2E7D32", "\U0001F3AE"),
    "ParentApps": ("#37474F", "\U0001F4F1"),
    "Worksheets": ("#0277BD", "\U0001F4DD"),
}
OPTIONS = {
    "Music": "\U0001F3B5", "Sound": "\U0001F50A", "MoreApps": "\U0001F4F1",
    "ShowCategory": "\U0001F5BC\ufe0f", "IsShowNextButton": "\u23ED\ufe0f",
    "CharacterIntro": "\U0001F981", "FireworkVibration": "\U0001F386", "InstrumentLock": "\U0001F512",
}
FOLLOW = {
    "Instagram": ("#C13584", "\U0001F4F7"), "Facebook": ("#1877F2", "\U0001F44D"),
    "Youtube": ("#E53935", "\u25B6\ufe0f"), "Twitter": ("#1DA1F2", "\U0001F426"),
    "Pinterest": ("#BD081C", "\U0001F4CC"), "Printables": ("#FB8C00", "\U0001F58D\ufe0f"),
}
SHARE = {"WhatsApp": ("#25D366", "\U0001F4AC"), "Messages": ("#42A5F5", "\u2709\ufe0f"),
         "Email": ("#8D6E63", "\U0001F4E7")}
STRIPS = {"Strip_1": ("#FFF3E0", ["\U0001F981", "\U0001F430", "\U0001F3A8"]),
          "Strip_2": ("#E3F2FD", ["\U0001F3B9", "\U0001F388", "\U0001F386"])}
SHEETS = {"Worksheet_1": "\U0001F34E", "Worksheet_2": "\U0001F697", "Worksheet_3": "\U0001F422",
          "Worksheet_4": "\U0001F33B", "Coloring_1": "\U0001F98B", "Coloring_2": "\U0001F409",
          "Coloring_3": "\U0001F3F0", "Coloring_4": "\U0001F433"}

# Design units of the objects that show each picture.
TAB_ICON = (60, 60)
TAB_PLATE = (130, 92)
OPTION_ICON = (44, 44)
SWITCH = (96, 48)
CHOICE = (90, 60)
BUTTON = (200, 62)
ROW = (640, 80)
SMALL = (56, 56)
STRIP = (280, 200)
FOLLOW_BTN = (70, 70)
SHEET = (150, 190)
POPUP = (760, 520)
RING = (64, 64)
APP_ICON = (110, 110)


def maker_apps(here):
    """(key, emoji) of every row of the maker's table, in table order."""
    path = os.path.join(here, "..", "data", "DataFiles", "MakerApps.xml")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return re.findall(r'<App Key="([^"]+)"[^>]*Emoji="([^"]+)"', text)


def register(g):
    """Adds the parents' area's pictures to gen_sprites (its module `g`)."""
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    import contentlib

    def px(units):
        return tuple(max(1, round(u * g.DENSITY)) for u in units)

    def paste_emoji(art, text, cx, cy, size, alpha=1.0):
        """An emoji glyph fitted to `size` design pixels, centred at (cx, cy)."""
        glyph = contentlib.fit(contentlib.emoji_glyph(text), round(size * art.ss))
        if alpha < 1:
            a = glyph.getchannel("A").point(lambda v: round(v * alpha))
            glyph.putalpha(a)
        lay = art.layer()
        lay.img.alpha_composite(glyph, (round(cx * art.ss - glyph.size[0] / 2),
                                        round(cy * art.ss - glyph.size[1] / 2)))
        art.add(lay, dy=2, blur=2, opacity=0.18)

    def grey(img):
        """The closed look: the picture in soft greys."""
        from PIL import ImageOps
        a = img.getchannel("A")
        l = ImageOps.grayscale(img.convert("RGB")).point(lambda v: 110 + v * 0.45)
        out = l.convert("RGBA")
        out.putalpha(a)
        return out

    class Done:
        """A finished picture that gen_sprites can `finish()`."""

        def __init__(self, img):
            self.img = img

        def finish(self):
            return self.img

    def tab_icon(tab, open_):
        def draw(name):
            w, h = px(TAB_ICON)
            art = g.Art(w, h)
            colour, emoji = TABS[tab]
            lay = art.layer()
            lay.circle(w / 2, h / 2, w * 0.47, g.Ink(WHITE)(colour if open_ else "#CFD8DC"))
            lay.circle(w / 2, h / 2, w * 0.40, g.Ink(WHITE)("#FFFFFF"))
            art.add(lay, dy=2, blur=2, opacity=0.2)
            paste_emoji(art, emoji, w / 2, h / 2, w * 0.55)
            img = art.finish()
            return Done(img if open_ else grey(img))
        return draw

    def plate(units, face, border, radius):
        def draw(name):
            w, h = px(units)
            ink = g.Ink(WHITE)
            art = g.Art(w, h)
            lay = art.layer()
            m = 3 * g.DENSITY
            lay.rrect((m, m, w - m, h - m - 3), radius * g.DENSITY, ink(border))
            lay.rrect((m + 3, m + 3, w - m - 3, h - m - 7), (radius - 2) * g.DENSITY, ink(face))
            art.add(lay, dy=3, blur=3, opacity=0.25)
            return art
        return draw

    def emoji_on(units, colour, emoji, scale=0.62, disc=True):
        def draw(name):
            w, h = px(units)
            art = g.Art(w, h)
            if disc:
                lay = art.layer()
                lay.circle(w / 2, h / 2, min(w, h) * 0.47, g.Ink(WHITE)(colour))
                art.add(lay, dy=2, blur=2, opacity=0.22)
            paste_emoji(art, emoji, w / 2, h / 2, min(w, h) * scale)
            return art
        return draw

    def switch(on):
        def draw(name):
            w, h = px(SWITCH)
            ink = g.Ink(WHITE)
            art = g.Art(w, h)
            lay = art.layer()
            r = h * 0.42
            lay.rrect((h * 0.08, h * 0.08, w - h * 0.08, h * 0.92), r, ink("#43A047" if on else "#B0BEC5"))
            kx = w - h * 0.5 if on else h * 0.5
            lay.circle(kx, h / 2, r * 0.82, ink("#FFFFFF"))
            art.add(lay, dy=2, blur=2, opacity=0.25)
            return art
        return draw

    def radio(on):
        def draw(name):
            w, h = px(SMALL)
            ink = g.Ink(WHITE)
            art = g.Art(w, h)
            lay = art.layer()
            lay.circle(w / 2, h / 2, w * 0.42, ink("#FF9238" if on else "#90A4AE"))
            lay.circle(w / 2, h / 2, w * 0.33, ink("#FFFFFF"))
            if on:
                lay.circle(w / 2, h / 2, w * 0.22, ink("#FF9238"))
            art.add(lay, dy=2, blur=2, opacity=0.2)
            return art
        return draw

    def mark(kind):
        def draw(name):
            w, h = px(SMALL)
            ink = g.Ink(WHITE)
            art = g.Art(w, h)
            lay = art.layer()
            colour = {"Edit": "#1E88E5", "Delete": "#E53935", "Play": "#43A047",
                      "Pause": "#FB8C00"}[kind]
            lay.circle(w / 2, h / 2, w * 0.44, ink(colour))
            s = w / 56
            white = ink("#FFFFFF")
            if kind == "Edit":
                lay.stroke([(18 * s, 38 * s), (36 * s, 20 * s)], 7 * s, white)
                lay.poly([(14 * s, 42 * s), (16 * s, 34 * s), (22 * s, 40 * s)], white)
            elif kind == "Delete":
                lay.stroke([(19 * s, 19 * s), (37 * s, 37 * s)], 6 * s, white)
                lay.stroke([(37 * s, 19 * s), (19 * s, 37 * s)], 6 * s, white)
            elif kind == "Play":
                lay.poly([(22 * s, 16 * s), (22 * s, 40 * s), (41 * s, 28 * s)], white)
            else:
                lay.rrect((19 * s, 17 * s, 25 * s, 39 * s), 2 * s, white)
                lay.rrect((31 * s, 17 * s, 37 * s, 39 * s), 2 * s, white)
            art.add(lay, dy=2, blur=2, opacity=0.22)
            return art
        return draw

    def strip(short):
        def draw(name):
            w, h = px(STRIP)
            ink = g.Ink(WHITE)
            back, emojis = STRIPS[short]
            art = g.Art(w, h)
            lay = art.layer()
            lay.rrect((4, 4, w - 4, h - 4), 18 * g.DENSITY, ink(back))
            art.over(lay)
            for i, e in enumerate(emojis):
                paste_emoji(art, e, w * (0.22 + 0.28 * i), h * (0.45 + 0.12 * (i % 2)), h * 0.42)
            return art
        return draw

    def sheet(short):
        """A printable page: white paper with ruled lines and a picture to trace or colour,
        drawn as its outline only for colouring pages."""
        def draw(name):
            from PIL import ImageFilter, ImageOps
            w, h = px(SHEET)
            ink = g.Ink(WHITE)
            art = g.Art(w, h)
            lay = art.layer()
            lay.rrect((4, 4, w - 4, h - 6), 8 * g.DENSITY, ink("#FFFFFF"), outline=ink("#B0BEC5"), width=2)
            art.add(lay, dy=3, blur=3, opacity=0.25)
            glyph = contentlib.fit(contentlib.emoji_glyph(SHEETS[short]), round(w * 0.6 * art.ss))
            if short.startswith("Coloring"):
                # Line art to colour in: the silhouette's edge and the picture's inner edges.
                from PIL import ImageChops
                alpha = glyph.getchannel("A").point(lambda v: 255 if v > 128 else 0)
                rim = ImageChops.subtract(alpha.filter(ImageFilter.MaxFilter(7)),
                                          alpha.filter(ImageFilter.MinFilter(3)))
                inner = ImageOps.grayscale(glyph.convert("RGB")).filter(ImageFilter.FIND_EDGES)
                inner = ImageChops.multiply(inner.point(lambda v: 255 if v > 30 else 0), alpha)
                lines_a = ImageChops.lighter(rim, inner.filter(ImageFilter.MaxFilter(5)))
                glyph = Image_new_like(glyph, "#37474F")
                glyph.putalpha(lines_a)
            pic = art.layer()
            pic.img.alpha_composite(glyph, (round((w * art.ss - glyph.size[0]) / 2), round(h * 0.12 * art.ss)))
            art.over(pic)
            lines = art.layer()
            for k in range(3):
                y = h * (0.74 + 0.07 * k)
                lines.stroke([(w * 0.15, y), (w * 0.85, y)], 1.5 * g.DENSITY, ink("#90CAF9"))
            art.over(lines)
            return art
        return draw

    def Image_new_like(img, colour):
        from PIL import Image
        return Image.new("RGBA", img.size, colour)

    def popup(name):
        w, h = px(POPUP)
        ink = g.Ink(WHITE)
        return g.panel(w, h, ink, "#FFFDF6", "#7E57C2", radius=54, border_w=14)

    def ring(name):
        w, h = px(RING)
        ink = g.Ink(WHITE)
        art = g.Art(w, h)
        lay = art.layer()
        lay.circle(w / 2, h / 2, w * 0.40, None, outline=ink("#FFFFFF"), width=w * 0.09)
        art.over(lay)
        return art

    def app_icon(emoji, index):
        palette = ["#FFE082", "#A5D6A7", "#90CAF9", "#F48FB1", "#CE93D8", "#FFAB91", "#80DEEA"]

        def draw(name):
            w, h = px(APP_ICON)
            ink = g.Ink(WHITE)
            art = g.Art(w, h)
            lay = art.layer()
            lay.rrect((5, 5, w - 5, h - 8), 24 * g.DENSITY, ink(palette[index % len(palette)]))
            lay.rrect((12, 12, w - 12, h * 0.45), 18 * g.DENSITY, ink("#FFFFFF", 0.35))
            art.add(lay, dy=4, blur=4, opacity=0.3)
            paste_emoji(art, emoji, w / 2, h / 2 - 2, w * 0.62)
            return art
        return draw

    drawers = {}
    for tab in TABS:
        drawers[f"Tab_{tab}_On"] = tab_icon(tab, True)
        drawers[f"Tab_{tab}_Off"] = tab_icon(tab, False)
    drawers["TabPlate"] = plate(TAB_PLATE, "#FFFFFF", "#CFD8DC", 22)
    for opt, emoji in OPTIONS.items():
        drawers[f"Opt_{opt}"] = emoji_on(OPTION_ICON, "#EDE7F6", emoji, 0.7)
    drawers["SwitchOn"] = switch(True)
    drawers["SwitchOff"] = switch(False)
    drawers["ChoiceOn"] = plate(CHOICE, "#FFB74D", "#F57C00", 16)
    drawers["ChoiceOff"] = plate(CHOICE, "#FFFFFF", "#B0BEC5", 16)
    drawers["Button"] = plate(BUTTON, "#7E57C2", "#5E35B1", 24)
    drawers["Row"] = plate(ROW, "#FFFFFF", "#D1C4E9", 20)
    drawers["RadioOn"] = radio(True)
    drawers["RadioOff"] = radio(False)
    for kind in ("Edit", "Delete", "Play", "Pause"):
        drawers[kind] = mark(kind)
    for short in STRIPS:
        drawers[short] = strip(short)
    for net, (colour, emoji) in FOLLOW.items():
        drawers[f"Follow_{net}"] = emoji_on(FOLLOW_BTN, colour, emoji, 0.55)
    for app, (colour, emoji) in SHARE.items():
        drawers[f"Share_{app}"] = emoji_on(FOLLOW_BTN, colour, emoji, 0.55)
    for short in SHEETS:
        drawers[short] = sheet(short)
    drawers["PopupPanel"] = popup
    drawers["Ring"] = ring
    for i, (key, emoji) in enumerate(maker_apps(here)):
        drawers[f"Apps/{key}"] = app_icon(emoji, i)
    for short, draw in drawers.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = draw
