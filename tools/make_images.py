#!/usr/bin/env python3
"""Draws the program file's icons and its toolbar strip.

Every picture is a list of shapes on a 16 x 16 grid (x to the right, y down);
a picture drawn at 32 or 48 pixels is the same list scaled up. Icons are
written as 32-bit .ico files (alpha from shape coverage, so the edges are
smooth); the toolbar strip is one 4-bit .bmp of 16 x 16 cells in the 16 VGA
colours, on the silver that the toolbar maps to the button face.

    make_images.py --out DIR     writes every file into DIR, then DIR/images.stamp
"""
import argparse
import math
import os
import struct
import sys

# The 16 colours of a 4-bit bitmap, in palette order.
VGA = [
    ("black", (0, 0, 0)), ("maroon", (128, 0, 0)), ("green", (0, 128, 0)),
    ("olive", (128, 128, 0)), ("navy", (0, 0, 128)), ("purple", (128, 0, 128)),
    ("teal", (0, 128, 128)), ("silver", (192, 192, 192)), ("grey", (128, 128, 128)),
    ("red", (255, 0, 0)), ("lime", (0, 255, 0)), ("yellow", (255, 255, 0)),
    ("blue", (0, 0, 255)), ("fuchsia", (255, 0, 255)), ("aqua", (0, 255, 255)),
    ("white", (255, 255, 255)),
]
COLOURS = dict(VGA)
COLOURS.update({
    "sky": (40, 60, 140), "night": (16, 20, 60), "gold": (240, 200, 40),
    "earth": (60, 130, 200), "land": (70, 160, 70), "rust": (190, 90, 40),
    "shade": (90, 90, 90), "light": (225, 225, 225), "dark": (40, 40, 40),
})

# A 5-row pixel font for the few letters the pictures use.
FONT = {
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X"],
    "S": [".XXXX", "X....", ".XXX.", "....X", "XXXX."],
    "E": ["XXXXX", "X....", "XXXX.", "X....", "XXXXX"],
    "W": ["X...X", "X...X", "X.X.X", "XX.XX", "X...X"],
    "Z": ["XXXXX", "...X.", "..X..", ".X...", "XXXXX"],
    "i": ["X", ".", "X", "X", "X"],
}


# --- Shapes ---------------------------------------------------------------
# Each shape is a tuple (kind, ..., colour); coverage(x, y) tells whether a
# point of the 16-unit grid lies inside it.

def _inside_polygon(points, x, y):
    inside = False
    n = len(points)
    for i in range(n):
        x0, y0 = points[i]
        x1, y1 = points[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            cross = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
            if x < cross:
                inside = not inside
    return inside


def _segment_distance(x, y, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
    return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))


def _hit(shape, x, y):
    kind = shape[0]
    if kind == "rect":                      # rect x0 y0 x1 y1
        _, x0, y0, x1, y1, _c = shape
        return x0 <= x < x1 and y0 <= y < y1
    if kind == "disc":                      # disc cx cy r
        _, cx, cy, r, _c = shape
        return math.hypot(x - cx, y - cy) <= r
    if kind == "ring":                      # ring cx cy r width
        _, cx, cy, r, w, _c = shape
        return abs(math.hypot(x - cx, y - cy) - r) <= w / 2
    if kind == "ellipse":                   # ellipse cx cy rx ry
        _, cx, cy, rx, ry, _c = shape
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1
    if kind == "oval":                      # oval cx cy rx ry width angle: an outline
        _, cx, cy, rx, ry, w, angle, _c = shape
        a = math.radians(angle)
        u = (x - cx) * math.cos(a) + (y - cy) * math.sin(a)
        v = -(x - cx) * math.sin(a) + (y - cy) * math.cos(a)
        d = math.hypot(u / rx, v / ry)
        return abs(d - 1) * min(rx, ry) <= w / 2
    if kind == "poly":                      # poly [(x, y), ...]
        _, points, _c = shape
        return _inside_polygon(points, x, y)
    if kind == "line":                      # line [(x, y), ...] width: a polyline
        _, points, w, _c = shape
        return any(_segment_distance(x, y, *points[i], *points[i + 1]) <= w / 2
                   for i in range(len(points) - 1))
    raise ValueError(f"unknown shape kind {kind!r}")


def star(cx, cy, outer, inner, colour, points=5, turn=-90):
    corners = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180 / points)
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return ("poly", corners, colour)


