#!/usr/bin/env python3
"""Writes the bright star catalogue (data/stars/bsc5_catalog.csv) as the
program's SAO text: 109 columns a line, each line ended by a carriage
return, sorted by declination from south to north. The data folder's star
files are made from it.

    make_sao_text.py CATALOGUE.csv [--names NAMES.csv] -o SAO.txt

Each catalogued star gives one line: its SAO number ("   -- " without
one), J2000 position, proper motions (thousandths of a second of time and
hundredths of an arcsecond a year), V and B-V in hundredths, the first two
characters of its spectral type, radial velocity, distance from the
parallax, constellation, Bayer letter and index, Flamsteed number, and the
proper name a names table (hr,name) gives it, so that the user finds
"Pollux" by its name. The removed objects (no position) are left out.
"""
import argparse
import csv
import math
import sys
from decimal import Decimal

LINE_LENGTH = 109

# The catalogue's Greek letters as the SAO text spells them.
GREEK = {
    "Alp": "alf", "Bet": "bet", "Gam": "gam", "Del": "dlt", "Eps": "eps", "Zet": "zet",
    "Eta": "eta", "The": "tht", "Iot": "iot", "Kap": "kap", "Lam": "lam", "Mu": "mu",
    "Nu": "nu", "Xi": "xi", "Omi": "omi", "Pi": "pi", "Rho": "rho", "Sig": "sig",
    "Tau": "tau", "Ups": "ups", "Phi": "phi", "Chi": "chi", "Psi": "psi", "Ome": "omg",
}


def hundredths(text):
    """Hundredths of a decimal text, exactly; None for a blank one."""
    text = text.strip()
    if not text:
        return None
    return int((Decimal(text) * 100).to_integral_value())


def signed(value, digits):
    """A sign and digits zero-padded; values beyond the field are clamped."""
    limit = 10 ** digits - 1
    value = max(-limit, min(limit, value))
    return ("-" if value < 0 else "+") + str(abs(value)).zfill(digits)


def magnitude_field(text):
    value = hundredths(text)
    if value is None:
        return "    "
    if value > 0:
        return str(min(value, 9999)).zfill(4)
    return "-" + str(min(-value, 999)).zfill(3)


def declination(row):
    degrees = int(row["dec_deg_j2000"]) + int(row["dec_arcmin_j2000"]) / 60 + int(row["dec_arcsec_j2000"]) / 3600
    return -degrees if row["dec_sign_j2000"] == "-" else degrees


def proper_motion_ra(row):
    """Thousandths of a second of time a year, from the projected motion."""
    if not row["pm_ra_arcsec_per_yr"]:
        return "     "
    cos_dec = math.cos(math.radians(declination(row)))
    seconds = float(row["pm_ra_arcsec_per_yr"]) / 15 / max(cos_dec, 1e-6)
    return signed(int(round(seconds * 1000)), 4)


def proper_motion_dec(row):
    value = hundredths(row["pm_dec_arcsec_per_yr"])
    return "    " if value is None else signed(value, 3)


def distance_field(row):
    """Parsecs from the parallax, in four characters; blank without one."""
    if not row["parallax_arcsec"]:
        return "    "
    parallax = float(row["parallax_arcsec"])
    if parallax <= 0:
        return "    "
    parsecs = min(1 / parallax, 6553)
    for decimals in (2, 1, 0):
        text = f"{parsecs:.{decimals}f}"
        if len(text) <= 4:
            return text.rjust(4)
    return "    "


def bayer_fields(text):
    """The Bayer abbreviation (4 columns) and its index (3 columns)."""
    letters = "".join(c for c in text if c.isalpha())
    index = "".join(c for c in text if c.isdigit())
    if not letters:
        return " " * 4, " " * 3
    if letters not in GREEK:
        raise ValueError(f"unknown Greek letter {text!r}")
    return GREEK[letters].ljust(4), index.ljust(3)


NAME_WIDTH = 35


def proper_names(path):
    """HR number to proper name, from a table of hr,name rows."""
    if not path:
        return {}
    with open(path, newline="", encoding="utf-8") as source:
        names = {row["hr"].strip(): row["name"].strip() for row in csv.DictReader(source)}
    for hr, name in names.items():
        if not name.isascii() or len(name) > NAME_WIDTH:
            raise ValueError(f"HR {hr}: the name {name!r} does not fit its columns")
    return names


def sao_line(row, names):
    sao = row["sao"].strip()
    number = sao.rjust(6) if sao and int(sao) != 0 else "   -- "
    seconds_tenths = hundredths(row["ra_s_j2000"]) // 10
    position = (row["ra_h_j2000"].zfill(2) + row["ra_min_j2000"].zfill(2) + str(seconds_tenths).zfill(3)
                + ("-" if row["dec_sign_j2000"] == "-" else "+") + row["dec_deg_j2000"].zfill(2)
                + row["dec_arcmin_j2000"].zfill(2) + row["dec_arcsec_j2000"].zfill(2))
    colour = hundredths(row["b_v_mag"])
    velocity = row["rad_vel_km_s"].strip()
    bayer, index = bayer_fields(row["name_bayer"])
    fields = [
        number,                                    # 1-6
        position,                                  # 7-20
        proper_motion_ra(row),                     # 21-25
        proper_motion_dec(row),                    # 26-29
        magnitude_field(row["vmag_mag"]),          # 30-33
        "    " if colour is None else signed(colour, 3),  # 34-37
        row["sptype"][:2].ljust(2),                # 38-39
        velocity.rjust(4) if velocity else "    ",  # 40-43
        distance_field(row),                       # 44-47
        " " * 5,                                   # 48-52
        row["name_constellation"].ljust(4),        # 53-56
        bayer,                                     # 57-60
        index,                                     # 61-63
        row["name_flamsteed"].strip().ljust(4),    # 64-67
        " " * 6,                                   # 68-73
        names.get(row["hr"], "").ljust(NAME_WIDTH),  # 74-108
        "x",                                       # 109
    ]
    line = "".join(fields)
    if len(line) != LINE_LENGTH:
        raise ValueError(f"HR {row['hr']}: a line of {len(line)} characters")
    return line


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("catalogue")
    parser.add_argument("--names", help="a table of hr,name rows")
    parser.add_argument("-o", "--output", required=True)
    args = parser.parse_args()
    with open(args.catalogue, newline="", encoding="utf-8") as source:
        rows = [row for row in csv.DictReader(source) if row["ra_h_j2000"]]
    # South to north; stars of one declination in catalogue order.
    rows.sort(key=declination)
    try:
        names = proper_names(args.names)
        lines = [sao_line(row, names) for row in rows]
    except ValueError as fault:
        sys.exit(f"make_sao_text: {fault}")
    with open(args.output, "wb") as out:
        out.write("".join(line + "\r" for line in lines).encode("ascii"))


if __name__ == "__main__":
    main()
