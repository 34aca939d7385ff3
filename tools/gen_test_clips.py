#!/usr/bin/python3
"""Makes the small video clips the engine's tests and the video fuzz target read.

    /usr/bin/python3 tools/gen_test_clips.py [--check]
        tests/engine/media/clips/counter_av.mp4     64 x 48, 12 fps, 3 s, a 440 Hz tone (AAC,
                                                   22050 Hz mono); index at the file's start
        tests/engine/media/clips/counter_video.mp4  64 x 48, 12 fps, 1 s, no sound; index at
                                                   the file's start
        tests/engine/media/clips/patches_709.mp4    96 x 64, 12 fps, 0.5 s, six saturated colour
        tests/engine/media/clips/patches_601.mp4    patches of 32 x 32 (PATCHES), encoded and
                                                   tagged with the BT.709 and BT.601 matrices
        fuzz/corpus/fuzz_video_open/                 broken files made from those (cut short,
                                                   bad box sizes, damaged pictures, garbage)
                                                   and one whole tiny clip
        --check makes everything in a temporary folder and compares it with what is committed.

Each picture shows its own frame number as 8 bits across the picture: bit k is the column of
8 pixels from x = 8k, white (235) for 1 and black (16) for 0, so a test reads the number back
from any decoded picture. A key frame every 6 pictures (half a second) and B-frames make
seeking and reordering real. ffmpeg encodes with one thread, fixed settings and no metadata
(Debian package ffmpeg); the broken files are cut from those bytes by fixed rules, so the same
ffmpeg gives the same files.
"""

import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLIPS = "tests/engine/media/clips"
CORPUS = "fuzz/corpus/fuzz_video_open"

# 8 columns of 8 pixels, one bit of the frame number each.
FRAME_NUMBER = "if(mod(floor(N/pow(2,floor(X/8))),2),235,16)"


def encode(out, seconds, sound, faststart):
    cmd = ["ffmpeg", "-v", "error", "-y", "-threads", "1",
           "-f", "lavfi", "-i",
           f"color=c=black:s=64x48:r=12:d={seconds},format=gray,geq=lum='{FRAME_NUMBER}',"
           "format=yuv420p"]
    if sound:
        cmd += ["-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=22050:duration={seconds}"]
    cmd += ["-map", "0:v"] + (["-map", "1:a"] if sound else [])
    cmd += ["-c:v", "libx264", "-preset", "medium", "-crf", "18", "-g", "6", "-bf", "2",
            "-x264-params", "threads=1:lookahead-threads=1:scenecut=0", "-pix_fmt", "yuv420p"]
    if sound:
        cmd += ["-c:a", "aac", "-b:a", "32k", "-ac", "1"]
    cmd += ["-map_metadata", "-1", "-fflags", "+bitexact", "-flags", "+bitexact"]
    if faststart:
        cmd += ["-movflags", "+faststart"]
    cmd += [out]
    try:
        subprocess.run(cmd, check=True)
    except FileNotFoundError:
        sys.exit("gen_test_clips: ffmpeg is missing (Debian package ffmpeg)")


# The colour patches, left to right then top to bottom, 32 x 32 pixels each: the lion's mane,
# red, green, blue, yellow and violet, none at the edge of the range so no channel clips.
PATCHES = [(232, 137, 44), (220, 40, 40), (40, 180, 60), (50, 80, 210), (240, 220, 60),
           (160, 60, 200)]


def encode_patches(out, matrix):
    """Six patches as RGB pictures, converted with MATRIX ("bt709" or "bt601") to limited-range
    YUV 4:2:0 and tagged so; lossless, so only the conversions differ from the source."""
    row = lambda colours: b"".join(bytes(c) * 32 for c in colours)
    picture = (row(PATCHES[:3]) * 32) + (row(PATCHES[3:]) * 32)
    tag = {"bt709": "bt709", "bt601": "smpte170m"}[matrix]
    cmd = ["ffmpeg", "-v", "error", "-y", "-threads", "1",
           "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "96x64", "-r", "12", "-i", "-",
           "-vf", f"scale=out_color_matrix={matrix}:out_range=tv:flags=neighbor,format=yuv420p",
           "-c:v", "libx264", "-preset", "medium", "-qp", "0", "-g", "6",
           "-x264-params", "threads=1:lookahead-threads=1",
           "-colorspace", tag, "-color_primaries", tag, "-color_trc", tag, "-color_range", "tv",
           "-map_metadata", "-1", "-fflags", "+bitexact", "-flags", "+bitexact",
           "-movflags", "+faststart", out]
    try:
        subprocess.run(cmd, input=picture * 6, check=True)
    except FileNotFoundError:
        sys.exit("gen_test_clips: ffmpeg is missing (Debian package ffmpeg)")


