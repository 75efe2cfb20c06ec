"""Pictures ('PICT'): version 2 of the classic picture format, drawn from a
small description of lines, rectangles, ovals and text.

    resource 'PICT' (2001) drawing {
        frame = { 0, 0, 40, 60 },           // top, left, bottom, right
        colour = { 0xFFFF, 0, 0 },          // foreground from here on
        background = { 0xFFFF, 0xFFFF, 0xFFFF },
        pen = { 2, 2 },                     // height, width
        line = { 5, 5, 5, 55 },             // from (v, h) to (v, h)
        frame_rect = { 10, 10, 30, 50 },    // outline inside the rectangle
        paint_rect = { 12, 12, 14, 14 },
        frame_oval = { 10, 10, 30, 50 },
        paint_oval = { 15, 20, 25, 40 },
        font = "Arial", size = 12, style = "bold italic",   // or "plain"
        text = { 36, 4, "Hello" },          // baseline (v, h) and the text
    }

Points are vertical first, as everywhere in the Toolbox. Commands draw in
order; `frame` is required. The stored picture starts with its size (low 16
bits of the length) and frame, big-endian, then the version and header
instructions, a clip to the frame, the drawing and the end instruction.
"""

import struct

from .errors import CompileError
from .registry import encoder
from .values import Field, expect_list, expect_number, expect_text

COORDINATE = (-32768, 32767)
WORD = (0, 0xFFFF)
LONGEST_TEXT = 255
FIRST_FONT_ID = 1024

OP_CLIP = 0x0001
OP_TEXT_FONT = 0x0003
OP_TEXT_FACE = 0x0004
OP_PEN_SIZE = 0x0007
OP_TEXT_SIZE = 0x000D
OP_VERSION = 0x0011
OP_FORE_COLOUR = 0x001A
OP_BACK_COLOUR = 0x001B
OP_DEFAULT_HILITE = 0x001E
OP_LINE = 0x0020
OP_LONG_TEXT = 0x0028
OP_FONT_NAME = 0x002C
OP_FRAME_RECT = 0x0030
OP_PAINT_RECT = 0x0031
OP_FRAME_OVAL = 0x0050
OP_PAINT_OVAL = 0x0051
OP_DIRECT_BITS_RECT = 0x009A
OP_END = 0x00FF
OP_HEADER = 0x0C00

FACES = {"plain": 0, "bold": 1, "italic": 2, "underline": 4}
MOST_ROW_BYTES = 0x3FFF


class PictureWriter:
    """Collects instructions and writes the whole picture."""

    def __init__(self, frame):
        self.frame = frame
        self.body = bytearray()

    def op(self, code, data=b""):
        self.body += struct.pack(">H", code) + data
        if len(data) % 2:
            self.body += b"\0"      # every instruction starts on an even byte

    def picture(self):
        top, left, bottom, right = self.frame
        head = struct.pack(">HH", OP_VERSION, 0x02FF)
        # Extended header: resolution 72 dpi both ways, the frame as source.
        head += struct.pack(">HhhII4hI", OP_HEADER, -2, 0, 0x00480000, 0x00480000, top, left, bottom, right, 0)
        head += struct.pack(">H", OP_DEFAULT_HILITE)
        head += struct.pack(">HH4h", OP_CLIP, 10, top, left, bottom, right)
        data = head + bytes(self.body) + struct.pack(">H", OP_END)
        size = 10 + len(data)
        return struct.pack(">H4h", size & 0xFFFF, top, left, bottom, right) + data


def pack_bits(data):
    """PackBits: runs of two or more equal bytes, the rest as literals."""
    out = bytearray()
    i, n = 0, len(data)
    while i < n:
        run = 1
        while i + run < n and run < 128 and data[i + run] == data[i]:
            run += 1
        if run >= 2:
            out += bytes(((1 - run) & 0xFF, data[i]))
            i += run
            continue
        start = i
        while i < n and i - start < 128:
            if i + 2 < n and data[i] == data[i + 1] == data[i + 2]:
                break
            i += 1
        out.append(i - start - 1)
        out += data[start:i]
    return bytes(out)


def direct_bits(rows, top, left):
    """A 32-bit direct-pixel image placed with its top-left at (top, left).

    rows: a list of rows, each a list of (red, green, blue) bytes.
    """
    height, width = len(rows), len(rows[0])
    row_bytes = width * 4
    packed = row_bytes >= 8
    out = bytearray(struct.pack(">IH4h", 0xFF, row_bytes | 0x8000, 0, 0, height, width))
    out += struct.pack(">hhIIIhhhhIII", 0, 4 if packed else 1, 0, 0x00480000, 0x00480000,
                       16, 32, 3, 8, 0, 0, 0)
    out += struct.pack(">4h4hh", 0, 0, height, width, top, left, top + height, left + width, 0)
    for row in rows:
        if not packed:
            out += b"".join(bytes((0, r, g, b)) for r, g, b in row)
            continue
        planes = bytes(p[0] for p in row) + bytes(p[1] for p in row) + bytes(p[2] for p in row)
        data = pack_bits(planes)
        out += struct.pack(">H" if row_bytes > 250 else ">B", len(data)) + data
    return bytes(out)


