#!/usr/bin/env python3
"""Makes the constellation resources of the data folder from the public
boundary, name and stick-figure tables.

    make_constellation_data.py DATA_FOLDER -o OUT.r

DATA_FOLDER holds constellation_boundaries_b1875.csv, constellation_names.csv
and constellation_lines_j2000.csv. The output is a resource source for
rescomp.py with 'CoD2' 0 to 4 and the names of string list 9500.

Numbering: the 88 constellations in the alphabetical order of their Latin
names, with the two parts of Serpens apart (75 the head, 76 the tail): 89
numbers.

'CoD2' 0, boundaries: per constellation a big-endian int32 vertex count and
that many B1875 unit vectors (three big-endian int32, 1.0 = 2147483647). The
polygon is closed implicitly; the two around the poles (Ursa Minor, Octans)
run eastward, the sense in which the program's boundary test takes them to
hold their pole; every edge is a meridian arc or an arc of a
parallel, no parallel arc spans half a turn or more, and no meridian arc is so
short that its ends differ by 1e-5 or less in z (the program would take it for
a parallel).

'CoD2' 1, records: 89 of 104 bytes: offsets into 'CoD2' 0, 3 and 4, the
J2000 name position at byte 76, the zodiac flag at 102; the rest is zero.

'CoD2' 3 and 4, line sets: per constellation an int32 point count followed by
that many J2000 vectors, two per line. Only one public figure set exists
here, so the second set is the same as the first.

'CoD2' 2, lookup grid: 60 columns of 6 degrees of B1875 right ascension by 45
rows of 4 degrees from the north pole, 6 bytes per cell at 6 (45 c + r): a
big-endian int16 k and four candidate bytes (255 for none). The k + 1
candidates are every constellation with an area inside the cell, found
exactly: the boundaries are arcs of meridians and parallels, so cutting the
sky at every vertex's right ascension and declination (and at the grid's
lines) leaves small rectangles each wholly inside one constellation. Their
order is checked with the program's own boundary test, computed here in the
same fixed-point steps, at sample points of every rectangle: of the orders
that give every sample its constellation, the one with the largest area last
(taken by the program without a test) and the others by decreasing area.

A fault in the tables (a row out of place, an edge that is neither kind, a
point of the sky in no constellation or in two, a cell of more than four
constellations) is refused with what and where; nothing is written then.
"""

import argparse
import bisect
import csv
import itertools
import math
import os
import struct
import sys
import tempfile

UNIT = 2147483647
COUNT = 89
RECORD_BYTES = 104
CENTRE_OFFSET = 76
ZODIAC_OFFSET = 102
COLUMNS, ROWS = 60, 45
COLUMN_DEGREES, ROW_DEGREES = 6, 4
MERIDIAN_STEP = 21474           # the program's least z difference of a meridian arc
MOST_CANDIDATES = 4
NONE = 255
SERPENS_SPLIT_RA = 255.0        # degrees: the head lies west of it, the tail east
ZODIAC = ("Ari", "Tau", "Gem", "Cnc", "Leo", "Vir", "Lib", "Sco", "Sgr", "Cap", "Aqr", "Psc")
SERPENS_PARTS = (("Ser1", "Serpens Caput", "Serpent’s Head"),
                 ("Ser2", "Serpens Cauda", "Serpent’s Tail"))
NORTH_POLE_HOLDER = "UMi"
NAMES_LIST_ID = 9500


class DataError(Exception):
    pass


def read_rows(path, header):
    with open(path, newline="", encoding="utf-8") as source:
        rows = csv.reader(source)
        first = next(rows, None)
        if first is None or first[:len(header)] != header:
            raise DataError(f"{path}: line 1: expected the header {','.join(header)}")
        for line, row in enumerate(rows, start=2):
            yield line, row


def number(path, line, text, what):
    try:
        return float(text)
    except ValueError:
        raise DataError(f"{path}: line {line}: {what} {text!r} is not a number") from None


