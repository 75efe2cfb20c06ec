// Progress windows for the data tools' tests (IDs 2800-2849).

resource 'WINd' (2800, "Bare progress") {
    bounds = { 80, 80, 140, 300 }, definition = 5, visible = 0, close_box = 0,
    title = "Bare progress", positioning = 0
}

// A progress window whose layout has none of the panes it fills in: the
// activity line, the count, the bar and Cancel are all missing.
resource 'PPob' (2800, "Bare progress") {
    object = {
        class = 'dlog', create_as = 'Feed', id = 2800, width = 220, height = 60,
        image_width = 220, image_height = 60,
        window_id = 2800, layer = 0, attributes = 0x00620000,
        default_button = -1, cancel_button = -1,
        sub = {
            object = { class = 'capt', id = 'Note', width = 200, height = 18,
                       left = 10, top = 10, text = "Nothing to fill in" },
        },
    },
}

resource 'RidL' (2800) { }
