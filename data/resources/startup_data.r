// Resources the application object reads while it starts.

// Two plain bands whose frame heights the application keeps.
resource 'PICT' (3000, "Readout band") drawing {
    frame = { 0, 0, 18, 160 },
    colour = { 0x2222, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 18, 160 },
    colour = { 0x8888, 0x9999, 0xCCCC },
    line = { 17, 0, 17, 159 },
}

resource 'PICT' (3001, "Readout band, two lines") drawing {
    frame = { 0, 0, 32, 160 },
    colour = { 0x2222, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 32, 160 },
    colour = { 0x8888, 0x9999, 0xCCCC },
    line = { 15, 0, 15, 159 },
    line = { 31, 0, 31, 159 },
}

// The scenery pop-up: item 1 stands for no scenery; the scenery files found
// at start-up follow item 2.
resource 'MENU' (709, "Scenery") {
    id = 709, title = "Scenery", items = { "None", "-" },
}

// The Sounds menu: item 1 stands for no sounds; the sound files found at
// start-up follow item 2, so that the first of them is the preferences'
// default, item 3.
resource 'MENU' (714, "Sounds") {
    id = 714, title = "Sounds", items = { "None", "-" },
}
