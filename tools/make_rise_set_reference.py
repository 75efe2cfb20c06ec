#!/usr/bin/env python3
"""Makes the reference rise, transit and set times of the solar-system
bodies for the rise and set tests, from an ephemeris library independent of
ours (PyEphem, Debian package python3-ephem).

    make_rise_set_reference.py OUT.inc

The program's search starts at a moment, walks uphill on the object's
altitude to the nearest highest point (the transit), and finds the horizon
crossings before and after it. The same is done here with the library's
places: the transit is the highest point of the library's altitude reached
uphill from the start, the rise the library's previous rising before it and
the set its next setting after it. The horizon is the program's on the
Earth: the centre of the object at -34 arcminutes, no refraction of its own
(pressure 0), for an observer 3 metres up. An object that the library finds
always above (or never above) that horizon has status 2 (or 3), with the
transit alone.

Each row is {label, body id, latitude, east longitude (degrees), start,
status, rise, transit, set (Julian dates, UT; 0 where not valid)}. The
output is a C++ initialiser list.
"""

import math
import sys

import ephem

# Julian date of the library's day 0 (noon of 1899 December 31).
LIBRARY_EPOCH_JD = 2415020.0
HORIZON = "-0:34"
ELEVATION = 3.0

SUN, VENUS, MOON, URANUS = 1, 3, 5, 28
BODIES = {SUN: ephem.Sun, VENUS: ephem.Venus, MOON: ephem.Moon, URANUS: ephem.Uranus}

BOSTON = (42.3333, -71.0833)
LONDON = (51.4769, 0.0)
SYDNEY = (-33.8688, 151.2093)
QUITO = (-0.2200, -78.5125)
TROMSO = (69.6492, 18.9553)
MCMURDO = (-77.8460, 166.6760)
TOKYO = (35.6895, 139.6917)
CAPE_TOWN = (-33.9249, 18.4241)

# label, body, place, start (year, month, day, hour UT)
CASES = [
    ("Venus from Boston, from noon", VENUS, BOSTON, (1988, 3, 20, 12)),
    ("Venus from Boston, from midnight", VENUS, BOSTON, (1988, 3, 20, 0)),
    ("Sun at London, midsummer", SUN, LONDON, (2000, 6, 21, 0)),
    ("Sun at London, equinox evening", SUN, LONDON, (2003, 3, 21, 18)),
    ("Sun at Sydney, January", SUN, SYDNEY, (2010, 1, 5, 0)),
    ("Sun at Quito, September", SUN, QUITO, (2015, 9, 23, 6)),
    ("Sun at Tromso, short night of May", SUN, TROMSO, (2012, 5, 15, 9)),
    ("Sun at Tromso, polar day", SUN, TROMSO, (2012, 6, 21, 0)),
    ("Sun at Tromso, polar night", SUN, TROMSO, (2012, 12, 21, 0)),
    ("Sun at McMurdo, polar day", SUN, MCMURDO, (2013, 12, 21, 0)),
    ("Moon from Boston", MOON, BOSTON, (1988, 3, 20, 0)),
    ("Moon from London", MOON, LONDON, (2000, 1, 10, 0)),
    ("Moon from Tokyo", MOON, TOKYO, (2005, 7, 15, 12)),
    ("Moon from Cape Town", MOON, CAPE_TOWN, (2020, 11, 1, 0)),
    ("Moon at Tromso, far north of the equator", MOON, TROMSO, (2006, 3, 8, 12)),
    ("Moon at Tromso, far south of the equator", MOON, TROMSO, (2006, 3, 23, 5)),
    ("Uranus from London", URANUS, LONDON, (2000, 1, 10, 0)),
    ("Uranus from Sydney", URANUS, SYDNEY, (2021, 10, 1, 0)),
]


def julian(date):
    return float(date) + LIBRARY_EPOCH_JD


def observer_at(place):
    observer = ephem.Observer()
    observer.lat, observer.lon = str(place[0]), str(place[1])
    observer.elevation = ELEVATION
    observer.pressure = 0
    observer.horizon = HORIZON
    return observer


def altitude(body, observer, jd):
    observer.date = ephem.Date(jd - LIBRARY_EPOCH_JD)
    body.compute(observer)
    return float(body.alt)


def highest_uphill(body, observer, start):
    """The highest point of the altitude reached walking uphill from the
    start: steps of a quarter hour, then a golden-section search."""
    probe = 1e-4
    direction = 1 if altitude(body, observer, start + probe) > altitude(body, observer, start) else -1
    step = direction / 96.0
    a, b = start, start + step
    while altitude(body, observer, b) > altitude(body, observer, a):
        a, b = b, b + step
    low, high = sorted((a - step, b))
    ratio = (math.sqrt(5) - 1) / 2
    x1 = high - ratio * (high - low)
    x2 = low + ratio * (high - low)
    while high - low > 1e-7:
        if altitude(body, observer, x1) > altitude(body, observer, x2):
            high, x2 = x2, x1
            x1 = high - ratio * (high - low)
        else:
            low, x1 = x1, x2
            x2 = low + ratio * (high - low)
    return (low + high) / 2


def events(body_id, place, start):
    body = BODIES[body_id]()
    observer = observer_at(place)
    transit = highest_uphill(body, observer, start)
    if altitude(body, observer, transit) < ephem.degrees(HORIZON):
        return 3, 0.0, transit, 0.0
    observer.date = ephem.Date(transit - LIBRARY_EPOCH_JD)
    try:
        rise = julian(observer.previous_rising(body, use_center=True))
        observer.date = ephem.Date(transit - LIBRARY_EPOCH_JD)
        set_ = julian(observer.next_setting(body, use_center=True))
    except ephem.AlwaysUpError:
        return 2, 0.0, transit, 0.0
    return 0, rise, transit, set_


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_rise_set_reference.py OUT.inc")
    rows = []
    for label, body_id, place, (year, month, day, hour) in CASES:
        start = julian(ephem.Date((year, month, day, hour, 0, 0)))
        status, rise, transit, set_ = events(body_id, place, start)
        rows.append('{"%s", %d, %.4f, %.4f, %.6f, %d, %.6f, %.6f, %.6f},'
                    % (label, body_id, place[0], place[1], start, status, rise, transit, set_))
    with open(sys.argv[1], "w") as out:
        out.write("// Made by tools/make_rise_set_reference.py with PyEphem %s.\n" % ephem.__version__)
        out.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
