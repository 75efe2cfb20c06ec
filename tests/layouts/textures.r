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
