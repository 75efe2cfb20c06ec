#!/usr/bin/env python3
"""Makes the reference places of the constellation view's test from the
same independent ephemeris library and the same sky as the star view's
(tools/make_star_place_reference.py): where the ends of Orion's shoulder
line, Betelgeuse (88.793 degrees, +7.407) and Bellatrix (81.283, +6.350),
J2000, stand for the observer at latitude +40 degrees, longitude 0, on
2000 January 15 at 21 h UT.

    make_constellation_place_reference.py OUT.inc

Each row is {altitude, azimuth} in radians, azimuth from the north
through the east; the output is a C++ initialiser list.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ephem  # noqa: E402
from make_star_place_reference import horizon_place  # noqa: E402

SHOULDERS = ((88.793, 7.407), (81.283, 6.350))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_constellation_place_reference.py OUT.inc")
    lines = ["// Made by tools/make_constellation_place_reference.py with PyEphem %s; do not edit."
             % ephem.__version__]
    for ra, dec in SHOULDERS:
        altitude, azimuth = horizon_place(ephem.hours(math.radians(ra)), ephem.degrees(math.radians(dec)))
        lines.append("{%.12f, %.12f}," % (altitude, azimuth))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
