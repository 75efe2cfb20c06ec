// Edit fields, tab chains and radio groups.

resource 'WINd' (1400, "Edit fields") {
    bounds = { 60, 60, 300, 420 }, definition = 8, visible = 0, close_box = 1,
    title = "Edit fields", positioning = 0
}

// A tab chain of five fields in a view wider than its frame: 11 and 15 can
// take the focus; 12 is hidden, 13 disabled and 14 lies beyond the view's
// revealed area.
resource 'PPob' (1400) {
    object = {
        class = 'wind', id = 1400, width = 360, height = 240, window_id = 1400,
        attributes = 0x00400000,
        sub = {
            object = {
                class = 'view', id = 1, width = 300, height = 200, left = 10, top = 10,
                image_width = 1000, image_height = 200,
                sub = {
                    object = {
                        class = 'tabg',
                        sub = {
                            object = { class = 'edit', id = 11, width = 80, height = 20, left = 10,
                                       top = 10, text = "11", key_filter = 1 },
                            object = { class = 'edit', id = 12, width = 80, height = 20, left = 10,
                                       top = 40, visible = 0, text = "12" },
                            object = { class = 'edit', id = 13, width = 80, height = 20, left = 10,
                                       top = 70, enabled = 0, text = "13" },
                            object = { class = 'edit', id = 14, width = 80, height = 20, left = 500,
                                       top = 10, text = "14" },
                            object = { class = 'edit', id = 15, width = 80, height = 20, left = 10,
                                       top = 100, text = "Fifteen", traits = 0, max_chars = 7,
                                       edit_attributes = 0x80, key_filter = 2 },
                        },
                    },
                },
            },
        },
    },
}

// Three radio-like controls, none on, and a group naming them and one ID
// that names no pane.
resource 'PPob' (1401) {
    object = {
        class = 'view', id = 2, width = 200, height = 100, image_width = 200, image_height = 100,
        sub = {
            object = { class = 'TRad', base = "control", id = 21, width = 20, height = 20,
                       maximum = 1 },
            object = { class = 'TRad', base = "control", id = 22, width = 20, height = 20,
                       maximum = 1 },
            object = { class = 'TRad', base = "control", id = 23, width = 20, height = 20,
                       maximum = 1 },
            object = { class = 'radg', panes = { 21, 99, 22, 23 } },
        },
    },
}

// The same, with the second control already on.
resource 'PPob' (1402) {
    object = {
        class = 'view', id = 3, width = 200, height = 100, image_width = 200, image_height = 100,
        sub = {
            object = { class = 'TRad', base = "control", id = 31, width = 20, height = 20,
                       maximum = 1 },
            object = { class = 'TRad', base = "control", id = 32, width = 20, height = 20,
                       value = 1, maximum = 1 },
            object = { class = 'TRad', base = "control", id = 33, width = 20, height = 20,
                       maximum = 1 },
            object = { class = 'radg', panes = { 31, 32, 33 } },
        },
    },
}
