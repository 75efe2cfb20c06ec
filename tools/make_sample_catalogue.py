#!/usr/bin/env python3
"""Writes the sample custom catalogue data/samples/bright-stars.txt from the
bright star catalogue in data/stars/bsc5_catalog.csv.

Every star of visual magnitude 6.0 or brighter that has a J2000 position
becomes one record: Harvard Revised number, kind 1, V magnitude, symbol 0
(symbol 9, drawn from the catalogue's own picture, for the few brighter
than magnitude 0.0), right ascension and declination in decimal degrees (J2000), the star's
Bayer or Flamsteed name when it has one, then two extra fields: the
spectral type and the B-V colour index. Fields are separated by tabs and
lines end in CR LF, as the program reads them. The records stay in the
catalogue's own order (by right ascension); the converter sorts them.

Usage: make_sample_catalogue.py [limit-magnitude] > data/samples/bright-stars.txt
"""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Stars brighter than this take the picture symbol.
PICTURE_LIMIT = 0.0
PICTURE_SYMBOL = '9'
SOURCE = os.path.join(HERE, '..', 'data', 'stars', 'bsc5_catalog.csv')

HEADER = [
    '// Stars of the Yale Bright Star Catalogue, 5th revised edition (Hoffleit &',
    '// Warren 1991, CDS V/50), brighter than visual magnitude {limit}. Fields:',
    '// HR number, kind, V, symbol, RA and Dec (J2000, degrees), name, then the',
    '// spectral type and B-V. Made by tools/make_sample_catalogue.py.',
    '#Header\tName\tBright Stars',
    '#Header\tDescription\tThe Yale Bright Star Catalogue to magnitude {limit}',
    '#Header\tEpoch\t2000.0',
    '#Header\tCount\t{count}',
    '#Header\tMagnitude\t6.5',
    '#Header\tKindPrefix\t1\tHR ',
    '#Header\tSymbolName\t0\tStar',
    '#Header\tSymbolName\t9\tBrighter than 0.0',
    '#Header\tFieldName\t1\tSpectral type',
    '#Header\tFieldName\t2\tB-V',
]


def degrees(h, m, s):
    return (float(h) + float(m) / 60 + float(s) / 3600)


def star_name(row):
    """'Alp CMa', 'Gam2 Vel', '61 Cyg' or '' from the split Name columns."""
    bayer = row['name_bayer']
    flamsteed = row['name_flamsteed']
    constellation = row['name_constellation']
    if not constellation:
        return ''
    if bayer:
        letter = bayer[:3].strip()
        index = bayer[3:].strip()
        return f'{letter}{index} {constellation}'
    if flamsteed:
        return f'{flamsteed} {constellation}'
    return ''


def records(limit):
    with open(SOURCE, newline='') as f:
        for row in csv.DictReader(f):
            if not row['ra_h_j2000'] or not row['vmag_mag']:
                continue
            vmag = float(row['vmag_mag'])
            if vmag > limit:
                continue
            ra = 15 * degrees(row['ra_h_j2000'], row['ra_min_j2000'], row['ra_s_j2000'])
            dec = degrees(row['dec_deg_j2000'], row['dec_arcmin_j2000'], row['dec_arcsec_j2000'])
            if row['dec_sign_j2000'] == '-':
                dec = -dec
            symbol = PICTURE_SYMBOL if vmag < PICTURE_LIMIT else '0'
            fields = [row['hr'], '1', f'{vmag:.2f}', symbol, f'{ra:.5f}', f'{dec:.5f}',
                      star_name(row), row['sptype'], row['b_v_mag']]
            yield '\t'.join(fields)


def main():
    limit = float(sys.argv[1]) if len(sys.argv) > 1 else 6.0
    lines = list(records(limit))
    head = [h.format(limit=f'{limit:.1f}', count=len(lines)) for h in HEADER]
    out = sys.stdout.buffer
    for line in head + lines:
        out.write(line.encode('ascii') + b'\r\n')


if __name__ == '__main__':
    main()
