// The horizon's own resources: the question of the horizon command in a
// view that is not local. Attributes as the other modal dialogs: close box,
// accepts clicks, takes the target, erased before drawing.

// 900 switches the view to the local orientation (the horizon then shows);
// 901 leaves the view as it is.
resource 'WINd' (3090, "Switch to local") {
    bounds = { 0, 0, 124, 380 }, definition = 5, visible = 0, close_box = 1,
    title = "Horizon", positioning = 0x300A
}

resource 'PPob' (3090, "Switch to local") {
    object = {
        class = 'dlog', id = 3090, width = 380, height = 124,
        image_width = 380, image_height = 124,
        window_id = 3090, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 348, height = 64,
                       left = 16, top = 14,
                       text = "The horizon shows only when the view is aligned to the local horizon. Switch the view to the local orientation?" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 192, top = 88, message = 900, title = "Switch",
                       bindings = "right bottom" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24,
                       left = 284, top = 88, message = 901, title = "Cancel",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3090) { 900, 901 }
