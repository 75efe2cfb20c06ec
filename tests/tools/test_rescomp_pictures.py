"""Pictures: their stored layout, PNG images read back pixel for pixel, and
drawings turned into instructions.

The pictures are read back here by a reader of our own, written from the
format and independent of the compiler's writer.
"""

import os
import struct
import tempfile
import unittest
import zlib

from rescomp.kind_pictures import pack_bits
from rescomp_support import CompileErrorChecks, data_of

# --- A PNG writer, for images of every kind --------------------------------


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def filtered(kind, line, previous, step):
    """Applies PNG row filter `kind` to one row of bytes."""
    out = bytearray()
    for i, value in enumerate(line):
        left = line[i - step] if i >= step else 0
        up = previous[i]
        up_left = previous[i - step] if i >= step else 0
        if kind == 0:
            predicted = 0
        elif kind == 1:
            predicted = left
        elif kind == 2:
            predicted = up
        elif kind == 3:
            predicted = (left + up) // 2
        else:
            p = left + up - up_left
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
            predicted = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
        out.append((value - predicted) & 0xFF)
    return bytes(out)


def make_png(rows, colour_type, depth=8, palette=None, transparency=None, filters=(0,), interlace=0):
    """rows: lists of sample tuples (or palette indexes / grey values as 1-tuples)."""
    height, width = len(rows), len(rows[0])
    channels = len(rows[0][0])
    raw_rows = []
    for row in rows:
        if depth >= 8:
            size = depth // 8
            raw_rows.append(b"".join(sample.to_bytes(size, "big") for pixel in row for sample in pixel))
        else:
            bits = "".join(format(pixel[0], f"0{depth}b") for pixel in row)
            bits += "0" * (-len(bits) % 8)
            raw_rows.append(bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8)))
    step = max(1, channels * depth // 8)
    data = bytearray()
    previous = bytes(len(raw_rows[0]))
    for number, line in enumerate(raw_rows):
        kind = filters[number % len(filters)]
        data += bytes((kind,)) + filtered(kind, line, previous, step)
        previous = line
    out = b"\x89PNG\r\n\x1a\n"
    out += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace))
    if palette is not None:
        out += png_chunk(b"PLTE", b"".join(bytes(colour) for colour in palette))
    if transparency is not None:
        out += png_chunk(b"tRNS", bytes(transparency))
    out += png_chunk(b"IDAT", zlib.compress(bytes(data)))
    return out + png_chunk(b"IEND", b"")


# --- A picture reader --------------------------------------------------------


def unpack_bits(data, size):
    out = bytearray()
    i = 0
    while len(out) < size:
        flag = struct.unpack(">b", data[i:i + 1])[0]
        i += 1
        if flag >= 0:
            out += data[i:i + flag + 1]
            i += flag + 1
        elif flag != -128:
            out += data[i:i + 1] * (1 - flag)
            i += 1
    assert len(out) == size and i == len(data), "packed row does not match its count"
    return bytes(out)


def read_direct_bits(data, at):
    """The pixels of a direct-bits instruction's data, and where the data ends."""
    row_bytes = struct.unpack(">H", data[at + 4:at + 6])[0] & 0x3FFF
    top, left, bottom, right = struct.unpack(">4h", data[at + 6:at + 14])
    pack_type, = struct.unpack(">H", data[at + 16:at + 18])
    pixel_size, components = struct.unpack(">hh", data[at + 32:at + 36])
    assert pixel_size == 32 and components == 3
    width, height = right - left, bottom - top
    position = at + 50 + 8 + 8 + 2
    rows = []
    for _ in range(height):
        if row_bytes < 8:
            assert pack_type == 1
            line = data[position:position + row_bytes]
            position += row_bytes
            rows.append([tuple(line[4 * x + 1:4 * x + 4]) for x in range(width)])
            continue
        assert pack_type == 4
        if row_bytes > 250:
            count = struct.unpack(">H", data[position:position + 2])[0]
            position += 2
        else:
            count = data[position]
            position += 1
        planes = unpack_bits(data[position:position + count], 3 * width)
        position += count
        rows.append([(planes[x], planes[width + x], planes[2 * width + x]) for x in range(width)])
    return rows, position