def text(x, y, letters, colour, scale=1):
    """Letters of FONT as unit squares, top-left at (x, y)."""
    shapes = []
    left = x
    for letter in letters:
        for row, bits in enumerate(FONT[letter]):
            for col, bit in enumerate(bits):
                if bit == "X":
                    shapes.append(("rect", left + col * scale, y + row * scale,
                                   left + (col + 1) * scale, y + (row + 1) * scale, colour))
        left += (len(FONT[letter][0]) + 1) * scale
    return shapes


def arrow(direction, colour, centre=(8, 8), length=12, width=3):
    """A straight arrow through centre, pointing up, down, left, right or a diagonal
    such as "up-left"."""
    vectors = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}
    dx = sum(vectors[p][0] for p in direction.split("-"))
    dy = sum(vectors[p][1] for p in direction.split("-"))
    norm = math.hypot(dx, dy)
    dx, dy = dx / norm, dy / norm
    cx, cy = centre
    half = length / 2
    tip = (cx + dx * half, cy + dy * half)
    tail = (cx - dx * half, cy - dy * half)
    head = length * 0.45
    base = (tip[0] - dx * head, tip[1] - dy * head)
    px, py = -dy, dx
    wing = head * 0.85
    return [("line", [tail, base], width, colour),
            ("poly", [tip, (base[0] + px * wing, base[1] + py * wing),
                      (base[0] - px * wing, base[1] - py * wing)], colour)]


def curved_arrow(colour, mirror=False):
    """An arrow bending back: undo, or redo when mirrored."""
    arc = [(8 + 5 * math.cos(math.radians(a)), 9 + 5 * math.sin(math.radians(a)))
           for a in range(-150, 91, 20)]
    head = [(1.5, 2.5), (7.5, 5.5), (2, 9)]
    shapes = [("line", arc, 2.2, colour), ("poly", head, colour)]
    if mirror:
        shapes = [mirrored(s) for s in shapes]
    return shapes


def mirrored(shape):
    kind = shape[0]
    if kind in ("poly", "line"):
        return (kind, [(16 - x, y) for x, y in shape[1]], *shape[2:])
    raise ValueError(f"cannot mirror {kind!r}")


def magnifier(colour="black", lens="white"):
    return [("disc", 6.5, 6.5, 4.5, lens), ("ring", 6.5, 6.5, 4.5, 1.6, colour),
            ("line", [(10, 10), (14.5, 14.5)], 2.6, colour)]


def clock(face="white", rim="black", hands="black"):
    return [("disc", 8, 8, 7, face), ("ring", 8, 8, 6.3, 1.4, rim),
            ("line", [(8, 8), (8, 3.5)], 1.4, hands), ("line", [(8, 8), (11.5, 9.5)], 1.4, hands)]


def page(x0, y0, x1, y1, fold=3):
    return [("poly", [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], "black"),
            ("poly", [(x0 + 1, y0 + 1), (x1 - fold - 0.5, y0 + 1), (x1 - 1, y0 + fold + 0.5),
                      (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)], "white")]


def guide(colour, tilt):
    """A celestial sphere with its equator and poles tilted by tilt degrees."""
    a = math.radians(tilt)
    c, s = math.cos(a), math.sin(a)
    return [("disc", 8, 8, 7.5, "navy"), ("ring", 8, 8, 6.8, 1.3, colour),
            ("line", [(8 - 6.5 * c, 8 - 6.5 * s), (8 + 6.5 * c, 8 + 6.5 * s)], 1.5, colour),
            ("line", [(8 + 4 * s, 8 - 4 * c), (8 - 4 * s, 8 + 4 * c)], 1.0, "white")]


def flip(vertical):
    left = [(1, 3), (7, 8), (1, 13)]
    right = [(15, 3), (9, 8), (15, 13)]
    shapes = [("poly", left, "navy"), ("poly", right, "aqua"), ("rect", 7.5, 1, 8.5, 15, "black")]
    if vertical:
        shapes = [rotated(s) for s in shapes]
    return shapes


def rotated(shape):
    """The shape turned a quarter about the grid's centre (x, y) -> (y, x)."""
    kind = shape[0]
    if kind == "poly":
        return ("poly", [(y, x) for x, y in shape[1]], shape[2])
    if kind == "rect":
        _, x0, y0, x1, y1, c = shape
        return ("rect", y0, x0, y1, x1, c)
    raise ValueError(f"cannot turn {kind!r}")


