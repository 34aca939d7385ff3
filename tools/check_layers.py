#!/usr/bin/env python3
"""Checks that every library includes only itself and the libraries it links.

The libraries and their links are read from the top CMakeLists.txt (`kidsapp_library(NAME DIR
LINKS...)`, the engine first, with no links of ours) and app/CMakeLists.txt (`app_core`). A
library may link only libraries earlier in the order below, and its sources (.h, .cpp under its
folder) may include only its own headers and those of the libraries it links: never a later
library, an unlinked one, or the tests and tools.

    check_layers.py [--root DIR]   checks the tree (exit 1 and one line per fault)
    check_layers.py --self-test    checks that a planted bad include is caught
"""

import argparse
import pathlib
import re
import sys
import tempfile

ORDER = ["engine", "foundation", "shell", "content", "modes", "music", "parents", "outreach", "app"]
# Top-level folders that no library may include from.
NOT_LIBRARIES = ["tests", "tools", "bench", "fuzz", "cmake", "build", "data", "scripts"]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
LIBRARY = re.compile(r"^\s*kidsapp_library\(\s*(\w+)\s+(\w+)((?:\s+\w+)*)\s*\)", re.M)
APP_LINKS = re.compile(r"target_link_libraries\(\s*app_core\s+PUBLIC((?:\s+\w+)*)\s*\)")


def read_graph(root):
    """{library: set of linked libraries}, by folder name; app_core is "app"."""
    graph = {"engine": set()}
    top = (root / "CMakeLists.txt").read_text()
    for name, folder, links in LIBRARY.findall(top):
        graph[folder] = set(links.split())
    app_cmake = root / "app" / "CMakeLists.txt"
    if app_cmake.exists():
        m = APP_LINKS.search(app_cmake.read_text())
        graph["app"] = set(m.group(1).split()) if m else set()
    return graph


def check(root):
    faults = []
    graph = read_graph(root)
    for lib, links in sorted(graph.items(), key=lambda kv: ORDER.index(kv[0])):
        for link in sorted(links):
            if link not in ORDER:
                continue  # a system library
            if ORDER.index(link) >= ORDER.index(lib):
                faults.append(f"CMakeLists: {lib} links {link}, which is not earlier in the order "
                              + ", ".join(ORDER))
    for lib, links in graph.items():
        folder = root / lib
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m or "/" not in m.group(1):
                    continue
                top = m.group(1).split("/", 1)[0]
                where = f"{path.relative_to(root)}:{number}"
                if top in NOT_LIBRARIES:
                    faults.append(f"{where}: {lib} includes {m.group(1)} from {top}/")
                elif top in ORDER and top != lib and top not in links:
                    why = ("a later library" if ORDER.index(top) > ORDER.index(lib)
                           else "a library it does not link")
                    faults.append(f"{where}: {lib} includes {m.group(1)}: {top} is {why}")
    return faults


def self_test():
    """A small tree with one good include and two bad ones: only the bad ones are reported."""
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        (root / "CMakeLists.txt").write_text(
            "kidsapp_library(foundation foundation engine)\n"
            "kidsapp_library(shell shell foundation engine)\n"
            "kidsapp_library(content content shell foundation engine)\n"
            "kidsapp_library(modes modes shell foundation engine)\n")
        files = {
            "engine/core/A.h": '#include "engine/core/B.h"\n',
            "engine/core/B.h": '#include "foundation/C.h"\n',
            "foundation/C.h": '#include "engine/core/A.h"\n#include <vector>\n',
            "content/D.cpp": '#include "shell/E.h"\n#include "modes/F.h"\n',
            "shell/E.h": '#include "tests/support/G.h"\n',
            "modes/F.h": '#include "content/D.h"\n',
        }
        for rel, text in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        faults = check(root)
        expected = ["engine/core/B.h:1", "content/D.cpp:2", "shell/E.h:1", "modes/F.h:1"]
        found = [f.split(": ", 1)[0] for f in faults]
        if sorted(found) != sorted(expected):
            print("self-test: expected faults at", expected, "but got:")
            for f in faults:
                print("  " + f)
            return 1
        # A link against the order is caught too.
        (root / "CMakeLists.txt").write_text("kidsapp_library(foundation foundation shell)\n"
                                             "kidsapp_library(shell shell foundation)\n")
        if not any("foundation links shell" in f for f in check(root)):
            print("self-test: a link against the order was not caught")
            return 1
    print("self-test: every planted bad include and link is caught")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    faults = check(args.root)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) or link(s) against the libraries' order")
        return 1
    print("every library includes only itself and what it links")
    return 0


if __name__ == "__main__":
    sys.exit(main())
