#!/usr/bin/env python3
"""Makes the reference places of the star view's tests from an ephemeris
library independent of ours (PyEphem, Debian package python3-ephem): where
Betelgeuse (HR 2061) and Rigel (HR 1713) stand in the sky of an observer at
latitude +40 degrees, longitude 0, on 2000 January 15 at 21 h UT.

    make_star_place_reference.py OUT.inc

The stars' J2000 places are those of the bright star catalogue that the
data folder's star files are made from (data/stars/bsc5_catalog.csv). The
view shows catalogue places carried to the mean equator and equinox of
date, without aberration, nutation or refraction, turned to the horizon by
the mean sidereal time; so the place taken here is the library's
astrometric place of date, and its altitude and azimuth come from the
library's local sidereal time. That sidereal time is the apparent one: it
differs from the mean one by the equation of the equinoxes, under 1.2
seconds of time (18 arcseconds) in any year. Each row is {HR number,
altitude, azimuth (radians; azimuth from the north through the east)}.
The output is a C++ initialiser list.
"""

import csv
import math
import os
import sys

import ephem

# Julian date of the library's day 0 (noon of 1899 December 31).
LIBRARY_EPOCH_JD = 2415020.0
ORION_EVENING_JD = 2451559.375   # 2000 January 15, 21 h UT
LATITUDE, LONGITUDE = "40", "0"
STARS = (2061, 1713)

CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "stars", "bsc5_catalog.csv")


def catalogue_places():
    places = {}
    with open(CATALOGUE, newline="") as table:
        for row in csv.DictReader(table):
            hr = int(row["hr"])
            if hr not in STARS:
                continue
            ra = "%s:%s:%s" % (row["ra_h_j2000"], row["ra_min_j2000"], row["ra_s_j2000"])
            dec = "%s%s:%s:%s" % (row["dec_sign_j2000"], row["dec_deg_j2000"], row["dec_arcmin_j2000"],
                                  row["dec_arcsec_j2000"])
            places[hr] = (ra, dec)
    return places


def make_observer():
    """The observer of the Orion evening, its sidereal time (radians) and
    latitude (radians)."""
    when = ephem.Date(ORION_EVENING_JD - LIBRARY_EPOCH_JD)
    observer = ephem.Observer()
    observer.lat, observer.lon, observer.elevation = LATITUDE, LONGITUDE, 0.0
    observer.pressure = 0
    observer.date = when
    observer.epoch = when
    return observer, float(observer.sidereal_time()), float(observer.lat)


def horizon_place(ra, dec):
    """Altitude and azimuth (radians; azimuth from the north through the
    east) of a J2000 place given as the library's texts."""
    observer, sidereal, latitude = make_observer()
    star = ephem.FixedBody()
    star._ra, star._dec = ra, dec
    star._epoch = ephem.J2000
    star.compute(observer)
    hour_angle = sidereal - float(star.a_ra)
    dec = float(star.a_dec)
    altitude = math.asin(math.sin(latitude) * math.sin(dec) +
                         math.cos(latitude) * math.cos(dec) * math.cos(hour_angle))
    azimuth = math.atan2(-math.cos(dec) * math.sin(hour_angle),
                         math.cos(latitude) * math.sin(dec) -
                         math.sin(latitude) * math.cos(dec) * math.cos(hour_angle)) % (2 * math.pi)
    return altitude, azimuth


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_star_place_reference.py OUT.inc")
    lines = ["// Made by tools/make_star_place_reference.py with PyEphem %s; do not edit." % ephem.__version__]
    places = catalogue_places()
    for hr in STARS:
        altitude, azimuth = horizon_place(*places[hr])
        lines.append("{%d, %.12f, %.12f}," % (hr, altitude, azimuth))
    with open(sys.argv[1], "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