def triangle(direction, fill, edge):
    """The disclosure triangle of a hierarchical list."""
    shapes = {
        "right": [(5, 2.5), (12.5, 8), (5, 13.5)],
        "down": [(2.5, 5), (13.5, 5), (8, 12.5)],
        "down-right": [(3.5, 12.5), (12.5, 3.5), (12.5, 12.5)],
    }[direction]
    return [("poly", shapes, edge), ("poly", _shrink(shapes, 1.3), fill)]


def _shrink(points, amount):
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    out = []
    for x, y in points:
        d = math.hypot(x - cx, y - cy)
        k = (d - amount) / d if d else 0
        out.append((cx + (x - cx) * k, cy + (y - cy) * k))
    return out


def padlock(body, shackle):
    return [("oval", 8, 6.5, 3.2, 3.5, 1.6, 0, shackle), ("rect", 3.5, 7, 12.5, 14.5, body),
            ("disc", 8, 10.3, 1.2, "black"), ("rect", 7.4, 10.5, 8.6, 13, "black")]


def spinner(frame):
    """Frame 0 to 7 of the busy animation: eight dots, the bright one turning."""
    shapes = []
    for k in range(8):
        a = math.radians(-90 + 45 * k)
        colour = "navy" if k == frame else ("blue" if (k - frame) % 8 == 7 else "silver")
        shapes.append(("disc", 8 + 5.5 * math.cos(a), 8 + 5.5 * math.sin(a), 1.7, colour))
    return shapes


def ellipse_arc(cx, cy, rx, ry, turn, start, stop):
    """Points along an ellipse turned by turn degrees, from angle start to stop."""
    t = math.radians(turn)
    points = []
    for k in range(start, stop + 1, 10):
        u, v = rx * math.cos(math.radians(k)), ry * math.sin(math.radians(k))
        points.append((cx + u * math.cos(t) - v * math.sin(t), cy + u * math.sin(t) + v * math.cos(t)))
    return points


def planet(body="rust"):
    """A ringed planet; the ring passes behind the body and then in front of it."""
    return [("oval", 8, 8, 7.2, 2.2, 1.1, -20, "yellow"), ("disc", 8, 8, 4.5, body),
            ("disc", 6.8, 6.8, 1.6, "gold"),
            ("line", ellipse_arc(8, 8, 7.2, 2.2, -20, 0, 180), 1.1, "yellow")]


# --- The pictures ----------------------------------------------------------

APP = ([("disc", 8, 8, 7.8, "night")] + planet() +
       [star(12.5, 3.5, 2.6, 1.0, "white"), star(3.2, 12.6, 1.6, 0.6, "white")])

