#!/usr/bin/python3
"""The share picture of the app, data/Sprites/Outreach/StoryShare.webp: the launch screen's
lion and rabbit side by side on a soft sky, the title logo above them. It is composed from the
committed artwork that tools/gen_sprites.py draws, saved as lossless WebP (the app decodes it
and shares it as a PNG).

gen_outreach.py [--check]: writes the picture, or with --check tells whether the committed one
is what this script composes (by its pixels) and looks right (size, colours, not flat).
"""

import io
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "data", "Sprites")
OUT = os.path.join(SPRITES, "Outreach", "StoryShare.webp")
SIZE = (1200, 630)  # the shape link previews use
SKY_TOP, SKY_BOTTOM = (158, 216, 240), (255, 243, 224)


def sprite(name):
    return Image.open(os.path.join(SPRITES, name + ".png")).convert("RGBA")


def character(name, height):
    """The character cut from its full-screen launch picture (white around it made clear)."""
    img = sprite(name)
    px = img.load()
    w, h = img.size
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if r > 250 and g > 250 and b > 250:
                px[x, y] = (255, 255, 255, 0)
    img = img.crop(img.getbbox())
    return img.resize((round(img.width * height / img.height), height), Image.LANCZOS)


def compose():
    w, h = SIZE
    sky = Image.new("RGBA", SIZE)
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM)) + (255,)
        sky.paste(colour, (0, y, w, y + 1))
    logo = sprite("MainMenu/Title_Logo")
    logo = logo.resize((600, round(logo.height * 600 / logo.width)), Image.LANCZOS)
    sky.alpha_composite(logo, ((w - logo.width) // 2, 30))
    lion = character("Launch/CharacterIntro_Lion", 380)
    rabbit = character("Launch/CharacterIntro_Rabbit", 380)
    sky.alpha_composite(lion, (w // 2 - lion.width - 30, h - lion.height - 40))
    sky.alpha_composite(rabbit, (w // 2 + 30, h - rabbit.height - 40))
    return sky.convert("RGB")


def encode(img):
    out = io.BytesIO()
    img.save(out, "WEBP", lossless=True, quality=100, method=4)
    return out.getvalue()


def check():
    if not os.path.exists(OUT):
        print(f"missing {OUT}: run tools/gen_outreach.py")
        return 1
    stored = Image.open(OUT)
    problems = []
    if stored.format != "WEBP":
        problems.append("not a WebP file")
    if stored.size != SIZE:
        problems.append(f"size {stored.size}, want {SIZE}")
    colours = stored.convert("RGB").getcolors(1 << 20)
    if colours is None or len(colours) < 200:
        problems.append("too few colours: flat or empty")
    if stored.convert("RGB").tobytes() != compose().tobytes():
        problems.append("pixels differ from what this script composes")
    for p in problems:
        print(f"{OUT}: {p}")
    return 1 if problems else 0


def main(argv):
    if "--check" in argv[1:]:
        return check()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(encode(compose()))
    print(f"{OUT} {os.path.getsize(OUT) // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