def instructions(picture):
    """(opcode, data offset) of every instruction, checking the framing."""
    found = []
    position = 10
    lengths = {0x0011: 2, 0x0C00: 24, 0x001E: 0, 0x001A: 6, 0x001B: 6, 0x0007: 4, 0x0020: 8,
               0x0030: 8, 0x0031: 8, 0x0050: 8, 0x0051: 8, 0x0003: 2, 0x0004: 1, 0x000D: 2}
    while True:
        assert position % 2 == 0, "an instruction starts on an odd byte"
        op, = struct.unpack(">H", picture[position:position + 2])
        found.append((op, position + 2))
        position += 2
        if op == 0x00FF:
            assert position == len(picture), "bytes after the end instruction"
            return found
        if op == 0x0001:
            length = struct.unpack(">H", picture[position:position + 2])[0]
        elif op == 0x002C:
            length = 2 + struct.unpack(">H", picture[position:position + 2])[0]
        elif op == 0x0028:
            length = 5 + picture[position + 4]
        elif op == 0x009A:
            length = read_direct_bits(picture, position)[1] - position
        else:
            length = lengths[op]
        position += length + length % 2


def pixels_of(picture):
    ops = instructions(picture)
    direct = [at for op, at in ops if op == 0x009A]
    assert len(direct) == 1
    return read_direct_bits(picture, direct[0])[0]


def png_picture(png):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "image.png")
        with open(path, "wb") as out:
            out.write(png)
        source = os.path.join(folder, "pictures.r")
        return data_of("resource 'PICT' (1) png { file \"image.png\" }", b"PICT", 1, source)


def png_error(test, png, fragment):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "image.png"), "wb") as out:
            out.write(png)
        test.assertCompileError("resource 'PICT' (1) png {\n file \"image.png\" }", 2, fragment,
                                os.path.join(folder, "pictures.r"))


RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)


class PictureLayout(unittest.TestCase):
    def test_header_frame_and_framing(self):
        picture = png_picture(make_png([[RED, GREEN, BLUE]] * 2, 2))
        size, top, left, bottom, right = struct.unpack(">H4h", picture[:10])
        self.assertEqual(size, len(picture) & 0xFFFF)
        self.assertEqual((top, left, bottom, right), (0, 0, 2, 3))
        ops = [op for op, _ in instructions(picture)]
        self.assertEqual(ops, [0x0011, 0x0C00, 0x001E, 0x0001, 0x009A, 0x00FF])
        self.assertEqual(picture[10:14], bytes.fromhex("0011 02FF"))
        header = picture[16:40]
        self.assertEqual(header[:2], b"\xff\xfe")                       # extended version 2
        self.assertEqual(struct.unpack(">4h", header[12:20]), (0, 0, 2, 3))
        self.assertEqual(picture[44:54], struct.pack(">H4h", 10, 0, 0, 2, 3))   # clip to the frame

    def test_drawing_frame_is_stored_big_endian(self):
        picture = data_of("resource 'PICT' (2) drawing { frame = { -5, 300, 20, 0x1234 } }", b"PICT", 2)
        self.assertEqual(picture[2:10], bytes.fromhex("FFFB 012C 0014 1234"))


