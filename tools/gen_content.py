#!/usr/bin/python3
"""Makes the picture content from tools/content/items.tsv.

    /usr/bin/python3 tools/gen_content.py text [--check]
        data/DataFiles/Categaries.xml and the picture-item block of each of the 13 string
        tables (committed). --check writes nothing and fails when they are not current.
    /usr/bin/python3 tools/gen_content.py media [--data DIR] [--work DIR] [--jobs N]
        the built-in pictures (data/Sprites/Gameplay/), the content packs of the delivery
        service (data/Store/) and a contact sheet (data/ContactSheet/), none committed.
        Incremental: only outputs whose recipe changed are made again.

Deterministic and offline; the tools are Debian packages (see tools/contentlib.py).
"""

import argparse
import json
import os
import re
import sys
import time
from concurrent.futures import ProcessPoolExecutor
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentlib as lib  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ITEMS = os.path.join(ROOT, "tools", "content", "items.tsv")
# Bump when a recipe changes in a way its inputs do not show.
RECIPE_VERSION = "2"

# The 18 picture categories in catalogue order: id, display name, pack (or built-in folder),
# card colour, icon.
CATEGORIES = [
    ("txt_common_words", "Common Words", "Common Words", "#FFB74D", "🔤"),
    ("txt_Domestic_Animals", "Domestic Animals", "Domestic Animals", "#A1887F", "🐄"),
    ("txt_Fruits", "Fruits", "Fruits", "#EF5350", "🍎"),
    ("txt_Vegetables", "Vegetables", "Vegetables", "#66BB6A", "🥕"),
    ("txt_Wild_Animals", "Wild Animals", "wild_animals_pack_1", "#FFCA28", "🦁"),
    ("txt_birds", "Birds", "birds_pack_1", "#4FC3F7", "🦜"),
    ("txt_Sea_Animals", "Sea Animals", "sea_animals_pack_1", "#26C6DA", "🐬"),
    ("txt_Toys", "Toys", "toys_pack_1", "#BA68C8", "🧸"),
    ("txt_Cloths", "Clothing", "clothes_pack_1", "#F06292", "👕"),
    ("txt_Food", "Food", "foods_pack_1", "#FF8A65", "🍕"),
    ("txt_Flowers", "Flowers", "flowers_pack_1", "#F48FB1", "🌻"),
    ("txt_Transport", "Transport", "transports_pack_1", "#64B5F6", "🚌"),
    ("txt_Numbers", "Numbers", "numbers_pack_1", "#9575CD", "🔢"),
    ("txt_Nature", "Natural", "nature_pack_1", "#81C784", "🌳"),
    ("txt_At_The_House", "In The House", "in_the_house_part_1", "#90A4AE", "🏠"),
    ("txt_Instruments", "Musical Instruments", "instrument_pack_1", "#FFD54F", "🎸"),
    ("txt_Mixed_Photos", "Mixed Photos", "mixed_photos_pack_1", "#4DB6AC", "🎨"),
    ("txt_Insects", "Insects", "insects_pack_1", "#AED581", "🦋"),
]
BUILT_IN = {c[0] for c in CATEGORIES[:4]}
SUB_CATEGORIES = ["txt_common", "txt_common_food", "txt_domestic", "txt_objects", "txt_sea",
                  "txt_birds", "txt_vegetables", "txt_fruits", "txt_insects", "txt_flower",
                  "txt_wild"]
LANGUAGES = ["DE", "EN", "ES", "FR", "HI", "IN", "IT", "JA", "KO", "MR", "PT", "RU", "TR"]

BLOCK_BEGIN = "  <!-- Picture items: made by tools/gen_content.py from tools/content/items.tsv -->"
BLOCK_END = "  <!-- End of picture items -->"

