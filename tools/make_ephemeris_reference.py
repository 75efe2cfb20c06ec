#!/usr/bin/env python3
"""Makes a table of geocentric positions of the Sun, the Moon and the planets
from an ephemeris library independent of ours (PyEphem, Debian package
python3-ephem), for checking what the position printer and a sky view show.

    make_ephemeris_reference.py OUT.inc

Each row is one body at one instant of dynamical time from 1600 to 2400:
its astrometric right ascension and declination (radians) in the mean
equator and equinox of date -- light time applied, no aberration, no
nutation -- as seen from the centre of the Earth. The instants are given in
dynamical time so that the two programs' different tables of Delta T
(universal minus dynamical time) do not enter the comparison: the library
is asked at the universal time that its own Delta T turns into the instant.

The output is a C++ initialiser list, one {name, JD(TT), RA, Dec} a line.
"""

import sys

import ephem

# Julian date of the library's day 0 (noon of 1899 December 31).
LIBRARY_EPOCH_JD = 2415020.0
SECONDS_PER_DAY = 86400.0

BODIES = [
    ("Sun", ephem.Sun), ("Moon", ephem.Moon), ("Mercury", ephem.Mercury), ("Venus", ephem.Venus),
    ("Mars", ephem.Mars), ("Jupiter", ephem.Jupiter), ("Saturn", ephem.Saturn),
    ("Uranus", ephem.Uranus), ("Neptune", ephem.Neptune), ("Pluto", ephem.Pluto),
]

# Dynamical-time Julian dates: from 1600 to 2400 every 40 years, with an
# offset of days that moves through the Moon's month and the inner planets'
# orbits, and the bounds of the range in which Pluto's theory holds.
START_JD = 2305447.5       # 1600 January 1
STEP_DAYS = 40 * 365.25
EXTRA_JD = [2409548.5, 2409555.25, 2487992.5]     # 1885 January, 2099 October


def dates():
    jd = [START_JD + i * STEP_DAYS + (i * 37.3) % 29.5 for i in range(21)]
    return sorted(jd + EXTRA_JD)


def library_date(jd_tt):
    """The library's date (universal time) of the dynamical instant."""
    d = jd_tt - LIBRARY_EPOCH_JD
    for _ in range(3):
        d = jd_tt - LIBRARY_EPOCH_JD - ephem.delta_t(ephem.Date(d)) / SECONDS_PER_DAY
    return ephem.Date(d)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_ephemeris_reference.py OUT.inc")
    lines = ["// Made by tools/make_ephemeris_reference.py with PyEphem %s; do not edit." % ephem.__version__]
    for jd in dates():
        when = library_date(jd)
        for name, make in BODIES:
            body = make()
            body.compute(when, epoch=when)
            lines.append('{"%s", %.6f, %.12f, %.12f},' % (name, jd, float(body.a_ra), float(body.a_dec)))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