class PngImages(CompileErrorChecks, unittest.TestCase):
    def test_every_colour_type_and_depth_gives_the_same_pixels(self):
        grey_levels = [0, 85, 170, 255]
        cases = [
            ("rgb 8", make_png([[RED, GREEN], [BLUE, WHITE]], 2), [[RED, GREEN], [BLUE, WHITE]]),
            ("rgb 16", make_png([[(0xFF12, 0x0034, 0x8056)]], 2, 16), [[(0xFF, 0x00, 0x80)]]),
            ("grey 8", make_png([[(0,), (200,)]], 0), [[BLACK, (200, 200, 200)]]),
            ("grey 2", make_png([[(v,) for v in range(4)]], 0, 2), [[(g, g, g) for g in grey_levels]]),
            ("grey 1", make_png([[(1,), (0,), (1,)]], 0, 1), [[WHITE, BLACK, WHITE]]),
            ("grey 4", make_png([[(15,), (5,)]], 0, 4), [[WHITE, (85, 85, 85)]]),
            ("grey 16", make_png([[(0xABCD,)]], 0, 16), [[(0xAB, 0xAB, 0xAB)]]),
            ("palette 8", make_png([[(1,), (0,)]], 3, palette=[RED, BLUE]), [[BLUE, RED]]),
            ("palette 4", make_png([[(2,), (1,), (0,)]], 3, 4, palette=[RED, GREEN, BLUE]),
             [[BLUE, GREEN, RED]]),
            ("palette 1 with transparency",
             make_png([[(0,), (1,)]], 3, 1, palette=[WHITE, (100, 200, 50)], transparency=[0]),
             [[BLACK, (100, 200, 50)]]),
            ("grey and alpha", make_png([[(255, 128), (100, 255)]], 4), [[(128, 128, 128), (100, 100, 100)]]),
            ("rgba over black", make_png([[(255, 100, 0, 51), (10, 20, 30, 255), (9, 9, 9, 0)]], 6),
             [[(51, 20, 0), (10, 20, 30), BLACK]]),
        ]
        for name, png, expected in cases:
            with self.subTest(name):
                self.assertEqual(pixels_of(png_picture(png)), expected)

    def test_every_row_filter(self):
        rows = [[((x * 37 + y * 91) % 256, (x * x + y) % 256, (255 - x * 7 * y) % 256) for x in range(9)]
                for y in range(10)]
        picture = png_picture(make_png(rows, 2, filters=(0, 1, 2, 3, 4)))
        self.assertEqual(pixels_of(picture), rows)

    def test_rows_of_more_than_250_bytes_count_their_bytes_in_two(self):
        rows = [[RED] * 40 + [BLUE] * 30, [(0, 3 * x, 0) for x in range(70)]]
        picture = png_picture(make_png(rows, 2))
        self.assertEqual(pixels_of(picture), rows)
        # The first row's planes are long runs, so packing shrinks them.
        self.assertLess(len(picture), 70 * 4 * 2)

    def test_an_image_of_one_column_is_stored_unpacked(self):
        picture = png_picture(make_png([[RED], [(1, 2, 3)]], 2))
        self.assertEqual(pixels_of(picture), [[RED], [(1, 2, 3)]])

    def test_faults(self):
        good = make_png([[RED]], 2)
        damaged = bytearray(good)
        damaged[40] ^= 0xFF
        cases = [
            (b"GIF89a" + bytes(20), "not a PNG file"),
            (bytes(damaged), "is damaged (its checksum is wrong)"),
            (good[:-20], "the file ends inside"),
            (make_png([[RED]], 2, interlace=1), "interlaced PNG images are not read"),
            (make_png([[RED] * 4096], 2), "at most 4095 pixels wide"),
            (make_png([[(3,)]], 3, palette=[RED]), "palette index 3 is beyond the palette"),
            (make_png([[(0,)]], 3, 8, palette=None), "a palette image without a palette"),
        ]
        for png, fragment in cases:
            with self.subTest(fragment=fragment):
                png_error(self, png, fragment)

    def test_a_png_picture_takes_exactly_one_file(self):
        self.assertCompileError("resource 'PICT' (1) png {\n hex \"00\", hex \"01\" }", 1,
                                "takes one file")


class PackBits(unittest.TestCase):
    def test_packing_unpacks_to_the_same_bytes(self):
        cases = [
            b"", b"a", b"ab", b"aab", b"aaab", bytes(128), bytes(129), bytes(300),
            bytes(range(128)), bytes(range(129)), b"ab" * 100 + b"c" * 5 + b"de",
            bytes((x * 7) % 5 for x in range(1000)),
        ]
        for data in cases:
            with self.subTest(length=len(data)):
                packed = pack_bits(data)
                self.assertEqual(unpack_bits(packed, len(data)) if data else b"", data)

    def test_runs_take_two_bytes_each(self):
        self.assertEqual(pack_bits(bytes(128)), b"\x81\x00")
        self.assertEqual(pack_bits(b"\x07" * 130), b"\x81\x07\xff\x07")


