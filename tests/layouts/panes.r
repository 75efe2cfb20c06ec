// Panes, captions, pictures and group boxes: a window laid out with nested
// views, and a layout built into a view that the tests give it.

// Red text, for captions drawn over the window's own colours.
resource 'Txtr' (1000, "Red caption") {
    size = 14,
    justification = "left",
    colour = { 0xFFFF, 0, 0 },
    font_number = 1,
}

// Large enough that half a line is plainly more than a pixel or two.
resource 'Txtr' (1001, "Large group titles") {
    size = 20,
    font_number = 1,
}

// Red over blue, each half of the frame.
resource 'PICT' (1000) drawing {
    frame = { 0, 0, 16, 20 },
    colour = { 0xFFFF, 0, 0 },
    paint_rect = { 0, 0, 8, 20 },
    colour = { 0, 0, 0xFFFF },
    paint_rect = { 8, 0, 16, 20 },
}

resource 'WINd' (1000, "Panes") {
    bounds = { 60, 60, 260, 360 }, definition = 8, title = "Panes", positioning = 0
}

resource 'PPob' (1000) {
    comment = "a window of every kind of static pane",
    object = {
        class = 'wind', id = 1000, width = 300, height = 200, image_width = 300, image_height = 200,
        window_id = 1000, attributes = 0x00020000,
        sub = {
            object = { class = 'capt', id = 1001, width = 120, height = 20, left = 10, top = 10,
                       text = "Red caption", traits = 1000 },
            object = {
                class = 'view', id = 1010, width = 140, height = 100, left = 10, top = 40,
                image_width = 400, image_height = 300, bindings = "left top right bottom",
                sub = {
                    object = { class = 'capt', id = 1012, width = 100, height = 20, text = "Nested" },
                    object = { class = 'pict', id = 1011, width = 40, height = 30, left = 150, top = 110,
                               image_width = 40, image_height = 30, user = 101, picture = 1000 },
                },
            },
            object = { class = 'pict', id = 1020, width = 40, height = 30, left = 170, top = 10,
                       image_width = 40, image_height = 30, user = 101, picture = 1000 },
            object = { class = 'pict', id = 1021, width = 32, height = 10, left = 220, top = 10,
                       image_width = 32, image_height = 10, user = 2, picture = 200 },
            object = { class = 'gbox', id = 1030, width = 130, height = 50, left = 160, top = 60,
                       text = "Group", traits = 1001 },
            object = { class = 'gbox', id = 1031, width = 130, height = 40, left = 160, top = 130,
                       traits = 1001 },
            object = { class = 'icnp', id = 1040, width = 32, height = 32, left = 10, top = 150,
                       icon = 8020 },
            object = { class = 'capt', id = 1002, width = 60, height = 16, left = 60, top = 180,
                       text = "Corner", bindings = "right bottom" },
        },
    },
}

// Built into a view of the test's: nesting, every framework class, and
// panes that send messages ('Tsnd', a class of the tests).
resource 'PPob' (1001) {
    object = {
        class = 'view', id = 1060, width = 200, height = 100, image_width = 200, image_height = 100,
        sub = {
            object = { class = 'pane', id = 1061, width = 10, height = 10 },
            object = {
                class = 'view', id = 1062, width = 50, height = 50, left = 20,
                image_width = 50, image_height = 50,
                sub = { object = { class = 'pane', id = 1063, width = 10, height = 10 } },
            },
            object = { class = 'pane', id = 1064, width = 10, height = 10, left = 80 },
            object = { class = 'Tsnd', base = "pane", id = 1065, width = 10, height = 10, data = hex "" },
            object = { class = 'Tsnd', base = "pane", id = 1066, width = 10, height = 10, data = hex "" },
            object = { class = 'capt', id = 1067, width = 40, height = 12, text = "42" },
            object = { class = 'pict', id = 1068, width = 10, height = 10, image_width = 5,
                       image_height = 6, picture = 1099 },
            object = { class = 'pict', id = 1069, width = 10, height = 10, image_width = 5,
                       image_height = 6, user = 101, picture = 1000 },
            object = { class = 'gbox', id = 1070, width = 40, height = 40, text = "Box" },
            object = { class = 'icnp', id = 1071, width = 16, height = 16, icon = 8020, user = 7809 },
        },
    },
}

// The senders, an ID no pane has, and a pane that sends nothing.
resource 'RidL' (1001) { 1065, 1099, 1061, 1066 }
