#!/usr/bin/env python3
"""Small custom catalogues for the end-to-end conversion runs, and a decoder
of the chunked star files the program makes of them, written from the file
layout alone (not from the program's reader).

    custom_star_file.py make FOLDER        writes CASE.txt for every case and
                                           fault_NAME.txt for every fault text
    custom_star_file.py check CASE FILE    decodes FILE, compares it with CASE
    custom_star_file.py cases              lists the cases
    custom_star_file.py only FOLDER NAME... [--absent PATH...] [--no-star-files FOLDER...]
                                           fails when FOLDER holds other files than
                                           the NAMEs, a PATH exists, or a FOLDER
                                           holds a star file

check fails (exit code 1) with the first thing that is wrong: header
fields, the chunk and meta indexes against the file length, every object
exactly once in the chunk that holds its J2000 position, the objects of a
chunk in magnitude order, and the extra texts with their back-pointers.

Positions of an epoch other than J2000 are expected at the place the IAU
1976 precession (Lieske et al. 1977; Meeus, Astronomical Algorithms, 2nd ed.,
eq. 21.3 and 21.4) gives; the script first checks its own precession against
Meeus's example 21.b (theta Persei, 2028 Nov 13.19)."""
import decimal
import math
import os
import random
import struct
import sys

FIXED_ONE = 2147483647
HEADER_SIZE = 2278
NO_TEXT = -999
NO_MAGNITUDE = -9999
ARCSEC = math.pi / (180 * 3600)
# The stated tolerance of a precessed position: a hundredth of an arcsecond,
# far below what a catalogue of this kind is written to, and far above the
# 0.0001" steps of a stored position.
PRECESSION_TOLERANCE = 0.01 * ARCSEC


class Fault(Exception):
    pass


def require(condition, what):
    if not condition:
        raise Fault(what)


# --- The cases ---------------------------------------------------------------

class Obj:
    def __init__(self, number, kind, mag, symbol, ra, dec, text=""):
        self.number, self.kind, self.mag, self.symbol = number, kind, mag, symbol
        self.ra, self.dec, self.text = ra, dec, text

    def line(self):
        mag = "" if self.mag is None else repr(self.mag)
        fields = [str(self.number), str(self.kind), mag, str(self.symbol), repr(self.ra), repr(self.dec)]
        return "\t".join(fields) + ("\t" + self.text if self.text else "")

    def magnitude_code(self):
        # Hundredths of the decimal text written, not of the nearest double.
        return NO_MAGNITUDE if self.mag is None else math.trunc(decimal.Decimal(repr(self.mag)) * 100)


class Case:
    def __init__(self, name, objects, header=(), epoch=2000.0, count=1000, end="\r\n",
                 comments=False, expect=None):
        self.name, self.objects, self.header = name, objects, list(header)
        self.epoch, self.count, self.end, self.comments = epoch, count, end, comments
        self.expect = expect or {}

    def text(self):
        lines = ["// " + self.name, "#Header\tCount\t" + str(self.count)]
        if self.epoch != 2000.0:
            lines.append("#Header\tEpoch\t" + repr(self.epoch))
        lines += self.header
        for i, obj in enumerate(self.objects):
            if self.comments and i % 3 == 0:
                lines += ["// object " + str(obj.number), "", " \t "]
            lines.append(obj.line())
        return self.end.join(lines) + self.end


def band_of_ten_degrees():
    # Every object in the row of 9 to 18 degrees (20 rows of 9 degrees).
    return [Obj(10 + i, 1, 4.0 - i * 0.5, 0, ra, 12.0, "Row star %d" % i)
            for i, ra in enumerate([0.0, 17.9, 18.0, 200.0, 359.99])]


def two_rows():
    return [Obj(1, 2, 3.5, 1, 10.0, -5.0, "South"), Obj(2, 2, 1.25, 2, 100.0, 4.0, "North"),
            Obj(3, 3, None, 3, 100.5, 4.5), Obj(4, 3, 2.0, 4, 190.0, -8.99)]


