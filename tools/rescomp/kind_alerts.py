"""Alerts: a title, a message and a row of buttons, shown as a modal dialog.

    resource 'ALRT' (201) {
        title = "Corvanel Grandis",
        message = "Save changes to \\"^1\\" before ^0?",
        buttons = { "Save", "Cancel", "Don't Save" },
        default = 1,        // Return presses it; 0 for none (1 when left out)
        cancel = 2,         // Escape presses it; 0 for none (the default)
    }

Stored big-endian: button count (2 bytes), default item (2), cancel item (2),
title as a Pascal string, message length (2) and message bytes, then each
button title as a Pascal string. Items are numbered from 1 in button order;
^0 to ^3 in any text are replaced by the alert parameters when shown.
"""

import struct

from .values import expect_list, expect_number, expect_text
from .registry import encoder
from .kind_strings import PASCAL_LIMIT, pascal

MOST_BUTTONS = 8
MESSAGE_LIMIT = 0xFFFF


@encoder("ALRT")
def encode_alert(body):
    fields = body.fields(("title", "message", "buttons", "default", "cancel"),
                         required=("message", "buttons"))
    title = expect_text(fields["title"], "the title", PASCAL_LIMIT) if "title" in fields else b""
    message = expect_text(fields["message"], "the message", MESSAGE_LIMIT)
    buttons = _buttons(fields["buttons"])
    default = expect_number(fields["default"], "the default item", 0, len(buttons)) \
        if "default" in fields else 1
    cancel = expect_number(fields["cancel"], "the cancel item", 0, len(buttons)) \
        if "cancel" in fields else 0
    out = bytearray(struct.pack(">3H", len(buttons), default, cancel))
    out += pascal(title)
    out += struct.pack(">H", len(message)) + message
    for button in buttons:
        out += pascal(button)
    return bytes(out)


def _buttons(value):
    items = expect_list(value, "buttons").plain_items("buttons")
    if not 1 <= len(items) <= MOST_BUTTONS:
        value.fail(f"an alert has 1 to {MOST_BUTTONS} buttons, not {len(items)}")
    titles = []
    for number, item in enumerate(items, 1):
        title = expect_text(item, f"button {number}", PASCAL_LIMIT)
        if not title:
            item.fail(f"button {number} has an empty title")
        titles.append(title)
    return titles