# The narration clips of the English sound pack: name, voice, text.
LION = lib.LION_VOICE
RABBIT = lib.RABBIT_VOICE
NARRATION = [
    ("Hummm_lion", LION, "Hmmmm, hmmm."),
    ("What is this_lion_1", LION, "What is this?"),
    ("What is this_lion_2", LION, "Can you tell me what this is?"),
    ("What is this_lion_3", LION, "Hmm, do you know what this is?"),
    ("Hi_rabbit", RABBIT, "Hi there!"),
    ("its an_rabbit", RABBIT, "It's an"),
    ("its a_rabbit", RABBIT, "It's a"),
    ("What is This_rabbit_1", RABBIT, "What is this?"),
    ("What is This_rabbit_2", RABBIT, "What do we have here?"),
]
# The speech pack: our own short note to parents, read on the parents' home tab.
PARENT = dict(voice="en-us", pitch=48, speed=150)
SPEECH = [
    ("Speech_0", "Hello, and thank you for playing and learning with your child."),
    ("Speech_1", "Every picture, word and sound here is made for little ones to explore at "
                 "their own pace."),
    ("Speech_2", "In this parents' area you can choose the picture categories, hide play "
                 "modes and keep a profile for each child."),
    ("Speech_3", "Play together, name the things you see, and have fun learning every day."),
]
SOUND_PACKS = ["englishsound_en", "objectvoicesbundle", "speechfounder"]


class Item:
    def __init__(self, line_no, fields):
        (self.category, self.sub, self.name, self.picture, self.english, self.hindi,
         self.voice, self.phone) = fields
        self.line = line_no
        self.is_phone = self.phone == "phone"


def fail(message):
    sys.exit("gen_content: " + message)


def read_items(path=ITEMS):
    items = []
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 8:
                fail(f"{path}:{n}: 8 tab-separated fields, not {len(fields)}")
            items.append(Item(n, [x.strip() for x in fields]))
    check_items(items, path)
    return items


def check_items(items, path):
    ids = [c[0] for c in CATEGORIES]
    seen = set()
    for it in items:
        where = f"{path}:{it.line}"
        if not re.fullmatch(r"[A-Z][A-Za-z0-9_]*", it.name):
            fail(f"{where}: the name {it.name!r} is not ASCII letters, digits and _ with a "
                 "capital first")
        if it.name in seen:
            fail(f"{where}: the name {it.name} is used twice")
        seen.add(it.name)
        if it.category not in ids:
            fail(f"{where}: unknown category {it.category}")
        if it.sub not in SUB_CATEGORIES:
            fail(f"{where}: unknown sub-category {it.sub}")
        if not it.english or not it.hindi or not it.picture:
            fail(f"{where}: picture, English and Hindi are needed")
        if it.voice and not re.fullmatch(r"say:.+|play:(drums|\d{1,3})", it.voice):
            fail(f"{where}: voice {it.voice!r} is not say:WORDS or play:PROGRAM")
        if it.phone not in ("", "phone"):
            fail(f"{where}: the last field is 'phone' or empty")
    order = []
    for it in items:
        if not order or order[-1] != it.category:
            order.append(it.category)
    if order != ids:
        fail(f"{path}: the categories must come in catalogue order, each in one run: {ids}")
    for cid in ids:
        n = sum(1 for it in items if it.category == cid)
        if not 10 <= n <= 20:
            fail(f"{path}: {cid} has {n} items, not 10 to 20")
    phones = sum(1 for it in items if it.is_phone)
    if phones == 0 or phones % 9:
        fail(f"{path}: the toy phone needs a multiple of nine animals, not {phones}")


# ---- text mode ----