# Win32 icons of the program file: file name, sizes in pixels, shapes.
ICONS = {
    "app.ico": ((48, 32, 16), APP),                    # 128: large class icon
    "app-small.ico": ((16, 32), APP),                  # 150: small class icon
    "triangle-collapsed.ico": ((32,), triangle("right", "grey", "black")),            # 2101
    "triangle-collapsed-pressed.ico": ((32,), triangle("right", "black", "black")),   # 2102
    "triangle-half.ico": ((32,), triangle("down-right", "grey", "black")),            # 2103
    "triangle-expanded.ico": ((32,), triangle("down", "grey", "black")),              # 2111
    "triangle-expanded-pressed.ico": ((32,), triangle("down", "black", "black")),     # 2112
    "slider-thumb.ico": ((32,), [                                                     # 2200
        ("poly", [(3, 1), (13, 1), (13, 10), (8, 15), (3, 10)], "dark"),
        ("poly", [(4, 2), (12, 2), (12, 9.6), (8, 13.6), (4, 9.6)], "light")]),
    "readout-time.ico": ((32,), clock()),                                             # 2300
    "readout-location.ico": ((32,), [("disc", 8, 8, 7, "earth"),                      # 2301
                                     ("ellipse", 6, 6, 3, 2.5, "land"),
                                     ("ellipse", 11, 11, 2.5, 2, "land"),
                                     ("ring", 8, 8, 6.8, 0.8, "navy")]),
    # The coordinate readout's icons keep to the top-left corner: the
    # readout gives each a 32-pixel square from 10 pixels above the text's
    # baseline, and the text begins 22 pixels to its right.
    "readout-altitude.ico": ((32,), [("line", [(0.3, 6), (6.5, 6)], 0.7, "green"),   # 2000
                                     ("line", [(3.4, 5.5), (3.4, 2.4)], 0.8, "navy"),
                                     ("poly", [(3.4, 0.4), (5, 2.6), (1.8, 2.6)], "navy")]),
    "readout-azimuth.ico": ((32,), [("ring", 3.4, 3.4, 3, 0.5, "navy"),              # 2001
                                    ("poly", [(3.4, 0.9), (4.3, 3.4), (2.5, 3.4)], "red"),
                                    ("poly", [(3.4, 5.9), (4.3, 3.4), (2.5, 3.4)], "grey")]),
    "readout-constellation.ico": ((32,), [("line", [(1, 5), (3, 1.5), (5.5, 2.5), (6, 5.8)], 0.4, "grey"),  # 2002
                                          star(1, 5, 1.2, 0.5, "navy"),
                                          star(3, 1.5, 1.2, 0.5, "navy"),
                                          star(5.5, 2.5, 1.2, 0.5, "navy"),
                                          star(6, 5.8, 1.2, 0.5, "navy")]),
    # The kinds' own icons, by object code, beside an object's label in the
    # readout; kept to the same corner.
    "kind-star.ico": ((32,), [star(3.4, 3.4, 3.3, 1.3, "gold")]),                 # 2003
    "kind-deep-sky.ico": ((32,), [("ellipse", 3.4, 3.4, 3.3, 1.5, "shade"),        # 2004
                                  ("ellipse", 3.4, 3.4, 1.4, 0.8, "light")]),
    "kind-body.ico": ((32,), [("disc", 3.4, 3.4, 2.1, "rust"),                    # 2005
                              ("oval", 3.4, 3.4, 3.3, 1.0, 0.5, -20, "gold")]),
    "kind-custom.ico": ((32,), [("poly", [(3.4, 0.2), (6.6, 3.4), (3.4, 6.6), (0.2, 3.4)], "navy"),  # 2006
                                ("disc", 3.4, 3.4, 1.0, "white")]),
    "location-surface.ico": ((32,), [("disc", 8, 10, 6, "earth"),                     # 3000
                                     ("ellipse", 6, 9, 2.5, 2, "land"),
                                     ("line", [(8, 6), (8, 1.5)], 1.2, "black"),
                                     ("poly", [(8.5, 1.5), (13, 2.8), (8.5, 4.2)], "red")]),
    "location-body.ico": ((32,), planet()),                                           # 3001
    "location-space.ico": ((32,), [("disc", 8, 8, 7.8, "night"),                      # 3002
                                   star(8, 8, 6.5, 2.6, "gold")]),
    "lock.ico": ((32,), padlock("gold", "grey")),                                     # 7700
    "lock-below.ico": ((32,), padlock("silver", "silver")),                           # 7702
    "flow-backward.ico": ((32,), [("poly", [(8, 3), (8, 13), (1, 8)], "navy"),        # 8010
                                  ("poly", [(15, 3), (15, 13), (8, 8)], "navy")]),
    "flow-stop.ico": ((32,), [("rect", 3, 3, 13, 13, "maroon")]),                     # 8020
    "flow-forward.ico": ((32,), [("poly", [(1, 3), (1, 13), (8, 8)], "green"),        # 8030
                                 ("poly", [(8, 3), (8, 13), (15, 8)], "green")]),
    "flow-clock.ico": ((32,), clock(face="light", rim="teal")),                       # 8040
    "observer.ico": ((32,), [("disc", 8, 3.5, 2.2, "black"),                          # 8070
                             ("poly", [(8, 6), (12.5, 14.5), (3.5, 14.5)], "red")]),
}
ICONS.update({f"spinner-{n + 1}.ico": ((32,), spinner(n)) for n in range(8)})  # 4501 to 4508
# The screen-mode buttons of the tools floater: a window with its caption,
# a screen with the menu bar, the whole screen.
ICONS.update({
    "screen-normal.ico": ((32,), [("rect", 2, 3, 14, 13, "black"), ("rect", 3, 6, 13, 12, "white"),    # 5020
                                  ("rect", 3, 4, 13, 5.5, "navy")]),
    "screen-menu.ico": ((32,), [("rect", 1, 2, 15, 14, "black"), ("rect", 2, 5, 14, 13, "white"),      # 5021
                                ("rect", 2, 3, 14, 4.5, "light")]),
    "screen-full.ico": ((32,), [("rect", 1, 2, 15, 14, "black"), ("rect", 2, 3, 14, 13, "white")]),    # 5022
})

