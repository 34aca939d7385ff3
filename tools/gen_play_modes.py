#!/usr/bin/python3
"""Makes the balloon, fruit and fireworks content: pictures, clips and the effect templates.

Debian packages: python3-pil and fonts-noto-color-emoji (pictures), espeak-ng and sox (voices),
fluidsynth and fluid-soundfont-gm (the balloon tune). The output is committed, so the build and
CI need none of them. Deterministic: fixed seeds, no timestamps.

    /usr/bin/python3 tools/gen_play_modes.py            # writes into data/
    /usr/bin/python3 tools/gen_play_modes.py --check    # fails when the output is not current:
        # the templates and synthesised clips byte for byte, the pictures and the clips of
        # outside programs by what they are (they decode, have their size or length, sound)
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
RATE = 22050
EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

# The regular balloons "01"–"10" in their burst effect's colour.
REGULAR = ["#F06292", "#FFA726", "#E53935", "#66BB6A", "#26C6DA",
           "#1E88E5", "#FFEE58", "#8E24AA", "#43A047", "#FB8C00"]
# The animal balloons, named as the game knows them, with their face and colour.
ANIMALS = [("Lion_Balloon", "\U0001F981", "#FFA726"), ("Cat_Balloon", "\U0001F431", "#FFB74D"),
           ("Geraffe_Balloon", "\U0001F992", "#FF9800"), ("Dog_Balloon", "\U0001F436", "#8D6E63"),
           ("Monkey_Balloon", "\U0001F435", "#795548"), ("Tiger_Balloon", "\U0001F42F", "#FFEB3B"),
           ("Bee_Balloon", "\U0001F41D", "#FDD835"), ("Frob_Balloon", "\U0001F438", "#66BB6A"),
           ("Panda_Balloon", "\U0001F43C", "#ECEFF1"), ("Penguin_balloon", "\U0001F427", "#FAFAFA"),
           ("Rabbit_Balloon", "\U0001F430", "#F48FB1")]
# Smileys "1"–"6" (their voice numbers) and the laughing faces in the game's face order
# (cheeky, cool, laugh, smile).
SMILEYS = ["\U0001F60E", "\U0001F61C", "\U0001F60A", "\U0001F606", "\U0001F642", "\U0001F602"]
LAUGHS = ["\U0001F61D", "\U0001F60E", "\U0001F923", "\U0001F601"]
FRUITS = [("Apple", "\U0001F34E"), ("Banana", "\U0001F34C"), ("Watermelon", "\U0001F349"),
          ("Orange", "\U0001F34A"), ("Grapes", "\U0001F347"), ("Strawberry", "\U0001F353"),
          ("Pineapple", "\U0001F34D"), ("Kiwi", "\U0001F95D"), ("Peach", "\U0001F351")]
BURSTS = {"pink": "#F06292", "orange": "#FFA726", "red": "#E53935", "green": "#66BB6A",
          "aquaGreen": "#26C6DA", "blue": "#1E88E5", "yellow": "#FFEE58", "purple": "#8E24AA"}
ANIMAL_BURSTS = {"orange": "#FFA726", "brown": "#8D6E63", "yellow": "#FFEB3B",
                 "green": "#66BB6A", "white": "#FFFFFF", "pink": "#F48FB1"}
FIREWORK_COLOURS = ["#FF5252", "#FFD740", "#69F0AE", "#40C4FF", "#E040FB", "#FFAB40",
                    "#FFFFFF", "#B2FF59"]
# Shapes: (name, emission shape, speed range, gravity, drag, count)
FIREWORK_SHAPES = [("ring", "Circle", "260,280", 40, 1.2, 48),
                   ("peony", "Point", "60,300", 80, 1.0, 70),
                   ("willow", "Point", "80,220", 220, 0.6, 60),
                   ("fountain", "Cone", "250,420", 420, 0.2, 50),
                   ("sparkle", "Circle", "20,140", 20, 2.0, 80)]


def write_atomic(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path))
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


# ---- templates (text) ----

def burst_template(name, colour, sprite, count):
    return f'''<?xml version="1.0" encoding="utf-8"?>
<!-- The pooled burst "{name}": a puff of {count} pieces, back to the pool 1.5 s after it is shown
     (before a popped balloon is gone, 2 s after its pop). Made by tools/gen_play_modes.py. -->
<Object name="{name}" size="10,10">
  <ParticleSystem duration="0.1" loop="false" startLifetime="0.9" lifetimeMin="0.5"
                  startColor="{colour}" bursts="0:{count}" shape="Circle" radius="20"
                  speed="150,420" size="10,22" rotation="0,360" spin="-180,180" gravity="300"
                  drag="1.5" sizeOverLife="1,0.3" colorOverLife="#FFFFFF00"
                  sprite="Sprites/Particles/{sprite}"/>
  <ParticleDespawner Delay="1.5"/>
</Object>
'''


def button_click_template():
    return '''<?xml version="1.0" encoding="utf-8"?>
<!-- The sparkle of a main-menu button tap. Made by tools/gen_play_modes.py. -->
<Object name="ButtonClick" size="10,10">
  <ParticleSystem duration="0.1" loop="false" startLifetime="0.6" lifetimeMin="0.3"
                  startColor="#FFF59D" startColorMax="#FFFFFF" bursts="0:24" shape="Circle"
                  radius="30" speed="120,260" size="8,16" spin="-200,200" drag="2"
                  sizeOverLife="1,0.2" colorOverLife="#FFFFFF00" sprite="Sprites/Particles/Star"/>
  <ParticleDespawner Delay="0.7"/>
</Object>
'''


def firework_template(index, colour, shape):
    name, emit, speed, gravity, drag, count = shape
    return f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Firework {index:02d}: a {name} burst; it ends itself. Made by tools/gen_play_modes.py. -->
<Object name="Firework_{index:02d}" size="10,10">
  <ParticleSystem duration="0.1" loop="false" startLifetime="1.4" lifetimeMin="0.8"
                  startColor="{colour}" startColorMax="#FFFFFF" bursts="0:{count}" shape="{emit}"
                  radius="6" angle="25" speed="{speed}" size="6,12" gravity="{gravity}"
                  drag="{drag}" sizeOverLife="1,0.4" colorOverLife="#FFFFFF00"
                  sprite="Sprites/Particles/Spark"/>
  <DestroyObject Delay="0.75" despawn="false"/>
</Object>
'''


SMILEY_ANIMATOR = '<?xml version="1.0" encoding="utf-8"?>\n' + """<!-- The laughing face of a popped smiley: one trigger per kind; it pops in, then laughs (bobs,
     rocks and swells) until the balloon is gone. Made by tools/gen_play_modes.py. -->
