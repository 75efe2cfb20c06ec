// Pictures the texture tests load: a small one of two colours, and wide
// ones whose full-size pixels are too long a row at 32 bits.

resource 'PICT' (3600) drawing {
    frame = { 0, 0, 20, 40 },
    colour = { 0xFFFF, 0, 0 },
    paint_rect = { 0, 0, 20, 20 },
    colour = { 0, 0, 0xFFFF },
    paint_rect = { 0, 20, 20, 40 },
}

resource 'PICT' (3601) drawing {
    frame = { 0, 0, 4, 5000 },
    colour = { 0, 0xFFFF, 0 },
    paint_rect = { 0, 0, 4, 5000 },
}

resource 'PICT' (3602) drawing {
    frame = { 0, 0, 8, 10000 },
    colour = { 0, 0xFFFF, 0 },
    paint_rect = { 0, 0, 8, 10000 },
}

// A body's surface: its western half red, its eastern half blue, as the
// grid's longitudes run from 180 degrees.
resource 'PICT' (3603) drawing {
    frame = { 0, 0, 60, 120 },
    colour = { 0xFFFF, 0, 0 },
    paint_rect = { 0, 0, 60, 60 },
    colour = { 0, 0, 0xFFFF },
    paint_rect = { 0, 60, 60, 120 },
}

// A surface narrower than any grid has squares.
resource 'PICT' (3604) drawing {
    frame = { 0, 0, 5, 10 },
    colour = { 0, 0xFFFF, 0 },
    paint_rect = { 0, 0, 5, 10 },
}

// A surface of a size bodies are drawn with, in bands of colour, for the
// texture benchmark.
resource 'PICT' (3605) drawing {
    frame = { 0, 0, 512, 1024 },
    colour = { 0xC000, 0x8000, 0x4000 },
    paint_rect = { 0, 0, 512, 1024 },
    colour = { 0x4000, 0x8000, 0xC000 },
    paint_rect = { 64, 0, 128, 1024 },
    paint_rect = { 256, 0, 320, 1024 },
    colour = { 0xFFFF, 0xFFFF, 0x8000 },
    paint_rect = { 0, 200, 512, 260 },
    paint_rect = { 0, 700, 512, 760 },
}
