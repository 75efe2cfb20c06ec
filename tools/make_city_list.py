#!/usr/bin/env python3
"""Writes the program's city-list text from the populated places table:

    make_city_list.py PLACES.csv -o CITIES.txt

One folder line per country (all numbers 0), sorted by name, and under it
the country's places, sorted by name, each indented by four blanks: ASCII
name cut to 25 characters, latitude, east longitude, the standard-time
offset in hours (the smaller of the two offsets the table gives: the other
one includes daylight saving) and scenery 0. Fixed columns: name 1-32,
latitude 35-44, longitude 50-61, offset 63-69, scenery 71-76; lines end
with CR LF."""
import argparse
import csv
import sys
import unicodedata

NAME_LENGTH = 25


def ascii_name(text):
    """The name in plain ASCII letters: accents dropped, the rest kept."""
    plain = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")
    return " ".join(plain.split())[:NAME_LENGTH]


def number(value):
    """A decimal without trailing zeros, as short as the value allows."""
    text = f"{value:.6f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def line(name, depth, latitude, longitude, hours):
    text = f"{' ' * (4 * depth) + name:<34}{number(latitude):>10}     {number(longitude):>12} {number(hours):>7} {0:>6}"
    assert len(text) == 76, text
    return text


def standard_offset(row):
    return min(float(row["utc_offset_hours_2025_01_15"]), float(row["utc_offset_hours_2025_07_15"]))


def city_lines(rows):
    countries = {}
    for row in rows:
        countries.setdefault(ascii_name(row["country"]), []).append(row)
    lines = []
    for country in sorted(countries, key=str.casefold):
        lines.append(line(country, 0, 0, 0, 0))
        places = sorted(countries[country], key=lambda r: ascii_name(r["name_ascii"]).casefold())
        for row in places:
            lines.append(line(ascii_name(row["name_ascii"]), 1, float(row["latitude_deg"]),
                              float(row["longitude_deg_east"]), standard_offset(row)))
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("places")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    with open(args.places, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    with open(args.output, "w", newline="", encoding="ascii") as f:
        for text in city_lines(rows):
            f.write(text + "\r\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
