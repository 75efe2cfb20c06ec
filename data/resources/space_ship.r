// The space-ship view: the cockpit drawn over the sky and the texts of its
// head-up display. Black in the cockpit pictures lets the sky show through.

// The cockpit's top-left corner: a strut across the corner.
resource 'PICT' (4579, "Cockpit top left") drawing {
    frame = { 0, 0, 60, 90 },
    colour = { 0x0000, 0x0000, 0x0000 }, paint_rect = { 0, 0, 60, 90 },
    colour = { 0x3333, 0x3333, 0x4444 }, paint_rect = { 0, 0, 10, 90 }, paint_rect = { 0, 0, 60, 10 },
    colour = { 0x5555, 0x5555, 0x6666 }, line = { 10, 10, 50, 50 }, line = { 10, 11, 50, 51 },
    line = { 10, 12, 50, 52 },
}

// The cockpit's top-right corner, the mirror of the top-left one.
resource 'PICT' (4578, "Cockpit top right") drawing {
    frame = { 0, 0, 60, 90 },
    colour = { 0x0000, 0x0000, 0x0000 }, paint_rect = { 0, 0, 60, 90 },
    colour = { 0x3333, 0x3333, 0x4444 }, paint_rect = { 0, 0, 10, 90 }, paint_rect = { 0, 80, 60, 90 },
    colour = { 0x5555, 0x5555, 0x6666 }, line = { 10, 79, 50, 39 }, line = { 10, 78, 50, 38 },
    line = { 10, 77, 50, 37 },
}

// The console at the bottom: a panel with a row of lamps.
resource 'PICT' (4577, "Cockpit console") drawing {
    frame = { 0, 0, 40, 240 },
    colour = { 0x3333, 0x3333, 0x4444 }, paint_rect = { 0, 0, 40, 240 },
    colour = { 0x5555, 0x5555, 0x6666 }, frame_rect = { 0, 0, 40, 240 },
    colour = { 0x2222, 0xAAAA, 0x2222 }, paint_oval = { 14, 40, 24, 50 }, paint_oval = { 14, 190, 24, 200 },
    colour = { 0xCCCC, 0x8888, 0x2222 }, paint_rect = { 16, 90, 22, 150 },
}

resource 'STR#' (4577, "Space-ship display") {
    "c<",       // 1 the speed is above the speed of light
    "Phi ",     // 2 before the ship's ecliptic longitude
    "Theta ",   // 3 before its ecliptic latitude
}