def categaries_xml(items):
    out = ["<Categaries>"]
    for cid, _, _, _, _ in CATEGORIES:
        out.append(f'\t<Category Name="{cid}" isOn="true" VersionName="Part1">')
        subs = []
        for it in items:
            if it.category == cid and it.sub not in subs:
                subs.append(it.sub)
        for sub in subs:
            out.append(f'\t\t<SubCategory Name="{sub}" isOn="true">')
            for it in items:
                if it.category == cid and it.sub == sub:
                    out.append(f'\t\t\t<Element Name="{it.name}" IsObjectShow="true" />')
            out.append("\t\t</SubCategory>")
        out.append("\t</Category>")
    out.append("</Categaries>")
    return "\n".join(out) + "\n"


def string_block(items, language):
    lines = [BLOCK_BEGIN]
    for it in items:
        text = it.hindi if language == "HI" else it.english
        lines.append(f"  <string name={quoteattr(it.name)}>{escape(text)}</string>")
    lines.append(BLOCK_END)
    return "\n".join(lines) + "\n"


def with_block(table, block):
    begin, end = table.find(BLOCK_BEGIN), table.find(BLOCK_END)
    if begin >= 0 and end > begin:
        stop = table.index("\n", end) + 1
        return table[:begin] + block + table[stop:]
    close = table.rfind("</resources>")
    if close < 0:
        fail("a string table without </resources>")
    return table[:close] + block + table[close:]


def phone_animals_xml(items):
    """The toy phone's animal list: each marked animal with its key picture and the grey copy
    that shows while a call rings, in table order."""
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- The toy phone's animals. Made by tools/gen_content.py text from the \"phone\" "
           "marks of tools/content/items.tsv. -->",
           "<PhoneModeImageScriptable>"]
    folder = "Sprites/Gameplay/Animals_PhoneMode"
    for it in items:
        if it.is_phone:
            out.append(f'  <List_AnimalDetail AnimalName="{it.name}" '
                       f'enable_AnimalImage="{folder}/{it.name}" '
                       f'disable_AnimalImage="{folder}/Disabled/{it.name}"/>')
    out.append("</PhoneModeImageScriptable>")
    return "\n".join(out) + "\n"


def text_outputs(items, data):
    outputs = {os.path.join(data, "DataFiles", "Categaries.xml"): categaries_xml(items),
               os.path.join(data, "Prefabs", "GameMode", "PhoneMode", "Animals.xml"):
                   phone_animals_xml(items)}
    for lang in LANGUAGES:
        path = os.path.join(data, "Locales", f"strings-{lang}.xml")
        with open(path, encoding="utf-8") as f:
            outputs[path] = with_block(f.read(), string_block(items, lang))
    return outputs


def run_text(args):
    items = read_items(args.items)
    stale = []
    for path, text in text_outputs(items, args.data).items():
        current = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if current == text:
            continue
        stale.append(os.path.relpath(path, ROOT))
        if not args.check:
            lib.write_atomic(path, text.encode("utf-8"))
    if args.check and stale:
        print("gen_content: not current (run tools/gen_content.py text): " + ", ".join(stale))
        return 1
    if not args.check:
        print(f"gen_content: {len(items)} items; {len(stale)} text files written")
    return 0


# ---- media mode ----
# A recipe is a small tuple that says how to make one picture or clip; its key (a hash of the
# recipe) names it in the work cache and in the index of what the data folder holds.

def colour_of(cid):
    return next(c[3] for c in CATEGORIES if c[0] == cid)


# Every name, call and phone clip at one integrated loudness (EBU R128), well over the music
# under it.
VOICE_LOUDNESS = -18.0


def levelled(recipe):
    return ("level", recipe, VOICE_LOUDNESS)


def name_clip(it):
    return levelled(("speak", it.english, "en-us", 55, 140))


def voice_clip(it):
    if it.voice.startswith("say:"):
        return levelled(("speak", it.voice[4:], "en-us", 75, 125))
    if it.voice.startswith("play:"):
        return levelled(("play", it.voice[5:]))
    return levelled(("speak", it.hindi, "hi", 55, 130))


def phone_clip(it):
    call = it.voice[4:] if it.voice.startswith("say:") else it.english
    return levelled(("concat", ("speak", call, "en-us", 70, 125),
                     ("speak", call, "en-us", 88, 135)))