# The information windows' icon of their object (7701): a star in a ring,
# dragged to carry the object to a sky window.
ICONS.update({
    "info-object.ico": ((32,), [("ring", 8, 8, 6.5, 1.2, "navy"),                     # 7701
                                ("disc", 8, 8, 2.6, "yellow")]),
})

# Marks drawn on the sky around selections and found objects (407 to 410),
# and the very brightest stars (411): light shapes that read on a dark sky.
ICONS.update({
    "mark-selection.ico": ((32,), [("ring", 8, 8, 5.5, 1.2, "lime")]),                           # 407
    "mark-found.ico": ((32,), [("ring", 8, 8, 5.5, 1.2, "yellow"),                               # 408
                               ("line", [(8, 0.5), (8, 3.5)], 1.2, "yellow"),
                               ("line", [(8, 12.5), (8, 15.5)], 1.2, "yellow"),
                               ("line", [(0.5, 8), (3.5, 8)], 1.2, "yellow"),
                               ("line", [(12.5, 8), (15.5, 8)], 1.2, "yellow")]),
    "mark-target.ico": ((32,), [("line", [(8, 2), (14, 8), (8, 14), (2, 8), (8, 2)], 1.2, "aqua")]),  # 409
    "mark-square.ico": ((32,), [("line", [(3, 3), (13, 3), (13, 13), (3, 13), (3, 3)], 1.2, "fuchsia")]),  # 410
    "mark-bright-star.ico": ((32,), [("line", [(8, 0.5), (8, 15.5)], 1.0, "light"),              # 411
                                     ("line", [(0.5, 8), (15.5, 8)], 1.0, "light"),
                                     ("disc", 8, 8, 3.2, "white")]),
})

# The solar-system bodies' icons (10000 to 10910, each body's picture id),
# shown beside the bodies on the sky when the planets' symbols are asked for:
# a disc in the body's own hue, the Sun with rays, the Earth with land, the
# ringed planets with their rings. Moons are smaller discs than planets.
BODY_COLOURS = {
    "sun": (250, 210, 40), "mercury": (150, 140, 130), "venus": (240, 230, 190),
    "earth": (60, 130, 200), "moon": (200, 200, 190), "mars": (200, 90, 50),
    "jupiter": (215, 170, 120), "saturn": (230, 205, 140), "uranus": (150, 215, 225),
    "neptune": (70, 110, 220), "pluto": (190, 170, 150), "rock": (160, 150, 140),
    "ice": (215, 220, 225), "sulphur": (225, 200, 80), "haze": (220, 160, 70),
    "ring": (200, 190, 160),
}
COLOURS.update(BODY_COLOURS)


def body_disc(colour, radius=6.0):
    return [("disc", 8, 8, radius, colour), ("ring", 8, 8, radius, 0.6, "dark")]


def ringed(colour, ring, tilt=-20):
    return ([("oval", 8, 8, 7.6, 2.4, 1.0, tilt, ring)] + body_disc(colour, 4.8) +
            [("line", ellipse_arc(8, 8, 7.6, 2.4, tilt, 0, 180), 1.0, ring)])


SUN = ([("line", [(8 + 7.5 * math.cos(a), 8 + 7.5 * math.sin(a)), (8, 8)], 1.2, "sun")
        for a in (k * math.pi / 4 for k in range(8))] + [("disc", 8, 8, 4.8, "sun")])

