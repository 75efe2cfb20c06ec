#!/usr/bin/env python3
"""Checks a screenshot of a message box that the test driver saved: a PNG of
8-bit RGB (the driver writes stored or compressed deflate, filter 0 or any
other) whose size lies within bounds, whose most common colour is a light,
even grey (the box's face) and which holds enough dark pixels (its text).

    png_pixels.py PATH [--min WxH] [--max WxH] [--text-pixels N]

Prints what it found; the exit code is 1 when a check fails, 2 when the file
is not such a PNG.
"""
import argparse
import collections
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as stream:
        data = stream.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, width, height, idat = 8, 0, 0, b""
    while at + 12 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 2 or body[12] != 0:
                raise ValueError("not 8-bit RGB without interlacing")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            elif kind != 0:
                raise ValueError("unknown filter %d" % kind)
        rows.append(bytes(line))
        previous = line
    pixels = [tuple(row[i:i + 3]) for row in rows for i in range(0, stride, 3)]
    return width, height, pixels


def size(text):
    w, h = text.lower().split("x")
    return int(w), int(h)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("path")
    parser.add_argument("--min", type=size, default=(120, 60))
    parser.add_argument("--max", type=size, default=(1200, 800))
    parser.add_argument("--text-pixels", type=int, default=50)
    args = parser.parse_args()
    try:
        width, height, pixels = read_png(args.path)
    except (OSError, ValueError, zlib.error) as error:
        print("%s: %s" % (args.path, error))
        return 2
    face, face_count = collections.Counter(pixels).most_common(1)[0]
    dark = sum(1 for p in pixels if max(p) <= 64)
    print("%s: %dx%d, face %s on %d pixels, %d dark pixels"
          % (args.path, width, height, face, face_count, dark))
    faults = []
    if not (args.min[0] <= width <= args.max[0] and args.min[1] <= height <= args.max[1]):
        faults.append("size %dx%d outside %dx%d to %dx%d" % ((width, height) + args.min + args.max))
    if min(face) < 160 or max(face) - min(face) > 24:
        faults.append("the most common colour %s is no light grey face" % (face,))
    if face_count * 3 < width * height:
        faults.append("the face covers only %d of %d pixels" % (face_count, width * height))
    if dark < args.text_pixels:
        faults.append("only %d dark pixels: no text" % dark)
    for fault in faults:
        print("FAIL: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
