// The splash window shown while the program starts (it is also the first
// page of the about box), and the advice to choose a deeper display mode.

// The splash: the program's name and its version ('Vers', set from string
// list 2200 item 6 when shown). Button 900 leads on in the about box and is
// hidden on the splash. 'Away', under everything else and drawing nothing,
// takes a click anywhere else: in the about box it closes the box.
resource 'WINd' (3041, "Splash") {
    bounds = { 0, 0, 150, 360 }, definition = 2, visible = 0, close_box = 0,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3041, "Splash") {
    object = {
        class = 'dlog', id = 3041, width = 360, height = 150,
        image_width = 360, image_height = 150,
        window_id = 3041, layer = 0, attributes = 0x00420000,
        default_button = 900, cancel_button = 900,
        sub = {
            object = { class = 'Away', base = "control", id = 'Away', width = 360, height = 150,
                       message = 'Away' },
            object = { class = 'capt', id = 'Name', width = 328, height = 28,
                       left = 16, top = 24, text = "Corvanel Grandis" },
            object = { class = 'capt', id = 'Vers', width = 328, height = 20,
                       left = 16, top = 58, text = "" },
            object = { class = 'capt', id = 'Wait', width = 328, height = 20,
                       left = 16, top = 84, text = "Preparing the sky..." },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 264, top = 114, message = 900, title = "More",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3041) { 900 }

// The advice: shown at start-up on a screen of 256 colours or fewer when a
// deeper mode is available. 'Show' checked means the advice is not given
// again; 900 and 901 both close it.
resource 'WINd' (3059, "Display advice") {
    bounds = { 0, 0, 170, 400 }, definition = 5, visible = 0, close_box = 1,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3059, "Display advice") {
    object = {
        class = 'dlog', id = 3059, width = 400, height = 170,
        image_width = 400, image_height = 170,
        window_id = 3059, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 368, height = 80,
                       left = 16, top = 14,
                       text = "The screen shows 256 colours or fewer, so the sky cannot be "
                              "drawn at its best. Your display offers more colours at this "
                              "size: choose them in the system's display settings." },
            object = { class = 'gchk', id = 'Show', width = 368, height = 18,
                       left = 16, top = 100, message = 0, title = "Do not show this again" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24,
                       left = 212, top = 134, message = 901, title = "Later",
                       bindings = "right bottom" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 304, top = 134, message = 900, title = "OK",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3059) { 900, 901 }