MOON = 4.5
BODY_ICONS = {
    10000: ("body-sun.ico", SUN),
    10100: ("body-mercury.ico", body_disc("mercury", 5)),
    10200: ("body-venus.ico", body_disc("venus")),
    10300: ("body-earth.ico", body_disc("earth") + [("ellipse", 6, 7, 2.6, 2.0, "land"),
                                                   ("ellipse", 10.5, 10.5, 1.8, 1.4, "land")]),
    10310: ("body-moon.ico", body_disc("moon", 5) + [("disc", 6.5, 7, 1.2, "grey"),
                                                   ("disc", 9.5, 10, 0.9, "grey")]),
    10400: ("body-mars.ico", body_disc("mars", 5.5)),
    10410: ("body-phobos.ico", body_disc("rock", MOON)),
    10420: ("body-deimos.ico", body_disc("rock", MOON)),
    10500: ("body-jupiter.ico", body_disc("jupiter", 7) + [("rect", 2, 6, 14, 7, "rust"),
                                                          ("rect", 2, 9.5, 14, 10.5, "rust")]),
    10510: ("body-io.ico", body_disc("sulphur", MOON)),
    10520: ("body-europa.ico", body_disc("ice", MOON)),
    10530: ("body-ganymede.ico", body_disc("rock", MOON)),
    10540: ("body-callisto.ico", body_disc("shade", MOON)),
    10600: ("body-saturn.ico", ringed("saturn", "ring")),
    10610: ("body-mimas.ico", body_disc("ice", MOON)),
    10620: ("body-enceladus.ico", body_disc("ice", MOON)),
    10630: ("body-tethys.ico", body_disc("ice", MOON)),
    10640: ("body-dione.ico", body_disc("ice", MOON)),
    10650: ("body-rhea.ico", body_disc("ice", MOON)),
    10660: ("body-titan.ico", body_disc("haze", MOON)),
    10670: ("body-hyperion.ico", body_disc("rock", MOON)),
    10680: ("body-iapetus.ico", body_disc("rock", MOON)),
    10690: ("body-phoebe.ico", body_disc("shade", MOON)),
    10700: ("body-uranus.ico", ringed("uranus", "grey", tilt=-80)),
    10710: ("body-ariel.ico", body_disc("ice", MOON)),
    10720: ("body-umbriel.ico", body_disc("shade", MOON)),
    10730: ("body-titania.ico", body_disc("rock", MOON)),
    10740: ("body-oberon.ico", body_disc("rock", MOON)),
    10750: ("body-miranda.ico", body_disc("ice", MOON)),
    10800: ("body-neptune.ico", body_disc("neptune", 6)),
    10810: ("body-triton.ico", body_disc("ice", MOON)),
    10820: ("body-nereid.ico", body_disc("rock", MOON)),
    10900: ("body-pluto.ico", body_disc("pluto", 5)),
    10910: ("body-charon.ico", body_disc("shade", MOON)),
}
ICONS.update({name: ((32,), shapes) for name, shapes in BODY_ICONS.values()})

# The floaters' step buttons (5000 to 5003): a small arrow up and down on a
# light face, grey when disabled.
ICONS.update({
    "step-up.ico": ((32,), [("rect", 0, 0, 16, 16, "light"),                                   # 5000
                            ("poly", [(8, 3), (14, 13), (2, 13)], "black")]),
    "step-down.ico": ((32,), [("rect", 0, 0, 16, 16, "light"),                                 # 5001
                              ("poly", [(2, 3), (14, 3), (8, 13)], "black")]),
    "step-up-disabled.ico": ((32,), [("rect", 0, 0, 16, 16, "light"),                          # 5002
                                     ("poly", [(8, 3), (14, 13), (2, 13)], "grey")]),
    "step-down-disabled.ico": ((32,), [("rect", 0, 0, 16, 16, "light"),                        # 5003
                                       ("poly", [(2, 3), (14, 3), (8, 13)], "grey")]),
})

# The time floater's daylight-saving button: a sun, filled while summer
# time is in force (8712), an outline otherwise (8713).
ICONS.update({
    "daylight-on.ico": ((32,), [("rect", 0, 0, 16, 16, "light"),                               # 8712
                                ("disc", 8, 8, 4.5, "gold"), ("ring", 8, 8, 5.5, 1.0, "rust")]),
    "daylight-off.ico": ((32,), [("rect", 0, 0, 16, 16, "light"),                              # 8713
                                 ("ring", 8, 8, 5.0, 1.2, "grey")]),
})


# The compass points on the horizon (6500 to 6507): the letters above a small
# dial whose centre marks the direction; the icon hangs below the horizon.
def compass_point(letters):
    width = 6 * len(letters) - 1
    return text((16 - width) / 2, 1, letters, "gold") + [
        ("ring", 8, 11.5, 3.5, 1.0, "gold"), ("disc", 8, 11.5, 1.2, "gold")]


ICONS.update({f"compass-{letters.lower()}.ico": ((32,), compass_point(letters))
              for letters in ("N", "S", "E", "W", "NW", "NE", "SW", "SE")})

