// The sky documents' texts: the titles of new sky windows and the questions
// before unsaved changes are lost (a failed save tells 3057, planets.r).
//
// Titles: item 1 is the first new window's; when a window of that title is
// open, item 2 followed by 1, 2, 3 ... gives the next free title.
resource 'STR#' (300, "Window titles") {
    "1",                                // 1 first new sky window
    "",                                 // 2 before the number of later ones
    "Can't Redo",                       // 3 Redo item when there is nothing to redo
}

// The questions: the caption 'MSG ' names the document where its "*"
// stands. Save sends 1, Cancel (and the close box) 2, Don't Save 3.
resource 'WINd' (3053, "Save before closing") {
    bounds = { 0, 0, 124, 420 }, definition = 5, visible = 0, close_box = 1,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3053, "Save before closing") {
    object = {
        class = 'dlog', id = 3053, width = 420, height = 124,
        image_width = 420, image_height = 124,
        window_id = 3053, layer = 0, attributes = 0x10620000,
        default_button = 1, cancel_button = 2,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 388, height = 64,
                       left = 16, top = 14,
                       text = "Do you want to save the changes to “*” before closing it?" },
            object = { class = 'gpsh', id = 3, width = 96, height = 24,
                       left = 16, top = 88, message = 3, title = "Don't Save",
                       bindings = "left bottom" },
            object = { class = 'gpsh', id = 2, width = 80, height = 24,
                       left = 232, top = 88, message = 2, title = "Cancel",
                       bindings = "right bottom" },
            object = { class = 'gpsh', id = 1, width = 80, height = 24,
                       left = 324, top = 88, message = 1, title = "Save",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3053) { 1, 2, 3 }

resource 'WINd' (3054, "Save before quitting") {
    bounds = { 0, 0, 124, 420 }, definition = 5, visible = 0, close_box = 1,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3054, "Save before quitting") {
    object = {
        class = 'dlog', id = 3054, width = 420, height = 124,
        image_width = 420, image_height = 124,
        window_id = 3054, layer = 0, attributes = 0x10620000,
        default_button = 1, cancel_button = 2,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 388, height = 64,
                       left = 16, top = 14,
                       text = "Do you want to save the changes to “*” before quitting?" },
            object = { class = 'gpsh', id = 3, width = 96, height = 24,
                       left = 16, top = 88, message = 3, title = "Don't Save",
                       bindings = "left bottom" },
            object = { class = 'gpsh', id = 2, width = 80, height = 24,
                       left = 232, top = 88, message = 2, title = "Cancel",
                       bindings = "right bottom" },
            object = { class = 'gpsh', id = 1, width = 80, height = 24,
                       left = 324, top = 88, message = 1, title = "Save",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3054) { 1, 2, 3 }
