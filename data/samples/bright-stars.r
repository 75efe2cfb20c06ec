// The sample catalogue's own resources, beside it as "Bright Stars.ssd.qtr":
// the picture of its symbol 9 (the stars brighter than magnitude 0.0) and
// its legend. Black in the symbol picture is left out where it is drawn.

resource 'PICT' (17009, "Brighter than 0.0") drawing {
    frame = { 0, 0, 15, 15 },
    colour = { 0x0000, 0x0000, 0x0000 }, paint_rect = { 0, 0, 15, 15 },
    colour = { 0xFFFF, 0x3333, 0xFFFF },
    pen = { 2, 2 }, frame_oval = { 1, 1, 14, 14 },
    paint_rect = { 6, 6, 9, 9 },
}

// Each symbol as the sky shows it, with its name; symbol 0 in the
// catalogue's colour of symbol 0.
resource 'PICT' (16000, "Legend") drawing {
    frame = { 0, 0, 104, 180 },
    colour = { 0x0000, 0x0000, 0x0000 }, paint_rect = { 0, 0, 104, 180 },
    colour = { 0x2222, 0x7777, 0x1111 },
    paint_rect = { 20, 16, 21, 17 }, paint_rect = { 17, 13, 18, 14 }, paint_rect = { 17, 19, 18, 20 },
    paint_rect = { 23, 13, 24, 14 }, paint_rect = { 23, 19, 24, 20 },
    colour = { 0xFFFF, 0x3333, 0xFFFF },
    pen = { 2, 2 }, frame_oval = { 41, 9, 54, 22 },
    paint_rect = { 46, 14, 49, 17 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 12, style = "plain",
    text = { 25, 36, "Star" },
    text = { 52, 36, "Brighter than 0.0" },
    text = { 90, 8, "Bright Stars" },
}
