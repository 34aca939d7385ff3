"""The art of the download and connection popups, drawn into data/Sprites/DownloadPopups/ by
tools/gen_sprites.py (which calls `register`): the window panels in their landscape and
portrait shapes, a download cloud, a crossed Wi-Fi mark and a tick.

Sizes follow gen_sprites' rule: DENSITY sprite pixels for each unit the object has on the
design canvas (the landscape window is 620 x 380 units, the portrait one 470 x 560, the icons
110 x 100). Every Image that shows them has the white tint, so the colours are drawn as seen.
No text is drawn: the popups speak many languages.
"""

FOLDER = "DownloadPopups"
WHITE = "#FFFFFF"

# Design units of the objects that show each picture.
LANDSCAPE = (620, 380)
PORTRAIT = (470, 560)
ICON = (110, 100)

SKY = "#4FA3E0"
SKY_DARK = "#2F7FC0"
FACE = "#FFFDF6"
BAND = "#E4F2FC"
GREEN = "#43A047"
GREEN_DARK = "#2E7D32"
RED = "#E53935"
SLATE = "#455A64"


def register(g):
    """Adds the popup pictures to gen_sprites (its module `g`): their tints and drawers."""

    def px(units):
        return tuple(round(u * g.DENSITY) for u in units)

    def window(units):
        """A popup window: a soft shadow, a sky-blue border, a warm face with a light band under
        the title and a few small clouds along the band."""

        def draw(name):
            w, h = px(units)
            ink = g.Ink(g.TINTS[name])
            art = g.panel(w, h, ink, FACE, SKY, radius=54, border_w=14)
            m, bw = 18, 14
            top = m - 6 + bw
            band = art.layer()
            band_h = 92 * g.DENSITY
            band.rrect((m + bw, top, w - m - bw, top + band_h), 40, ink(BAND))
            # The band keeps the face's rounded top and a straight lower edge.
            band.rrect((m + bw, top + band_h / 2, w - m - bw, top + band_h), 0, ink(BAND))
            clouds = art.layer()
            for fx, fy, s in ((0.1, 0.55, 0.9), (0.9, 0.5, 0.75), (0.82, 0.72, 0.5)):
                cx, cy = m + bw + fx * (w - 2 * (m + bw)), top + fy * band_h
                for dx, dy, r in ((-14, 4, 12), (0, -4, 16), (15, 3, 12)):
                    clouds.circle(cx + dx * s * 1.6, cy + dy * s * 1.6, r * s * 1.6, ink(WHITE, 0.9))
            band.over(clouds)
            art.over(band)
            return art

        return draw

    def icon_art(name):
        w, h = px(ICON)
        return g.Art(w, h), g.Ink(g.TINTS[name]), w, h

    def cloud(name):
        """A download cloud: a round white-blue cloud with a bold arrow down into a tray."""
        art, ink, w, h = icon_art(name)
        lay = art.layer()
        s = w / 110 * 0.8
        cy = h * 0.46
        puffs = ((-28, 8, 22), (-6, -10, 30), (24, -2, 24), (38, 12, 16))
        for dx, dy, r in puffs:
            lay.circle(w / 2 + dx * s, cy + dy * s, (r + 4) * s, ink(SKY_DARK))
        lay.rrect((w / 2 - 50 * s, cy + 2 * s, w / 2 + 58 * s, cy + 32 * s), 15 * s, ink(SKY_DARK))
        for dx, dy, r in puffs:
            lay.circle(w / 2 + dx * s, cy + dy * s, r * s, ink(SKY))
        lay.rrect((w / 2 - 46 * s, cy + 6 * s, w / 2 + 54 * s, cy + 28 * s), 11 * s, ink(SKY))
        # The arrow, white, from the cloud's middle down below it.
        ax = w / 2 + 2 * s
        lay.stroke([(ax, cy - 14 * s), (ax, cy + 34 * s)], 10 * s, ink(WHITE))
        lay.stroke([(ax - 14 * s, cy + 20 * s), (ax, cy + 35 * s), (ax + 14 * s, cy + 20 * s)], 10 * s,
                   ink(WHITE))
        art.add(lay, dy=3 * s, blur=3 * s, opacity=0.25)
        return art

    def no_wifi(name):
        """The Wi-Fi arcs and dot in slate, struck through by a red bar."""
        art, ink, w, h = icon_art(name)
        s = w / 110
        cx, cy = w / 2, h * 0.78
        lay = art.layer()
        for r in (54, 37, 20):
            lay.arc((cx - r * s, cy - r * s, cx + r * s, cy + r * s), 225, 315, 11 * s, ink(SLATE))
        lay.circle(cx, cy, 8 * s, ink(SLATE))
        bar = [(cx - 34 * s, cy - 62 * s), (cx + 34 * s, cy + 6 * s)]
        lay.stroke(bar, 15 * s, ink(WHITE))
        lay.stroke(bar, 9 * s, ink(RED))
        art.add(lay, dy=3 * s, blur=3 * s, opacity=0.22)
        return art

    def tick(name):
        """A white tick on a green disc with a darker rim."""
        art, ink, w, h = icon_art(name)
        s = w / 110
        cx, cy, r = w / 2, h / 2, 44 * s
        lay = art.layer()
        lay.circle(cx, cy, r, ink(GREEN_DARK))
        lay.circle(cx, cy - 2 * s, r - 5 * s, ink(GREEN))
        lay.stroke([(cx - 20 * s, cy + 1 * s), (cx - 6 * s, cy + 15 * s), (cx + 21 * s, cy - 14 * s)],
                   11 * s, ink(WHITE))
        art.add(lay, dy=3 * s, blur=3 * s, opacity=0.25)
        return art

    drawers = {
        "Panel": window(LANDSCAPE),
        "PanelPortrait": window(PORTRAIT),
        "Cloud": cloud,
        "NoWifi": no_wifi,
        "Tick": tick,
    }
    for short, draw in drawers.items():
        name = f"{FOLDER}/{short}"
        g.TINTS[name] = WHITE
        g.SPRITES[name] = draw

