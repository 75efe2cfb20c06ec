#!/usr/bin/env python3
"""Draws the pictures the solar-system bodies are drawn with.

Every picture is computed here from a few numbers: nothing is copied from
anywhere. Surfaces are simple, recognisable maps in equirectangular layout
(columns from longitude -180 at the left to +180 at the right, rows from
the north pole at the top to the south pole at the bottom); ring faces are
polar maps (columns over the angle in the ring plane from -180 to +180,
rows from the outer edge at the top to the inner edge at the bottom).

    make_body_pictures.py --out DIR

writes the PNG images into DIR with two resource sources beside them:
    DIR/planet_pictures.r   the surfaces, for the solar-system data file's
                            resource part (a body's surface is its picture
                            id + 5000);
    DIR/body_pictures.r     the ring faces 15601 to 15609, the glare 6389,
                            the satellite 13998 and the comet tail 13999,
                            for the data folder's resource file.
"""
import argparse
import math
import os
import random
import struct
import sys
import zlib

SURFACE_OFFSET = 5000
SURFACE_WIDTH = 512
SURFACE_HEIGHT = 256


# --- PNG ----------------------------------------------------------------------

def png_bytes(rows):
    """An 8-bit RGB PNG of the rows of (red, green, blue)."""
    height, width = len(rows), len(rows[0])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


# --- Helpers ------------------------------------------------------------------