def plain_spaces(text):
    """The table separates some words with typographic spaces (U+2000 to
    U+200A), which the resource files' code page lacks."""
    return "".join(" " if 0x2000 <= ord(c) <= 0x200A else c for c in text)


def read_names(path):
    """[(abbreviation, Latin name, common name)] in the program's numbering."""
    names = []
    for line, row in read_rows(path, ["abbr", "latin_name", "genitive", "english_name"]):
        if len(row) < 4 or not row[0] or not row[1]:
            raise DataError(f"{path}: line {line}: a name row needs abbreviation and names")
        if row[0] == "Ser":
            names.extend(SERPENS_PARTS)
        else:
            names.append((row[0], plain_spaces(row[1]), plain_spaces(row[3])))
    names.sort(key=lambda entry: entry[1])
    if len(names) != COUNT:
        raise DataError(f"{path}: {len(names) - 1} constellations instead of 88")
    return names


def read_boundaries(path):
    """{abbreviation: [(ra degrees, dec degrees)]}, B1875, without the closing point."""
    polygons = {}
    for line, row in read_rows(path, ["polygon", "seq", "abbr", "adjacent_abbr",
                                      "ra_hours_b1875", "dec_deg_b1875"]):
        ra = number(path, line, row[4], "right ascension") * 15.0
        dec = number(path, line, row[5], "declination")
        if not (0 <= ra < 360.0 + 1e-9 and -90 <= dec <= 90):
            raise DataError(f"{path}: line {line}: position {row[4]} h {row[5]} deg out of range")
        polygons.setdefault(row[2], []).append((ra % 360.0, dec, line))
    for abbr, points in polygons.items():
        if len(points) > 1 and points[0][:2] == points[-1][:2]:
            points.pop()
        if len(points) < 4:
            raise DataError(f"{path}: line {points[0][2]}: {abbr} has fewer than four corners")
    return polygons


def read_lines(path):
    """{abbreviation: [((ra, dec), (ra, dec))]}, J2000 degrees; Serpens split in two."""
    polylines = {}
    for line, row in read_rows(path, ["abbr", "feature", "polyline", "seq",
                                      "ra_deg_j2000", "dec_deg_j2000"]):
        point = (number(path, line, row[4], "right ascension"),
                 number(path, line, row[5], "declination"))
        polylines.setdefault((row[0], row[1], row[2]), []).append(point)
    lines = {}
    for (abbr, _, _), points in polylines.items():
        if abbr == "Ser":
            mean_ra = sum(ra for ra, _ in points) / len(points)
            abbr = "Ser1" if mean_ra < SERPENS_SPLIT_RA else "Ser2"
        segments = lines.setdefault(abbr, [])
        segments.extend(zip(points, points[1:]))
    return lines


def unit_vector(ra, dec):
    ra, dec = math.radians(ra), math.radians(dec)
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def fixed(vector):
    return tuple(int(round(c * UNIT)) for c in vector)


def fixed_vector(ra, dec):
    return fixed(unit_vector(ra, dec))


# The B1875 -> J2000 matrix of the program, row by row, in its fixed scale.
B1875_TO_J2000 = ((2146486974, -59993144, -26086525),
                  (59993143, 2146645453, -364545),
                  (26086527, -364389, 2147325167))


def to_j2000(vector):
    m = [[value / UNIT for value in row] for row in B1875_TO_J2000]
    out = [sum(m[i][j] * vector[j] for j in range(3)) for i in range(3)]
    length = math.sqrt(sum(c * c for c in out))
    return tuple(c / length for c in out)


# The program's boundary test, step for step in its fixed-point arithmetic,
# so that the grid can order a cell's candidates as the program will try
# them. The test is not exact everywhere: a polygon spanning more than half a
# turn of right ascension, seen from the far side, or a point very near a
# corner can be taken as inside; the order of the candidates keeps such a
# polygon from being tried where it would answer wrongly.

