// The Milky Way page of the Options dialog.
resource 'PPob' (1107, "Milky Way options") {
    object = {
        class = 'view', create_as = 'OpMW', id = 1107, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show the Milky Way" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 32,
                       message = 8002, maximum = 1, title = "Hide while moving" },
            object = { class = 'gchk', id = 'Hide', width = 220, height = 20, left = 8, top = 56,
                       message = 'Hide', maximum = 1, title = "Hide in views of 25° or less" },
            object = { class = 'capt', id = 2, width = 70, height = 18, left = 8, top = 86,
                       text = "Colour:" },
            object = { class = 'Colo', base = "view", id = 'MCol', width = 110, height = 20,
                       left = 80, top = 84 },
        },
    },
}

// The Milky Way panel's tool tips (installed as list 3019).
resource 'STR#' (4019, "Milky Way options tips") {
    "The colour the Milky Way is filled with",                    // 1 colour
    "Leave the Milky Way out of narrow views",                    // 2 hide
}