def poles_and_edges():
    # The poles themselves, the band edges and the ends of the circle.
    return [Obj(1, 1, 1.0, 0, 0.0, 90.0, "North pole"), Obj(2, 1, 1.0, 0, 123.0, -90.0, "South pole"),
            Obj(3, 1, 2.0, 0, 0.0, 81.0), Obj(4, 1, 2.0, 0, 360.0, 0.0, "Full circle"),
            Obj(5, 1, 2.0, 0, 370.0, -81.0), Obj(6, 1, 2.0, 0, 359.9999, 9.0)]


def every_field():
    header = ["#Header\tName\tEvery Field",
              "#Header\tDescription\tObjects of every kind",
              "#HEADER\t magnitude \t7.5",
              "#Header\tOrder\t8500",
              "#Header\tPictureScale\t2.5",
              "#Header\tSymbolName\t0\tRound",
              "#Header\tSymbolName\t40\tLast  ",
              "#Header\tFieldName\t1\tDistance",
              "#Header\tFieldName\t8\tNotes",
              "#Header\tKindPrefix\t1\tCl ",
              "#Header\tKindPrefix\t8\tField",
              "#Header\tSymbolColour\t0\t1.0\t0.5\t0",
              "#Header\tSymbolColour\t7\t0.25\t-0.1\t2"]
    objects = []
    for kind in range(1, 9):
        objects.append(Obj(100 + kind, kind, kind - 2.75, kind * 5, kind * 40.0, kind * 19.0 - 80.0,
                           "Name %d\t%d pc\textra" % (kind, kind * 10)))
    objects += [Obj(-999, 1, None, 40, 5.0, 5.0), Obj(200, 8, -99.0, 0, 6.0, 5.5, "Odd"),
                Obj(201, 8, 99.0, 0, 6.5, 5.5, "Even"), Obj(202, 4, 0.0, 0, 7.0, 5.5, "\t\tthird")]
    expect = {"name": "Every Field", "description": "Objects of every kind", "default": 750,
              "order": 8500, "scale": 2.5,
              "symbols": {0: "Round", 1: "1", 40: "Last"},
              "fields": {1: "Distance", 2: "", 8: "Notes"},
              "prefixes": {1: "Cl ", 2: "Custom ", 8: "Field"},
              "colours": {0: (65535, 32768, 0), 7: (16384, 0, 65535)}}
    return Case("every_field", objects, header, comments=True, expect=expect)


def scattered(seed, number):
    rng = random.Random(seed)
    objects = []
    for i in range(number):
        dec = math.degrees(math.asin(rng.uniform(-1, 1)))
        mag = None if i % 17 == 0 else round(rng.uniform(-1.5, 14), 1)
        objects.append(Obj(i + 1, rng.randint(1, 8), mag, rng.randint(0, 40),
                           round(rng.uniform(0, 360), 6), round(dec, 6),
                           "S%d" % i if i % 3 else ""))
    return objects


# Meeus, Astronomical Algorithms, 2nd ed., example 21.b: theta Persei, its
# J2000 place moved by its proper motion to 2h44m12.975s +49d13'39.90", is
# at 2h46m11.331s +49d20'54.54" on the mean equator of 2028 Nov 13.19 TD
# (JD 2462088.69, Julian epoch 2028.86719).
THETA_PERSEI_J2000 = ((2 + 44 / 60 + 12.975 / 3600) * 15, 49 + 13 / 60 + 39.90 / 3600)
THETA_PERSEI_2028 = ((2 + 46 / 60 + 11.331 / 3600) * 15, 49 + 20 / 60 + 54.54 / 3600)
THETA_PERSEI_EPOCH = 2028.86719


CASES = {c.name: c for c in [
    Case("one_row", band_of_ten_degrees(), ["#Header\tName\tOne Row"], expect={"name": "One Row"}),
    Case("two_rows", two_rows(), expect={"name": "Untitled Data", "default": 1200, "order": 8000}),
    Case("poles", poles_and_edges(), ["#Header\tName\tPoles"]),
    Case("epoch_1950", scattered(1950, 40) + poles_and_edges(), ["#Header\tName\tB"], epoch=1950.0),
    Case("theta_persei", [Obj(1, 1, 4.1, 0, *THETA_PERSEI_2028, "theta Per")], epoch=THETA_PERSEI_EPOCH),
    every_field(),
    Case("scattered", scattered(7, 600), count=400, comments=True),
    Case("line_feeds", two_rows() + scattered(3, 30), end="\n"),
]}