def clamp(value):
    return max(0, min(255, int(round(value))))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(clamp(x + (y - x) * t) for x, y in zip(a, b))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Noise:
    """Smooth value noise on the sphere's map, wrapping in longitude."""

    def __init__(self, seed, cells):
        generator = random.Random(seed)
        self.cells = cells
        self.values = [[generator.random() for _ in range(cells)] for _ in range(cells // 2 + 2)]

    def at(self, u, v):
        x, y = u * self.cells, v * (self.cells // 2)
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = smooth(x - x0), smooth(y - y0)
        row0, row1 = self.values[min(y0, len(self.values) - 1)], self.values[min(y0 + 1, len(self.values) - 1)]
        a, b = row0[x0 % self.cells], row0[(x0 + 1) % self.cells]
        c, d = row1[x0 % self.cells], row1[(x0 + 1) % self.cells]
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy


def fractal(noises, u, v):
    total, weight, amount = 0.0, 0.0, 1.0
    for noise in noises:
        total += noise.at(u, v) * amount
        weight += amount
        amount *= 0.5
    return total / weight


def surface(shade):
    """The map whose pixel at longitude, latitude (degrees) is shade(lon, lat)."""
    rows = []
    for y in range(SURFACE_HEIGHT):
        latitude = 90.0 - (y + 0.5) * 180.0 / SURFACE_HEIGHT
        rows.append([shade(-180.0 + (x + 0.5) * 360.0 / SURFACE_WIDTH, latitude) for x in range(SURFACE_WIDTH)])
    return rows


def angular_distance(lon1, lat1, lon2, lat2):
    p1, p2 = math.radians(lat1), math.radians(lat2)
    cosine = (math.sin(p1) * math.sin(p2)
              + math.cos(p1) * math.cos(p2) * math.cos(math.radians(lon1 - lon2)))
    return math.degrees(math.acos(max(-1.0, min(1.0, cosine))))


def in_outline(points, lon, lat):
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > lat) != (y1 > lat) and lon < x0 + (lat - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


# --- Surfaces -------------------------------------------------------------------

def banded(bands, seed, turbulence):
    """A gas giant: colour bands by latitude, their edges rippled."""
    noises = [Noise(seed + i, 8 << i) for i in range(3)]

    def shade(lon, lat):
        u, v = (lon + 180) / 360, (90 - lat) / 180
        wobble = (fractal(noises, u, v) - 0.5) * turbulence
        at = lat + wobble
        for (top, colour), (bottom, next_colour) in zip(bands, bands[1:]):
            if bottom <= at <= top:
                return mix(colour, next_colour, smooth((top - at) / (top - bottom)))
        return bands[-1][1] if at < bands[-1][0] else bands[0][1]
    return shade


def jupiter():
    bands = [(90, (150, 130, 110)), (48, (190, 165, 130)), (36, (235, 220, 190)), (24, (160, 105, 70)),
             (14, (240, 230, 205)), (5, (225, 200, 160)), (-5, (230, 205, 165)), (-10, (235, 225, 200)),
             (-20, (150, 95, 60)), (-30, (235, 220, 195)), (-42, (180, 150, 120)), (-90, (140, 125, 110))]
    base = banded(bands, 5, 4.0)

    def shade(lon, lat):
        # The great red oval in the southern tropical zone.
        spot = ((lon - 40) / 14) ** 2 + ((lat + 22) / 6) ** 2
        if spot < 1:
            return mix((200, 90, 60), base(lon, lat), smooth(spot))
        return base(lon, lat)
    return shade


def saturn():
    bands = [(90, (170, 160, 130)), (55, (200, 180, 130)), (35, (225, 205, 150)), (20, (210, 180, 120)),
             (8, (240, 220, 165)), (-8, (240, 222, 170)), (-20, (205, 175, 115)), (-35, (225, 205, 150)),
             (-55, (195, 175, 125)), (-90, (165, 155, 125))]
    return banded(bands, 6, 2.0)


def uranus():
    return banded([(90, (190, 230, 235)), (30, (160, 215, 225)), (-30, (150, 205, 220)), (-90, (135, 195, 210))], 7, 2.0)


def neptune():
    return banded([(90, (70, 100, 200)), (40, (80, 120, 220)), (-20, (60, 95, 205)), (-90, (55, 80, 185))], 8, 3.0)


def venus():
    return banded([(90, (240, 230, 200)), (30, (230, 215, 170)), (-30, (235, 220, 180)), (-90, (240, 230, 200))], 9, 9.0)


def cratered(seed, light, dark, maria, craters):
    """A rocky body: mottled ground, dark plains (maria) and pale craters."""
    noises = [Noise(seed + i, 6 << i) for i in range(4)]
    generator = random.Random(seed)
    spots = [(generator.uniform(-180, 180), math.degrees(math.asin(generator.uniform(-1, 1))),
              generator.uniform(1.5, 6)) for _ in range(craters)]

    def shade(lon, lat):
        u, v = (lon + 180) / 360, (90 - lat) / 180
        colour = mix(dark, light, 0.55 + 0.6 * (fractal(noises, u, v) - 0.5))
        for centre_lon, centre_lat, radius in maria:
            d = angular_distance(lon, lat, centre_lon, centre_lat) / radius
            if d < 1.2:
                colour = mix(dark, colour, smooth((d - 0.8) / 0.4))
        for centre_lon, centre_lat, radius in spots:
            # Far in latitude is far: most craters are passed over cheaply.
            if abs(lat - centre_lat) >= radius:
                continue
            d = angular_distance(lon, lat, centre_lon, centre_lat) / radius
            if d < 1:
                colour = mix(colour, light, 0.5 * (1 - d))
        return colour
    return shade


def moon():
    # The near side faces longitude 0: its dark plains lie there.
    maria = [(-20, 25, 16), (15, 30, 10), (30, 8, 9), (-10, 0, 7), (-45, 5, 14), (55, 15, 6), (35, -10, 8),
             (-20, -20, 7)]
    return cratered(10, (205, 205, 200), (85, 85, 90), maria, 80)


def mercury():
    return cratered(11, (190, 175, 160), (110, 100, 95), [(160, 30, 18)], 120)


def mars():
    # Dark markings and white polar caps over the rusty ground.
    markings = [(70, 10, 22), (-20, -15, 18), (10, -5, 12), (120, -25, 20), (-110, 15, 14), (-60, -30, 16)]
    rocky = cratered(12, (215, 120, 70), (120, 60, 40), markings, 20)

    def shade(lon, lat):
        colour = rocky(lon, lat)
        cap = 78 if lat > 0 else -72
        edge = abs(lat) - abs(cap)
        if edge > -4:
            colour = mix(colour, (245, 245, 250), smooth((edge + 4) / 5))
        return colour
    return shade


# A coarse outline of the continents, (longitude, latitude) in degrees.
CONTINENTS = [
    [(-165, 65), (-140, 70), (-95, 72), (-75, 65), (-60, 55), (-65, 45), (-75, 35), (-80, 25), (-97, 18),
     (-85, 10), (-80, 8), (-105, 20), (-118, 33), (-125, 42), (-125, 50), (-140, 60), (-160, 58)],
    [(-80, 10), (-60, 10), (-50, 0), (-35, -6), (-40, -22), (-58, -38), (-68, -55), (-75, -45), (-72, -20),
     (-80, -5)],
    [(-10, 36), (10, 37), (32, 31), (43, 12), (51, 11), (40, -15), (33, -27), (20, -35), (12, -18), (9, 4),
     (-8, 5), (-17, 15)],
    [(-10, 36), (-9, 44), (0, 50), (5, 60), (20, 70), (60, 70), (100, 77), (140, 72), (180, 68), (160, 60),
     (140, 50), (122, 40), (122, 30), (108, 20), (100, 8), (80, 8), (72, 22), (57, 25), (48, 30), (35, 36),
     (25, 40), (12, 44)],
    [(114, -22), (122, -18), (135, -12), (145, -15), (153, -26), (150, -37), (140, -38), (130, -32),
     (115, -34)],
    [(-50, 60), (-25, 70), (-20, 80), (-60, 82), (-70, 76)],
    [(-180, -70), (-90, -72), (0, -70), (90, -67), (180, -70), (180, -90), (-180, -90)],
]


def earth():
    noises = [Noise(13 + i, 8 << i) for i in range(3)]

    def shade(lon, lat):
        u, v = (lon + 180) / 360, (90 - lat) / 180
        n = fractal(noises, u, v)
        if abs(lat) > 78 or any(in_outline(outline, lon, lat) for outline in CONTINENTS):
            if abs(lat) > 62:
                return mix((225, 230, 235), (250, 250, 255), n)
            if abs(lat) < 30 and n > 0.55:
                return mix((200, 175, 120), (225, 200, 140), n)
            return mix((50, 110, 45), (110, 140, 70), n)
        return mix((20, 50, 120), (40, 80, 160), n)
    return shade


def sun():
    noises = [Noise(14 + i, 16 << i) for i in range(3)]

    def shade(lon, lat):
        u, v = (lon + 180) / 360, (90 - lat) / 180
        return mix((235, 190, 60), (255, 235, 150), fractal(noises, u, v))
    return shade


# Body picture id -> surface drawing.
SURFACES = {
    10000: sun, 10100: mercury, 10200: venus, 10300: earth, 10310: moon, 10400: mars, 10500: jupiter,
    10600: saturn, 10700: uranus, 10800: neptune,
}


# --- Rings ----------------------------------------------------------------------

RING_WIDTH = 256
# Rows per ring (outer edge first), and the colour across the ring from the
# outer edge (0) to the inner edge (1).
RINGS = {
    "A": (24, lambda t: mix((150, 130, 105), (185, 165, 135), 0.5 + 0.5 * math.sin(t * 19))),
    "B": (32, lambda t: mix((210, 185, 140), (240, 220, 180), 0.5 + 0.5 * math.sin(t * 27))),
    "C": (24, lambda t: mix((80, 70, 60), (110, 95, 80), 0.5 + 0.5 * math.sin(t * 13))),
}
# First picture id of each ring: sunlit, unlit and shadowed faces follow.
RING_IDS = {"A": 15601, "B": 15604, "C": 15607}
UNLIT_FACTOR = 0.35
SHADOW_FACTOR = 0.08


def ring_face(ring, factor):
    height, colour = RINGS[ring]
    rows = []
    for y in range(height):
        base = colour(y / (height - 1))
        # A faint ripple around the ring keeps its motion visible.
        rows.append([tuple(clamp(c * factor * (0.94 + 0.06 * math.sin(x * 0.37))) for c in base)
                     for x in range(RING_WIDTH)])
    return rows


# --- Glare, satellite, comet tail -------------------------------------------------

def glare():
    size = 128
    centre = (size - 1) / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            r = math.hypot(x - centre, y - centre) / centre
            # Bright core falling away, black at the rim.
            level = 0.0 if r >= 1 else (1 - r) ** 2.2
            row.append((clamp(255 * level), clamp(245 * level), clamp(210 * level)))
        rows.append(row)
    return rows


def satellite():
    size = 32
    rows = [[(0, 0, 0)] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if 12 <= y < 20 and (2 <= x < 11 or 21 <= x < 30):
                rows[y][x] = (60, 80, 170) if (x % 3) else (140, 150, 190)     # solar panels
            elif 13 <= y < 19 and 11 <= x < 21:
                rows[y][x] = (200, 200, 190)                                   # the body
            elif 15 <= y < 17 and 14 <= x < 18:
                rows[y][x] = (230, 190, 90)
    return rows


def comet_tail():
    width, height = 128, 32
    rows = []
    for y in range(height):
        across = abs((y + 0.5) - height / 2) / (height / 2)
        row = []
        for x in range(width):
            along = (x + 0.5) / width
            # Widening as it goes, fading toward the tip.
            spread = 0.3 + 0.7 * along
            level = max(0.0, 1 - across / spread) * (1 - along) ** 1.5
            row.append((clamp(200 * level), clamp(220 * level), clamp(255 * level)))
        rows.append(row)
    return rows


# --- Writing ------------------------------------------------------------------------

def write_png(folder, name, rows):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(png_bytes(rows))


def write_all(folder):
    os.makedirs(folder, exist_ok=True)
    planet_lines = ["// Drawn by tools/make_body_pictures.py: the bodies' surfaces."]
    for picture_id, drawing in sorted(SURFACES.items()):
        name = f"surface_{picture_id}.png"
        write_png(folder, name, surface(drawing()))
        planet_lines.append(f"resource 'PICT' ({picture_id + SURFACE_OFFSET}) png {{ file \"{name}\" }}")

    body_lines = ["// Drawn by tools/make_body_pictures.py: rings, glare, satellite, comet tail."]
    for ring, first in RING_IDS.items():
        for offset, factor in enumerate((1.0, UNLIT_FACTOR, SHADOW_FACTOR)):
            name = f"ring_{first + offset}.png"
            write_png(folder, name, ring_face(ring, factor))
            body_lines.append(f"resource 'PICT' ({first + offset}) png {{ file \"{name}\" }}")
    for picture_id, drawing in ((6389, glare), (13998, satellite), (13999, comet_tail)):
        name = f"picture_{picture_id}.png"
        write_png(folder, name, drawing())
        body_lines.append(f"resource 'PICT' ({picture_id}) png {{ file \"{name}\" }}")

    with open(os.path.join(folder, "planet_pictures.r"), "w") as f:
        f.write("\n".join(planet_lines) + "\n")
    with open(os.path.join(folder, "body_pictures.r"), "w") as f:
        f.write("\n".join(body_lines) + "\n")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder for the images and resource sources")
    args = parser.parse_args(argv)
    write_all(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
