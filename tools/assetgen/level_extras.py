#!/usr/bin/env python3
"""level_extras.py ASSETS_SOURCE_DIR

Prints "<level folder> <picture> <shared picture>" for every level folder that needs a picture it
does not bring itself: a level whose level.svg gives a chasing monster ("monsterSpeed") and has no
monster.png (or monster.png.svg) of its own gets the shared chase monster.
"""
import os
import sys

SHARED_MONSTER = "levels_shared/monster.png"


def main(argv):
    levels = os.path.join(argv[1], "levels")
    if not os.path.isdir(levels):
        return
    for root, _, names in sorted(os.walk(levels)):
        if "level.svg" not in names:
            continue
        folder = os.path.relpath(root, levels).replace(os.sep, "/")
        text = open(os.path.join(root, "level.svg"), encoding="utf-8", errors="replace").read()
        own = "monster.png" in names or "monster.png.svg" in names
        if "monsterSpeed" in text and not own:
            print(f"{folder} monster.png {SHARED_MONSTER}")


if __name__ == "__main__":
    main(sys.argv)
