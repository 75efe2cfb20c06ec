#!/usr/bin/env python3
"""Draws the deep-sky objects' pictures, one simple drawing per object by
its type, and writes the resource source that names them:

    make_deep_sky_pictures.py --out FOLDER

FOLDER gets deep_sky_N.png for each object N (1 to 110) and
deep_sky_pictures.r, whose 'PICT' 14000 + N is object N's picture. The
drawings are our own: a galaxy is a glow with a bright core, a globular
cluster a dense ball of stars, an open cluster a scatter of stars, a
nebula a soft cloud, a planetary nebula a ring, the supernova remnant a
web of threads and the double star two points. Each fills the circle
inscribed in its square, on black, which the program draws as
transparent, so that a picture mapped onto an object's outline stays
within the outline's oval.
"""

import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_body_pictures import clamp, png_bytes  # noqa: E402

SIZE = 64
PICTURE_BASE = 14000

GALAXIES = set([31, 32, 33, 49, 51, 58, 59, 60, 61, 63, 64, 65, 66, 74, 77, 81, 82, 83, 84, 85, 86,
                87, 88, 89, 90, 91, 94, 95, 96, 98, 99, 100, 101, 102, 104, 105, 106, 108, 109, 110])
GLOBULARS = set([2, 3, 4, 5, 9, 10, 12, 13, 14, 15, 19, 22, 28, 30, 53, 54, 55, 56, 62, 68, 69, 70,
                 71, 72, 75, 79, 80, 92, 107])
NEBULAE = set([8, 16, 17, 20, 24, 42, 43, 78])
PLANETARIES = set([27, 57, 76, 97])


def kind_of(number):
    if number == 1:
        return "remnant"
    if number == 40:
        return "double"
    for kind, members in (("galaxy", GALAXIES), ("globular", GLOBULARS), ("nebula", NEBULAE),
                          ("planetary", PLANETARIES)):
        if number in members:
            return kind
    return "open"


def blank():
    return [[[0.0, 0.0, 0.0] for _ in range(SIZE)] for _ in range(SIZE)]


def add(image, x, y, colour, amount):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        pixel = image[y][x]
        for c in range(3):
            pixel[c] += colour[c] * amount


def radius_at(x, y):
    """Distance from the centre as a fraction of the inscribed circle's radius."""
    half = SIZE / 2
    return math.hypot(x + 0.5 - half, y + 0.5 - half) / half


def glow(image, colour, core, fall):
    for y in range(SIZE):
        for x in range(SIZE):
            r = radius_at(x, y)
            if r < 1:
                add(image, x, y, colour, core * math.exp(-fall * r * r) * (1 - r))


def stars(image, rng, count, spread, colour, brightness):
    half = SIZE / 2
    for _ in range(count):
        angle = rng.uniform(0, 2 * math.pi)
        distance = spread * math.sqrt(rng.random()) * (half - 2)
        x = int(half + distance * math.cos(angle))
        y = int(half + distance * math.sin(angle))
        add(image, x, y, colour, brightness * rng.uniform(0.5, 1.0))


def draw(number):
    rng = random.Random(number)
    image = blank()
    kind = kind_of(number)
    if kind == "galaxy":
        glow(image, (230, 220, 200), 1.0, 6.0)
        glow(image, (255, 250, 230), 1.0, 40.0)
    elif kind == "globular":
        glow(image, (255, 240, 200), 0.5, 8.0)
        stars(image, rng, 260, 0.7, (255, 245, 220), 0.8)
    elif kind == "open":
        stars(image, rng, 40, 0.85, (210, 225, 255), 1.0)
    elif kind == "nebula":
        for _ in range(5):
            cx, cy = rng.uniform(-0.3, 0.3), rng.uniform(-0.3, 0.3)
            for y in range(SIZE):
                for x in range(SIZE):
                    if radius_at(x, y) < 1:
                        d = math.hypot((x - SIZE / 2) / (SIZE / 2) - cx, (y - SIZE / 2) / (SIZE / 2) - cy)
                        add(image, x, y, (255, 110, 140), 0.25 * math.exp(-8 * d * d))
    elif kind == "planetary":
        for y in range(SIZE):
            for x in range(SIZE):
                r = radius_at(x, y)
                if r < 1:
                    add(image, x, y, (120, 230, 210), math.exp(-((r - 0.55) / 0.15) ** 2))
    elif kind == "remnant":
        for _ in range(14):
            angle = rng.uniform(0, 2 * math.pi)
            for step in range(60):
                r = 0.2 + 0.7 * step / 60
                x = int(SIZE / 2 + r * (SIZE / 2 - 2) * math.cos(angle))
                y = int(SIZE / 2 + r * (SIZE / 2 - 2) * math.sin(angle))
                add(image, x, y, (255, 150, 90), 0.6)
                angle += rng.uniform(-0.08, 0.08)
        glow(image, (160, 180, 255), 0.4, 5.0)
    else:
        for x, y in ((SIZE // 2 - 6, SIZE // 2 - 3), (SIZE // 2 + 6, SIZE // 2 + 3)):
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    add(image, x + dx, y + dy, (255, 255, 240), 1.0 if dx == dy == 0 else 0.4)
    return [[(clamp(p[0]), clamp(p[1]), clamp(p[2])) for p in row] for row in image]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    lines = ["// Drawn by tools/make_deep_sky_pictures.py: the deep-sky objects' pictures."]
    for number in range(1, 111):
        name = f"deep_sky_{number}.png"
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(png_bytes(draw(number)))
        lines.append(f"resource 'PICT' ({PICTURE_BASE + number}) png {{ file \"{name}\" }}")
    with open(os.path.join(args.out, "deep_sky_pictures.r"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