def truncate32(value):
    if value != value:
        return 0
    if value >= 2147483647.0:
        return 2147483647
    if value <= -2147483648.0:
        return -2147483648
    return int(value)


def multiply(a, b):
    """The 1.31 multiply: bits 31 and up of the product, toward minus infinity."""
    return (a * b) >> 31


def wrap32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value >= 1 << 31 else value


def matrix_times(vector, transposed):
    m = B1875_TO_J2000
    element = (lambda i, j: m[j][i]) if transposed else (lambda i, j: m[i][j])
    return tuple(wrap32(sum(multiply(element(i, j), vector[j]) for j in range(3)))
                 for i in range(3))


def horizontal_dot(u, v):
    return multiply(u[0], v[0]) + multiply(u[1], v[1])


def with_horizontal_length_of(v, w):
    rv = float(v[0]) * v[0] + float(v[1]) * v[1]
    rw = float(w[0]) * w[0] + float(w[1]) * w[1]
    if rv == 0:
        return truncate32(math.sqrt(rw)), 0
    factor = math.sqrt(rw / rv)
    return truncate32(v[0] * factor), truncate32(v[1] * factor)


def edge_crossing(p, a, b):
    """The signed crossing of edge a -> b with the parallel or meridian of p."""
    if abs(a[2] - b[2]) > MERIDIAN_STEP:
        if not min(a[2], b[2]) < p[2] < max(a[2], b[2]):
            return 0
        q = with_horizontal_length_of(a, p) + (p[2],)
    else:
        q = with_horizontal_length_of(p, a) + (a[2],)
        span = horizontal_dot(a, b)
        if span >= horizontal_dot(a, q) or span >= horizontal_dot(b, q):
            return 0
    c = (wrap32(multiply(p[1], q[2]) - multiply(p[2], q[1])),
         wrap32(multiply(p[2], q[0]) - multiply(p[0], q[2])),
         wrap32(multiply(p[0], q[1]) - multiply(p[1], q[0])))
    dot = sum((c[k] * (b[k] - a[k])) >> 31 for k in range(3))
    return 1 if dot > 0 else -1


def inside_by_sum(total, abbr):
    if total not in (4, -4, 0):
        if abbr == "Oct":
            total = -4 if total < 0 else 0
        elif abbr == "UMi":
            total = 4 if total > 0 else 0
        else:
            total = 4
    return total != 0


def program_says_inside(b1875, corners, abbr):
    """Whether the program takes the B1875 point (handed to it in J2000) to lie
    inside the polygon of fixed-point corners."""
    p = matrix_times(matrix_times(b1875, False), True)
    total = sum(edge_crossing(p, a, b) for a, b in zip(corners, corners[1:] + corners[:1]))
    return inside_by_sum(total, abbr)


def ra_span(a, b):
    """The right ascension of the shorter way from a to b, in degrees."""
    return abs((b - a + 180.0) % 360.0 - 180.0)


def check_edges(abbr, points):
    for (ra1, dec1, line1), (ra2, dec2, line2) in zip(points, points[1:] + points[:1]):
        where = f"boundary of {abbr}, edge of lines {line1} and {line2}"
        z1, z2 = fixed_vector(ra1, dec1)[2], fixed_vector(ra2, dec2)[2]
        if ra1 == ra2 and dec1 != dec2:
            if abs(z1 - z2) <= MERIDIAN_STEP:
                raise DataError(f"{where}: meridian arc too short")
        elif dec1 == dec2:
            if ra_span(ra1, ra2) >= 180.0:
                raise DataError(f"{where}: parallel arc of half a turn")
        else:
            raise DataError(f"{where}: neither along a meridian nor along a parallel")


def winding(points):
    """The right ascension the boundary travels in one round, in degrees:
    +-360 for a polygon around a pole, 0 for any other."""
    return sum((b[0] - a[0] + 180.0) % 360.0 - 180.0 for a, b in zip(points, points[1:] + points[:1]))


