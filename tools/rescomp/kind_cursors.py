"""Cursors ('CURS'): a 16 by 16 black-and-white picture with its mask and
hot spot, drawn as sixteen rows of text.

    resource 'CURS' (303) {
        hotspot = { 8, 8 },             // row, column
        rows = { "......##........", ... }
    }

In a row "#" is black, "o" white and "." see-through; "x" inverts what lies
under it. The bytes are the picture (32), the mask (32) and the hot spot
(row, column; 2 bytes each), every number big-endian.
"""

import struct

from .registry import encoder
from .values import expect_list, expect_number, expect_text

SIZE = 16
# character -> (picture bit, mask bit)
PIXELS = {"#": (1, 1), "o": (0, 1), ".": (0, 0), "x": (1, 0)}


def _row_bits(row, number):
    text = expect_text(row, f"row {number}").decode("latin-1")
    if len(text) != SIZE:
        row.fail(f"row {number} has {len(text)} pixels, not {SIZE}")
    picture = mask = 0
    for column, character in enumerate(text):
        if character not in PIXELS:
            row.fail(f"row {number} column {column}: '{character}' is none of {''.join(PIXELS)}")
        bit = 0x8000 >> column
        picture |= bit if PIXELS[character][0] else 0
        mask |= bit if PIXELS[character][1] else 0
    return picture, mask


@encoder("CURS")
def encode_cursor(body):
    fields = body.fields(("hotspot", "rows"), required=("hotspot", "rows"))
    rows = expect_list(fields["rows"], "rows").plain_items("rows")
    if len(rows) != SIZE:
        fields["rows"].fail(f"a cursor has {SIZE} rows, not {len(rows)}")
    spot = expect_list(fields["hotspot"], "hotspot").plain_items("hotspot")
    if len(spot) != 2:
        fields["hotspot"].fail("the hot spot is a row and a column")
    row, column = (expect_number(v, name, 0, SIZE - 1) for v, name in zip(spot, ("row", "column")))
    bits = [_row_bits(r, n) for n, r in enumerate(rows)]
    out = b"".join(struct.pack(">H", p) for p, _ in bits)
    out += b"".join(struct.pack(">H", m) for _, m in bits)
    return out + struct.pack(">hh", row, column)
