#!/usr/bin/env python3
"""Makes the reference places of the custom catalogue view's test: where
the stars of Orion's belt, shoulders and feet of the sample custom
catalogue (data/samples/bright-stars.txt, which the build converts as the
program's main job does) stand in the Orion evening of the star views
(tools/make_star_place_reference.py: latitude +40 degrees, longitude 0,
2000 January 15 at 21 h UT), from the same independent ephemeris library.

    make_custom_place_reference.py OUT.inc

The J2000 places are the catalogue's own (degrees, as the text gives
them). Each row is {HR number, altitude, azimuth (radians; azimuth from
the north through the east)}; the output is a C++ initialiser list.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ephem  # noqa: E402
from make_star_place_reference import horizon_place  # noqa: E402

STARS = (2061, 1790, 1852, 1903, 1948, 1713, 2004)
CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "samples", "bright-stars.txt")


def catalogue_places():
    places = {}
    with open(CATALOGUE) as text:
        for line in text:
            fields = line.rstrip("\r\n").split("\t")
            if line.startswith("#") or len(fields) < 6 or not fields[0].strip().isdigit():
                continue
            hr = int(fields[0])
            if hr in STARS:
                places[hr] = (float(fields[4]), float(fields[5]))
    return places


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_custom_place_reference.py OUT.inc")
    lines = ["// Made by tools/make_custom_place_reference.py with PyEphem %s; do not edit." % ephem.__version__]
    places = catalogue_places()
    for hr in STARS:
        ra, dec = places[hr]
        altitude, azimuth = horizon_place(ephem.hours(math.radians(ra)), ephem.degrees(math.radians(dec)))
        lines.append("{%d, %.12f, %.12f}," % (hr, altitude, azimuth))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
