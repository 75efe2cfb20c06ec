// The space ship's cockpit, drawn over its sky: the window's struts at the
// top corners and the instrument console at the bottom centre. Black is
// left out when they are drawn, so only the frame and its parts cover the
// sky.

// The top-left strut, running in from the corner.
resource 'PICT' (4579, "Cockpit top left") drawing {
    frame = { 0, 0, 120, 160 },
    colour = { 0x3333, 0x3333, 0x3838 },
    paint_rect = { 0, 0, 14, 160 },
    paint_rect = { 0, 0, 120, 14 },
    pen = { 10, 10 },
    line = { 8, 8, 110, 150 },
    colour = { 0x5555, 0x5555, 0x5C5C },
    pen = { 2, 2 },
    line = { 14, 14, 112, 150 },
    paint_rect = { 12, 0, 14, 160 },
    paint_rect = { 0, 12, 120, 14 },
    colour = { 0x8888, 0x7777, 0x4444 },
    paint_oval = { 3, 40, 9, 46 },
    paint_oval = { 3, 100, 9, 106 },
    paint_oval = { 60, 3, 66, 9 },
}

// The top-right strut, the mirror of the left one.
resource 'PICT' (4578, "Cockpit top right") drawing {
    frame = { 0, 0, 120, 160 },
    colour = { 0x3333, 0x3333, 0x3838 },
    paint_rect = { 0, 0, 14, 160 },
    paint_rect = { 0, 146, 120, 160 },
    pen = { 10, 10 },
    line = { 8, 142, 110, 0 },
    colour = { 0x5555, 0x5555, 0x5C5C },
    pen = { 2, 2 },
    line = { 14, 144, 112, 8 },
    paint_rect = { 12, 0, 14, 160 },
    paint_rect = { 0, 146, 120, 148 },
    colour = { 0x8888, 0x7777, 0x4444 },
    paint_oval = { 3, 114, 9, 120 },
    paint_oval = { 3, 54, 9, 60 },
    paint_oval = { 60, 151, 66, 157 },
}

// The instrument console: a panel with two screens, a row of lamps and
// the throttle's slot.
resource 'PICT' (4577, "Cockpit console") drawing {
    frame = { 0, 0, 90, 360 },
    colour = { 0x3333, 0x3333, 0x3838 },
    paint_rect = { 20, 0, 90, 360 },
    paint_rect = { 10, 30, 20, 330 },
    colour = { 0x5555, 0x5555, 0x5C5C },
    paint_rect = { 10, 30, 12, 330 },
    frame_rect = { 20, 0, 90, 360 },
    colour = { 0x1111, 0x2222, 0x1818 },
    paint_rect = { 30, 24, 78, 104 },
    paint_rect = { 30, 256, 78, 336 },
    colour = { 0x2222, 0x8888, 0x4444 },
    frame_rect = { 30, 24, 78, 104 },
    frame_rect = { 30, 256, 78, 336 },
    line = { 54, 30, 54, 98 },
    line = { 36, 296, 72, 296 },
    colour = { 0xCCCC, 0x3333, 0x2222 },
    paint_oval = { 34, 130, 42, 138 },
    colour = { 0xDDDD, 0xAAAA, 0x2222 },
    paint_oval = { 34, 150, 42, 158 },
    colour = { 0x3333, 0xCCCC, 0x4444 },
    paint_oval = { 34, 170, 42, 178 },
    paint_oval = { 34, 190, 42, 198 },
    colour = { 0x4444, 0x8888, 0xDDDD },
    paint_oval = { 34, 210, 42, 218 },
    colour = { 0x1111, 0x1111, 0x1414 },
    paint_rect = { 52, 150, 80, 210 },
    colour = { 0x8888, 0x8888, 0x9090 },
    paint_rect = { 60, 174, 68, 186 },
}
