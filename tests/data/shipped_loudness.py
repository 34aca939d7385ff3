#!/usr/bin/python3
"""How loud the shipped sounds are, measured as a listener hears them: integrated loudness by
EBU R128 (ffmpeg's ebur128). Every note of the music room's instruments lies within 2 LU of the
others' middle, so no instrument drowns another; every rhyme that the build makes plays at
-16 LUFS within 1 LU, so one rhyme is as loud as the next; and the characters' voices, the
pictures' names and calls and the cheers stand at least 6 LU over the music loops under them.

    /usr/bin/python3 tests/data/shipped_loudness.py DATA_FOLDER
"""

import concurrent.futures
import os
import shutil
import statistics
import subprocess
import sys
import unittest

DATA = None
HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools")
RENDER_LIST = os.path.join(TOOLS, "render_instruments", "render_list.tsv")
sys.path.insert(0, TOOLS)
import contentlib as lib  # noqa: E402
RHYMES = ["twinkle_twinkle_little_star", "abcd_song", "humpty_dumpty", "five_little_ducks",
          "the_wheels_on_the_bus", "rain_rain_go_away", "hickory_dickory_dock", "the_muffin_man",
          "miss_polly_had_a_dolly", "mary_had_a_little_lamb", "three_blind_mice",
          "this_old_man_he_played_one", "london_bridge_is_falling_down", "itsy_bitsy_spider",
          "old_macdonald_had_a_farm", "five_little_monkeys_jumping", "row_row_row_your_boat",
          "hush_little_baby", "bingo", "five_little_speckled_frogs", "alphabet_song",
          "johny_johny_yes_papa", "head_shoulders_knees_and_toes"]


MUSIC = ["MainMenuMusic", "GamePlayMusicPictureMode", "GamePlayPhoneMode",
         "GamePlayMusicBalloonMode"]
OVER_MUSIC = 6.0


def voices():
    """The clips heard over the music: the characters' voices, the cheers, and every clip of
    the picture packs (names, calls and phone calls)."""
    out = [os.path.join(DATA, "Sounds", "PlayModes", c + ".wav") for c in ("GoodJob", "WellDone")]
    characters = os.path.join(DATA, "Sounds", "Characters")
    out += [os.path.join(characters, f) for f in sorted(os.listdir(characters))
            if f.endswith(".wav")]
    store = os.path.join(DATA, "Store")
    for pack in sorted(os.listdir(store)):
        if pack in RHYMES or not os.path.isdir(os.path.join(store, pack)):
            continue
        out += [os.path.join(store, pack, f) for f in sorted(os.listdir(os.path.join(store, pack)))
                if f.endswith(".wav")]
    return out


def loudness(path):
    """Integrated loudness in LUFS as the generators measure it, or None for a clip that is
    silent or does not decode."""
    try:
        lufs = lib.loudness(path)
    except lib.GenError:
        return None
    return None if lufs <= -70 else lufs


def listed_notes():
    notes = []
    with open(RENDER_LIST) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or len(fields) < 7:
                continue
            notes.append(fields[0])
    return notes


@unittest.skipUnless(shutil.which("ffmpeg"), "ffmpeg (Debian package ffmpeg) is not installed")
class Loudness(unittest.TestCase):
    def test_every_instrument_note_sounds_as_loud_as_the_others(self):
        heard = {}
        for clip in listed_notes():
            path = os.path.join(DATA, "Sounds", "Instruments", clip + ".wav")
            lufs = loudness(path)
            self.assertIsNotNone(lufs, f"{clip} is silent or does not decode")
            heard[clip] = lufs
        self.assertGreater(len(heard), 60)
        middle = statistics.median(heard.values())
        for clip, lufs in sorted(heard.items()):
            with self.subTest(clip=clip):
                self.assertLessEqual(abs(lufs - middle), 2.0,
                                     f"{clip} at {lufs:.1f} LUFS, the notes at {middle:.1f}")

    def test_every_rhyme_plays_at_one_loudness(self):
        for pack in RHYMES:
            with self.subTest(pack=pack):
                path = os.path.join(DATA, "Store", pack, pack + ".wav")
                self.assertTrue(os.path.exists(path), f"{path} is missing: build the rhymes")
                lufs = loudness(path)
                self.assertIsNotNone(lufs, f"{pack} is silent or does not decode")
                self.assertLessEqual(abs(lufs + 16), 1.0, f"{pack} at {lufs:.1f} LUFS")

    def test_the_story_is_narrated_at_the_rhymes_loudness(self):
        path = os.path.join(DATA, "Store", "tarnwickeducation", "tarnwickeducation.mp4")
        self.assertTrue(os.path.exists(path), f"{path} is missing: build the story pack")
        lufs = loudness(path)
        self.assertIsNotNone(lufs, "the story is silent or does not decode")
        self.assertLessEqual(abs(lufs + 16), 1.0, f"the story at {lufs:.1f} LUFS")

    def test_voices_stand_over_the_music_under_them(self):
        music = {m: loudness(os.path.join(DATA, "Sounds", m + ".wav")) for m in MUSIC}
        for m, lufs in music.items():
            self.assertIsNotNone(lufs, f"{m} is silent or does not decode")
        loudest = max(music.values())
        paths = voices()
        self.assertGreater(len(paths), 100, "the picture packs are missing: build them")
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            heard = dict(zip(paths, pool.map(loudness, paths)))
        for path, lufs in heard.items():
            with self.subTest(clip=os.path.relpath(path, DATA)):
                self.assertIsNotNone(lufs, "silent or does not decode")
                self.assertGreaterEqual(lufs - loudest, OVER_MUSIC,
                                        f"{lufs:.1f} LUFS over music at {loudest:.1f}")


if __name__ == "__main__":
    DATA = sys.argv.pop(1)
    unittest.main(verbosity=1)
