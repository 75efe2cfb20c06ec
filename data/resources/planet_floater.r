// The planet floater's own resources: its tool tips and the question
// asked before a body of the user's is deleted.

resource 'STR#' (4013, "Planet floater tips") {
    "Stand on the selected body",                               // 1  GoTh
    "",                                                         // 2
    "Centre the view on the selected body and follow it",       // 3  Cntr
    "",                                                         // 4
    "Lock the view on the selected body, or unlock it",         // 5  LkOn
    "", "", "", "", "", "",                                     // 6 to 11
    "Add a body orbiting the selected one",                     // 12 AddP
    "",                                                         // 13
    "Edit the selected body, or view a built-in one",           // 14 EdiP
    "",                                                         // 15
    "Delete the selected body of your own",                     // 16 DelP
}

// 900 deletes the body, 901 keeps it; the body's name goes for the '*'.
resource 'PPob' (3051, "Delete body") {
    object = {
        class = 'dlog', id = 3051, width = 340, height = 110,
        image_width = 340, image_height = 110,
        window_id = 3051, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 308, height = 50, left = 16, top = 14,
                       text = "Delete * for good? This cannot be undone." },
            object = { class = 'gpsh', id = 900, width = 90, height = 24, left = 142, top = 74,
                       message = 900, title = "Delete", bindings = "right bottom" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, left = 244, top = 74,
                       message = 901, title = "Cancel", bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3051) { 900, 901 }

resource 'WINd' (3051, "Delete body") {
    bounds = { 0, 0, 110, 340 }, definition = 5, visible = 0, close_box = 1,
    title = "Delete Body", positioning = 0x300A
}
