// Resources that the Toolbox tests read back from the compiled file. Their
// bytes are written out by hand in fixture_expected.txt, so a fault in the
// compiler and one in the reader cannot cover for each other.

resource 'STR#' (128, "Greetings") { "Hello", "", "Caf\xE9" }
resource 'STR ' (-1) { "minus one" }
resource 'clut' (130) {
    seed = 0x01020304,
    flags = 0x8000,
    { 0, 0xFFFF, 0xFFFF, 0xFFFF },
    { 1, 0x0000, 0x0000, 0x0000 },
}
resource 'clut' (1012) palette {
    { 0x1000, 0x2000, 0x3000 },
    { 0xFFFF, 0x8000, 0x0000 },
}
resource 'DATA' (1) raw { hex "00 01 FE FF", file "fixture_payload.bin" }

// Alerts for the dialog tests.
resource 'ALRT' (300, "Three buttons") {
    title = "Fixture Alert",
    message = "Close \"^1\" before ^0?",
    buttons = { "Save", "Cancel", "Don't Save" },
    default = 1,
    cancel = 2,
}
resource 'ALRT' (301) {
    title = "Fixture Notice",
    message = "Nothing to cancel.",
    buttons = { "OK" },
}
// Nine buttons: more than an alert may have, so it must not be shown.
resource 'ALRT' (302) raw { hex "0009 0001 0000 00 0000" }

// Pictures for the drawing tests.
// 4 x 2: red, green, blue, white above black, yellow, cyan, magenta.
resource 'PICT' (400) png { file "fixture_picture.png" }
// 70 x 2, rows of more than 250 bytes: 35 red and 35 blue pixels above a
// ramp of greens 0, 3, 6 ... 207.
resource 'PICT' (401) png { file "fixture_wide_picture.png" }
resource 'PICT' (402) drawing {
    frame = { 0, 0, 40, 40 },
    colour = { 0xFFFF, 0, 0 },
    paint_rect = { 2, 2, 8, 10 },
    colour = { 0, 0, 0xFFFF },
    line = { 12, 2, 12, 18 },
    colour = { 0, 0xFFFF, 0 },
    frame_rect = { 2, 20, 12, 38 },
    colour = { 0xFFFF, 0xFFFF, 0 },
    paint_oval = { 14, 20, 24, 38 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 8,
    text = { 36, 2, "Wm" },
}
