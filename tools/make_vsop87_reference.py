#!/usr/bin/env python3
"""Makes a table of reference positions of the eight planets from the
original VSOP87D files, for checking the program's positions at dates the
authors' own check file does not reach (it stops at J2000).

    make_vsop87_reference.py FOLDER [--out TABLE.csv] [--jd JD ...]

FOLDER holds VSOP87D.mer ... VSOP87D.nep as published (Bretagnon & Francou
1988, CDS VI/81). Each series is summed in the theory's first form,

    T^alpha (S sin phi + K cos phi),   phi = sum over i of a(i) lambda(i),

from the twelve integer multipliers a(i) of each record, its amplitudes S and
K, and the mean longitudes lambda(i) of the authors' notice. The program
sums the second form, A cos(B + C T), from the A, B, C columns of the same
records (through the term files the build makes), so the two agree only if
the program's reading, storage and summing of the series are right.

T is in Julian millennia of dynamical time from J2000.0 (JD 2451545.0). The
table gives, for each planet and date, the heliocentric longitude L and
latitude B (radians, ecliptic and equinox of date) and the radius vector R
(au), in the layout of vsop87d_check.csv.

Without --jd the dates are J2000 plus 50, 100, ... 400 Julian years.
"""

import argparse
import math
import os
import sys

BODIES = (("Mercury", "mer"), ("Venus", "ven"), ("Earth", "ear"), ("Mars", "mar"),
          ("Jupiter", "jup"), ("Saturn", "sat"), ("Uranus", "ura"), ("Neptune", "nep"))

# lambda(i) = constant + rate T (radians, T in Julian millennia), from the
# authors' notice: the eight planets, then the Moon's D, F, l and Lm.
MEAN_LONGITUDES = (
    (4.40260884240, 26087.9031415742), (3.17614669689, 10213.2855462110),
    (1.75347045953, 6283.0758499914), (6.20347611291, 3340.6124266998),
    (0.59954649739, 529.6909650946), (0.87401675650, 213.2990954380),
    (5.48129387159, 74.7815985673), (5.31188628676, 38.1330356378),
    (5.19846674103, 77713.7714681205), (1.62790523337, 84334.6615813083),
    (2.35555589827, 83286.9142695536), (3.81034454697, 83997.0911355954),
)

J2000 = 2451545.0
DAYS_PER_MILLENNIUM = 365250.0


class ReferenceError(Exception):
    pass


def read_terms(path):
    """Returns [(coordinate 0-2, power, (a1..a12), S, K)] of one file.

    Term records: Fortran 1x,4i1,i5,12i3,f15.11,2f18.11,f14.11,f20.11 (the
    version, body, coordinate and power digits at columns 2-5, the twelve
    multipliers at 11-46, S at 47-61, K at 62-79)."""
    terms = []
    with open(path) as source:
        for line_number, line in enumerate(source, start=1):
            if line.startswith(" VSOP87") or not line.strip():
                continue
            try:
                coordinate = int(line[3]) - 1
                power = int(line[4])
                multipliers = tuple(int(line[10 + 3 * i:13 + 3 * i]) for i in range(12))
                s = float(line[46:61])
                k = float(line[61:79])
            except (ValueError, IndexError) as error:
                raise ReferenceError(f"{path}: line {line_number}: not a term record ({error})")
            if not 0 <= coordinate <= 2 or not 0 <= power <= 5:
                raise ReferenceError(f"{path}: line {line_number}: coordinate or power out of range")
            terms.append((coordinate, power, multipliers, s, k))
    return terms


def position(terms, julian_day):
    """(L, B, R) at the date (JD, dynamical time); L reduced to [0, 2 pi)."""
    t = (julian_day - J2000) / DAYS_PER_MILLENNIUM
    longitudes = [c + r * t for c, r in MEAN_LONGITUDES]
    sums = [0.0, 0.0, 0.0]
    for coordinate, power, multipliers, s, k in terms:
        phi = sum(a * l for a, l in zip(multipliers, longitudes) if a)
        sums[coordinate] += t ** power * (s * math.sin(phi) + k * math.cos(phi))
    return math.fmod(sums[0], 2 * math.pi) % (2 * math.pi), sums[1], sums[2]


def default_dates():
    return [J2000 + 36525.0 * n / 2 for n in range(1, 9)]


def write_table(folder, dates, out):
    out.write("planet,jd_tdb,L_rad,B_rad,R_au\n")
    for name, suffix in BODIES:
        terms = read_terms(os.path.join(folder, "VSOP87D." + suffix))
        for julian_day in dates:
            l, b, r = position(terms, julian_day)
            out.write(f"{name},{julian_day:.1f},{l:.12f},{b:.12f},{r:.12f}\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--out")
    parser.add_argument("--jd", type=float, nargs="+")
    args = parser.parse_args(argv)
    dates = args.jd or default_dates()
    try:
        if args.out:
            with open(args.out, "w", newline="\n") as out:
                write_table(args.folder, dates, out)
        else:
            write_table(args.folder, dates, sys.stdout)
    except (OSError, ReferenceError) as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