def eastward_around_pole(points):
    """The program takes a polygon around a pole as holding the pole only when
    it runs eastward (right ascension increasing); the table's may run west."""
    return points[::-1] if winding(points) < -180.0 else points


def crosses(edge_a, edge_b, ra):
    """Whether the right ascension ra lies inside the shorter arc from a to b."""
    start = edge_a if (edge_b - edge_a) % 360.0 < 180.0 else edge_b
    return (ra - start) % 360.0 < ra_span(edge_a, edge_b)


class SkyTiling:
    """The sky cut at every corner's right ascension and declination and at the
    grid lines, each patch labelled with the one constellation holding it."""

    def __init__(self, polygons, numbers):
        self.numbers = numbers
        ras = {ra for points in polygons.values() for ra, _, _ in points}
        ras.update(float(COLUMN_DEGREES * c) for c in range(COLUMNS))
        decs = {dec for points in polygons.values() for _, dec, _ in points}
        decs.update(float(90 - ROW_DEGREES * r) for r in range(ROWS + 1))
        self.ras = sorted(ras) + [360.0]
        self.decs = sorted(decs)
        self.labels = [self.label_strip(polygons, (a + b) / 2)
                       for a, b in zip(self.ras, self.ras[1:])]

    def label_strip(self, polygons, ra):
        """The constellation of each declination patch of the strip through ra."""
        labels = [None] * (len(self.decs) - 1)
        for abbr, points in polygons.items():
            crossings = sorted(dec1 for (ra1, dec1, _), (ra2, dec2, _)
                               in zip(points, points[1:] + points[:1])
                               if dec1 == dec2 and crosses(ra1, ra2, ra))
            inside = abbr == NORTH_POLE_HOLDER
            limits = [90.0] + crossings[::-1] + [-90.0]
            for top, bottom in zip(limits, limits[1:]):
                if inside:
                    self.mark(labels, ra, bottom, top, abbr)
                inside = not inside
        for i, label in enumerate(labels):
            if label is None:
                raise DataError(f"no constellation holds RA {ra:.4f} deg, "
                                f"Dec {(self.decs[i] + self.decs[i + 1]) / 2:.4f} deg (B1875)")
        return labels

    def mark(self, labels, ra, bottom, top, abbr):
        for i in range(bisect.bisect_left(self.decs, bottom), bisect.bisect_left(self.decs, top)):
            if labels[i] is not None:
                raise DataError(f"RA {ra:.4f} deg, Dec {self.decs[i]:.4f} deg (B1875) lies in "
                                f"both {labels[i]} and {abbr}")
            labels[i] = abbr

    def holder(self, ra, dec):
        """The constellation of the patch holding (ra, dec), B1875 degrees."""
        i = min(bisect.bisect_right(self.ras, ra % 360.0) - 1, len(self.ras) - 2)
        j = min(max(bisect.bisect_right(self.decs, dec) - 1, 0), len(self.decs) - 2)
        return self.labels[i][j]

    def patches(self):
        """(ra low, ra high, dec low, dec high, abbreviation) of every patch."""
        for i, (ra1, ra2) in enumerate(zip(self.ras, self.ras[1:])):
            for j, (dec1, dec2) in enumerate(zip(self.decs, self.decs[1:])):
                yield ra1, ra2, dec1, dec2, self.labels[i][j]


def patch_area(ra1, ra2, dec1, dec2):
    return math.radians(ra2 - ra1) * (math.sin(math.radians(dec2)) - math.sin(math.radians(dec1)))


