// The program's question and message dialogs. Their texts are set from
// string lists when they are shown; what is written here shows only when no
// list is given. Both are modal, with a close box that answers as Cancel
// (901) does. Return presses the default button, Escape the cancel button.
//
// Dialog attributes 0x10620000: close box, accepts clicks, takes the target
// when activated, erased before drawing.

// A question: the caption 'MSG ' holds it, 900 is OK and 901 Cancel.
resource 'WINd' (3091, "Question") {
    bounds = { 0, 0, 124, 380 }, definition = 5, visible = 0, close_box = 1,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3091, "Question") {
    object = {
        class = 'dlog', id = 3091, width = 380, height = 124,
        image_width = 380, image_height = 124,
        window_id = 3091, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 348, height = 64,
                       left = 16, top = 14, text = "Do you want to go on?" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 192, top = 88, message = 900, title = "OK",
                       bindings = "right bottom" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24,
                       left = 284, top = 88, message = 901, title = "Cancel",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3091) { 900, 901 }

// A message: the caption 'MSG ' holds it, 900 is OK. Escape presses OK too.
resource 'WINd' (3093, "Message") {
    bounds = { 0, 0, 124, 380 }, definition = 5, visible = 0, close_box = 1,
    title = "Corvanel Grandis", positioning = 0x300A
}

resource 'PPob' (3093, "Message") {
    object = {
        class = 'dlog', id = 3093, width = 380, height = 124,
        image_width = 380, image_height = 124,
        window_id = 3093, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 900,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 348, height = 64,
                       left = 16, top = 14, text = "The operation is complete." },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 284, top = 88, message = 900, title = "OK",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3093) { 900 }
