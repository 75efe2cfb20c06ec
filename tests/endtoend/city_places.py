#!/usr/bin/env python3
"""Checks that the Earth's saved places of a locations file are the entries
of a city-list text, read from the text's fixed columns independently of
the program:

    city_places.py LOCATIONS CITY-LIST

Name (columns 1-32, four leading blanks a level, at most 25 characters),
latitude 35-44 and longitude 50-61 in degrees, the standard offset 63-69 in
hours, scenery 71-76; a line whose three numbers are 0 is a folder. The
datum ('FROM', 10300) holds 'City', the count and 64-byte records."""
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keyed_file import read_index  # noqa: E402

RECORD = struct.Struct(">26shhhdddii")


def expected_entries(path):
    entries = []
    with open(path, "rb") as f:
        for raw in f.read().decode("ascii").replace("\r\n", "\n").split("\n"):
            if not raw.strip():
                continue
            name = raw[:32].rstrip()
            blanks = len(name) - len(name.lstrip(" "))
            lat, lon, hours = (float(raw[a:b].strip() or 0) for a, b in ((34, 44), (49, 61), (62, 69)))
            folder = lat == 0 and lon == 0 and hours == 0
            entries.append((name.lstrip(" ")[:25], blanks // 4, int(folder), math.radians(lon),
                            math.radians(lat), 3.0, math.trunc(hours * 3600), int(raw[70:76].strip() or 0)))
    return entries


def stored_entries(path):
    with open(path, "rb") as f:
        data = f.read()
    index = read_index(data)
    if ("FROM", 10300) not in index:
        sys.exit("no datum FROM 10300")
    offset, length = index[("FROM", 10300)]
    kind, count = struct.unpack_from(">4si", data, offset)
    if kind != b"City" or length != 8 + 64 * count:
        sys.exit(f"datum kind {kind!r}, count {count}, {length} bytes")
    entries = []
    for i in range(count):
        name, depth, folder, reserved, lon, lat, elevation, zone, scenery = RECORD.unpack_from(
            data, offset + 8 + 64 * i)
        if reserved != 0 or b"\0" not in name:
            sys.exit(f"record {i + 1}: reserved {reserved}, name field {name!r}")
        entries.append((name.split(b"\0")[0].decode("ascii"), depth, folder, lon, lat, elevation, zone, scenery))
    return entries


def main():
    stored = stored_entries(sys.argv[1])
    expected = expected_entries(sys.argv[2])
    failures = [] if len(stored) == len(expected) else [f"{len(stored)} entries, expected {len(expected)}"]
    for number, (got, want) in enumerate(zip(stored, expected), 1):
        same = got[:3] + got[5:] == want[:3] + want[5:] and all(
            math.isclose(g, w, rel_tol=0, abs_tol=1e-12) for g, w in zip(got[3:5], want[3:5]))
        if not same:
            failures.append(f"entry {number}: {got}, expected {want}")
    for failure in failures[:10]:
        print(failure)
    print(f"FAIL ({len(failures)})" if failures else f"PASS ({len(stored)} entries)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
