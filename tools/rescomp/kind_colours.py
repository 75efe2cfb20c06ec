"""Colour tables.

'clut' is the Toolbox colour table: seed (4 bytes), flags (2), entry count - 1
(2), then per entry a value and red, green, blue, 2 bytes each. `palette` is
the layout the sky palette reads (resource 1012): count (2 bytes), 14 bytes of
zeros, then per colour red, green, blue (2 bytes each) and 10 bytes of zeros.
"""

import struct

from .values import Field, List, expect_list, expect_number
from .registry import encoder

WORD = (0, 0xFFFF)
PALETTE_HEADER = 16
PALETTE_RECORD = 16


def _components(entry, purpose, names):
    values = expect_list(entry, purpose).plain_items(purpose)
    if len(values) != len(names):
        entry.fail(f"{purpose} needs {len(names)} numbers ({', '.join(names)}), not {len(values)}")
    return [expect_number(v, f"{name} of {purpose}", *WORD) for v, name in zip(values, names)]


@encoder("clut")
def encode_colour_table(body):
    """`seed = n, flags = n, { value, red, green, blue }, ...` (seed and flags default to 0)."""
    settings = List([item for item in body.items() if isinstance(item, Field)], body.where)
    settings = settings.fields(("seed", "flags"))
    seed = expect_number(settings["seed"], "seed", 0, 0xFFFFFFFF) if "seed" in settings else 0
    flags = expect_number(settings["flags"], "flags", *WORD) if "flags" in settings else 0
    entries = [item for item in body.items() if not isinstance(item, Field)]
    if not entries:
        body.fail("a colour table needs at least one entry")
    if len(entries) > 0x10000:
        body.fail("a colour table holds at most 65536 entries")
    out = bytearray(struct.pack(">IHH", seed, flags, len(entries) - 1))
    for number, entry in enumerate(entries):
        out += struct.pack(">4H", *_components(entry, f"entry {number}", ("value", "red", "green", "blue")))
    return bytes(out)


@encoder("palette")
def encode_palette(body):
    """`{ red, green, blue }, ...` with 16-bit components."""
    entries = body.plain_items("a palette")
    if len(entries) > 0xFFFF:
        body.fail("a palette holds at most 65535 colours")
    out = bytearray(struct.pack(">H", len(entries)).ljust(PALETTE_HEADER, b"\0"))
    for number, entry in enumerate(entries):
        record = struct.pack(">3H", *_components(entry, f"colour {number}", ("red", "green", "blue")))
        out += record.ljust(PALETTE_RECORD, b"\0")
    return bytes(out)