def image_picture(rows):
    """A picture of one image, its frame (0, 0, height, width)."""
    height, width = len(rows), len(rows[0])
    writer = PictureWriter((0, 0, height, width))
    writer.op(OP_DIRECT_BITS_RECT, direct_bits(rows, 0, 0))
    return writer.picture()


def check_image_size(width, height, where):
    if width * 4 > MOST_ROW_BYTES or height > COORDINATE[1]:
        raise CompileError(where, f"a picture image is at most {MOST_ROW_BYTES // 4} pixels wide "
                                  f"and {COORDINATE[1]} high, not {width} by {height}")


# --- Drawing descriptions ----------------------------------------------------

def _numbers(value, purpose, names, low, high):
    items = expect_list(value, purpose).plain_items(purpose)
    if len(items) != len(names):
        value.fail(f"{purpose} needs {len(names)} numbers ({', '.join(names)}), not {len(items)}")
    return [expect_number(item, f"{name} of {purpose}", low, high) for item, name in zip(items, names)]


def _rect(value, purpose):
    return _numbers(value, purpose, ("top", "left", "bottom", "right"), *COORDINATE)


def _colour(value, purpose):
    return _numbers(value, purpose, ("red", "green", "blue"), *WORD)


def _face(value):
    words = expect_text(value, "the style").decode("ascii", errors="replace").split()
    face = 0
    for word in words:
        if word not in FACES:
            value.fail(f"unknown style '{word}' (known: {', '.join(FACES)})")
        face |= FACES[word]
    return face


def _text(value):
    items = expect_list(value, "text").plain_items("text")
    if len(items) != 3:
        value.fail(f"text needs the baseline (v, h) and a string, not {len(items)} items")
    v = expect_number(items[0], "v of text", *COORDINATE)
    h = expect_number(items[1], "h of text", *COORDINATE)
    return v, h, expect_text(items[2], "the text", LONGEST_TEXT)


class DrawingCompiler:
    """Turns the commands of a drawing into instructions, in order."""

    def __init__(self):
        self.instructions = []      # (code, data)
        self.font_ids = {}

    def command(self, field):
        name, value = field.name, field.value
        handler = getattr(self, "do_" + name, None)
        if handler is None:
            known = ", ".join(sorted(["frame"] + [n[3:] for n in dir(self) if n.startswith("do_")]))
            field.fail(f"unknown drawing command '{name}' (known: {known})")
        handler(value)

    def emit(self, code, data=b""):
        self.instructions.append((code, data))

    def do_colour(self, value):
        self.emit(OP_FORE_COLOUR, struct.pack(">3H", *_colour(value, "colour")))

    def do_background(self, value):
        self.emit(OP_BACK_COLOUR, struct.pack(">3H", *_colour(value, "background")))

    def do_pen(self, value):
        height, width = _numbers(value, "pen", ("height", "width"), 0, 0x7FFF)
        self.emit(OP_PEN_SIZE, struct.pack(">2h", height, width))

    def do_line(self, value):
        self.emit(OP_LINE, struct.pack(">4h", *_numbers(value, "line", ("v1", "h1", "v2", "h2"), *COORDINATE)))

    def do_frame_rect(self, value):
        self.emit(OP_FRAME_RECT, struct.pack(">4h", *_rect(value, "frame_rect")))

    def do_paint_rect(self, value):
        self.emit(OP_PAINT_RECT, struct.pack(">4h", *_rect(value, "paint_rect")))

    def do_frame_oval(self, value):
        self.emit(OP_FRAME_OVAL, struct.pack(">4h", *_rect(value, "frame_oval")))

    def do_paint_oval(self, value):
        self.emit(OP_PAINT_OVAL, struct.pack(">4h", *_rect(value, "paint_oval")))

    def do_font(self, value):
        name = expect_text(value, "the font name", 255)
        if not name:
            value.fail("the font name is empty")
        font_id = self.font_ids.setdefault(name, FIRST_FONT_ID + len(self.font_ids))
        data = struct.pack(">h", font_id) + bytes((len(name),)) + name
        self.emit(OP_FONT_NAME, struct.pack(">H", len(data)) + data)
        self.emit(OP_TEXT_FONT, struct.pack(">h", font_id))

    def do_size(self, value):
        self.emit(OP_TEXT_SIZE, struct.pack(">h", expect_number(value, "the text size", 0, 0x7FFF)))

    def do_style(self, value):
        self.emit(OP_TEXT_FACE, bytes((_face(value),)))

    def do_text(self, value):
        v, h, text = _text(value)
        self.emit(OP_LONG_TEXT, struct.pack(">2hB", v, h, len(text)) + text)


@encoder("drawing")
def encode_drawing(body):
    frame = None
    compiler = DrawingCompiler()
    for item in body.items():
        if not isinstance(item, Field):
            item.fail(f"a drawing holds named commands (name = value), not {item.kind}")
        if item.name == "frame":
            if frame is not None:
                item.fail("the frame is given twice")
            frame = _rect(item.value, "the frame")
            if not (frame[0] < frame[2] and frame[1] < frame[3]):
                item.fail("the frame is empty")
            continue
        compiler.command(item)
    if frame is None:
        body.fail("a drawing needs a frame = { top, left, bottom, right }")
    writer = PictureWriter(frame)
    for code, data in compiler.instructions:
        writer.op(code, data)
    return writer.picture()
