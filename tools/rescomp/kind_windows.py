"""Window templates ('WINd'): the content rectangle, window definition ID,
title and placement of a framework window's Win32 window.

    resource 'WINd' (200, "Sky chart") {
        bounds = { 40, 20, 340, 420 },  // content: top, left, bottom, right (screen)
        definition = 8,                 // window definition ID: class and styles
        visible = 1,                    // 0 by default (read, not used)
        close_box = 1,                  // 0 by default (read, not used)
        kind = 20000,                   // window kind, the reference value's high
                                        // half; 20000 by default ...
        ref_con = 0x4E200000,           // ... or the whole reference value
        title = "Sky chart",
        positioning = 0x280A,           // 0 (at the bounds) by default
    }

Stored big-endian: the bounds (4 x 2 bytes), definition, visible, close box
(2 bytes each), the reference value (4 bytes), the title as a Pascal string
followed by one pad byte when its length is even (so that what follows
starts on an even offset), then the positioning code (2 bytes).
"""

import struct

from .kind_strings import pascal
from .registry import encoder
from .values import expect_list, expect_number, expect_text

SHORT = (-32768, 32767)
WORD = (0, 0xFFFF)
LONGEST_TITLE = 255
FRAMEWORK_KIND = 20000


@encoder("WINd")
def encode_window_template(body):
    fields = body.fields(("bounds", "definition", "visible", "close_box", "kind", "ref_con", "title",
                          "positioning"), required=("bounds", "definition", "title"))
    bounds = _bounds(fields["bounds"])
    definition = expect_number(fields["definition"], "the window definition ID", *SHORT)
    visible = _flag(fields, "visible")
    close_box = _flag(fields, "close_box")
    ref_con = _ref_con(body, fields)
    title = expect_text(fields["title"], "the title", LONGEST_TITLE)
    pad = b"\x00" if len(title) % 2 == 0 else b""
    positioning = (expect_number(fields["positioning"], "the positioning code", -32768, 0xFFFF) & 0xFFFF
                   if "positioning" in fields else 0)
    return (struct.pack(">4h3hI", *bounds, definition, visible, close_box, ref_con) + pascal(title) + pad
            + struct.pack(">H", positioning))


def _bounds(value):
    items = expect_list(value, "the bounds").plain_items("the bounds")
    if len(items) != 4:
        value.fail(f"the bounds need 4 numbers (top, left, bottom, right), not {len(items)}")
    return tuple(expect_number(item, f"the {name} of the bounds", *SHORT)
                 for item, name in zip(items, ("top", "left", "bottom", "right")))


def _flag(fields, name):
    return expect_number(fields[name], f"the {name.replace('_', ' ')} flag", 0, 1) if name in fields else 0


def _ref_con(body, fields):
    if "kind" in fields and "ref_con" in fields:
        body.fail("give either kind or ref_con, not both")
    if "ref_con" in fields:
        return expect_number(fields["ref_con"], "the reference value", -0x80000000, 0xFFFFFFFF) & 0xFFFFFFFF
    kind = expect_number(fields["kind"], "the window kind", *WORD) if "kind" in fields else FRAMEWORK_KIND
    return kind << 16
