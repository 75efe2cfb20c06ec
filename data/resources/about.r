// The second page of the about box, reached by "More" on the first (the
// splash's layout): who made the program and what it stands on. OK closes
// it; it has no close box, so that it goes only through the application.

resource 'WINd' (3020, "About") {
    bounds = { 0, 0, 190, 400 }, definition = 5, visible = 0, close_box = 0,
    title = "About Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3020, "About") {
    object = {
        class = 'dlog', id = 3020, width = 400, height = 190,
        image_width = 400, image_height = 190,
        window_id = 3020, layer = 0, attributes = 0x00420000,
        default_button = 900, cancel_button = 900,
        sub = {
            object = { class = 'capt', id = 'Vers', width = 368, height = 20,
                       left = 16, top = 16, text = "" },
            object = { class = 'capt', id = 'Cred', width = 368, height = 100,
                       left = 16, top = 44,
                       text = "A planetarium for the desktop: the sky from any place and "
                              "time, with the bodies of the solar system, the stars and "
                              "the deep-sky objects. The sources of its data are listed "
                              "in the data folder." },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 304, top = 154, message = 900, title = "OK",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3020) { 900 }
