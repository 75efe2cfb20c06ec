#!/usr/bin/env python3
"""Makes the C++ source of the tables the program holds from Meeus,
Astronomical Algorithms, 2nd ed. (1998):

    make_meeus_tables.py --meeus DIR -o OUT.cpp

* kPlanetMeanElements: the 39 'KEMP' coefficients of each major planet
  (Mercury to Neptune), from Table 31.A (mean equinox of date) and Table
  31.B (standard equinox J2000): a (c0, c1, c2); e; then L, i, node and
  longitude of perihelion, each of date followed by J2000, each c0 to c3.
  Degrees and degrees per Julian century, as the tables give them; the
  Earth's node of date, which Table 31.A does not have, is 0.
* kPlutoTerms: the 43 periodic terms of Table 37.A, in the table's order:
  multipliers of J, S, P and the A, B coefficients of longitude and latitude
  (millionths of a degree) and radius vector (ten-millionths of an AU).
* kLunarDistanceTerms, kLunarLatitudeTerms: the 60 + 60 terms of Tables
  47.A and 47.B: multipliers of D, M, M', F; the longitude and latitude
  coefficients in millionths of a degree, the distance coefficient in metres.

The numbers keep the exact decimal text of the tables, so the compiler
rounds each once. The series coefficients must be integers (they are, in
the book's units). The ninth planet's terms 1 to 6 may use only P and terms
7 to 14 only S and P, since the run-time series computes the multiples of S
and J only beyond those counts. A file, row or value out of place is refused
with its line number.
"""

import argparse
import csv
import os
import sys

PLANETS = ("Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune")
ELEMENTS_OF_DATE = "table31a_planet_elements_mean_equinox_of_date.csv"
ELEMENTS_J2000 = "table31b_planet_elements_j2000.csv"
PLUTO_TERMS = "table37a_pluto_periodic_terms.csv"
LUNAR_DISTANCE_TERMS = "table47a_moon_longitude_distance_terms.csv"
LUNAR_LATITUDE_TERMS = "table47b_moon_latitude_terms.csv"

ELEMENT_HEADER = ["planet", "element", "unit", "c0", "c1_per_century", "c2_per_century2",
                  "c3_per_century3"]
PLUTO_HEADER = ["row", "J", "S", "P", "lon_A_1e-6deg", "lon_B_1e-6deg", "lat_A_1e-6deg",
                "lat_B_1e-6deg", "rad_A_1e-7au", "rad_B_1e-7au"]
LUNAR_DISTANCE_HEADER = ["row", "D", "M", "Mprime", "F", "sigma_l_coeff_1e-6deg",
                         "sigma_r_coeff_1e-3km"]
LUNAR_LATITUDE_HEADER = ["row", "D", "M", "Mprime", "F", "sigma_b_coeff_1e-6deg"]
PLUTO_ROWS = 43
LUNAR_ROWS = 60
PLUTO_ONLY_P = 6        # terms that may use P alone
PLUTO_ONLY_S_P = 14     # terms that may use S and P alone
INT16 = (-32768, 32767)
INT32 = (-2147483648, 2147483647)


class TableError(Exception):
    pass


def read_rows(path, header):
    """Yields (line number, row) after checking the header."""
    with open(path, newline="") as source:
        rows = csv.reader(source)
        first = next(rows, None)
        if first != header:
            raise TableError(f"{path}: line 1: header {first} instead of {header}")
        for line, row in enumerate(rows, start=2):
            if len(row) != len(header):
                raise TableError(f"{path}: line {line}: {len(row)} columns instead of {len(header)}")
            yield line, row


def decimal_text(path, line, text):
    """The text of a number as it stands, checked to be one."""
    try:
        value = float(text)
    except ValueError:
        raise TableError(f"{path}: line {line}: '{text}' is not a number") from None
    if value != value or value in (float("inf"), float("-inf")):
        raise TableError(f"{path}: line {line}: '{text}' is not finite")
    return text.strip()


def integer(path, line, text, limits):
    try:
        value = int(text)
    except ValueError:
        raise TableError(f"{path}: line {line}: '{text}' is not an integer") from None
    if not limits[0] <= value <= limits[1]:
        raise TableError(f"{path}: line {line}: {value} does not fit {limits[0]} to {limits[1]}")
    return value


def read_elements(path):
    """Returns {(planet, element): [c0, c1, c2, c3] as decimal texts}."""
    elements = {}
    for line, row in read_rows(path, ELEMENT_HEADER):
        planet, element = row[0], row[1]
        if planet not in PLANETS:
            raise TableError(f"{path}: line {line}: unknown planet '{planet}'")
        if element not in ("L", "a", "e", "i", "Omega", "pi"):
            raise TableError(f"{path}: line {line}: unknown element '{element}'")
        if (planet, element) in elements:
            raise TableError(f"{path}: line {line}: {planet} {element} given twice")
        elements[planet, element] = [decimal_text(path, line, text) for text in row[3:7]]
    return elements


