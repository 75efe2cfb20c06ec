"""Pictures ('PICT') from PNG images: one direct-pixel image of 32 bits.

    resource 'PICT' (1030) png { file "pictures/test.png" }

The frame is (0, 0, height, width). Every PNG colour type and bit depth is
read; 16-bit samples keep their high byte. Transparent pixels are laid over
black, the colour the program draws transparent pictures onto. Interlaced
images are refused: save them without interlacing.
"""

import struct
import zlib

from .errors import CompileError
from .kind_pictures import check_image_size, image_picture
from .registry import encoder
from .values import Bytes

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}      # colour type -> samples per pixel
DEPTHS = {0: (1, 2, 4, 8, 16), 2: (8, 16), 3: (1, 2, 4, 8), 4: (8, 16), 6: (8, 16)}


class PngError(Exception):
    pass


def read_chunks(data):
    if not data.startswith(SIGNATURE):
        raise PngError("not a PNG file (its signature is missing)")
    position = len(SIGNATURE)
    while position < len(data):
        if position + 8 > len(data):
            raise PngError("the file ends inside a chunk header")
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        crc = data[position + 8 + length:position + 12 + length]
        if len(body) != length or len(crc) != 4:
            raise PngError(f"the file ends inside chunk {kind.decode('latin-1')}")
        if zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            raise PngError(f"chunk {kind.decode('latin-1')} is damaged (its checksum is wrong)")
        yield kind, body
        position += 12 + length
        if kind == b"IEND":
            return
    raise PngError("the file has no end chunk")


class Image:
    def __init__(self, chunks):
        self.palette = None
        self.transparency = b""
        compressed = bytearray()
        header = None
        for kind, body in chunks:
            if kind == b"IHDR":
                header = body
            elif kind == b"PLTE":
                self.palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
            elif kind == b"tRNS":
                self.transparency = body
            elif kind == b"IDAT":
                compressed += body
        if header is None or len(header) != 13:
            raise PngError("the image header is missing")
        (self.width, self.height, self.depth, self.colour_type, compression, filtering,
         interlace) = struct.unpack(">IIBBBBB", header)
        if self.colour_type not in CHANNELS or self.depth not in DEPTHS[self.colour_type]:
            raise PngError(f"colour type {self.colour_type} with {self.depth}-bit samples is not a PNG format")
        if compression != 0 or filtering != 0:
            raise PngError("unknown compression or filter method")
        if interlace != 0:
            raise PngError("interlaced PNG images are not read; save it without interlacing")
        if self.width == 0 or self.height == 0:
            raise PngError("the image is empty")
        if self.colour_type == 3 and not self.palette:
            raise PngError("a palette image without a palette")
        try:
            self.raw = zlib.decompress(bytes(compressed))
        except zlib.error as error:
            raise PngError(f"the image data cannot be decompressed ({error})") from None

    def rows(self):
        """Rows of (red, green, blue) bytes, laid over black."""
        channels = CHANNELS[self.colour_type]
        row_bytes = (self.width * channels * self.depth + 7) // 8
        step = max(1, channels * self.depth // 8)
        previous = bytearray(row_bytes)
        rows = []
        for y in range(self.height):
            start = y * (row_bytes + 1)
            line = self.raw[start:start + row_bytes + 1]
            if len(line) != row_bytes + 1:
                raise PngError("the image data is shorter than the image")
            current = unfilter(line[0], bytearray(line[1:]), previous, step)
            rows.append([self.pixel(sample) for sample in self.samples(current, channels)])
            previous = current
        return rows

    def samples(self, line, channels):
        """Each pixel's samples, scaled to 8 bits (palette indexes left as they are)."""
        if self.depth == 16:
            values = [line[i] for i in range(0, len(line), 2)]
        elif self.depth == 8:
            values = list(line)
        else:
            per_byte = 8 // self.depth
            mask = (1 << self.depth) - 1
            values = [(line[i // per_byte] >> (8 - self.depth * (i % per_byte + 1))) & mask
                      for i in range(self.width * channels)]
            if self.colour_type != 3:
                values = [v * 255 // mask for v in values]
        for x in range(self.width):
            yield values[x * channels:(x + 1) * channels]

    def pixel(self, sample):
        if self.colour_type == 3:
            index = sample[0]
            if index >= len(self.palette):
                raise PngError(f"palette index {index} is beyond the palette")
            alpha = self.transparency[index] if index < len(self.transparency) else 255
            return over_black(self.palette[index], alpha)
        if self.colour_type in (0, 4):
            grey = sample[0]
            return over_black((grey, grey, grey), sample[1] if self.colour_type == 4 else 255)
        return over_black(sample[:3], sample[3] if self.colour_type == 6 else 255)


def over_black(rgb, alpha):
    return tuple((component * alpha + 127) // 255 for component in rgb)


def unfilter(kind, line, previous, step):
    for i in range(len(line)):
        left = line[i - step] if i >= step else 0
        up = previous[i]
        up_left = previous[i - step] if i >= step else 0
        if kind == 1:
            line[i] = (line[i] + left) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + up) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 0xFF
        elif kind == 4:
            line[i] = (line[i] + paeth(left, up, up_left)) & 0xFF
        elif kind != 0:
            raise PngError(f"unknown row filter {kind}")
    return line


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode_png(data):
    """The image's rows of (red, green, blue); PngError when it cannot be read."""
    return Image(read_chunks(data)).rows()


@encoder("png")
def encode_png(body):
    items = body.plain_items("a PNG picture")
    if len(items) != 1 or not isinstance(items[0], Bytes):
        body.fail('a PNG picture takes one file: png { file "name.png" }')
    try:
        image = Image(read_chunks(items[0].value))
        check_image_size(image.width, image.height, items[0].where)
        rows = image.rows()
    except PngError as error:
        raise CompileError(items[0].where, f"cannot read the PNG image: {error}") from None
    return image_picture(rows)
