#!/usr/bin/env python3
"""Makes the two input files of the solar-system data builder from the
planetary theory VSOP87 (version D: heliocentric longitude, latitude and
radius vector, ecliptic and equinox of date).

    make_planet_terms.py TERMS.csv --index OUT.index --terms OUT.terms

The terms file is every term of the theory, one record of 24 bytes each:
amplitude A, phase B and frequency C as big-endian IEEE doubles, for a term
A cos(B + C t) with t in Julian millennia of dynamical time from J2000.0 (the
run-time series counts time in millennia too, so nothing is rescaled). The
terms stand body after body (Mercury to Neptune), and within a body series
after series: longitude, latitude, radius vector, each by power of time 0
to 5, each in the theory's own order (largest first), so that evaluating the
first n terms of a series is the theory truncated to n terms.

The term index gives, for body slot k (1 Mercury ... 8 Neptune; slot 0 is
unused), at byte 72 k, eighteen entries of two little-endian int16: the
index of the series' first term in the terms file and its number of terms,
entry 6 c + n for coordinate c (0 longitude, 1 latitude, 2 radius) and power
n. Series the theory does not have are empty (count 0) and start where the
next term would.

The input is the CSV conversion of the eight VSOP87D files (columns planet,
coordinate, power, rank, A, B, C); a row out of place or a value that is not
a number is refused with its line number.
"""

import argparse
import csv
import math
import struct
import sys

BODIES = ("Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune")
COORDINATES = ("L", "B", "R")
POWERS = 6
SLOT_BYTES = 72
MOST_TERMS = 32767          # term indexes are signed 16-bit
TERM_FORMAT = ">3d"


class TermError(Exception):
    pass


def read_series(path):
    """Returns {(body, coordinate index, power): [(A, B, C), ...]} in rank order."""
    series = {}
    with open(path, newline="") as source:
        rows = csv.reader(source)
        header = next(rows, None)
        if header != ["planet", "coordinate", "power", "rank", "A", "B", "C"]:
            raise TermError(f"{path}: line 1: not a VSOP87 term table header: {header}")
        for line, row in enumerate(rows, start=2):
            key, term = parse_row(path, line, row)
            terms = series.setdefault(key, [])
            rank = int(row[3])
            if rank != len(terms) + 1:
                raise TermError(f"{path}: line {line}: rank {rank} of {row[0]} {row[1]}{row[2]} "
                                f"follows rank {len(terms)}")
            terms.append(term)
    return series


def parse_row(path, line, row):
    if len(row) != 7:
        raise TermError(f"{path}: line {line}: {len(row)} columns instead of 7")
    body, coordinate, power = row[0], row[1], row[2]
    if body not in BODIES:
        raise TermError(f"{path}: line {line}: unknown body '{body}'")
    if coordinate not in COORDINATES:
        raise TermError(f"{path}: line {line}: unknown coordinate '{coordinate}'")
    if not power.isdigit() or int(power) >= POWERS:
        raise TermError(f"{path}: line {line}: power '{power}' is not 0 to 5")
    if not row[3].isdigit():
        raise TermError(f"{path}: line {line}: rank '{row[3]}' is not a number")
    try:
        term = tuple(float(text) for text in row[4:7])
    except ValueError:
        raise TermError(f"{path}: line {line}: A, B or C is not a number: {row[4:7]}") from None
    if not all(math.isfinite(value) for value in term):
        raise TermError(f"{path}: line {line}: A, B or C is not finite: {row[4:7]}")
    return (body, COORDINATES.index(coordinate), int(power)), term


def lay_out(series):
    """Returns (index bytes, terms bytes)."""
    index = bytearray(SLOT_BYTES)                    # slot 0 stays empty
    terms = bytearray()
    count = 0
    for body in BODIES:
        for coordinate in range(len(COORDINATES)):
            for power in range(POWERS):
                body_terms = series.get((body, coordinate, power), [])
                if count + len(body_terms) > MOST_TERMS:
                    raise TermError(f"more than {MOST_TERMS} terms: the 16-bit term index cannot hold them")
                index += struct.pack("<hh", count, len(body_terms))
                for term in body_terms:
                    terms += struct.pack(TERM_FORMAT, *term)
                count += len(body_terms)
    return bytes(index), bytes(terms)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes the term index and terms files from VSOP87D.")
    parser.add_argument("table", help="the VSOP87D term table (CSV)")
    parser.add_argument("--index", required=True, help="the term index file to write")
    parser.add_argument("--terms", required=True, help="the terms file to write")
    arguments = parser.parse_args(argv)
    try:
        index, terms = lay_out(read_series(arguments.table))
    except (OSError, TermError) as error:
        print(f"make_planet_terms: {error}", file=sys.stderr)
        return 1
    for path, data in ((arguments.index, index), (arguments.terms, terms)):
        with open(path, "wb") as target:
            target.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