def drawing(commands):
    return data_of("resource 'PICT' (3) drawing { frame = { 0, 0, 10, 20 }, %s }" % commands, b"PICT", 3)


def body_of(picture):
    """The drawing's own instructions: after the clip, before the end."""
    ops = instructions(picture)
    clip = [i for i, (op, _) in enumerate(ops) if op == 0x0001][0]
    return picture[ops[clip + 1][1] - 2:ops[-1][1] - 2]


class Drawings(CompileErrorChecks, unittest.TestCase):
    def test_each_command_and_its_instruction(self):
        cases = [
            ("colour = { 0xFFFF, 0x8000, 1 }", "001A FFFF 8000 0001"),
            ("background = { 1, 2, 3 }", "001B 0001 0002 0003"),
            ("pen = { 2, 3 }", "0007 0002 0003"),
            ("line = { 1, 2, 3, -4 }", "0020 0001 0002 0003 FFFC"),
            ("frame_rect = { 1, 2, 3, 4 }", "0030 0001 0002 0003 0004"),
            ("paint_rect = { 1, 2, 3, 4 }", "0031 0001 0002 0003 0004"),
            ("frame_oval = { 1, 2, 3, 4 }", "0050 0001 0002 0003 0004"),
            ("paint_oval = { 1, 2, 3, 4 }", "0051 0001 0002 0003 0004"),
            ("size = 14", "000D 000E"),
            ("style = \"bold underline\"", "0004 05 00"),
            ("style = \"plain\"", "0004 00 00"),
            ("text = { 9, 1, \"Hi\" }", "0028 0009 0001 02 4869 00"),
            ("text = { 9, 1, \"Hey\" }", "0028 0009 0001 03 486579"),
            ("font = \"Arial\"", "002C 0008 0400 05 417269616C  0003 0400"),
        ]
        for command, expected in cases:
            with self.subTest(command):
                self.assertEqual(body_of(drawing(command)).hex(), bytes.fromhex(expected).hex())

    def test_commands_keep_their_order_and_fonts_their_numbers(self):
        body = body_of(drawing("font = \"Arial\", colour = { 0, 0, 0 }, font = \"Symbol\", font = \"Arial\""))
        font_ops = [body[i:i + 4].hex() for i in range(0, len(body) - 3, 2) if body[i:i + 2] == b"\x00\x03"]
        self.assertEqual(font_ops, ["00030400", "00030401", "00030400"])
        self.assertLess(body.index(b"\x00\x1a"), body.index(b"Symbol"))

    def test_faults(self):
        cases = [
            ("resource 'PICT' (3) drawing {\n colour = { 0, 0, 0 } }", 1, "needs a frame"),
            ("resource 'PICT' (3) drawing {\n frame = { 5, 0, 5, 10 } }", 2, "the frame is empty"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n frame = { 0, 0, 5, 5 } }", 2,
             "the frame is given twice"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n circle = { 0, 0, 5, 5 } }", 2,
             "unknown drawing command 'circle'"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n { 1, 2 } }", 2,
             "holds named commands"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n text = { 1, 1, \"%s\" } }" % ("x" * 256),
             2, "the text is 256 bytes long"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n style = \"fat\" }", 2,
             "unknown style 'fat'"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n line = { 1, 2, 3 } }", 2,
             "line needs 4 numbers"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n colour = { 0, 0, 0x10000 } }", 2,
             "blue of colour must be from 0 to 65535"),
            ("resource 'PICT' (3) drawing { frame = { 0, 0, 5, 5 },\n font = \"\" }", 2,
             "the font name is empty"),
        ]
        for source, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(source, line, fragment)


if __name__ == "__main__":
    unittest.main()