def make(recipe):
    kind = recipe[0]
    if kind == "speak":
        _, text, voice, pitch, speed = recipe
        return lib.speak(text, voice=voice, pitch=pitch, speed=speed)
    if kind == "play":
        return lib.instrument_phrase(recipe[1])
    if kind == "level":
        return lib.level_clip(make(recipe[1]), recipe[2])
    if kind == "concat":
        return lib.concat_clips([make(r) for r in recipe[1:]])
    if kind == "card":
        _, picture_recipe, size, colour, grey = recipe
        img = lib.card(lib.compose_picture(picture_recipe), size, colour)
        return lib.webp_bytes(lib.greyed(img) if grey else img)
    raise lib.GenError(f"unknown recipe {kind}")


def key_of(recipe):
    return lib.sha256(json.dumps([RECIPE_VERSION, recipe]).encode())[:32]


def _make_into_cache(args):
    recipe, path = args
    try:
        lib.write_atomic(path, make(recipe))
        return None
    except lib.GenError as e:
        return str(e)


class Plan:
    """Every output file of the media mode: relative path -> recipe, and the packs."""

    def __init__(self, items):
        self.files = {}     # data-relative path -> recipe (pictures outside packs)
        self.packs = {}     # pack name -> (install_time, [(asset, type, file, recipe)])
        self.items = items
        self.refused = []
        for it in items:
            try:
                lib.emoji_glyph(it.picture.split("+")[0])
                if "+" in it.picture:
                    lib.emoji_glyph(it.picture.split("+")[1].rsplit("x", 1)[0])
            except lib.GenError as e:
                self.refused.append(f"{it.name}: {e}")
        refused = {r.split(":")[0] for r in self.refused}
        self.kept = [it for it in items if it.name not in refused]
        self._pictures()
        self._packs()

    def _pictures(self):
        for it in self.kept:
            colour = colour_of(it.category)
            if it.category in BUILT_IN:
                folder = next(c[2] for c in CATEGORIES if c[0] == it.category)
                self.files[f"Sprites/Gameplay/{folder}/{it.name}.webp"] = (
                    "card", it.picture, 512, colour, False)
            if it.is_phone:
                self.files[f"Sprites/Gameplay/Animals_PhoneMode/{it.name}.webp"] = (
                    "card", it.picture, 240, colour, False)
                self.files[f"Sprites/Gameplay/Animals_PhoneMode/Disabled/{it.name}.webp"] = (
                    "card", it.picture, 240, colour, True)
        for cid, _, _, colour, icon in CATEGORIES:
            self.files[f"Sprites/Gameplay/Categories/{cid}.webp"] = (
                "card", icon, 256, colour, False)

    def _packs(self):
        english, voices = [], []
        for it in self.kept:
            if it.category in BUILT_IN or it.is_phone:
                english.append((it.name, "audio", it.name + ".wav", name_clip(it)))
                voices.append((it.name + "_Voice", "audio", it.name + "_Voice.wav",
                               voice_clip(it)))
            if it.is_phone:
                voices.append((it.name + "_Voice_Phone", "audio", it.name + "_Voice_Phone.wav",
                               phone_clip(it)))
        for name, v, text in NARRATION:
            english.append((name, "audio", name.replace(" ", "_") + ".wav",
                            levelled(("speak", text, v["voice"], v["pitch"], v["speed"]))))
        speech = [(name, "audio", name + ".wav",
                   levelled(("speak", text, PARENT["voice"], PARENT["pitch"], PARENT["speed"])))
                  for name, text in SPEECH]
        self.packs["englishsound_en"] = (True, english)
        self.packs["objectvoicesbundle"] = (True, voices)
        self.packs["speechfounder"] = (True, speech)
        for cid, _, pack, colour, _ in CATEGORIES:
            if cid in BUILT_IN:
                continue
            assets = []
            for it in self.kept:
                if it.category != cid:
                    continue
                assets.append((it.name + ".jpg", "image", it.name + ".jpg",
                               ("card", it.picture, 512, colour, False)))
                assets.append((it.name, "audio", it.name + ".wav", name_clip(it)))
                assets.append((it.name + "_Voice", "audio", it.name + "_Voice.wav",
                               voice_clip(it)))
            self.packs[pack] = (False, assets)

    def recipes(self):
        out = list(self.files.values())
        for _, assets in self.packs.values():
            out += [a[3] for a in assets]
        return out