# Texts that stop at a fault, each on a line of its own that the message
# must name: one per family of faults of the text, and one of a catalogue
# crowded into one chunk. Lines end in CR LF.
def fault_texts():
    good = "1\t1\t5\t0\t10\t20\tGood"
    crowded = ["%d\t1\t5\t0\t%.4f\t%.4f" % (i, 1 + (i % 37) * 0.1, 1 + (i // 37) * 0.1)
               for i in range(1367)]
    texts = {
        "unknown_keyword": ["// note", "#Header\tColour\tred"],
        "header_too_long": ["#Header\tName\tLong"] * 1000 + [good],
        "short_record": ["#Header\tName\tX", good, "1\t1\t\t0"],
        "right_ascension": [good, "2\t1\t5\t0\tnan\t10"],
        "declination": [good, "", "2\t1\t5\t0\t10\t90.001"],
        "colour_index": ["#Header\tSymbolColour\t8\t1\t1\t1"],
        "magnitude": [good, good, "3\t1\t99.5\t0\t10\t20"],
        "symbol": [good, "// next", "3\t1\t5\t41\t10\t20"],
        "long_line": ["#Header\tName\tX", good, good, "4\t1\t5\t0\t10\t20\t" + "n" * 300],
        "epoch": ["#Header\tEpoch\t3000"],
        "layer_order": ["#Header\tName\tX", "#Header\tOrder\t-1"],
        "field_number": ["#Header\tFieldName\t0\tDistance"],
        "kind": [good, good, good, good, "5\t9\t5\t0\t10\t20"],
        "picture_scale": ["#Header\tPictureScale\t31"],
        "catalogue_name": ["#Header\tName\t" + "N" * 32],
        "name_length": ["#Header\tKindPrefix\t2\t" + "P" * 30],
        "too_many_records": ["#Header\tCount\t2", good, good, good],
        "crowded_chunk": ["#Header\tName\tCrowded"] + crowded,
    }
    return {name: "\r\n".join(lines) + "\r\n" for name, lines in texts.items()}


# --- Positions ---------------------------------------------------------------

def unit_vector(ra_deg, dec_deg):
    ra, dec = math.radians(ra_deg), math.radians(dec_deg)
    return (math.cos(dec) * math.cos(ra), math.cos(dec) * math.sin(ra), math.sin(dec))


def rotation(angle, axis):
    c, s = math.cos(angle), math.sin(angle)
    if axis == "z":
        return ((c, s, 0), (-s, c, 0), (0, 0, 1))
    return ((c, 0, s), (0, 1, 0), (-s, 0, c))


def times(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def transposed(m):
    return tuple(tuple(m[j][i] for j in range(3)) for i in range(3))


def j2000_to_date(t):
    """The IAU 1976 precession matrix from J2000 to the mean equator t Julian
    centuries later (Meeus eq. 21.3 with T = 0; rotations of eq. 21.4)."""
    zeta = (2306.2181 + (0.30188 + 0.017998 * t) * t) * t * ARCSEC
    z = (2306.2181 + (1.09468 + 0.018203 * t) * t) * t * ARCSEC
    theta = (2004.3109 + (-0.42665 - 0.041833 * t) * t) * t * ARCSEC
    # Coordinates in axes turned by -zeta about z, -theta about y, -z about z.
    return times(rotation(-z, "z"), times(rotation(-theta, "y"), rotation(-zeta, "z")))


def julian_centuries(epoch):
    return (epoch - 2000.0) * 365.25 / 36525.0


def j2000_vector(obj, epoch):
    v = unit_vector(obj.ra, obj.dec)
    if abs((epoch - 2000.0) * 365.25) < 0.3:
        return v
    return apply(transposed(j2000_to_date(julian_centuries(epoch))), v)


def ra_dec(v):
    ra = math.atan2(v[1], v[0])
    if ra < 0:
        ra += 2 * math.pi
    return ra, math.atan2(v[2], math.hypot(v[0], v[1]))


def angle_between(a, b):
    cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    return math.atan2(math.sqrt(sum(c * c for c in cross)), sum(x * y for x, y in zip(a, b)))


def check_own_precession():
    t = (2462088.69 - 2451545.0) / 36525
    of_date = apply(j2000_to_date(t), unit_vector(*THETA_PERSEI_J2000))
    require(angle_between(of_date, unit_vector(*THETA_PERSEI_2028)) < 0.02 * ARCSEC,
            "the script's own precession misses Meeus's example 21.b")


# --- The file ----------------------------------------------------------------

class StarFile:
    def __init__(self, data):
        self.data = data
        require(len(data) >= HEADER_SIZE, "the file is shorter than its header (%d bytes)" % len(data))

    def unpack(self, fmt, offset):
        require(offset + struct.calcsize(fmt) <= len(self.data), "a field lies past the end of the file")
        return struct.unpack_from(">" + fmt, self.data, offset)

    def pascal(self, offset, slot):
        length = self.data[offset]
        require(length < slot, "a text at %d overflows its slot" % offset)
        return self.data[offset + 1:offset + 1 + length].decode("latin-1")


def decode_header(f):
    h = {}
    (h["kind"], h["zero"], h["version"], h["brightest"], h["faint"], h["rows"], h["columns"],
     h["chunk_index"], h["chunk_index_size"]) = f.unpack("BBihhhhii", 0)
    h["name"] = f.pascal(22, 64)
    (h["P"], h["Q"], h["K"], h["MR"], h["MC"], h["meta_index"], h["meta_index_size"]) = f.unpack("hhhhhii", 86)
    h["reserved"], h["zero2"], h["serial"], h["order"], h["default"] = f.unpack("BBiih", 104)
    h["description"] = f.pascal(116, 256)
    h["prefixes"] = [f.pascal(372 + 32 * i, 32) for i in range(8)]
    h["fields"] = [f.pascal(628 + 32 * i, 32) for i in range(8)]
    h["colours"] = [f.unpack("HHH", 884 + 6 * i) for i in range(8)]
    h["symbols"] = [f.pascal(938 + 32 * i, 32) for i in range(41)]
    h["reserved_words"] = f.unpack("III", 2250)
    h["aux_length"], h["aux_offset"] = f.unpack("ii", 2262)
    h["scale"] = f.unpack("d", 2270)[0]
    return h


def grid_for(count):
    if count <= 10000:
        return 20, 20, 4, 10, 4
    if count <= 100000:
        return 35, 40, 5, 10, 5
    return 50, 80, 5, 5, 4


def check_header(h, case, file_length):
    rows, columns, caps, meta_columns, meta_rows = grid_for(case.count)
    require(h["kind"] == 8 and h["version"] == 2000, "kind %d, version %d" % (h["kind"], h["version"]))
    require((h["rows"], h["columns"], h["K"], h["Q"], h["P"]) == (rows, columns, caps, meta_columns, meta_rows),
            "the grid is not the one of %d objects" % case.count)
    require(h["MR"] * h["P"] == rows - 2 * caps and h["MC"] * h["Q"] == columns, "the meta grid does not divide")
    require(h["faint"] == 32767, "faint limit %d" % h["faint"])
    require(h["chunk_index_size"] == rows * columns * 8, "chunk index size")
    require(h["meta_index_size"] == (h["MR"] * h["MC"] + 2) * 16, "meta index size")
    require(h["meta_index"] == h["chunk_index"] + h["chunk_index_size"], "the meta index does not follow the chunk index")
    require(h["aux_offset"] == h["meta_index"] + h["meta_index_size"], "the extra texts do not follow the meta index")
    require(h["aux_offset"] + h["aux_length"] == file_length, "the file does not end with the extra texts")
    require(h["reserved"] == 0 and h["zero2"] == 0 and h["reserved_words"] == (0, 0, 0), "reserved fields")
    brightest = min([o.magnitude_code() for o in case.objects], default=32767)
    require(h["brightest"] == brightest, "brightest code %d, not %d" % (h["brightest"], brightest))
    e = case.expect
    for key in ("name", "description", "default", "order", "scale"):
        if key in e:
            require(h[key] == e[key], "%s is %r, not %r" % (key, h[key], e[key]))
    for key in ("symbols", "fields", "prefixes"):
        for index, text in e.get(key, {}).items():
            slot = index if key == "symbols" else index - 1
            require(h[key][slot] == text, "%s %d is %r, not %r" % (key, index, h[key][slot], text))
    for index, colour in e.get("colours", {}).items():
        require(tuple(h["colours"][index]) == colour, "colour %d is %r" % (index, h["colours"][index]))


def meta_of(h, v, h_col):
    if v < h["K"]:
        return 0
    if v >= h["rows"] - h["K"]:
        return 1
    return 2 + ((v - h["K"]) // h["P"]) * h["MC"] + h_col // h["Q"]


def meta_cells(h, meta):
    """The cells of a meta chunk, in the order of its sub-index."""
    rows, K, P, Q = h["rows"], h["K"], h["P"], h["Q"]
    if meta < 2:
        first = 0 if meta == 0 else rows - K
        return [(first + r, c) for c in range(h["columns"]) for r in range(K)]
    mv, mh = divmod(meta - 2, h["MC"])
    return [(K + mv * P + r, mh * Q + c) for c in range(Q) for r in range(P)]


def is_chunk(h, v, c):
    return 0 < v < h["rows"] - 1 or c == 0


def decode_chunks(f, h):
    """Every chunk's records: {(row, column): [record, ...]}."""
    rows, columns = h["rows"], h["columns"]
    metas = []
    for m in range(h["MR"] * h["MC"] + 2):
        ref, flag, reserved, offset, size, state = f.unpack("iBBiih", h["meta_index"] + 16 * m)
        require((ref, flag, reserved, state) == (0, 1, 0, 0), "meta index entry %d" % m)
        metas.append((offset, size))
    # South cap, grid meta rows from south to north, North cap, back to back.
    order = [1] + [2 + mv * h["MC"] + mh for mv in reversed(range(h["MR"])) for mh in range(h["MC"])] + [0]
    position = HEADER_SIZE
    for m in order:
        require(metas[m][0] == position, "meta chunk %d starts at %d, not %d" % (m, metas[m][0], position))
        position += metas[m][1]
    require(position == h["chunk_index"], "the chunk index does not follow the last meta chunk")
    chunks = {}
    for m, (offset, size) in enumerate(metas):
        cells = meta_cells(h, m)
        spans = []
        for i, (v, c) in enumerate(cells):
            sub = f.unpack("II", offset + 8 * i)
            entry = f.unpack("II", h["chunk_index"] + 8 * (c * rows + v)) if c < columns else (0, 0)
            require(sub == entry, "sub-index of meta %d differs at cell (%d, %d)" % (m, v, c))
            if not is_chunk(h, v, c):
                require(entry == (0, 0), "cell (%d, %d) holds no chunk but has an entry" % (v, c))
                continue
            brightness, length, start = entry[0] >> 22, entry[0] & 0x3FFFFF, entry[1]
            require(length % 24 == 0 and start + length <= size, "chunk (%d, %d) lies outside its meta" % (v, c))
            if length:
                spans.append((start, length))
            records = [f.unpack("iiiiiBBh", offset + start + 24 * k) for k in range(length // 24)]
            codes = [r[7] for r in records]
            require(codes == sorted(codes), "chunk (%d, %d) is not in magnitude order" % (v, c))
            expected_b = 1023 if not records else min(1023, max(0, (min(codes) + 400) // 4))
            require(brightness == expected_b, "chunk (%d, %d) brightness %d, not %d" % (v, c, brightness, expected_b))
            chunks[(v, c)] = records
        # The sub-index, then the records of its chunks back to back.
        used = 8 * len(cells)
        for start, length in sorted(spans):
            require(start == used, "meta chunk %d has a gap or overlap at %d" % (m, start))
            used += length
        require(used == size, "meta chunk %d holds %d bytes, uses %d" % (m, size, used))
    return chunks


def check_cell(h, v, c, vector):
    ra, dec = ra_dec(vector)
    height, width = math.pi / h["rows"], 2 * math.pi / h["columns"]
    north = math.pi / 2 - v * height
    slack = 1e-9
    require(north - height - slack <= dec <= north + slack, "an object at %.7f deg lies outside row %d" % (math.degrees(dec), v))
    if 0 < v < h["rows"] - 1:
        inside = c * width - slack <= ra < (c + 1) * width + slack or (c == 0 and ra > 2 * math.pi - slack)
        require(inside, "an object at RA %.7f deg lies outside column %d" % (math.degrees(ra), c))


def check_objects(f, h, case, chunks):
    aux_start, aux_end = h["aux_offset"], h["aux_offset"] + h["aux_length"]
    expected = {}
    for obj in case.objects:
        expected.setdefault((obj.number, obj.kind - 1, obj.symbol, obj.magnitude_code()), []).append(obj)
    texts_seen = set()
    for (v, c), records in chunks.items():
        for k, (x, y, z, ref, number, kind, symbol, mag) in enumerate(records):
            vector = (x / FIXED_ONE, y / FIXED_ONE, z / FIXED_ONE)
            check_cell(h, v, c, vector)
            candidates = expected.get((number, kind, symbol, mag), [])
            match = next((o for o in candidates
                          if angle_between(j2000_vector(o, case.epoch), vector) < PRECESSION_TOLERANCE), None)
            require(match is not None, "object %d in chunk (%d, %d) is not in the catalogue at that place" % (number, v, c))
            candidates.remove(match)
            if not match.text.strip(" \t"):
                require(ref == NO_TEXT, "object %d has a text reference but no text" % number)
                continue
            require(0 <= ref and aux_start + ref + 8 <= aux_end, "object %d's text lies outside the block" % number)
            offset, column, row, length = f.unpack("hhhh", aux_start + ref)
            require((offset, column, row) == (24 * k, c, v), "object %d's text points back to the wrong place" % number)
            text = match.text.encode("latin-1")
            require(length == len(text) + len(text) % 2, "object %d's text length %d" % (number, length))
            stored = f.data[aux_start + ref + 8:aux_start + ref + 8 + length]
            require(stored == text + b"\0" * (length - len(text)), "object %d's text is %r" % (number, stored))
            texts_seen.add(ref)
    missing = [o.number for objs in expected.values() for o in objs]
    require(not missing, "objects missing from the file: %r" % missing[:10])
    # The block holds the texts of the objects and nothing else.
    position = 0
    while position < h["aux_length"]:
        require(position in texts_seen, "an extra text at %d belongs to no object" % position)
        position += 8 + f.unpack("h", aux_start + position + 6)[0]
    require(position == h["aux_length"], "the extra texts overrun their block")


def check(case, path):
    check_own_precession()
    with open(path, "rb") as stream:
        f = StarFile(stream.read())
    h = decode_header(f)
    check_header(h, case, len(f.data))
    check_objects(f, h, case, decode_chunks(f, h))


def check_left_behind(args):
    """FOLDER NAME... [--absent PATH...] [--no-star-files FOLDER...]"""
    groups, key = {"only": []}, "only"
    for arg in args:
        if arg.startswith("--"):
            key = arg
            groups[key] = []
        else:
            groups[key].append(arg)
    folder, names = groups["only"][0], set(groups["only"][1:])
    wrong = sorted(set(os.listdir(folder)) ^ names)
    wrong += [p for p in groups.get("--absent", []) if os.path.exists(p)]
    for other in groups.get("--no-star-files", []):
        wrong += [os.path.join(other, n) for n in os.listdir(other) if ".ssd" in n]
    if wrong:
        print("FAIL: files missing or left behind: " + ", ".join(wrong))
        return 1
    print("PASS: nothing left behind")
    return 0


def main(argv):
    if len(argv) == 3 and argv[1] == "make":
        for case in CASES.values():
            with open(os.path.join(argv[2], case.name + ".txt"), "wb") as out:
                out.write(case.text().encode("latin-1"))
        for name, text in fault_texts().items():
            with open(os.path.join(argv[2], "fault_" + name + ".txt"), "wb") as out:
                out.write(text.encode("latin-1"))
        return 0
    if len(argv) == 2 and argv[1] == "cases":
        print(";".join(CASES))
        return 0
    if len(argv) >= 3 and argv[1] == "only":
        return check_left_behind(argv[2:])
    if len(argv) == 4 and argv[1] == "check":
        try:
            check(CASES[argv[2]], argv[3])
        except Fault as fault:
            print("FAIL: %s: %s" % (argv[2], fault))
            return 1
        print("PASS: %s" % argv[2])
        return 0
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
