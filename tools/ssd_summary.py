#!/usr/bin/env python3
"""Prints a short summary of a chunked star file (".ssd") written by the
program: its header, grid, object count, brightest objects and extra texts.

The file is read from its documented byte layout (big-endian header of 104
bytes, the custom block of a custom catalogue, meta chunks each starting
with its sub-index, the chunk and meta indexes), not through the program,
so the summary is also a check of what was written. Exits with status 1
when the file is not a well-formed chunked star file.

Usage: ssd_summary.py FILE.ssd
"""
import math
import struct
import sys

KINDS = {0: 'stars', 3: 'Earth surface', 4: 'Milky Way', 5: 'Milky Way',
         7: 'star index', 8: 'custom catalogue'}
HEADER_SIZE = 104
CUSTOM_HEADER_SIZE = 2278
OBJECT_SIZE = 24


class Damaged(Exception):
    pass


def pascal(data, offset, limit):
    length = min(data[offset], limit - 1)
    return data[offset + 1:offset + 1 + length].decode('latin-1')


def field(data, fmt, offset):
    size = struct.calcsize(fmt)
    if offset < 0 or offset + size > len(data):
        raise Damaged(f'field at {offset} lies outside the file')
    return struct.unpack_from(fmt, data, offset)


def read_header(data):
    if len(data) < HEADER_SIZE:
        raise Damaged('shorter than its header')
    h = {}
    h['kind'] = data[0]
    (h['version'], h['brightest'], h['faint'], h['rows'], h['columns'],
     h['index_offset'], h['index_size']) = field(data, '>ihhhhii', 2)
    h['name'] = pascal(data, 22, 64)
    (h['meta_rows_each'], h['meta_columns_each'], h['caps'], h['meta_rows'],
     h['meta_columns'], h['meta_offset'], h['meta_size']) = field(data, '>hhhhhii', 86)
    if h['version'] not in (1000, 2000):
        raise Damaged(f"unknown version {h['version']}")
    if h['rows'] < 3 or h['columns'] < 1:
        raise Damaged(f"grid {h['rows']} x {h['columns']} is too small")
    if h['index_size'] != h['rows'] * h['columns'] * 8:
        raise Damaged('chunk index size does not match the grid')
    meta_count = h['meta_rows'] * h['meta_columns'] + 2
    if h['meta_size'] != meta_count * 16:
        raise Damaged('meta index size does not match the meta grid')
    for what in ('index', 'meta'):
        start, size = h[what + '_offset'], h[what + '_size']
        if start < HEADER_SIZE or start + size > len(data):
            raise Damaged(f'the {what} index lies outside the file')
    return h


def read_custom(data, h):
    if h['kind'] != 8:
        return None
    if len(data) < CUSTOM_HEADER_SIZE:
        raise Damaged('shorter than the custom catalogue header')
    c = {}
    c['serial'], c['order'], c['magnitude'] = field(data, '>iih', 106)
    c['description'] = pascal(data, 116, 256)
    c['field_names'] = [pascal(data, 628 + 32 * i, 32) for i in range(8)]
    c['aux_size'], c['aux_offset'] = field(data, '>ii', 2262)
    (c['picture_scale'],) = field(data, '>d', 2270)
    if c['aux_size'] and (c['aux_offset'] < CUSTOM_HEADER_SIZE
                          or c['aux_offset'] + c['aux_size'] > len(data)):
        raise Damaged('the extra texts lie outside the file')
    return c


def chunk_entries(data, h):
    """(row, column, records) of every chunk, from the chunk index."""
    rows, columns = h['rows'], h['columns']
    meta_of = meta_starts(data, h)
    for column in range(columns):
        for row in range(rows):
            polar = row in (0, rows - 1)
            if polar and column:
                continue
            first, offset = field(data, '>II', h['index_offset'] + 8 * (column * rows + row))
            size = first & 0x3FFFFF
            if h['version'] == 1000:
                size = (first & 0xFFFF) if size else 0
            if not size:
                continue
            start = meta_of(row, column) + offset
            if start + size > len(data) or size % OBJECT_SIZE:
                raise Damaged(f'chunk ({row}, {column}) lies outside the file')
            yield row, column, data[start:start + size]


def meta_starts(data, h):
    rows, caps = h['rows'], h['caps']
    p, q, mc = h['meta_rows_each'], h['meta_columns_each'], h['meta_columns']

    def entry(number):
        _, _, _, offset, size, _ = field(data, '>IBBiih', h['meta_offset'] + 16 * number)
        if offset < 0 or offset + size > len(data):
            raise Damaged(f'meta chunk {number} lies outside the file')
        return offset

    def start(row, column):
        if row < caps:
            return entry(0)
        if row >= rows - caps:
            return entry(1)
        return entry(2 + ((row - caps) // p) * mc + column // q)
    return start


def objects(data, h):
    for row, column, records in chunk_entries(data, h):
        for i in range(0, len(records), OBJECT_SIZE):
            x, y, z, text, number, kind, symbol, magnitude = struct.unpack_from(
                '>iiiiiBBh', records, i)
            yield {'row': row, 'column': column, 'number': number, 'magnitude': magnitude,
                   'text': text, 'ra': math.degrees(math.atan2(y, x)) % 360.0,
                   'dec': math.degrees(math.asin(max(-1.0, min(1.0, z / 2147483647.0))))}


def text_of(data, custom, reference):
    if custom is None or reference == -999:
        return ''
    start = custom['aux_offset'] + reference
    (length,) = field(data, '>H', start + 6)
    return data[start + 8:start + 8 + length].rstrip(b'\0').decode('latin-1')


def summarise(path):
    data = open(path, 'rb').read()
    h = read_header(data)
    custom = read_custom(data, h)
    found = list(objects(data, h))
    meta_count = h['meta_rows'] * h['meta_columns'] + 2
    print(f'{path}: {len(data):,} bytes')
    print(f"  {KINDS.get(h['kind'], 'kind %d' % h['kind'])} \"{h['name']}\", version {h['version']}")
    print(f"  grid of {h['rows']} declination rows x {h['columns']} right ascension columns, "
          f"{h['caps']} cap rows, {meta_count} meta chunks")
    print(f'  {len(found):,} objects', end='')
    if h['brightest'] != 32767:
        print(f", brightest magnitude {h['brightest'] / 100:.2f}", end='')
    print()
    if custom:
        texts = sum(1 for o in found if o['text'] != -999)
        print(f"  {texts:,} extra texts ({custom['aux_size']:,} bytes); layer order "
              f"{custom['order']}, default magnitude {custom['magnitude'] / 100:.2f}")
        if custom['description']:
            print(f"  \"{custom['description']}\"")
    named = [o for o in found if o['magnitude'] != -9999]
    for o in sorted(named, key=lambda o: o['magnitude'])[:5]:
        name = text_of(data, custom, o['text']).split('\t')[0] or f"number {o['number']}"
        print(f"    {o['magnitude'] / 100:6.2f}  {name:<12} RA {o['ra']:9.4f}  Dec {o['dec']:+8.4f}")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        summarise(sys.argv[1])
    except (OSError, Damaged, struct.error) as fault:
        print(f'{sys.argv[1]}: not a readable chunked star file: {fault}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