# The toolbar strip: one cell per picture, in image-index order.
TOOLBAR = [
    # 0 Cut
    [("ring", 4.5, 12, 2.5, 1.4, "black"), ("ring", 11.5, 12, 2.5, 1.4, "black"),
     ("line", [(5.5, 9.5), (11, 1)], 1.4, "grey"), ("line", [(10.5, 9.5), (5, 1)], 1.4, "grey")],
    # 1 Copy
    page(1, 1, 10, 11) + page(6, 5, 15, 15),
    # 2 Paste
    [("rect", 2, 2, 12, 15, "olive"), ("rect", 5, 1, 9, 4, "grey")] + page(7, 6, 15, 15),
    # 3 Undo, 4 Redo
    curved_arrow("navy"),
    curved_arrow("navy", mirror=True),
    # 5 New
    page(3, 1, 13, 15, fold=4),
    # 6 Open
    [("poly", [(1, 4), (6, 4), (7, 5), (13, 5), (13, 14), (1, 14)], "olive"),
     ("poly", [(3, 8), (15, 8), (13, 14), (1, 14)], "yellow")],
    # 7 Save
    [("rect", 1, 1, 15, 15, "navy"), ("rect", 4, 1, 12, 7, "white"), ("rect", 4, 10, 12, 15, "silver"),
     ("rect", 9, 2, 11, 6, "navy")],
    # 8 Options...
    [("rect", 1, 3, 15, 4, "black"), ("rect", 1, 8, 15, 9, "black"), ("rect", 1, 13, 15, 14, "black"),
     ("rect", 4, 1, 7, 6, "blue"), ("rect", 10, 6, 13, 11, "blue"), ("rect", 6, 11, 9, 16, "blue")],
    # 9 Find...
    magnifier(),
    # 10 Print
    [("rect", 4, 1, 12, 6, "white"), ("rect", 1, 6, 15, 12, "grey"), ("rect", 4, 10, 12, 15, "white"),
     ("rect", 12, 7, 14, 8, "lime")],
    # 11 Time
    clock(),
    # 12 Location...
    [("disc", 8, 6, 5, "red"), ("poly", [(3.5, 8), (12.5, 8), (8, 15.5)], "red"), ("disc", 8, 6, 2, "white")],
    # 13 Zoom In, 14 Zoom Out
    magnifier() + [("rect", 4, 6, 9, 7, "black"), ("rect", 6, 4, 7, 9, "black")],
    magnifier() + [("rect", 4, 6, 9, 7, "black")],
    # 15 Standard Field of View
    [("rect", 1, 3, 15, 13, "navy"), ("rect", 2, 4, 14, 12, "teal"), star(8, 8, 3.5, 1.4, "white")],
    # 16 Lower Viewing Elevation, 17 Increase Viewing Elevation
    [("rect", 0, 13, 16, 16, "green")] + arrow("down", "navy", centre=(8, 6.5), length=12),
    [("rect", 0, 13, 16, 16, "green")] + arrow("up", "navy", centre=(8, 6.5), length=12),
    # 18 Return Home
    [("poly", [(8, 1), (15, 8), (1, 8)], "maroon"), ("rect", 3, 8, 13, 15, "white"),
     ("rect", 7, 10, 10, 15, "maroon")],
    # 19 Move Up, 20 Move Down, 21 Move Right, 22 Move Left
    arrow("up", "navy"), arrow("down", "navy"), arrow("right", "navy"), arrow("left", "navy"),
    # 23 Local, 24 Equatorial, 25 Ecliptic, 26 Galactic Guides
    guide("lime", 0), guide("aqua", -23), guide("yellow", 23), guide("fuchsia", -60),
    # 27 to 30 Look North, South, East, West
    text(3, 3, "N", "navy", 2), text(3, 3, "S", "navy", 2),
    text(3, 3, "E", "navy", 2), text(3, 3, "W", "navy", 2),
    # 31 to 34 Look Northwest, Northeast, Southwest, Southeast
    arrow("up-left", "teal"), arrow("up-right", "teal"),
    arrow("down-left", "teal"), arrow("down-right", "teal"),
    # 35 Daylight
    [("line", [(8 + 7 * math.cos(math.radians(a)), 8 + 7 * math.sin(math.radians(a))),
               (8 - 7 * math.cos(math.radians(a)), 8 - 7 * math.sin(math.radians(a)))], 1.2, "olive")
     for a in (0, 45, 90, 135)] + [("disc", 8, 8, 4.2, "yellow")],
    # 36 Horizontal Flip, 37 Vertical Flip
    flip(vertical=False), flip(vertical=True),
    # 38 Constellations
    [("line", [(2, 12), (6, 7), (10, 9), (14, 3)], 1, "blue")] +
    [("disc", x, y, 1.6, "navy") for x, y in ((2, 12), (6, 7), (10, 9), (14, 3))],
    # 39 Stars
    [star(8, 8.5, 7.5, 3, "navy")],
    # 40 Messier Objects
    [("ellipse", 8, 8, 7, 3.5, "grey"), ("ellipse", 8, 8, 3.5, 1.8, "white")],
    # 41 Planets
    planet(),
    # 42 Chart View
    [("rect", 1, 1, 15, 15, "black"), ("rect", 2, 2, 14, 14, "white")] +
    [("disc", x, y, r, "black") for x, y, r in ((5, 5, 1.5), (11, 6, 1), (7, 11, 1), (11, 11, 1.8))],
    # 43 Horizon
    [("rect", 0, 1, 16, 10, "navy"), ("rect", 0, 10, 16, 15, "green"),
     star(11, 5, 2.5, 1, "white")],
    # 44 Onscreen Info
    [("disc", 8, 8, 7, "blue")] + text(7, 3, "i", "white", 2),
    # 45 Goto...
    [("ring", 10, 6, 5, 1.3, "red"), ("rect", 9.5, 0, 10.5, 12, "red"), ("rect", 4, 5.5, 16, 6.5, "red")] +
    arrow("down-left", "navy", centre=(5, 11), length=8, width=2),
    # 46 Zenith
    [("rect", 0, 13, 16, 16, "green")] + text(3, 1, "Z", "navy", 2),
]
TOOLBAR_BACKGROUND = "silver"


