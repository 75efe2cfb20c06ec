#!/usr/bin/env python3
"""Checks the coordinate readout's content as the test driver saved it from
the screen while no object was under the mouse: 340 by 38 pixels, a light
grey face, and in each of its three boxes what the readout draws without an
object: the labels and the placeholder in grey in the first, the icons in
the second, the placeholder in the third, and nothing black in the two
boxes without icons (black is for an object's values).

    readout_pixels.py PATH

Prints what it found; the exit code is 1 when a check fails, 2 when the file
is not a PNG of 8-bit RGB.
"""
import collections
import os
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_pixels import read_png  # noqa: E402

WIDTH, HEIGHT = 340, 38
# The insides of the boxes (left, top, right, bottom), within their bevels,
# and the icons' squares of the second box.
FIRST_BOX = (7, 6, 99, 34)
ICONS = (116, 8, 136, 34)
THIRD_BOX = (213, 6, 331, 34)
# The placeholders' grey is 20000 of 65535 on each component.
GREY = 78


def pixels_in(pixels, area, test):
    left, top, right, bottom = area
    return sum(1 for y in range(top, bottom) for x in range(left, right) if test(pixels[y * WIDTH + x]))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    path = sys.argv[1]
    try:
        width, height, pixels = read_png(path)
    except (OSError, ValueError, zlib.error) as error:
        print("%s: %s" % (path, error))
        return 2
    print("%s: %dx%d" % (path, width, height))
    if (width, height) != (WIDTH, HEIGHT):
        print("FAIL: size %dx%d, not the readout's %dx%d" % (width, height, WIDTH, HEIGHT))
        return 1
    face, face_count = collections.Counter(pixels).most_common(1)[0]

    def grey(p):
        return max(p) - min(p) <= 24 and abs(sum(p) // 3 - GREY) <= 40

    def black(p):
        return max(p) <= 40

    def drawn(p):
        return max(abs(a - b) for a, b in zip(p, face)) > 40

    found = {
        "grey in the first box": pixels_in(pixels, FIRST_BOX, grey),
        "grey in the third box": pixels_in(pixels, THIRD_BOX, grey),
        "icon pixels in the second box": pixels_in(pixels, ICONS, drawn),
        "black in the first box": pixels_in(pixels, FIRST_BOX, black),
        "black in the third box": pixels_in(pixels, THIRD_BOX, black),
    }
    print("face %s on %d pixels; %s" % (face, face_count, ", ".join("%s %d" % item for item in found.items())))
    faults = []
    if face_count * 2 < width * height:
        faults.append("the most common colour %s covers only %d pixels: no face" % (face, face_count))
    # Labels "Dec" and "RA" with the placeholder; the placeholder alone.
    if found["grey in the first box"] < 60:
        faults.append("no grey labels and placeholder in the first box")
    if found["grey in the third box"] < 30:
        faults.append("no grey placeholder in the third box")
    if found["icon pixels in the second box"] < 40:
        faults.append("no icons in the second box")
    for box in ("first", "third"):
        if found["black in the %s box" % box]:
            faults.append("black in the %s box, as for an object" % box)
    for fault in faults:
        print("FAIL: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
