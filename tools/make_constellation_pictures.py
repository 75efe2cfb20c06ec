#!/usr/bin/env python3
"""Draws the constellation pictures 'PICT' 23500 to 23588 from the stick
figures of the constellation tables, so that a picture and the lines of
its constellation always agree.

    make_constellation_pictures.py FOLDER --out DIR

FOLDER holds the constellation tables (data/constellations/); DIR gets one
PNG a constellation and constellation_pictures.r, the resource source
that names them. Picture n is constellation n of the program's numbering
(Serpens' head and tail apart), drawn as the program lays it without a
figure file: a square about the constellation's centre, 0.4 radians
across before its sixfold enlargement, its first row to the south and its
first column to the west (the corners of the placement), the sky mapped
onto it by the tangent plane at the centre. Lines are drawn in a pale
gold, the stars at their ends as white dots, everything else black, the
colour the program leaves transparent.
"""
import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_body_pictures  # noqa: E402
import make_constellation_data as tables  # noqa: E402

FIRST_PICTURE = 23500
SIZE = 256
# Half the picture's side in the tangent plane: the program's placement of
# 0.4 radians, enlarged six times.
HALF_SIDE = 0.4 / 2
LINE = (214, 196, 128)
STAR = (255, 255, 255)
LINE_HALF_WIDTH = 1.2
STAR_RADIUS = 2.6


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def unit(v):
    length = math.sqrt(dot(v, v))
    return tuple(c / length for c in v)


class Plane:
    """The tangent plane at a centre, in picture pixels: x to the east from
    the western edge, y to the north from the southern edge."""

    def __init__(self, centre):
        self.centre = unit(centre)
        self.east = unit(cross((0.0, 0.0, 1.0), self.centre))
        self.north = cross(self.centre, self.east)

    def pixel(self, direction):
        along = dot(direction, self.centre)
        if along <= 0:
            return None
        east = dot(direction, self.east) / along
        north = dot(direction, self.north) / along
        return ((east / HALF_SIDE + 1) * SIZE / 2, (north / HALF_SIDE + 1) * SIZE / 2)


def distance_to_segment(px, py, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - a[0]) * dx + (py - a[1]) * dy) / length2))
    return math.hypot(px - a[0] - t * dx, py - a[1] - t * dy)


def paint_segment(rows, a, b):
    left, right = int(max(0, min(a[0], b[0]) - 3)), int(min(SIZE - 1, max(a[0], b[0]) + 3))
    top, bottom = int(max(0, min(a[1], b[1]) - 3)), int(min(SIZE - 1, max(a[1], b[1]) + 3))
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            d = distance_to_segment(x + 0.5, y + 0.5, a, b)
            if d <= LINE_HALF_WIDTH and rows[y][x] != STAR:
                rows[y][x] = LINE


def paint_star(rows, p):
    for y in range(int(p[1] - STAR_RADIUS) - 1, int(p[1] + STAR_RADIUS) + 2):
        for x in range(int(p[0] - STAR_RADIUS) - 1, int(p[0] + STAR_RADIUS) + 2):
            if 0 <= x < SIZE and 0 <= y < SIZE and math.hypot(x + 0.5 - p[0], y + 0.5 - p[1]) <= STAR_RADIUS:
                rows[y][x] = STAR


def draw(centre, segments):
    rows = [[(0, 0, 0)] * SIZE for _ in range(SIZE)]
    plane = Plane(centre)
    ends = []
    for start, end in segments:
        a = plane.pixel(tables.unit_vector(*start))
        b = plane.pixel(tables.unit_vector(*end))
        if a is None or b is None:
            continue
        paint_segment(rows, a, b)
        ends.extend((a, b))
    for p in ends:
        paint_star(rows, p)
    return rows


def centres(records):
    """The J2000 centres of the records of 'CoD2' 1, as unit vectors."""
    found = []
    for n in range(tables.COUNT):
        x, y, z = struct.unpack_from(">3i", records, n * tables.RECORD_BYTES + tables.CENTRE_OFFSET)
        found.append(unit((x, y, z)))
    return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", help="folder of the constellation tables")
    parser.add_argument("--out", required=True, help="folder for the images and the resource source")
    args = parser.parse_args(argv)
    try:
        names = tables.read_names(os.path.join(args.folder, "constellation_names.csv"))
        polygons = tables.read_boundaries(os.path.join(args.folder, "constellation_boundaries_b1875.csv"))
        lines = tables.read_lines(os.path.join(args.folder, "constellation_lines_j2000.csv"))
        records = tables.build_resources(names, polygons, lines)[1]
    except (tables.DataError, OSError) as error:
        print(f"make_constellation_pictures: {error}", file=sys.stderr)
        return 1
    os.makedirs(args.out, exist_ok=True)
    source = ["// Drawn by tools/make_constellation_pictures.py from the stick figures."]
    for n, ((abbr, _, _), centre) in enumerate(zip(names, centres(records))):
        name = f"constellation_{FIRST_PICTURE + n}.png"
        make_body_pictures.write_png(args.out, name, draw(centre, lines.get(abbr, [])))
        source.append(f"resource 'PICT' ({FIRST_PICTURE + n}) png {{ file \"{name}\" }}")
    with open(os.path.join(args.out, "constellation_pictures.r"), "w") as out:
        out.write("\n".join(source) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
