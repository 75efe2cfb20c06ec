// Texts of the user-defined bodies: the view from inside a body, the shadow
// label, the name of a new body, and the save dialog of a new user body
// file.
resource 'STR#' (10042, "User bodies") {
    "Inside ",                          // 1: followed by the body's name
    "'s shadow",                        // 2: after the casting body's name
    "New Body",                         // 3
    "Save New Bodies As",               // 4
    "My Bodies.ssd",                    // 5
}

// Told when the changes could not be saved; 900 is OK.
resource 'WINd' (3057, "Not Saved") {
    bounds = { 0, 0, 124, 380 }, definition = 5, visible = 0, close_box = 1,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3057, "Not Saved") {
    object = {
        class = 'dlog', id = 3057, width = 380, height = 124,
        image_width = 380, image_height = 124,
        window_id = 3057, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 900,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 348, height = 64,
                       left = 16, top = 14,
                       text = "Your changes could not be saved. The disk may be full or locked." },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 284, top = 88, message = 900, title = "OK",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3057) { 900 }

// Asked before quitting while user-defined bodies have changes not saved:
// 900 saves them and quits, 901 stays, 902 quits without saving.
resource 'WINd' (3052, "Save Bodies") {
    bounds = { 0, 0, 124, 400 }, definition = 5, visible = 0, close_box = 0,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3052, "Save Bodies") {
    object = {
        class = 'dlog', id = 3052, width = 400, height = 124,
        image_width = 400, image_height = 124,
        window_id = 3052, layer = 0, attributes = 0x00620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 368, height = 64,
                       left = 16, top = 14,
                       text = "Some of your own bodies have changes that are not saved. "
                              "Save them before quitting?" },
            object = { class = 'gpsh', id = 902, width = 96, height = 24,
                       left = 16, top = 88, message = 902, title = "Don't Save",
                       bindings = "left bottom" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24,
                       left = 212, top = 88, message = 901, title = "Cancel",
                       bindings = "right bottom" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 304, top = 88, message = 900, title = "Save",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3052) { 900, 901, 902 }
