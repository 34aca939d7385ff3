#!/usr/bin/env python3
"""Checks that every C++ source of the tree is laid out as .clang-format says.

    check_format.py [--root DIR]   exit 1 and the names of the files that differ

Fix with `clang-format -i FILE`.
"""

import argparse
import pathlib
import subprocess
import sys

FOLDERS = ["engine", "foundation", "shell", "content", "modes", "music", "parents", "outreach",
           "app", "tests", "bench", "fuzz", "tools"]
SUFFIXES = {".h", ".cpp", ".cxx"}


def sources(root):
    for folder in FOLDERS:
        base = root / folder
        if base.is_dir():
            yield from sorted(p for p in base.rglob("*") if p.suffix in SUFFIXES and p.is_file())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent)
    args = parser.parse_args()
    files = list(sources(args.root))
    differ = []
    # In batches, so that one call reports many files; a failing batch is asked file by file.
    for i in range(0, len(files), 100):
        batch = files[i:i + 100]
        run = subprocess.run(["clang-format", "--dry-run", "-Werror", *map(str, batch)],
                             cwd=args.root, capture_output=True, text=True)
        if run.returncode == 0:
            continue
        for f in batch:
            one = subprocess.run(["clang-format", "--dry-run", "-Werror", str(f)],
                                 cwd=args.root, capture_output=True, text=True)
            if one.returncode != 0:
                differ.append(f.relative_to(args.root))
    for f in differ:
        print(f"{f}: differs from .clang-format (clang-format -i {f})")
    if differ:
        return 1
    print(f"{len(files)} files follow .clang-format")
    return 0


if __name__ == "__main__":
    sys.exit(main())
