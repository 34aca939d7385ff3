#!/usr/bin/python3
"""The video clips as they ship (made by tools/gen_videos.py during the build), checked by what
they are, with ffprobe and ffmpeg: they decode to the end, with the size, frame rate and length
that video mode and the launch stage expect; the animal clips are silent and have no sound
stream, the intros carry a greeting and the story its narration, both heard; and the pictures
move.

    /usr/bin/python3 tests/data/shipped_videos.py DATA_FOLDER
"""

import json
import os
import shutil
import subprocess
import sys
import unittest

DATA = None
FPS = 12
# file, width, height, seconds, has sound
CLIPS = [
    ("VideoMode/local_video_1.mp4", 640, 360, 12.0, False),
    ("VideoMode/local_video_2.mp4", 640, 360, 12.0, False),
    ("VideoMode/local_video_3.mp4", 640, 360, 12.0, False),
    ("VideoMode/local_video_4.mp4", 640, 360, 12.0, False),
    ("VideoMode/Intro/CharacterIntro_Lion.mp4", 1280, 720, 3.5, True),
    ("VideoMode/Intro/CharacterIntro_Rabbit.mp4", 1280, 720, 4.0, True),
    ("Store/tarnwickeducation/tarnwickeducation.mp4", 640, 360, 40.0, True),
]


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return r.returncode, r.stdout, r.stderr.decode(errors="replace")


def probe(path):
    code, out, err = run(["ffprobe", "-v", "error", "-count_frames", "-show_format",
                          "-show_streams", "-of", "json", path])
    if code != 0:
        raise AssertionError(f"ffprobe refuses {path}: {err.strip()}")
    return json.loads(out)


def frame_at(path, seconds, width, height):
    """The decoded picture shown at `seconds`, as RGB bytes."""
    code, out, err = run(["ffmpeg", "-v", "error", "-ss", str(seconds), "-i", path,
                          "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"])
    if code != 0 or len(out) != width * height * 3:
        raise AssertionError(f"no frame at {seconds} s in {path}: {err.strip()}")
    return out


def difference(a, b, width, columns=None):
    """The mean difference of two RGB frames (0 to 255), over a band of columns if given."""
    left, right = columns or (0, width)
    total = count = 0
    row = width * 3
    for y in range(0, len(a) // row, 4):
        start = y * row
        for i in range(start + left * 3, start + right * 3, 12):
            total += abs(a[i] - b[i]) + abs(a[i + 1] - b[i + 1]) + abs(a[i + 2] - b[i + 2])
            count += 3
    return total / count


class ShippedVideos(unittest.TestCase):
    def test_each_clip_decodes_with_its_size_rate_and_length(self):
        for rel, width, height, seconds, _ in CLIPS:
            with self.subTest(clip=rel):
                path = os.path.join(DATA, rel)
                self.assertTrue(os.path.isfile(path), f"{rel} is missing")
                info = probe(path)
                self.assertIn("mp4", info["format"]["format_name"])
                video = [s for s in info["streams"] if s["codec_type"] == "video"]
                self.assertEqual(len(video), 1)
                v = video[0]
                self.assertEqual(v["codec_name"], "h264")
                self.assertEqual(v["pix_fmt"], "yuv420p")
                self.assertEqual((v["width"], v["height"]), (width, height))
                self.assertEqual(v["avg_frame_rate"], f"{FPS}/1")
                self.assertAlmostEqual(float(info["format"]["duration"]), seconds,
                                       delta=1 / FPS)
                self.assertAlmostEqual(int(v["nb_read_frames"]), seconds * FPS, delta=1)
                # Every packet decodes without a complaint.
                code, _, err = run(["ffmpeg", "-v", "error", "-xerror", "-i", path, "-f",
                                    "null", "-"])
                self.assertEqual((code, err.strip()), (0, ""))

    def test_animal_clips_have_no_sound_and_intros_a_greeting(self):
        for rel, _, _, seconds, sound in CLIPS:
            with self.subTest(clip=rel):
                path = os.path.join(DATA, rel)
                audio = [s for s in probe(path)["streams"] if s["codec_type"] == "audio"]
                if not sound:
                    self.assertEqual(audio, [])
                    continue
                self.assertEqual(len(audio), 1)
                self.assertEqual(audio[0]["codec_name"], "aac")
                self.assertAlmostEqual(float(audio[0]["duration"]), seconds, delta=1 / FPS)
                _, _, err = run(["ffmpeg", "-i", path, "-vn", "-af", "volumedetect", "-f",
                                 "null", "-"])
                levels = {}
                for line in err.splitlines():
                    for key in ("mean_volume", "max_volume"):
                        if key + ":" in line:
                            levels[key] = float(line.split(key + ":")[1].split()[0])
                self.assertGreater(levels.get("max_volume", -99), -10, "too quiet")
                self.assertGreater(levels.get("mean_volume", -99), -35, "next to silent")

    def test_the_pictures_move(self):
        for rel, width, height, _, sound in CLIPS:
            with self.subTest(clip=rel):
                path = os.path.join(DATA, rel)
                if not sound:
                    # The animal walks in: the middle of the scene is empty at the start and
                    # holds it half-way.
                    first, later = frame_at(path, 0, width, height), frame_at(path, 6, width,
                                                                              height)
                    middle = (width // 3, 2 * width // 3)
                    self.assertGreater(difference(first, later, width, middle), 8)
                else:
                    # The launch stage shows the clip at 1 s and 2.5 s: two different pictures.
                    a, b = frame_at(path, 1, width, height), frame_at(path, 2.5, width, height)
                    self.assertGreater(difference(a, b, width), 0.5)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    DATA = sys.argv.pop(1)
    for tool in ("ffmpeg", "ffprobe"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing; install the Debian package ffmpeg")
    unittest.main(verbosity=2)
