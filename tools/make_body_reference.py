#!/usr/bin/env python3
"""Makes the reference values of the sky-view tests of drawn bodies from an
ephemeris library independent of ours (PyEphem, Debian package
python3-ephem): how much of a body's disc is lit at an instant.

    make_body_reference.py OUT.inc

Each row is {id, Julian date (universal time), illuminated fraction 0 to 1}
as seen from the centre of the Earth; the output is a C++ initialiser list.
"""

import sys

import ephem

# Julian date of the library's day 0 (noon of 1899 December 31).
LIBRARY_EPOCH_JD = 2415020.0

# The Moon three days after the new moon of 2000 January 6, 18:14 UT.
ROWS = [(5, ephem.Moon, 2451553.26)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_body_reference.py OUT.inc")
    lines = ["// Made by tools/make_body_reference.py with PyEphem %s; do not edit." % ephem.__version__]
    for body_id, make, jd in ROWS:
        when = ephem.Date(jd - LIBRARY_EPOCH_JD)
        body = make()
        body.compute(when, epoch=when)
        lines.append("{%d, %.6f, %.9f}," % (body_id, jd, float(body.moon_phase)))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
