"""Pascal-string resources: a single string and a numbered list of strings."""

import struct

from .values import expect_text
from .registry import encoder

PASCAL_LIMIT = 255


def pascal(text):
    return bytes([len(text)]) + text


@encoder("STR ")
def encode_string(body):
    items = body.plain_items("'STR '")
    if len(items) != 1:
        body.fail(f"'STR ' holds exactly one string, not {len(items)} items")
    return pascal(expect_text(items[0], "the string", PASCAL_LIMIT))


@encoder("STR#")
def encode_string_list(body):
    items = body.plain_items("'STR#'")
    if len(items) > 32767:
        body.fail(f"'STR#' holds at most 32767 strings, not {len(items)}")
    out = bytearray(struct.pack(">H", len(items)))
    for number, item in enumerate(items, 1):
        out += pascal(expect_text(item, f"string {number}", PASCAL_LIMIT))
    return bytes(out)