def planet_elements(of_date, j2000, of_date_path, j2000_path):
    """Returns, for each planet, the 39 coefficients as decimal texts."""
    planets = []
    for planet in PLANETS:
        def take(table, path, element, allow_missing=False):
            if (planet, element) not in table:
                if allow_missing:
                    return ["0", "0", "0", "0"]
                raise TableError(f"{path}: no row for {planet} {element}")
            return table[planet, element]

        axis = take(of_date, of_date_path, "a")
        if float(axis[3]) != 0:
            raise TableError(f"{of_date_path}: {planet} a has a cubic term, which is not stored")
        coefficients = axis[:3] + take(of_date, of_date_path, "e")
        for element in ("L", "i", "Omega", "pi"):
            # Table 31.A has no node of the Earth: the ecliptic of date is its orbit.
            coefficients += take(of_date, of_date_path, element,
                                 allow_missing=(planet == "Earth" and element == "Omega"))
            coefficients += take(j2000, j2000_path, element)
        planets.append(coefficients)
    return planets


def read_numbered(path, header, rows_expected, multipliers, coefficient_columns):
    """Returns [(multipliers, coefficients)] of a table whose rows are numbered 1..n."""
    terms = []
    for line, row in read_rows(path, header):
        number = integer(path, line, row[0], INT32)
        if number != len(terms) + 1:
            raise TableError(f"{path}: line {line}: row {number} follows row {len(terms)}")
        factors = [integer(path, line, text, INT16) for text in row[1:1 + multipliers]]
        values = [integer(path, line, text, INT32) for text in row[1 + multipliers:]]
        if len(values) != coefficient_columns:
            raise TableError(f"{path}: line {line}: {len(values)} coefficients")
        terms.append((factors, values))
    if len(terms) != rows_expected:
        raise TableError(f"{path}: {len(terms)} rows instead of {rows_expected}")
    return terms


def check_pluto_order(path, terms):
    for number, (factors, _) in enumerate(terms, start=1):
        j, s, _ = factors
        if number <= PLUTO_ONLY_P and (j or s):
            raise TableError(f"{path}: row {number}: the first {PLUTO_ONLY_P} terms may use P only")
        if number <= PLUTO_ONLY_S_P and j:
            raise TableError(f"{path}: row {number}: the first {PLUTO_ONLY_S_P} terms may not use J")


def read_tables(folder):
    def path(name):
        return os.path.join(folder, name)

    planets = planet_elements(read_elements(path(ELEMENTS_OF_DATE)),
                              read_elements(path(ELEMENTS_J2000)),
                              path(ELEMENTS_OF_DATE), path(ELEMENTS_J2000))
    pluto = read_numbered(path(PLUTO_TERMS), PLUTO_HEADER, PLUTO_ROWS, 3, 6)
    check_pluto_order(path(PLUTO_TERMS), pluto)
    distance = read_numbered(path(LUNAR_DISTANCE_TERMS), LUNAR_DISTANCE_HEADER, LUNAR_ROWS, 4, 2)
    latitude = read_numbered(path(LUNAR_LATITUDE_TERMS), LUNAR_LATITUDE_HEADER, LUNAR_ROWS, 4, 1)
    return planets, pluto, distance, latitude


def braced(values):
    return "{" + ", ".join(str(value) for value in values) + "}"


def planet_source(coefficients):
    groups = ",\n      ".join(braced(coefficients[7 + 4 * g:11 + 4 * g]) for g in range(8))
    return (f"    {{{braced(coefficients[0:3])}, {braced(coefficients[3:7])},\n"
            f"     {{{groups}}}}},")


def source_text(planets, pluto, distance, latitude):
    lines = ["// Made by tools/make_meeus_tables.py from data/meeus/; do not edit.",
             '#include "datatools/BuiltInBodies.h"',
             '#include "datatools/BuiltInSeries.h"',
             "",
             "// Tables 31.A and 31.B, degrees; Mercury to Neptune.",
             "const PolynomialTerms kPlanetMeanElements[kMajorPlanetCount] = {"]
    for name, coefficients in zip(PLANETS, planets):
        lines.append(f"    // {name}")
        lines.append(planet_source(coefficients))
    lines += ["};", "", "// Table 37.A.", "const PlutoTerm kPlutoTerms[kPlutoTermCount] = {"]
    for factors, values in pluto:
        lines.append(f"    {{{braced(factors)}, {braced(values[0:2])}, {braced(values[2:4])}, "
                     f"{braced(values[4:6])}}},")
    lines += ["};", "", "// Table 47.A.",
              "const LunarDistanceTerm kLunarDistanceTerms[kLunarTermCount] = {"]
    for factors, values in distance:
        lines.append(f"    {{{braced(factors)}, {values[0]}, {values[1]}}},")
    lines += ["};", "", "// Table 47.B.",
              "const LunarLatitudeTerm kLunarLatitudeTerms[kLunarTermCount] = {"]
    for factors, values in latitude:
        lines.append(f"    {{{braced(factors)}, {values[0]}}},")
    lines += ["};", ""]
    return "\n".join(lines)


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes the C++ tables of the Meeus series.")
    parser.add_argument("--meeus", required=True, help="the folder of the Meeus CSV tables")
    parser.add_argument("-o", "--output", required=True, help="the C++ source to write")
    arguments = parser.parse_args(argv)
    try:
        text = source_text(*read_tables(arguments.meeus))
    except (OSError, TableError) as error:
        print(f"make_meeus_tables: {error}", file=sys.stderr)
        return 1
    with open(arguments.output, "w") as target:
        target.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
