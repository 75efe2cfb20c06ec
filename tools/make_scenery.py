#!/usr/bin/env python3
"""Draws the sceneries the horizon stands around an observer.

Every scenery is described below by a few numbers: its id, its ground
colours by day and in the dark, and five item pictures (trees, bushes,
rocks, ...) drawn here from simple shapes on a black background, black
being the colour the drawing leaves out. Nothing is copied from anywhere.

    make_scenery.py --out DIR

writes, for each scenery, DIR/NAME/*.png and DIR/NAME.r (the 'SCEN' 128
record and the pictures 'PICT' 14201 to 14205), to be compiled by rescomp
into NAME.scen.
"""
import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_body_pictures import png_bytes  # noqa: E402

KEY = (0, 0, 0)


def canvas(width, height):
    return [[KEY] * width for _ in range(height)]


def not_key(colour):
    """Item colours are never the left-out black."""
    return tuple(max(1, c) for c in colour)


def fill(rows, inside, colour):
    colour = not_key(colour)
    for y, row in enumerate(rows):
        for x in range(len(row)):
            if inside(x + 0.5, y + 0.5):
                row[x] = colour


def trunk(rows, width, colour=(110, 70, 30)):
    height = len(rows)
    w = max(2, width // 8)
    fill(rows, lambda x, y: abs(x - width / 2) <= w / 2 and y > height * 0.7, colour)


def conifer(width=24, height=64, colour=(20, 90, 40)):
    rows = canvas(width, height)
    trunk(rows, width)
    fill(rows, lambda x, y: y < height * 0.85 and abs(x - width / 2) <= (y / (height * 0.85)) * width / 2,
         colour)
    return rows


def round_tree(width=40, height=56, colour=(40, 120, 30)):
    rows = canvas(width, height)
    trunk(rows, width)
    r = width / 2 - 1
    fill(rows, lambda x, y: (x - width / 2) ** 2 + (y - r - 1) ** 2 <= r * r, colour)
    return rows


def bush(width=32, height=16, colour=(60, 110, 40)):
    rows = canvas(width, height)
    fill(rows, lambda x, y: ((x - width / 2) / (width / 2)) ** 2 + ((y - height) / height) ** 2 <= 1, colour)
    return rows


def rock(width=28, height=14, colour=(120, 115, 105)):
    rows = canvas(width, height)
    fill(rows, lambda x, y: y > height * 0.2 + abs(x - width * 0.4) * 0.5 and 1 < x < width - 1, colour)
    return rows


def cactus(width=24, height=48, colour=(70, 130, 60)):
    rows = canvas(width, height)
    c = width / 2
    fill(rows, lambda x, y: abs(x - c) <= 3 and y > 2, colour)
    fill(rows, lambda x, y: abs(x - 4) <= 2 and 12 < y < 30, colour)
    fill(rows, lambda x, y: x >= 4 and x <= c and 26 < y < 30, colour)
    fill(rows, lambda x, y: abs(x - (width - 4)) <= 2 and 8 < y < 24, colour)
    fill(rows, lambda x, y: c <= x <= width - 4 and 20 < y < 24, colour)
    return rows


def house(width=40, height=32, wall=(200, 180, 150), roof=(150, 50, 40)):
    rows = canvas(width, height)
    fill(rows, lambda x, y: 3 <= x <= width - 3 and y >= height * 0.45, wall)
    fill(rows, lambda x, y: y < height * 0.45 and abs(x - width / 2) <= y / (height * 0.45) * width / 2, roof)
    return rows


SCENERIES = {
    "Meadow": {
        "id": 2,
        "day": (0x2000, 0x5000, 0x1800),
        "dark": (0x0400, 0x1400, 0x0400),
        "items": [conifer(), round_tree(), bush(), rock(), house()],
    },
    "Desert": {
        "id": 3,
        "day": (0x9000, 0x7800, 0x4800),
        "dark": (0x1800, 0x1400, 0x1000),
        "items": [cactus(), rock(colour=(150, 110, 80)), bush(colour=(120, 120, 60)),
                  rock(width=40, height=20, colour=(170, 130, 90)), house(wall=(220, 200, 160))],
    },
}


def scenery_record(scenery):
    return struct.pack(">i6H", scenery["id"], *scenery["day"], *scenery["dark"])


def write(folder):
    os.makedirs(folder, exist_ok=True)
    for name, scenery in SCENERIES.items():
        pictures = os.path.join(folder, name)
        os.makedirs(pictures, exist_ok=True)
        lines = [f"// The scenery {name}, drawn by make_scenery.py.",
                 f"resource 'SCEN' (128, \"{name}\") raw {{ hex \"{scenery_record(scenery).hex()}\" }}"]
        for kind, rows in enumerate(scenery["items"]):
            file_name = f"item_{kind}.png"
            with open(os.path.join(pictures, file_name), "wb") as f:
                f.write(png_bytes(rows))
            lines.append(f"resource 'PICT' ({14201 + kind}) png {{ file \"{name}/{file_name}\" }}")
        with open(os.path.join(folder, f"{name}.r"), "w") as f:
            f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for the pictures and resource sources")
    write(parser.parse_args().out)


if __name__ == "__main__":
    main()