def box_offsets(data):
    """The top-level boxes of an MP4 file: (type, offset, size)."""
    boxes, at = [], 0
    while at + 8 <= len(data):
        size = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8].decode("latin-1")
        if size < 8:
            break
        boxes.append((kind, at, size))
        at += size
    return boxes


def garbage(n, seed):
    """n bytes from a fixed linear congruential sequence."""
    out, x = bytearray(), seed
    for _ in range(n):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        out.append((x >> 16) & 0xFF)
    return bytes(out)


def broken_files(whole, tail_index):
    """Name -> bytes of the corpus: one whole clip and the ways a file arrives broken."""
    boxes = {kind: (at, size) for kind, at, size in box_offsets(whole)}
    moov_at, moov_size = boxes["moov"]
    mdat_at, mdat_size = boxes["mdat"]
    files = {"whole_tiny_clip.mp4": whole}
    files["cut_in_the_header.mp4"] = whole[:200]
    files["cut_in_the_pictures.mp4"] = whole[:mdat_at + mdat_size // 2]
    files["cut_before_the_index.mp4"] = tail_index[:len(tail_index) - 64]
    files["only_the_type_box.mp4"] = whole[:boxes["ftyp"][1]]
    # A box that claims more bytes than the file has, and one that claims fewer than its header.
    huge = bytearray(whole)
    huge[moov_at:moov_at + 4] = (0x7FFFFFF0).to_bytes(4, "big")
    files["index_box_too_long.mp4"] = bytes(huge)
    tiny = bytearray(whole)
    tiny[moov_at:moov_at + 4] = (3).to_bytes(4, "big")
    files["index_box_too_short.mp4"] = bytes(tiny)
    # Damage inside the index: every 16th byte after the first 64 of moov inverted.
    index = bytearray(whole)
    for i in range(moov_at + 64, moov_at + moov_size, 16):
        index[i] ^= 0xFF
    files["damaged_index.mp4"] = bytes(index)
    # Damage inside the pictures: every 7th byte of the media data inverted.
    pictures = bytearray(whole)
    for i in range(mdat_at + 16, mdat_at + mdat_size, 7):
        pictures[i] ^= 0xFF
    files["damaged_pictures.mp4"] = bytes(pictures)
    files["garbage_after_type_box.mp4"] = whole[:boxes["ftyp"][1]] + garbage(2048, 7)
    files["garbage.bin"] = garbage(4096, 1)
    files["empty.bin"] = b""
    return files


def make(root):
    clips = os.path.join(root, CLIPS)
    corpus = os.path.join(root, CORPUS)
    os.makedirs(clips, exist_ok=True)
    os.makedirs(corpus, exist_ok=True)
    encode(os.path.join(clips, "counter_av.mp4"), 3, sound=True, faststart=True)
    encode(os.path.join(clips, "counter_video.mp4"), 1, sound=False, faststart=True)
    encode_patches(os.path.join(clips, "patches_709.mp4"), "bt709")
    encode_patches(os.path.join(clips, "patches_601.mp4"), "bt601")
    with tempfile.TemporaryDirectory() as tmp:
        tiny = os.path.join(tmp, "tiny.mp4")
        encode(tiny, 0.5, sound=True, faststart=True)
        with open(tiny, "rb") as f:
            whole = f.read()
        # The same clip as ffmpeg writes it by default, with its index after the pictures.
        encode(tiny, 0.5, sound=True, faststart=False)
        with open(tiny, "rb") as f:
            tail_index = f.read()
    for name, data in broken_files(whole, tail_index).items():
        write(os.path.join(corpus, name), data)


def write(path, data):
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def check():
    with tempfile.TemporaryDirectory() as tmp:
        make(tmp)
        stale = []
        for folder in (CLIPS, CORPUS):
            made = sorted(os.listdir(os.path.join(tmp, folder)))
            committed = sorted(os.listdir(os.path.join(ROOT, folder)))
            if made != committed:
                stale.append(folder)
                continue
            for name in made:
                if not filecmp.cmp(os.path.join(tmp, folder, name),
                                   os.path.join(ROOT, folder, name), shallow=False):
                    stale.append(os.path.join(folder, name))
        if stale:
            print("gen_test_clips: not current: " + ", ".join(stale))
            return 1
    print("gen_test_clips: current")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if args.check:
        return check()
    if os.path.isdir(os.path.join(ROOT, CORPUS)):
        shutil.rmtree(os.path.join(ROOT, CORPUS))
    make(ROOT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
