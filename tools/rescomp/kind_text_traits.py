"""Text traits ('Txtr'): the size, face, justification, transfer mode,
colour and font that panes and controls draw their text with.

    resource 'Txtr' (130, "Button labels") {
        size = 10,                  // pixels; 0 (the default) for the standard size
        style = "bold italic",      // words of the face, or "plain" (the default)
        justification = "centre",   // "default" (the default), "left", "right", "centre"
        mode = 1,                   // text transfer mode; 1 ("or") by default
        colour = { 0, 0, 0 },       // red, green, blue; black by default
        font = "Arial",             // a font by name ...
    }
    resource 'Txtr' (131) { size = 12, font_number = 1 }   // ... or the
                                    // interface font (1) or the system font (0)

Stored big-endian as the program reads it in place: size, style,
justification and mode (2 bytes each), the colour (3 x 2 bytes), the font
number (2 bytes; -1 for a font given by name, to be looked up when the
program loads the record), then the font name as a Pascal string (empty for
a font given by number). The program completes the record to 272 bytes.
"""

import struct

from .kind_strings import pascal
from .registry import encoder
from .values import Number, expect_list, expect_number, expect_text

FACES = {"plain": 0, "bold": 1, "italic": 2, "underline": 4, "outline": 8, "shadow": 16,
         "condense": 32, "extend": 64}
JUSTIFICATIONS = {"default": 0, "centre": 1, "center": 1, "right": -1, "left": -2}
NAMED_FONT_NUMBER = -1
FONT_NUMBERS = (0, 1)           # the system font and the interface font
LONGEST_FONT_NAME = 255
SIZE_RANGE = (0, 0x7FFF)
MODE_RANGE = (-32768, 32767)
WORD = (0, 0xFFFF)
DEFAULT_MODE = 1


@encoder("Txtr")
def encode_text_traits(body):
    fields = body.fields(("size", "style", "justification", "mode", "colour", "font", "font_number"))
    size = expect_number(fields["size"], "the size", *SIZE_RANGE) if "size" in fields else 0
    style = _style(fields["style"]) if "style" in fields else 0
    justification = _justification(fields["justification"]) if "justification" in fields else 0
    mode = expect_number(fields["mode"], "the mode", *MODE_RANGE) if "mode" in fields else DEFAULT_MODE
    colour = _colour(fields["colour"]) if "colour" in fields else (0, 0, 0)
    number, name = _font(body, fields)
    return struct.pack(">4h3Hh", size, style, justification, mode, *colour, number) + pascal(name)


def _style(value):
    words = expect_text(value, "the style").decode("ascii", errors="replace").split()
    if not words:
        value.fail("the style is empty (write \"plain\" for none)")
    face = 0
    for word in words:
        if word not in FACES:
            value.fail(f"unknown style '{word}' (known: {', '.join(FACES)})")
        face |= FACES[word]
    return face


def _justification(value):
    if isinstance(value, Number):
        return expect_number(value, "the justification", -2, 1)
    word = expect_text(value, "the justification").decode("ascii", errors="replace")
    if word not in JUSTIFICATIONS:
        value.fail(f"unknown justification '{word}' (known: {', '.join(JUSTIFICATIONS)})")
    return JUSTIFICATIONS[word]


def _colour(value):
    items = expect_list(value, "the colour").plain_items("the colour")
    if len(items) != 3:
        value.fail(f"the colour needs 3 numbers (red, green, blue), not {len(items)}")
    return tuple(expect_number(item, f"{name} of the colour", *WORD)
                 for item, name in zip(items, ("red", "green", "blue")))


def _font(body, fields):
    if ("font" in fields) == ("font_number" in fields):
        body.fail("give either font (a name) or font_number (0 system, 1 interface), not "
                  + ("both" if "font" in fields else "neither"))
    if "font_number" in fields:
        number = fields["font_number"]
        value = expect_number(number, "the font number", -32768, 32767)
        if value not in FONT_NUMBERS:
            number.fail(f"a font given by number is 0 (system) or 1 (interface), not {value}")
        return value, b""
    name = expect_text(fields["font"], "the font name", LONGEST_FONT_NAME)
    if not name:
        fields["font"].fail("the font name is empty (use font_number for the standard fonts)")
    return NAMED_FONT_NUMBER, name