# --- Rendering -------------------------------------------------------------

SAMPLES = 4  # samples per pixel side for coverage


def render(shapes, size):
    """RGBA rows, top first; each shape paints over the ones before it."""
    scale = size / 16
    pixels = [[(0, 0, 0, 0)] * size for _ in range(size)]
    for shape in shapes:
        colour = COLOURS[shape[-1]]
        for py in range(size):
            for px in range(size):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = (px + (sx + 0.5) / SAMPLES) / scale
                        y = (py + (sy + 0.5) / SAMPLES) / scale
                        hits += _hit(shape, x, y)
                if hits:
                    pixels[py][px] = _over(colour, hits / SAMPLES ** 2, pixels[py][px])
    return pixels


def _over(colour, alpha, below):
    r, g, b, a = below
    out_a = alpha + a / 255 * (1 - alpha)
    if out_a == 0:
        return (0, 0, 0, 0)
    mix = [round((c * alpha + d * a / 255 * (1 - alpha)) / out_a) for c, d in zip(colour, (r, g, b))]
    return (*mix, round(out_a * 255))


def ico_bytes(images):
    """An .ico file of 32-bit images, each a (size, RGBA rows) pair."""
    header = struct.pack("<HHH", 0, 1, len(images))
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for size, rows in images:
        blob = _icon_image(size, rows)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return header + entries + blobs


def _icon_image(size, rows):
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, (_r, _g, _b, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    return info + colour + mask


def nearest_vga(rgb):
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(VGA[i][1], rgb)))


def toolbar_bmp(cells, background):
    """A 4-bit .bmp of 16 x 16 cells side by side; no blending, so every pixel
    stays one of the palette's colours."""
    width, height = 16 * len(cells), 16
    grid = [[background] * width for _ in range(height)]
    for n, shapes in enumerate(cells):
        for y, row in enumerate(render(shapes, 16)):
            for x, (r, g, b, a) in enumerate(row):
                if a >= 128:
                    grid[y][n * 16 + x] = (r, g, b)
    stride = (width * 4 + 31) // 32 * 4
    data = bytearray()
    for row in reversed(grid):
        line = bytearray(stride)
        for x, rgb in enumerate(row):
            line[x // 2] |= nearest_vga(rgb) << (0 if x % 2 else 4)
        data += line
    palette = b"".join(bytes((b, g, r, 0)) for _name, (r, g, b) in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(data), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return head + info + palette + bytes(data)


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (sizes, shapes) in ICONS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(ico_bytes([(s, render(shapes, s)) for s in sizes]))
    background = COLOURS[TOOLBAR_BACKGROUND]
    with open(os.path.join(folder, "toolbar.bmp"), "wb") as f:
        f.write(toolbar_bmp(TOOLBAR, background))
    with open(os.path.join(folder, "images.stamp"), "w") as f:
        f.write("\n".join(sorted(ICONS) + ["toolbar.bmp"]) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder that receives the images")
    args = parser.parse_args(argv)
    if len(TOOLBAR) != 47:
        sys.exit(f"make_images.py: the toolbar strip needs 47 cells, the table has {len(TOOLBAR)}")
    write_all(args.out)


if __name__ == "__main__":
    main(sys.argv[1:])
