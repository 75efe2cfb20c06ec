// Dialogs for the dialog and modal-handler tests (IDs 1500-1599).

// A modal dialog window with a close box, where the layouts below open.
resource 'WINd' (1500, "Test dialog") {
    bounds = { 80, 80, 200, 400 }, definition = 5, visible = 0, close_box = 1,
    title = "Test dialog", positioning = 0
}

// Go (1501) is the default button, Stop (1502) the cancel button. Ask sends
// a negative message, which the dialog turns into a command; Quiet is in no
// list, so only its own receivers hear it. The 'RidL' also names a pane the
// layout lacks, which is passed over.
resource 'PPob' (1500, "Buttons") {
    object = {
        class = 'dlog', id = 1500, width = 320, height = 120,
        image_width = 320, image_height = 120,
        window_id = 1500, layer = 0, attributes = 0x10620000,
        default_button = 1501, cancel_button = 1502,
        sub = {
            object = { class = 'gpsh', id = 1501, width = 70, height = 24,
                       left = 10, top = 80, message = 1501, title = "Go" },
            object = { class = 'gpsh', id = 1502, width = 70, height = 24,
                       left = 90, top = 80, message = 1502, title = "Stop" },
            object = { class = 'gpsh', id = 1503, width = 70, height = 24,
                       left = 170, top = 80, message = -1503, title = "Ask" },
            object = { class = 'gpsh', id = 1504, width = 70, height = 24,
                       left = 250, top = 80, message = 1504, title = "Quiet" },
        },
    },
}

resource 'RidL' (1500) { 1501, 1502, 1599 }

// No default and no cancel button.
resource 'PPob' (1510, "No default") {
    object = {
        class = 'dlog', id = 1510, width = 320, height = 120,
        image_width = 320, image_height = 120,
        window_id = 1500, layer = 0, attributes = 0x10620000,
        sub = {
            object = { class = 'gpsh', id = 1511, width = 70, height = 24,
                       left = 10, top = 80, message = 1511, title = "Only" },
        },
    },
}

resource 'RidL' (1510) { 1511 }

// A layout without its 'RidL'.
resource 'PPob' (1520, "No list") {
    object = {
        class = 'dlog', id = 1520, width = 320, height = 120,
        image_width = 320, image_height = 120,
        window_id = 1500, layer = 0, attributes = 0x10620000,
    },
}

// Texts of the question and message dialogs.
resource 'STR#' (1500, "Dialog texts") {
    "Replace the chart?",       // 1
    "Replace Chart",            // 2
    "Replace",                  // 3
    "Keep",                     // 4
    "The chart was saved.",     // 5
    "Got It",                   // 6
}
