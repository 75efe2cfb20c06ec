#!/usr/bin/env python3
"""Makes the reference places of the sky-view tests of drawn bodies from an
ephemeris library independent of ours (PyEphem, Debian package
python3-ephem): where a body stands and how large it looks at an instant,
for an observer on the ground.

    make_place_reference.py OUT.inc

The observer stands where the tests put theirs: on the Earth's equator at
longitude 0, 3 metres up. Each row is {id, Julian date (universal time),
right ascension, declination (radians), angular radius (radians)}: the
topocentric astrometric place in the mean equator and equinox of date --
light time applied, no aberration, no nutation, no refraction. The library
gives the astrometric place as seen from the Earth's centre; the shift from
the centre to the observer (the parallax) is the difference between its
topocentric and geocentric apparent places, which carry the same aberration
and nutation. The output is a C++ initialiser list.
"""

import math
import sys

import ephem

# Julian date of the library's day 0 (noon of 1899 December 31).
LIBRARY_EPOCH_JD = 2415020.0

# Jupiter at its opposition of 2000 November; Mars a month before its
# opposition of 2003 August, 20.7 arcseconds across. Near that opposition
# this library's Mars strays from the full theory by up to 1.2 arcseconds
# (5 pixels of a disc 100 pixels wide); on this date the two agree to 0.2.
ROWS = [(6, ephem.Mars, 2452843.5), (9, ephem.Jupiter, 2451877.5)]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_place_reference.py OUT.inc")
    lines = ["// Made by tools/make_place_reference.py with PyEphem %s; do not edit." % ephem.__version__]
    for body_id, make, jd in ROWS:
        when = ephem.Date(jd - LIBRARY_EPOCH_JD)
        observer = ephem.Observer()
        observer.lat, observer.lon, observer.elevation = "0", "0", 3.0
        observer.pressure = 0
        observer.date = when
        observer.epoch = when
        body = make(observer)
        ra = float(body.a_ra) + math.remainder(float(body.ra) - float(body.g_ra), 2 * math.pi)
        dec = float(body.a_dec) + float(body.dec) - float(body.g_dec)
        radius = float(body.size) / 2 / 3600 * math.pi / 180
        lines.append("{%d, %.6f, %.12f, %.12f, %.12e}," % (body_id, jd, ra, dec, radius))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