def cell_of_patch(ra1, ra2, dec1, dec2):
    column = int((ra1 + ra2) / 2 // COLUMN_DEGREES)
    row = int((90.0 - (dec1 + dec2) / 2) // ROW_DEGREES)
    return column, row


def build_grid(tiling, numbers, corners):
    """[(k, candidates)] of cell 45 c + r. corners: {abbreviation: fixed-point
    corners as stored}."""
    patches = [[] for _ in range(COLUMNS * ROWS)]
    for patch in tiling.patches():
        column, row = cell_of_patch(*patch[:4])
        patches[ROWS * column + row].append(patch)
    cells = []
    for index, cell in enumerate(patches):
        areas = {}
        for ra1, ra2, dec1, dec2, abbr in cell:
            areas[abbr] = areas.get(abbr, 0.0) + patch_area(ra1, ra2, dec1, dec2)
        ranked = sorted(areas, key=lambda abbr: (-areas[abbr], numbers[abbr]))
        column, row = divmod(index, ROWS)
        if len(ranked) > MOST_CANDIDATES:
            raise DataError(f"grid cell column {column}, row {row} holds {len(ranked)} "
                            f"constellations ({', '.join(ranked)}); at most 4 fit")
        cells.append((ranked, cell, column, row))
    grid = []
    for ranked, cell, column, row in cells:
        order = ranked if len(ranked) == 1 else cell_order(ranked, cell, corners, column, row)
        grid.append((len(order) - 1, [numbers[abbr] for abbr in order]))
    return grid


def cell_order(ranked, patches, corners, column, row):
    """The candidates in the order the program is to try them: of the orders
    in which the program's boundary test gives every sample point of the cell
    its own constellation, the one that leaves the largest area untested and
    tries the others largest first."""
    samples = [(fixed_vector(ra, dec), abbr)
               for ra1, ra2, dec1, dec2, abbr in patches
               for ra, dec in sample_points(ra1, ra2, dec1, dec2)]
    known = {}

    def inside(i, abbr):
        if (i, abbr) not in known:
            known[(i, abbr)] = program_says_inside(samples[i][0], corners[abbr], abbr)
        return known[(i, abbr)]

    preference = sorted(itertools.permutations(range(len(ranked))),
                        key=lambda order: (order[-1], order[:-1]))
    best, fewest = None, None
    for order in preference:
        candidates = [ranked[k] for k in order]
        wrong = sum(1 for i, (_, abbr) in enumerate(samples)
                    if next((c for c in candidates[:-1] if inside(i, c)), candidates[-1]) != abbr)
        if wrong == 0:
            return candidates
        if fewest is None or wrong < fewest:
            best, fewest = candidates, wrong
    print(f"make_constellation_data: grid cell column {column}, row {row}: no order of "
          f"{', '.join(ranked)} answers all of its points; {fewest} of {len(samples)} go astray",
          file=sys.stderr)
    return best


def sample_points(ra1, ra2, dec1, dec2):
    """The middle of a patch of the sky and four points between it and the
    corners."""
    middle = ((ra1 + ra2) / 2, (dec1 + dec2) / 2)
    points = [middle]
    for f, g in ((0.2, 0.2), (0.2, 0.8), (0.8, 0.2), (0.8, 0.8)):
        points.append((ra1 + f * (ra2 - ra1), dec1 + g * (dec2 - dec1)))
    return points


def centres(tiling):
    """{abbreviation: (ra, dec)} B1875: the area-weighted mean direction of the
    constellation, or the middle of its largest patch when that mean falls
    outside it (a bent area such as Hydra's)."""
    sums, largest = {}, {}
    for ra1, ra2, dec1, dec2, abbr in tiling.patches():
        area = patch_area(ra1, ra2, dec1, dec2)
        middle = ((ra1 + ra2) / 2, (dec1 + dec2) / 2)
        vector = unit_vector(*middle)
        total = sums.setdefault(abbr, [0.0, 0.0, 0.0])
        for k in range(3):
            total[k] += area * vector[k]
        if area > largest.get(abbr, (0.0, None))[0]:
            largest[abbr] = (area, middle)
    result = {}
    for abbr, (x, y, z) in sums.items():
        ra = math.degrees(math.atan2(y, x)) % 360.0
        dec = math.degrees(math.atan2(z, math.hypot(x, y)))
        result[abbr] = (ra, dec) if tiling.holder(ra, dec) == abbr else largest[abbr][1]
    return result


def pack_vector(vector):
    return struct.pack(">3i", *vector)


def build_resources(names, polygons, lines):
    """{id: bytes} of 'CoD2' 0 to 4."""
    numbers = {abbr: n for n, (abbr, _, _) in enumerate(names)}
    for abbr in polygons:
        if abbr not in numbers:
            raise DataError(f"boundary of unknown constellation {abbr}")
    for abbr, _, _ in names:
        if abbr not in polygons:
            raise DataError(f"no boundary for {abbr}")
        check_edges(abbr, polygons[abbr])
    tiling = SkyTiling(polygons, numbers)
    name_positions = centres(tiling)
    corners = {abbr: [fixed_vector(ra, dec) for ra, dec, _ in eastward_around_pole(points)]
               for abbr, points in polygons.items()}
    boundaries, line_set, records = bytearray(), bytearray(), bytearray()
    for abbr, _, _ in names:
        record = bytearray(RECORD_BYTES)
        struct.pack_into(">3i", record, 0, len(boundaries), len(line_set), len(line_set))
        boundaries += struct.pack(">i", len(corners[abbr]))
        for corner in corners[abbr]:
            boundaries += pack_vector(corner)
        segments = lines.get(abbr, [])
        line_set += struct.pack(">i", 2 * len(segments))
        for start, end in segments:
            line_set += pack_vector(fixed_vector(*start)) + pack_vector(fixed_vector(*end))
        centre = to_j2000(unit_vector(*name_positions[abbr]))
        record[CENTRE_OFFSET:CENTRE_OFFSET + 12] = pack_vector(fixed(centre))
        record[ZODIAC_OFFSET] = 1 if abbr in ZODIAC else 0
        records += record
    grid = bytearray()
    for tests, candidates in build_grid(tiling, numbers, corners):
        padded = candidates + [NONE] * (MOST_CANDIDATES - len(candidates))
        grid += struct.pack(">h4B", tests, *padded)
    return {0: bytes(boundaries), 1: bytes(records), 2: bytes(grid), 3: bytes(line_set),
            4: bytes(line_set)}


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def resource_source(resources, names):
    out = ["// Made by make_constellation_data.py from the public constellation tables;",
           "// do not edit.", ""]
    for res_id, data in sorted(resources.items()):
        out.append(f"resource 'CoD2' ({res_id}) raw {{")
        text = data.hex()
        out.extend(f'    hex "{text[i:i + 96]}",' for i in range(0, len(text), 96))
        out.append("}")
        out.append("")
    out.append(f"resource 'STR#' ({NAMES_LIST_ID}, \"Constellation names\") {{")
    for abbr, latin, common in names:
        out.append(f"    {quoted(latin)}, {quoted(common)},")
    out.append("}")
    return "\n".join(out) + "\n"


def write_whole(path, text):
    """Through a temporary file, so that a failed run leaves no half a file."""
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".constellations-")
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as out:
            out.write(text)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(description="Make the constellation resources.")
    parser.add_argument("folder", help="folder of the constellation tables")
    parser.add_argument("-o", "--output", required=True, help="resource source to write")
    arguments = parser.parse_args(argv)
    folder = arguments.folder
    try:
        names = read_names(os.path.join(folder, "constellation_names.csv"))
        polygons = read_boundaries(os.path.join(folder, "constellation_boundaries_b1875.csv"))
        lines = read_lines(os.path.join(folder, "constellation_lines_j2000.csv"))
        resources = build_resources(names, polygons, lines)
    except (DataError, OSError) as error:
        print(f"make_constellation_data: {error}", file=sys.stderr)
        return 1
    write_whole(arguments.output, resource_source(resources, names))
    return 0


if __name__ == "__main__":
    sys.exit(main())