def manifest_xml(install_time, entries):
    root = '<pack delivery="install-time">' if install_time else "<pack>"
    lines = [root]
    for name, kind, file, data in entries:
        lines.append(f"  <asset name={quoteattr(name)} type=\"{kind}\" file={quoteattr(file)} "
                     f"size=\"{len(data)}\" sha256=\"{lib.sha256(data)}\"/>")
    lines.append("</pack>")
    return ("\n".join(lines) + "\n").encode()


def contact_sheet(plan, cache):
    """Every item's card with its English and Hindi names, one row per category."""
    from PIL import Image, ImageDraw, ImageFont
    fonts = os.path.join(ROOT, "data", "Fonts")
    latin = ImageFont.truetype(os.path.join(fonts, "DejaVuSans.ttf"), 15)
    deva = ImageFont.truetype(os.path.join(fonts, "Lohit-Devanagari.ttf"), 16,
                              layout_engine=ImageFont.Layout.RAQM)
    title = ImageFont.truetype(os.path.join(fonts, "DejaVuSans.ttf"), 22)
    cell_w, cell_h, thumb = 150, 200, 128
    columns = max(sum(1 for it in plan.kept if it.category == c[0]) for c in CATEGORIES)
    sheet = Image.new("RGB", (20 + columns * cell_w, len(CATEGORIES) * (cell_h + 40) + 20),
                      (250, 250, 250))
    draw = ImageDraw.Draw(sheet)
    y = 10
    import io
    for cid, display, pack, _, _ in CATEGORIES:
        draw.text((12, y), f"{display}  ({pack})", font=title, fill=(40, 40, 40))
        y += 32
        x = 10
        for it in plan.kept:
            if it.category != cid:
                continue
            path = os.path.join(cache, key_of(("card", it.picture, 512, colour_of(cid),
                                               False)) + ".bin")
            card = Image.open(io.BytesIO(open(path, "rb").read())).convert("RGBA")
            card = card.resize((thumb, thumb), Image.LANCZOS)
            sheet.paste(card, (x + (cell_w - thumb) // 2, y), card)
            draw.text((x + cell_w // 2, y + thumb + 14), it.english, font=latin,
                      fill=(20, 20, 20), anchor="mm")
            draw.text((x + cell_w // 2, y + thumb + 38), it.hindi, font=deva,
                      fill=(60, 60, 140), anchor="mm")
            x += cell_w
        y += cell_h
    return lib.png_bytes(sheet)


def run_media(args):
    lib.require("espeak-ng", "sox", "fluidsynth", "emoji font", "soundfont")
    started = time.monotonic()
    items = read_items(args.items)
    plan = Plan(items)
    for r in plan.refused:
        print("gen_content: left out (no fitting picture): " + r)
    data, cache = args.data, os.path.join(args.work, "cache")
    os.makedirs(cache, exist_ok=True)
    index_path = os.path.join(data, ".content-index.json")
    try:
        index = json.load(open(index_path))
    except (OSError, ValueError):
        index = {}

    def cached(recipe):
        return os.path.join(cache, key_of(recipe) + ".bin")

    def current(rel, key):
        return index.get(rel) == key and os.path.exists(os.path.join(data, rel))

    # What has to be made: recipes behind outputs that are missing or out of date.
    wanted = {}
    for rel, recipe in plan.files.items():
        if not current(rel, key_of(recipe)):
            wanted[key_of(recipe)] = recipe
    for pack, (install_time, assets) in plan.packs.items():
        for _, _, file, recipe in assets:
            if not current(f"Store/{pack}/{file}", key_of(recipe)):
                wanted[key_of(recipe)] = recipe
    # The contact sheet needs every card.
    sheet_key = key_of(["sheet"] + [[it.name, it.picture, it.english, it.hindi, it.category]
                                    for it in plan.kept])
    if not current("ContactSheet/items.png", sheet_key):
        for it in plan.kept:
            r = ("card", it.picture, 512, colour_of(it.category), False)
            wanted[key_of(r)] = r
    todo = [(r, cached(r)) for k, r in wanted.items() if not os.path.exists(cached(r))]
    print(f"gen_content: {len(plan.kept)} items, {len(todo)} pictures and clips to make",
          flush=True)
    if todo:
        with ProcessPoolExecutor(max_workers=args.jobs) as pool:
            for n, error in enumerate(pool.map(_make_into_cache, todo, chunksize=4), 1):
                if error:
                    fail(error)
                if n % 100 == 0:
                    print(f"gen_content: {n}/{len(todo)}", flush=True)

    def place(rel, recipe):
        key = key_of(recipe)
        if current(rel, key):
            return
        lib.write_atomic(os.path.join(data, rel), open(cached(recipe), "rb").read())
        index[rel] = key

    for rel, recipe in sorted(plan.files.items()):
        place(rel, recipe)
    sizes = {}
    for pack, (install_time, assets) in plan.packs.items():
        entries = []
        for name, kind, file, recipe in assets:
            rel = f"Store/{pack}/{file}"
            place(rel, recipe)
            entries.append((name, kind, file, open(os.path.join(data, rel), "rb").read()))
        manifest = manifest_xml(install_time, entries)
        folder = os.path.join(data, "Store", pack)
        mpath = os.path.join(folder, "manifest.xml")
        if not os.path.exists(mpath) or open(mpath, "rb").read() != manifest:
            lib.write_atomic(mpath, manifest)
        # Files of items that left the table go with them.
        keep = {e[2] for e in entries} | {"manifest.xml"}
        for f in os.listdir(folder):
            if f not in keep:
                os.unlink(os.path.join(folder, f))
                index.pop(f"Store/{pack}/{f}", None)
        sizes[pack] = sum(len(e[3]) for e in entries)
    if not current("ContactSheet/items.png", sheet_key):
        lib.write_atomic(os.path.join(data, "ContactSheet", "items.png"),
                         contact_sheet(plan, cache))
        index["ContactSheet/items.png"] = sheet_key
    lib.write_atomic(index_path, json.dumps(index, indent=0, sort_keys=True).encode())
    total = sum(sizes.values())
    print(f"gen_content: {len(plan.packs)} packs, {total / 1e6:.1f} MB; smallest "
          f"{min(sizes, key=sizes.get)} {min(sizes.values()) / 1e6:.2f} MB, largest "
          f"{max(sizes, key=sizes.get)} {max(sizes.values()) / 1e6:.2f} MB; "
          f"{time.monotonic() - started:.1f} s")
    if args.stamp:
        lib.write_atomic(args.stamp, b"")
    return 0


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("mode", choices=["text", "media"], nargs="?", default="text")
    p.add_argument("--check", action="store_true", help="text: fail when not current")
    p.add_argument("--items", default=ITEMS)
    p.add_argument("--data", default=os.path.join(ROOT, "data"))
    p.add_argument("--work", default=os.path.join(ROOT, "build", "content-work"))
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--stamp", help="media: a file to touch when done (the build's)")
    args = p.parse_args(argv)
    return run_text(args) if args.mode == "text" else run_media(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
