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

// A layout for the reanimator tests: a root view holding a caption with an
// add-on, a nested view, an object of an unknown class with an object of its
// own, a picture, a view built as another class and a last pane.
resource 'PPob' (600) {
    comment = "reanimator fixture",
    object = {
        class = 'view', id = 'Root', width = 200, height = 100, image_width = 200, image_height = 100,
        sub = {
            object = { class = 'capt', id = 1, width = 80, height = 16, left = 4, top = 4,
                       bindings = "left top", text = "Stars", traits = 130 },
            object = { class = 'AdOn', base = "none", data = hex "00000321" },
            object = {
                class = 'view', id = 2, width = 100, height = 50, top = 30, user = -3,
                sub = {
                    object = { class = 'pane', id = 3, width = 10, height = 10, visible = 0 },
                    user = 7,
                    object = { class = 'Zzzz', base = "pane", id = 4, width = 5, height = 5,
                               data = hex "DEADBEEF",
                               sub = { object = { class = 'pane', id = 5, width = 6, height = 6 } } },
                },
            },
            object = { class = 'pict', id = 6, width = 32, height = 32, picture = 402 },
            comment = "the next view is built as an 'xyzw'",
            object = { class = 'view', id = 7, width = 20, height = 20, create_as = 'xyzw' },
            object = { class = 'pane', id = 8, width = 1, height = 2, enabled = 0 },
        },
    },
}
resource 'RidL' (600) { 1, 'Root', -5 }
resource 'MENU' (600) { id = 600, title = "Sizes", items = { "9", { text = "12", enabled = 0, key = "T" } } }
resource 'WINd' (700, "Fixture window") {
    bounds = { 50, 60, 170, 260 }, definition = 8, visible = 1, close_box = 1,
    kind = 5, title = "Fixture", positioning = 0
}
resource 'WINd' (701) { bounds = { 0, 0, 40, 80 }, definition = 2065, title = "Tools", positioning = 0x280A }