<AnimatorController default="Idle">
  <State name="Idle" length="1" loop="true">
    <Transition trigger="CoolSmiley" to="LaughIn"/>
    <Transition trigger="CheekySmiley" to="LaughIn"/>
    <Transition trigger="SmileSmiley" to="LaughIn"/>
    <Transition trigger="LaughSmiley" to="LaughIn"/>
  </State>
  <State name="LaughIn" length="0.25">
    <Key property="scale" curve="0:0.2;0.15:1.25;0.25:1"/>
    <Key property="alpha" curve="0:0;0.1:1"/>
    <Transition exit="true" to="Laugh"/>
  </State>
  <State name="Laugh" length="0.6" loop="true">
    <Key property="scale" curve="0:1;0.15:1.12;0.3:1;0.45:1.12;0.6:1"/>
    <Key property="rotation" curve="0:-8;0.3:8;0.6:-8"/>
    <Key property="y" curve="0:0;0.15:6;0.3:0;0.45:6;0.6:0"/>
  </State>
</AnimatorController>
"""
POINTS = "-450,0,0;-270,0,0;-90,0,0;90,0,0;270,0,0;450,0,0"
HEAD = '<?xml version="1.0" encoding="utf-8"?>\n'


def mascots():
    """The lion and the rabbit, off-screen at the bottom right until they cheer."""
    out = []
    for kind, comp, skel, x in (("Lion", "lionSpineForBalloonModeGameplay", "LionSpineSkeletonGraphics", 100),
                                ("Rabbit", "rabbitSpineForBalloonModeGameplay", "RabbitSpineSkeletonGraphics", 110)):
        out.append(f'''  <Object name="{kind}Mascot" anchorMin="1,0" anchorMax="1,0" pos="{x + 300},100" size="250,267">
    <SkeletonAnimation skeleton="Skeletons/BalloonMascot"/>
    <{comp} {skel}="{kind}Mascot" rectTransform="{kind}Mascot" rider="{kind}Mascot/Rider" rideCurve="0:250:0:0;0.6:-330:0:0;2.5:-330:0:0"/>
    <Object name="Rider" size="250,267">
      <Image sprite="Sprites/Mascots/{kind}OnBoard" raycastTarget="false"/>
    </Object>
  </Object>
''')
    return "".join(out)


def balloon_game(name, comp, fields, comment):
    return HEAD + f'''<!-- {comment} Made by tools/gen_play_modes.py. -->
<Object name="{name}" anchorMin="0,0" anchorMax="1,1" size="0,0">
  <AudioSource playOnAwake="false"/>
  <Object name="BalloonSpawner" anchorMin="0.5,0" anchorMax="0.5,0" pos="0,-90" size="0,0">
    <AudioSource playOnAwake="false"/>
    <{comp} spawnPoints="{POINTS}" {fields}/>
  </Object>
{mascots()}</Object>
'''


def balloon_template(name, comp, extra=""):
    return HEAD + f'''<!-- A {name}: the picture is its touch area. Made by tools/gen_play_modes.py. -->
<Object name="{name}" size="105,140">
  <{comp}/>
  <Button/>
  <Object name="Image" size="105,140">
    <Image/>
  </Object>
{extra}</Object>
'''


SMILEY_EXTRA = '''  <Object name="Smiley_Particle" size="10,10" active="false">
    <ParticleSystem duration="0.1" loop="false" startLifetime="0.9" lifetimeMin="0.5"
                    startColor="#FFD54F" startColorMax="#FFF59D" bursts="0:30" shape="Circle"
                    radius="20" speed="150,400" size="10,20" spin="-180,180" gravity="300"
                    drag="1.5" sizeOverLife="1,0.3" colorOverLife="#FFFFFF00"
                    sprite="Sprites/Particles/Star"/>
  </Object>
  <Object name="Smiley_Animation" size="105,105">
    <Object name="smileys_laugh" size="90,90">
      <Image enabled="false" raycastTarget="false"/>
      <Animator controller="Animators/SmileyLaugh" enabled="false"/>
    </Object>
  </Object>
'''


# The three pieces of a cut fruit: left, middle and right thirds of its 200-pixel picture, each
# reaching FRUIT_BLEED pixels under its neighbours, so that while they lie together the fruit
# shows no seam where two edges meet (edges blend with the clear round them when drawn).
FRUIT_PICTURE, FRUIT_SIZE, FRUIT_BLEED = 200, 120, 5


def fruit_pieces():
    """(side, left pixel, right pixel) of each piece of the fruit's picture."""
    cuts = [k * FRUIT_PICTURE // 3 for k in range(4)]
    return [(side, max(0, cuts[k] - FRUIT_BLEED), min(FRUIT_PICTURE, cuts[k + 1] + FRUIT_BLEED))
            for k, side in enumerate("LMR")]


def fruit_template(name):
    unit = FRUIT_SIZE / FRUIT_PICTURE

    def num(v):
        return f"{v:g}"

    pieces = "".join(f'''  <Object name="{name}_{side}" pos="{num(round(((a + b) / 2 - FRUIT_PICTURE / 2) * unit, 2))},0" size="{num(round((b - a) * unit, 2))},120">
    <Image sprite="Sprites/Fruits/{name}_{side}" raycastTarget="false"/>
    <Rigidbody2D simulated="false" mass="10" size="{num(round((b - a) * unit, 2))},120"/>
  </Object>
''' for side, a, b in fruit_pieces())
    return HEAD + f'''<!-- The fruit {name}: whole it flies; cut, its three pieces fly apart. Made by tools/gen_play_modes.py. -->
<Object name="{name}" size="120,120">
  <Rigidbody2D mass="1" gravityScale="1" size="120,120"/>
  <FruitExplosion Shadow_Image="Shadow" SplashParticle="Splash" array_ParticleObject="Juice"/>
  <Button/>
  <Object name="Shadow" pos="0,-70" size="120,36">
    <Image sprite="Sprites/Fruits/Shadow" raycastTarget="false"/>
  </Object>
  <!-- The touch area; the three pieces draw the fruit, so after the cut only they remain. -->
  <Object name="Whole" size="120,120">
    <Image color="#FFFFFF00"/>
  </Object>
{pieces}  <Object name="Juice" size="10,10" active="false">
    <ParticleSystem duration="0.1" loop="false" startLifetime="0.8" lifetimeMin="0.4"
                    startColor="#FFFFFF" bursts="0:20" shape="Circle" radius="20"
                    speed="100,300" size="8,16" gravity="500" drag="1" sizeOverLife="1,0.4"
                    colorOverLife="#FFFFFF00" sprite="Sprites/Particles/Confetti"/>
  </Object>
  <Object name="Splash" size="10,10" active="false">
    <ParticleSystem duration="0.1" loop="false" startLifetime="0.6" startColor="#FFFFFFCC"
                    bursts="0:8" shape="Point" speed="40,120" size="30,50"
                    sizeOverLife="1,1.6" colorOverLife="#FFFFFF00" sprite="Sprites/Particles/Confetti"/>
  </Object>
</Object>
'''


def game_templates():
    out = {}
    reg = ";".join(f"Sprites/Balloons/Regular/{i + 1:02d}" for i in range(10))
    tunes = ";".join(f"Sounds/PlayModes/BalloonTune_{i + 1}" for i in range(8))
    out["Prefabs/GameMode/RegularBalloonMainPanel.xml"] = balloon_game(
        "RegularBalloonMainPanel", "RegularBalloonSpawner",
        f'arrayOfRegularSprites="{reg}" RegularBalloon="Prefabs/GameMode/Balloons/RegularBalloon" '
        f'audioSource="." DefaultSound="Sounds/PlayModes/BalloonPop" lstAudioToPlay="{tunes}"',
        "Regular balloons rise from six points at the bottom; popping them in turn plays a tune.")
    ani = ";".join(f"Sprites/Balloons/Animal/{a[0]}" for a in ANIMALS)
    out["Prefabs/GameMode/AnimalBalloonMainPanel.xml"] = balloon_game(
        "AnimalBalloonMainPanel", "AnimalballoonSpawner",
        f'lstOfAnimalSprites="{ani}" AnimalBalloon="Prefabs/GameMode/Balloons/AnimalBalloon" '
        'audioSource_1="Sounds/PlayModes/AnimalPop_1" audioSource_2="Sounds/PlayModes/AnimalPop_2"',
        "Animal balloons: squash, burst and swell.")
    smi = ";".join(f"Sprites/Balloons/Smiley/{i + 1}" for i in range(6))
    lau = ";".join(f"Sprites/Balloons/Laugh/Laugh_{i}" for i in range(4))
    voices = ";".join(f"Sounds/PlayModes/Smiley_{i + 1}" for i in range(6))
    out["Prefabs/GameMode/SmileyBalloonMainPanel.xml"] = balloon_game(
        "SmileyBalloonMainPanel", "SmileyballoonSpawner",
        f'lstOfSmileySprites="{smi}" lstOfSmileySpritesAnim="{lau}" '
        f'SmileyBalloon="Prefabs/GameMode/Balloons/SmileyBalloon" audioSource="." '
        f'DefaultSound="Sounds/PlayModes/BalloonPop" lstAudioToPlay="{voices}"',
        "Smiley balloons laugh and speak when popped.")
    fruits = ";".join(f"Prefabs/GameMode/Fruits/{f[0]}" for f in FRUITS)
    out["Prefabs/GameMode/FruitBalloonMainPanel.xml"] = balloon_game(
        "FruitBalloonMainPanel", "FruitSpawner",
        f'Fruitobject="{fruits}" audioSource="." '
        'FruitCutSplash="Sounds/PlayModes/FruitCut_1;Sounds/PlayModes/FruitCut_2"',
        "Fruits thrown up from the bottom; a finger passing over one cuts it.")
    out["Prefabs/GameMode/Balloons/RegularBalloon.xml"] = balloon_template("RegularBalloon", "BalloonExplosion")
    out["Prefabs/GameMode/Balloons/AnimalBalloon.xml"] = balloon_template("AnimalBalloon", "AnimalBalloonExplosion")
    out["Prefabs/GameMode/Balloons/SmileyBalloon.xml"] = balloon_template(
        "SmileyBalloon", "SmileyballoonExplosion", SMILEY_EXTRA)
    for f in FRUITS:
        out[f"Prefabs/GameMode/Fruits/{f[0]}.xml"] = fruit_template(f[0])
    fw = ";".join(f"Prefabs/GameMode/Fireworks/Firework_{i + 1:02d}" for i in range(40))
    sounds = ";".join(f"Sounds/PlayModes/Firework_{i + 1}" for i in range(6))
    out["Prefabs/GameMode/FireWorkMode.xml"] = HEAD + f'''<!-- Fireworks follow the fingers; alone they go off by themselves. Made by tools/gen_play_modes.py. -->
<Object name="FireWorkMode" anchorMin="0,0" anchorMax="1,1" size="0,0">
  <Image color="#00000000"/>
  <AudioSource playOnAwake="false"/>
  <FireworksMode particleArray="{fw}" lstAudioToPlay="{sounds}" RandomVar_Curve="0:0;1:39.49"/>
</Object>
'''
    games = ("RegularBalloonMode", "AnimalBalloonMode", "SmileyBalloonMode", "FruitMode")
    # Keyboard devices: left and right run along the four games, up reaches the close button.
    def neighbours(i):
        left = games[i - 1] if i > 0 else games[0]
        right = games[i + 1] if i + 1 < len(games) else "Btn_Close"
        return (f'navigation="Explicit" selectOnLeft="{left}" selectOnRight="{right}" '
                f'selectOnUp="Btn_Close"')
    chooser = "".join(f'''  <Object name="{n}" pos="{x},-10" size="200,220">
    <Image sprite="Sprites/BalloonChooser/{n}"/>
    <Button {neighbours(i)}/>
  </Object>
''' for i, (n, x) in enumerate(zip(games, (-345, -115, 115, 345))))
    out["Prefabs/UIScreens/Balloon mode.xml"] = HEAD + f'''<!-- The balloon chooser: four games and the close button. Made by tools/gen_play_modes.py. -->
<Object name="Balloon mode" anchorMin="0,0" anchorMax="1,1" size="0,0">
  <Image color="#00000099"/>
  <BubblePopMode/>
  <ExplicitKeyboardNavigation IsListLoaded="true" defaultSelectables="RegularBalloonMode"
      explicitSelectables="{";".join(games)};Btn_Close"/>
  <Object name="Panel" size="980,360">
    <Image color="#FFF8E1"/>
  </Object>
{chooser}
  <Object name="Btn_Close" pos="470,160" size="72,72">
    <Image sprite="Sprites/Popups/Btn_Close"/>
    <Button navigation="Explicit" selectOnDown="{games[-1]}" selectOnLeft="{games[-1]}"/>
  </Object>
</Object>
'''
    out["Skeletons/BalloonMascot.xml"] = HEAD + '''<!-- The balloon games' mascots: the ride in on the skateboard. Made by tools/gen_play_modes.py. -->
<Skeleton name="BalloonMascot">
  <Animation name="Enter_With_Board" length="2.5"/>
</Skeleton>
'''
    out["Animators/SmileyLaugh.xml"] = SMILEY_ANIMATOR
    return out


def templates():
    out = game_templates()
    for colour, hexc in BURSTS.items():
        out[f"Prefabs/Effects/BalloonBlast-{colour}.xml"] = burst_template(
            f"balloon blast-{colour}", hexc, "Confetti", 26)
    for colour, hexc in ANIMAL_BURSTS.items():
        out[f"Prefabs/Effects/AnimalBalloonBlast-{colour}.xml"] = burst_template(
            f"animal_balloon blast-{colour}", hexc, "Star", 30)
    out["Prefabs/Effects/ButtonClick.xml"] = button_click_template()
    for i in range(40):
        out[f"Prefabs/GameMode/Fireworks/Firework_{i + 1:02d}.xml"] = firework_template(
            i + 1, FIREWORK_COLOURS[i % 8], FIREWORK_SHAPES[i // 8])
    return out


# ---- pictures ----

def pictures():
    from PIL import Image, ImageDraw, ImageFont

    emoji = ImageFont.truetype(EMOJI_FONT, 109)

    def face(ch, size):
        im = Image.new("RGBA", (136, 128), (0, 0, 0, 0))
        ImageDraw.Draw(im).text((0, 0), ch, font=emoji, embedded_color=True)
        return im.crop(im.getbbox()).resize((size, size), Image.LANCZOS)

    def balloon(colour, ch=None):
        w, h = 177, 236  # 105 x 140 units at 1080 / 640 pixels a unit
        s = 4
        im = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
        d = ImageDraw.Draw(im)
        d.line([(w * s // 2, int(h * s * 0.80)), (w * s // 2 - 10 * s, h * s)],
               fill=(90, 90, 90, 255), width=2 * s)
        d.polygon([(w * s // 2, int(h * s * 0.76)), (w * s // 2 - 9 * s, int(h * s * 0.84)),
                   (w * s // 2 + 9 * s, int(h * s * 0.84))], fill=colour)
        d.ellipse([6 * s, 4 * s, (w - 6) * s, int(h * s * 0.80)], fill=colour)
        d.ellipse([34 * s, 26 * s, 62 * s, 70 * s], fill=(255, 255, 255, 110))
        im = im.resize((w, h), Image.LANCZOS)
        if ch:
            f = face(ch, 110)
            im.alpha_composite(f, ((w - 110) // 2, 40))
        return im

    out = {}
    for i, colour in enumerate(REGULAR):
        out[f"Sprites/Balloons/Regular/{i + 1:02d}.png"] = balloon(colour)
    for name, ch, colour in ANIMALS:
        out[f"Sprites/Balloons/Animal/{name}.png"] = balloon(colour, ch)
    for i, ch in enumerate(SMILEYS):
        out[f"Sprites/Balloons/Smiley/{i + 1}.png"] = balloon("#FFE082", ch)
    for i, ch in enumerate(LAUGHS):
        out[f"Sprites/Balloons/Laugh/Laugh_{i}.png"] = face(ch, 150)
    for name, ch in FRUITS:
        whole = face(ch, 200)
        out[f"Sprites/Fruits/{name}.png"] = whole
        # The three pieces are cut from the same picture, overlapping a little.
        for side, a, b in fruit_pieces():
            out[f"Sprites/Fruits/{name}_{side}.png"] = whole.crop((a, 0, b, FRUIT_PICTURE))
    shadow = Image.new("RGBA", (200, 60), (0, 0, 0, 0))
    ImageDraw.Draw(shadow).ellipse([10, 10, 190, 50], fill=(0, 0, 0, 70))
    out["Sprites/Fruits/Shadow.png"] = shadow
    # Particle sprites: white, so the effect's colours tint them.
    dot = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(dot).ellipse([2, 2, 30, 30], fill=(255, 255, 255, 255))
    out["Sprites/Particles/Confetti.png"] = dot
    spark = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    for r, a in ((15, 60), (10, 140), (5, 255)):
        ImageDraw.Draw(spark).ellipse([16 - r, 16 - r, 16 + r, 16 + r], fill=(255, 255, 255, a))
    out["Sprites/Particles/Spark.png"] = spark
    star = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    pts = []
    for k in range(10):
        r = 15 if k % 2 == 0 else 6
        t = math.pi / 2 + k * math.pi / 5
        pts.append((16 + r * math.cos(t), 16 - r * math.sin(t)))
    ImageDraw.Draw(star).polygon(pts, fill=(255, 255, 255, 255))
    out["Sprites/Particles/Star.png"] = star
    # Mascots on their skateboards.
    for name, ch in (("Lion", "\U0001F981"), ("Rabbit", "\U0001F430")):
        im = Image.new("RGBA", (300, 320), (0, 0, 0, 0))
        im.alpha_composite(face(ch, 220), (40, 20))
        d = ImageDraw.Draw(im)
        d.rounded_rectangle([20, 255, 280, 280], radius=12, fill=(230, 81, 0, 255))
        for x in (60, 240):
            d.ellipse([x - 18, 272, x + 18, 308], fill=(50, 50, 50, 255))
        out[f"Sprites/Mascots/{name}OnBoard.png"] = im
    # Chooser pictures.
    out["Sprites/BalloonChooser/RegularBalloonMode.png"] = balloon(REGULAR[2])
    out["Sprites/BalloonChooser/AnimalBalloonMode.png"] = balloon(ANIMALS[0][2], ANIMALS[0][1])
    out["Sprites/BalloonChooser/SmileyBalloonMode.png"] = balloon("#FFE082", SMILEYS[2])
    out["Sprites/BalloonChooser/FruitMode.png"] = face(FRUITS[0][1], 200)
    return out


# ---- clips ----

def backgrounds():
    """The gameplay backgrounds of the balloon and fruit games (2) and of fireworks (4), on the
    1136 x 640 design canvas: a day sky over hills, and a night sky over a town."""
    from PIL import Image, ImageDraw, ImageFilter

    w, h = 1136, 640
    rng = random.Random(4)

    def gradient(top, bottom):
        im = Image.new("RGBA", (w, h))
        d = ImageDraw.Draw(im)
        for y in range(h):
            t = y / (h - 1)
            d.line([(0, y), (w, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
                   + (255,))
        return im

    day = gradient((120, 196, 255), (214, 240, 255))
    d = ImageDraw.Draw(day)
    d.ellipse([930, 50, 1050, 170], fill=(255, 236, 140, 255))
    clouds = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    c = ImageDraw.Draw(clouds)
    for cx, cy, s in ((170, 120, 1.0), (520, 80, 0.8), (760, 190, 1.1), (330, 260, 0.7)):
        for dx, dy, r in ((-50, 10, 34), (0, 0, 46), (48, 8, 36), (90, 16, 26), (-86, 18, 24)):
            c.ellipse([cx + (dx - r) * s, cy + (dy - r) * s, cx + (dx + r) * s,
                       cy + (dy + r) * s], fill=(255, 255, 255, 235))
    day.alpha_composite(clouds.filter(ImageFilter.GaussianBlur(1.5)))
    hills = ImageDraw.Draw(day)
    for base, amp, phase, colour in ((470, 40, 0.0, (134, 204, 110)), (520, 30, 1.7, (98, 180, 84)),
                                     (560, 16, 3.1, (76, 160, 68))):
        pts = [(x, base - amp * math.sin(x / 170 + phase)) for x in range(0, w + 8, 8)]
        hills.polygon(pts + [(w, h), (0, h)], fill=colour + (255,))
    for _ in range(60):  # flowers in the grass
        x, y = rng.randrange(0, w), rng.randrange(575, 636)
        col = rng.choice([(255, 255, 255), (255, 214, 79), (244, 143, 177)])
        hills.ellipse([x - 3, y - 3, x + 3, y + 3], fill=col + (255,))

    night = gradient((10, 14, 44), (52, 30, 88))
    n = ImageDraw.Draw(night)
    for _ in range(160):
        x, y = rng.randrange(0, w), rng.randrange(0, 470)
        r = rng.choice([1, 1, 1, 2])
        a = rng.randrange(120, 256)
        n.ellipse([x - r, y - r, x + r, y + r], fill=(255, 255, 240, a))
    moon = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    m = ImageDraw.Draw(moon)
    m.ellipse([90, 60, 170, 140], fill=(246, 241, 214, 255))
    m.ellipse([112, 50, 192, 130], fill=(0, 0, 0, 0))  # cut out: a crescent
    night.alpha_composite(moon)
    x = 0
    while x < w:  # the town's roofs
        bw, bh = rng.randrange(50, 110), rng.randrange(60, 170)
        n.rectangle([x, h - bh, x + bw, h], fill=(14, 12, 30, 255))
        for wy in range(h - bh + 14, h - 20, 24):
            for wx in range(x + 10, x + bw - 14, 20):
                if rng.random() < 0.35:
                    n.rectangle([wx, wy, wx + 8, wy + 10], fill=(255, 214, 120, 255))
        x += bw + rng.randrange(0, 12)
    # 1: the toy phone, picture and video mode: a soft sky over a flat meadow with a fence, so
    # that the television and its lion stand on the grass.
    meadow = gradient((150, 212, 255), (222, 244, 255))
    md = ImageDraw.Draw(meadow)
    md.ellipse([70, 40, 170, 140], fill=(255, 230, 120, 255))
    puffs = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    pc = ImageDraw.Draw(puffs)
    for cx, cy, s in ((380, 90, 0.9), (760, 70, 1.0), (1010, 170, 0.7)):
        for dx, dy, r in ((-50, 10, 34), (0, 0, 46), (48, 8, 36), (90, 16, 26)):
            pc.ellipse([cx + (dx - r) * s, cy + (dy - r) * s, cx + (dx + r) * s,
                        cy + (dy + r) * s], fill=(255, 255, 255, 230))
    meadow.alpha_composite(puffs.filter(ImageFilter.GaussianBlur(1.5)))
    md = ImageDraw.Draw(meadow)
    md.polygon([(x, 470 - 14 * math.sin(x / 260)) for x in range(0, w + 8, 8)] + [(w, h), (0, h)],
               fill=(120, 200, 104, 255))
    for x in range(10, w, 70):  # the fence along the far edge of the meadow
        md.rectangle([x, 428, x + 12, 486], fill=(244, 230, 200, 255))
    md.rectangle([0, 442, w, 450], fill=(232, 214, 178, 255))
    md.rectangle([0, 466, w, 474], fill=(232, 214, 178, 255))
    md.polygon([(x, 500 - 8 * math.sin(x / 140 + 1)) for x in range(0, w + 8, 8)] + [(w, h), (0, h)],
               fill=(98, 184, 88, 255))
    for _ in range(90):
        x, y = rng.randrange(0, w), rng.randrange(520, 636)
        col = rng.choice([(255, 255, 255), (255, 214, 79), (244, 143, 177), (179, 157, 219)])
        md.ellipse([x - 3, y - 3, x + 3, y + 3], fill=col + (255,))
    return {"Sprites/GamePlayBackground/Background-1.png": meadow.convert("RGB"),
            "Sprites/GamePlayBackground/Background-2.png": day.convert("RGB"),
            "Sprites/GamePlayBackground/Background-4.png": night.convert("RGB")}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in samples)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def noise_burst(rng, seconds, decay, lowpass, pitch=0.0):
    out, y = [], 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        y += lowpass * (rng.uniform(-1, 1) - y)
        tone = math.sin(2 * math.pi * pitch * t) * 0.5 if pitch else 0
        out.append((y * 2.5 + tone) * math.exp(-t * decay) * 0.8)
    return out


def synth_clips():
    rng = random.Random(18)
    out = {}
    out["BalloonPop"] = noise_burst(rng, 0.25, 30, 0.5, 180)
    out["AnimalPop_1"] = noise_burst(rng, 0.3, 22, 0.4, 320)
    out["AnimalPop_2"] = noise_burst(rng, 0.3, 22, 0.4, 240)
    out["FruitCut_1"] = noise_burst(rng, 0.35, 12, 0.25)
    out["FruitCut_2"] = noise_burst(rng, 0.35, 12, 0.35)
    for k in range(6):
        out[f"Firework_{k + 1}"] = noise_burst(rng, 0.9, 5 + k, 0.08 + 0.03 * k)
    out["TvSignal"] = tv_signal(random.Random(27))
    return out


def tv_signal(rng, seconds=0.9):
    """The toy television changing channel: bright static that swells and fades, under a
    tuning whistle that slides down."""
    out, y = [], 0.0
    n = int(seconds * RATE)
    phase = 0.0
    for i in range(n):
        t = i / RATE
        y += 0.7 * (rng.uniform(-1, 1) - y)
        envelope = min(1.0, t / 0.05) * min(1.0, (seconds - t) / 0.25)
        phase += 2 * math.pi * (1800 - 1300 * t / seconds) / RATE
        out.append((y * 0.75 + math.sin(phase) * 0.12) * envelope)
    return out


def midi_file(notes, program):
    """A one-track MIDI file: `notes` as (pitch, beats) at 480 ticks a beat."""
    def vlq(n):
        b = [n & 0x7F]
        n >>= 7
        while n:
            b.insert(0, (n & 0x7F) | 0x80)
            n >>= 7
        return bytes(b)
    ev = bytes([0x00, 0xC0, program])
    for pitch, beats in notes:
        ev += vlq(0) + bytes([0x90, pitch, 100]) + vlq(int(480 * beats)) + bytes([0x80, pitch, 0])
    ev += b"\x00\xff\x2f\x00"
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(ev)) + ev)


def tool_clips(work):
    out = {}
    # Twinkle twinkle: the first eight notes, one clip each, on the glockenspiel (program 9).
    melody = [60, 60, 67, 67, 69, 69, 67, 65]
    for i, pitch in enumerate(melody):
        mid = os.path.join(work, f"tune{i}.mid")
        with open(mid, "wb") as f:
            f.write(midi_file([(pitch, 1.0)], 9))
        wav = os.path.join(work, f"tune{i}.wav")
        subprocess.run(["fluidsynth", "-ni", "-q", "-g", "0.8", "-r", str(RATE), "-F", wav,
                        SOUNDFONT, mid], check=True, capture_output=True)
        out[f"BalloonTune_{i + 1}"] = wav
    laughs = ["hee hee", "ha ha ha", "yay", "ho ho", "woo hoo", "ha ha"]
    for i, text in enumerate(laughs):
        wav = os.path.join(work, f"smiley{i}.wav")
        subprocess.run(["espeak-ng", "-v", "en+f3", "-p", "70", "-s", "150", "-w", wav, text],
                       check=True)
        out[f"Smiley_{i + 1}"] = wav
    for name, text in (("GoodJob", "Good job!"), ("WellDone", "Well done!")):
        voice = os.path.join(work, f"{name}_voice.wav")
        subprocess.run(["espeak-ng", "-v", "en+m3", "-s", "140", "-w", voice, text], check=True)
        out[name + "_voice"] = voice
    return out


# A glockenspiel note rings out within 2 s; the renderer's long quiet tail is cut off so a
# pop's tune does not hold a voice for seconds of silence.
TUNE_EFFECTS = ["trim", "0", "2", "fade", "t", "0", "2", "0.6"]


def convert(src, dst, mix_with=None, effects=()):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    tmp = dst + ".tmp.wav"
    if mix_with:
        # The voice over the present jingle.
        subprocess.run(["sox", "-m", "-v", "1.0", src, "-v", "0.5", mix_with, "-r", str(RATE),
                        "-c", "1", "-b", "16", tmp, "norm", "-1"], check=True)
    else:
        subprocess.run(["sox", src, "-r", str(RATE), "-c", "1", "-b", "16", tmp, *effects,
                        "norm", "-1"], check=True)
    os.replace(tmp, dst)


# ---- the check of the committed pictures and clips ----

def expected_pictures():
    """Every committed picture with its pixel size (None where the size follows the art)."""
    balloon, out = (177, 236), {}
    for i in range(len(REGULAR)):
        out[f"Sprites/Balloons/Regular/{i + 1:02d}.png"] = balloon
    for name, _, _ in ANIMALS:
        out[f"Sprites/Balloons/Animal/{name}.png"] = balloon
    for i in range(len(SMILEYS)):
        out[f"Sprites/Balloons/Smiley/{i + 1}.png"] = balloon
    for i in range(len(LAUGHS)):
        out[f"Sprites/Balloons/Laugh/Laugh_{i}.png"] = (150, 150)
    for name, _ in FRUITS:
        out[f"Sprites/Fruits/{name}.png"] = (200, 200)
        for side in "LMR":
            out[f"Sprites/Fruits/{name}_{side}.png"] = None
    out["Sprites/Fruits/Shadow.png"] = (200, 60)
    for name in ("Confetti", "Spark", "Star"):
        out[f"Sprites/Particles/{name}.png"] = (32, 32)
    for name in ("Lion", "Rabbit"):
        out[f"Sprites/Mascots/{name}OnBoard.png"] = (300, 320)
    for name in ("RegularBalloonMode", "AnimalBalloonMode", "SmileyBalloonMode"):
        out[f"Sprites/BalloonChooser/{name}.png"] = balloon
    out["Sprites/BalloonChooser/FruitMode.png"] = (200, 200)
    for n in (1, 2, 4):
        out[f"Sprites/GamePlayBackground/Background-{n}.png"] = (1136, 640)
    return out


def expected_tool_clips():
    """The clips made by outside programs, with their least and greatest length in seconds."""
    out = {f"BalloonTune_{i + 1}": (0.3, 2.0) for i in range(8)}
    out.update({f"Smiley_{i + 1}": (0.2, 3.0) for i in range(6)})
    out.update({"GoodJob": (0.5, 6.0), "WellDone": (0.5, 6.0)})
    return out


def png_size(path):
    """The size in a PNG's header, or None when the file is no PNG."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def wav_problem(path, shortest, longest):
    """What is wrong with a clip: not a 16-bit mono WAV, too short or long, or silent."""
    try:
        with wave.open(path, "rb") as w:
            if w.getnchannels() != 1 or w.getsampwidth() != 2:
                return "not 16-bit mono"
            seconds = w.getnframes() / w.getframerate()
            frames = w.readframes(w.getnframes())
    except (OSError, wave.Error, EOFError) as e:
        return f"does not decode ({e})"
    if not shortest <= seconds <= longest:
        return f"lasts {seconds:.2f} s, not {shortest} to {longest} s"
    peak = max((abs(v) for (v,) in struct.iter_unpack("<h", frames)), default=0)
    if peak < 1000:
        return "is silent"
    return None


def check_media():
    """The committed pictures and clips: synthesised clips byte for byte, the rest by what they
    are (a picture decodes at its size, a clip decodes, lasts about its length and sounds)."""
    problems = []
    for rel, size in expected_pictures().items():
        path = os.path.join(ROOT, rel)
        if not os.path.exists(path):
            problems.append(f"missing: {rel}")
            continue
        got = png_size(path)
        if got is None or got[0] == 0 or got[1] == 0:
            problems.append(f"not a picture: {rel}")
        elif size and tuple(got) != size:
            problems.append(f"{rel}: {got[0]} x {got[1]}, not {size[0]} x {size[1]}")
    sounds = os.path.join(ROOT, "Sounds", "PlayModes")
    with tempfile.TemporaryDirectory() as work:
        for name, samples in synth_clips().items():
            fresh = os.path.join(work, name + ".wav")
            write_wav(fresh, samples)
            path = os.path.join(sounds, name + ".wav")
            if not os.path.exists(path) or open(path, "rb").read() != open(fresh, "rb").read():
                problems.append(f"not current: Sounds/PlayModes/{name}.wav")
    for name, (shortest, longest) in expected_tool_clips().items():
        path = os.path.join(sounds, name + ".wav")
        if not os.path.exists(path):
            problems.append(f"missing: Sounds/PlayModes/{name}.wav")
            continue
        problem = wav_problem(path, shortest, longest)
        if problem:
            problems.append(f"Sounds/PlayModes/{name}.wav {problem}")
    return problems


def main():
    check = "--check" in sys.argv
    stale = []
    for rel, text in templates().items():
        path = os.path.join(ROOT, rel)
        data = text.encode()
        if check:
            if not os.path.exists(path) or open(path, "rb").read() != data:
                stale.append(rel)
        else:
            write_atomic(path, data)
    if check:
        problems = [f"not current: {rel}" for rel in stale] + check_media()
        for problem in problems:
            print(problem)
        return 1 if problems else 0
    for rel, im in list(pictures().items()) + list(backgrounds().items()):
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        im.save(path + ".tmp.png", optimize=True)
        os.replace(path + ".tmp.png", path)
    sounds = os.path.join(ROOT, "Sounds", "PlayModes")
    for name, samples in synth_clips().items():
        write_wav(os.path.join(sounds, name + ".wav"), samples)
    with tempfile.TemporaryDirectory() as work:
        made = tool_clips(work)
        for name, path in made.items():
            if name.endswith("_voice"):
                base = name[:-len("_voice")]
                convert(path, os.path.join(sounds, base + ".wav"),
                        mix_with=os.path.join(ROOT, "Sounds", base + ".wav"))
            else:
                convert(path, os.path.join(sounds, name + ".wav"),
                        effects=TUNE_EFFECTS if name.startswith("BalloonTune_") else ())
    return 0


if __name__ == "__main__":
    sys.exit(main())
