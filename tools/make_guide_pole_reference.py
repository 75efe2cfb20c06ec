#!/usr/bin/env python3
"""Makes the reference places of the coordinate guides' test from the same
independent ephemeris library and the same sky as the star view's
(tools/make_star_place_reference.py): where the north celestial pole of
date, the north ecliptic pole of date and the north galactic pole stand
for the observer at latitude +40 degrees, longitude 0, on 2000 January 15
at 21 h UT.

    make_guide_pole_reference.py OUT.inc

The poles of date are taken from the library's own frames of that date and
turned to the horizon by its sidereal time; the galactic pole is the
library's Galactic frame turned into J2000 and carried to the date like a
star. Each row is {altitude, azimuth} in radians, azimuth from the north
through the east; the output is a C++ initialiser list in the order
celestial, ecliptic, galactic.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ephem  # noqa: E402
from make_star_place_reference import horizon_place, make_observer  # noqa: E402


def horizon_of_date(ra, dec):
    """Altitude and azimuth of a place already of date (radians)."""
    _, sidereal, latitude = make_observer()
    hour_angle = sidereal - ra
    altitude = math.asin(math.sin(latitude) * math.sin(dec) +
                         math.cos(latitude) * math.cos(dec) * math.cos(hour_angle))
    azimuth = math.atan2(-math.cos(dec) * math.sin(hour_angle),
                         math.cos(latitude) * math.sin(dec) -
                         math.sin(latitude) * math.cos(dec) * math.cos(hour_angle)) % (2 * math.pi)
    return altitude, azimuth


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_guide_pole_reference.py OUT.inc")
    observer, _, _ = make_observer()
    date = observer.date
    celestial = horizon_of_date(0.0, math.pi / 2)
    ecliptic_pole = ephem.Equatorial(ephem.Ecliptic(0.0, math.pi / 2, epoch=date), epoch=date)
    ecliptic = horizon_of_date(float(ecliptic_pole.ra), float(ecliptic_pole.dec))
    galactic_pole = ephem.Equatorial(ephem.Galactic(0.0, math.pi / 2, epoch=ephem.J2000), epoch=ephem.J2000)
    galactic = horizon_place(galactic_pole.ra, galactic_pole.dec)
    lines = ["// Made by tools/make_guide_pole_reference.py with PyEphem %s; do not edit." % ephem.__version__]
    for altitude, azimuth in (celestial, ecliptic, galactic):
        lines.append("{%.12f, %.12f}," % (altitude, azimuth))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
