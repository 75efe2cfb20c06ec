// Windows whose pictures the drawing tests save and check (IDs 2400-2449):
// a dialog with a bold caption, and a window with a caption that sticks out
// of the view holding it.

resource 'Txtr' (2400, "Bold caption") {
    size = 20,
    justification = "left",
    style = "bold",
    font_number = 1,
}

resource 'Txtr' (2401, "Plain caption") {
    size = 20,
    justification = "left",
    font_number = 1,
}

resource 'WINd' (2400, "Bold caption") {
    bounds = { 80, 80, 180, 360 }, definition = 5, visible = 0, close_box = 0,
    title = "Bold caption", positioning = 0
}

// The same word bold and plain, one above the other.
resource 'PPob' (2400, "Bold caption") {
    object = {
        class = 'dlog', id = 2400, width = 280, height = 100,
        image_width = 280, image_height = 100,
        window_id = 2400, layer = 0, attributes = 0x00620000,
        default_button = -1, cancel_button = -1,
        sub = {
            object = { class = 'capt', id = 2401, width = 260, height = 30,
                       left = 10, top = 10, text = "Heavy", traits = 2400 },
            object = { class = 'capt', id = 2402, width = 260, height = 30,
                       left = 10, top = 50, text = "Heavy", traits = 2401 },
        },
    },
}

resource 'RidL' (2400) { }

resource 'WINd' (2410, "Sticking out") {
    bounds = { 80, 80, 180, 360 }, definition = 8, title = "Sticking out", positioning = 0
}

// A caption whose frame runs beyond the view that holds it: window x 90 to
// 250, the view ending at x 150.
resource 'PPob' (2410, "Sticking out") {
    object = {
        class = 'wind', id = 2410, width = 280, height = 100, image_width = 280, image_height = 100,
        window_id = 2410, attributes = 0x00020000,
        sub = {
            object = {
                class = 'view', id = 2411, width = 140, height = 50, left = 10, top = 10,
                image_width = 140, image_height = 50,
                sub = {
                    object = { class = 'capt', id = 2412, width = 160, height = 30, left = 80, top = 10,
                               text = "Outside the view", traits = 2401 },
                },
            },
        },
    },
}
