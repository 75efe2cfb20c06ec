// The pictures the solar-system bodies are drawn with, as the data files
// hold them, for the sky views of the tests: a round glare fading from
// white to black, a satellite, and a comet tail brightest at its head
// (the picture's left edge) on a black surround.

resource 'PICT' (6389) drawing {
    frame = { 0, 0, 64, 64 },
    colour = { 0, 0, 0 },
    paint_rect = { 0, 0, 64, 64 },
    colour = { 0x3000, 0x3000, 0x3000 },
    paint_oval = { 2, 2, 62, 62 },
    colour = { 0x6000, 0x6000, 0x6000 },
    paint_oval = { 12, 12, 52, 52 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    paint_oval = { 24, 24, 40, 40 },
}

resource 'PICT' (13998) drawing {
    frame = { 0, 0, 16, 16 },
    colour = { 0, 0, 0 },
    paint_rect = { 0, 0, 16, 16 },
    colour = { 0xC000, 0xC000, 0xFFFF },
    paint_rect = { 6, 0, 10, 16 },
    paint_rect = { 4, 4, 12, 12 },
}

resource 'PICT' (13999) drawing {
    frame = { 0, 0, 16, 64 },
    colour = { 0, 0, 0 },
    paint_rect = { 0, 0, 16, 64 },
    colour = { 0x8000, 0x8000, 0x9000 },
    paint_rect = { 2, 0, 14, 64 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    paint_rect = { 4, 0, 12, 24 },
}
