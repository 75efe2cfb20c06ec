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

// The horizon's page of the Options dialog: the common shown box and second
// setting, the ground's style, the compass points, the trees and rocks of
// the scenery and their shadows.
resource 'PPob' (1106, "Horizon options") {
    object = {
        class = 'view', create_as = 'OpHo', id = 1106, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show the horizon" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 30,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'capt', id = 1, width = 180, height = 18, left = 8, top = 60,
                       text = "The ground:" },
            object = { class = 'grad', id = 'Fill', width = 160, height = 20, left = 24, top = 80,
                       message = 'Fill', maximum = 1, title = "Filled" },
            object = { class = 'grad', id = 'SeeT', width = 160, height = 20, left = 24, top = 100,
                       message = 'SeeT', maximum = 1, title = "See-through" },
            object = { class = 'grad', id = 'Line', width = 160, height = 20, left = 24, top = 120,
                       message = 'Line', maximum = 1, title = "Only a line" },
            object = { class = 'radg', panes = { 'Fill', 'SeeT', 'Line' } },
            object = { class = 'gchk', id = 'Comp', width = 180, height = 20, left = 200, top = 8,
                       message = 'Comp', maximum = 1, title = "Compass points" },
            object = { class = 'gchk', id = 'Tree', width = 180, height = 20, left = 200, top = 30,
                       message = 'Tree', maximum = 1, title = "Trees and rocks" },
            object = { class = 'gchk', id = 'TrSh', width = 164, height = 20, left = 216, top = 52,
                       message = 'TrSh', maximum = 1, title = "Their shadows" },
        },
    },
}

// The horizon panel's tool tips (installed as list 3005).
resource 'STR#' (4005, "Horizon options tips") {
    "Paint the ground below the horizon",                          // 1 'Fill'
    "Paint the ground under the stars, which show through it",     // 2 'SeeT'
    "",                                                            // 3
    "Draw the horizon as a line only",                             // 4 'Line'
    "Draw the trees and rocks of the place's scenery",             // 5 'Tree'
    "Draw the shadows the trees and rocks cast by day",            // 6 'TrSh'
    "",                                                            // 7
    "Draw the eight compass points on the horizon",                // 8 'Comp'
}
