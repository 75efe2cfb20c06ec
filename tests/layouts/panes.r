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

// One object of every framework class, each registered creator reading its
// own record in step: a window holding the other classes, and a dialog.
resource 'MENU' (1090) { id = 1090, items = { "One", "Two" } }
resource 'PPob' (1090, "Every class") {
    object = {
        class = 'wind', id = 1090, width = 300, height = 200, image_width = 300, image_height = 200,
        window_id = 1000,
        sub = {
            object = { class = 'butn', id = 'butn', width = 20, height = 20, graphic_kind = 'PICT',
                       normal = 32767, pushed = 32767 },
            object = { class = 'capt', id = 'capt', width = 60, height = 16, text = "Caption" },
            object = { class = 'pane', id = 'pane', width = 10, height = 10 },
            object = { class = 'pict', id = 'pict', width = 20, height = 16, user = 101, picture = 1000 },
            object = { class = 'plac', id = 'plac', width = 40, height = 40, alignment = 0 },
            object = {
                class = 'scrl', id = 'scrl', width = 80, height = 60, h_left_inset = -1, h_right_inset = 0,
                v_top_inset = -1, v_bottom_inset = 0, scrolled_view = 'scv1',
                sub = { object = { class = 'view', id = 'scv1', width = 60, height = 40,
                                   image_width = 100, image_height = 100 } },
            },
            object = { class = 'view', id = 'view', width = 30, height = 30 },
            object = { class = 'edit', id = 'edit', width = 60, height = 20, text = "12" },
            object = { class = 'popm', id = 'popm', width = 100, height = 20, menu = 1090 },
            object = { class = 'grad', id = 'rad1', width = 60, height = 16, maximum = 1, title = "A" },
            object = { class = 'grad', id = 'rad2', width = 60, height = 16, maximum = 1, title = "B" },
            object = { class = 'radg', panes = { 'rad1', 'rad2' } },
            object = { class = 'tabg' },
            object = { class = 'gbox', id = 'gbox', width = 80, height = 40, text = "Group" },
            object = { class = 'cicn', id = 'cicn', width = 32, height = 32, normal = 1, pushed = 2 },
            object = { class = 'icnp', id = 'icnp', width = 32, height = 32, icon = 8020 },
            object = { class = 'txbt', id = 'txbt', width = 60, height = 16, label = "Label" },
            object = { class = 'tbut', id = 'tbut', width = 32, height = 32, maximum = 1,
                       graphic_kind = 'ICON', on = 3000, on_pushed = 3001, off = 3002 },
            object = {
                class = 'ascr', id = 'ascr', width = 80, height = 60, h_left_inset = -1, h_right_inset = 0,
                v_top_inset = -1, v_bottom_inset = 0, scrolled_view = 'scv2',
                sub = { object = { class = 'view', id = 'scv2', width = 60, height = 40,
                                   image_width = 100, image_height = 100 } },
            },
            object = { class = 'offv', id = 'offv', width = 30, height = 30 },
            object = { class = 'UlRa', id = 'UlRa', width = 32, height = 32, maximum = 1,
                       graphic_kind = 'ICON', normal = 3000, pushed = 3001 },
            object = { class = 'gchk', id = 'gchk', width = 60, height = 16, title = "Check" },
            object = { class = 'gpsh', id = 'gpsh', width = 60, height = 20, title = "Push" },
        },
    },
}
resource 'WINd' (1091, "Every class dialog") {
    bounds = { 80, 80, 200, 400 }, definition = 5, close_box = 1, title = "Dialog", positioning = 0
}
resource 'PPob' (1091) {
    object = { class = 'dlog', id = 'dlog', width = 320, height = 120, image_width = 320,
               image_height = 120, window_id = 1091, layer = 0, attributes = 0x10620000 },
}
