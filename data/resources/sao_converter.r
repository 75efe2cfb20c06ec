// The options of the SAO catalogue conversion: the grid of the star file.
// Modal; OK (900) converts with the values shown, Cancel (901) converts
// nothing. The file's sky is cut into 'RA  ' columns and 'Dec ' rows; the
// 'Pole' rows at each pole make one block each, and the rows between are
// grouped into blocks of 'Widt' columns by 'Heig' rows. The rows between
// the caps must divide by the block height, the columns by its width.
//
// Each field is an integer field: its text (empty), traits 131, at most 6
// characters, a box, the integer filter; then its value message (its own
// pane ID), its range and its first value.
resource 'WINd' (128, "SAO conversion options") {
    bounds = { 0, 0, 236, 320 }, definition = 5, visible = 0, close_box = 1,
    title = "SAO Star File", positioning = 0x300A
}

resource 'PPob' (128, "SAO conversion options") {
    object = {
        class = 'dlog', id = 128, width = 320, height = 236,
        image_width = 320, image_height = 236,
        window_id = 128, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 288, height = 18, left = 16, top = 12,
                       text = "Grid of the star file:" },
            object = { class = 'capt', id = 2, width = 150, height = 18, left = 16, top = 40,
                       text = "Columns of right ascension:" },
            object = { class = 'InFi', base = "pane", id = 'RA  ', width = 70, height = 22, left = 220,
                       top = 38, data = hex "00 0083 0006 80 01 52412020 00000001 00007FFF 00000048" },
            object = { class = 'capt', id = 3, width = 190, height = 18, left = 16, top = 70,
                       text = "Rows of declination:" },
            object = { class = 'InFi', base = "pane", id = 'Dec ', width = 70, height = 22, left = 220,
                       top = 68, data = hex "00 0083 0006 80 01 44656320 00000003 00007FFF 00000024" },
            object = { class = 'capt', id = 4, width = 190, height = 18, left = 16, top = 100,
                       text = "Rows of each polar block:" },
            object = { class = 'InFi', base = "pane", id = 'Pole', width = 70, height = 22, left = 220,
                       top = 98, data = hex "00 0083 0006 80 01 506F6C65 00000001 0000001D 00000003" },
            object = { class = 'capt', id = 5, width = 190, height = 18, left = 16, top = 130,
                       text = "Columns of each block:" },
            object = { class = 'InFi', base = "pane", id = 'Widt', width = 70, height = 22, left = 220,
                       top = 128, data = hex "00 0083 0006 80 01 57696474 00000001 00007FFF 00000006" },
            object = { class = 'capt', id = 6, width = 190, height = 18, left = 16, top = 160,
                       text = "Rows of each block:" },
            object = { class = 'InFi', base = "pane", id = 'Heig', width = 70, height = 22, left = 220,
                       top = 158, data = hex "00 0083 0006 80 01 48656967 00000001 0000001D 00000003" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24, left = 132, top = 200,
                       message = 900, title = "OK", bindings = "right bottom" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, left = 224, top = 200,
                       message = 901, title = "Cancel", bindings = "right bottom" },
        },
    },
}

resource 'RidL' (128) { 900, 901 }
