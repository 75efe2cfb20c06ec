// The Magnitudes dialog: how faint the stars and deep-sky objects drawn may
// be, relative to the automatic limit of the field of view. Modeless; OK
// (900) and Cancel (901) close it, Apply ('AppL') shows the edits at once
// and is hidden when the defaults are edited. Offsets and caps are in
// hundredths of a magnitude.
//
// Each field is an integer field: its text (empty), traits 131, at most 6
// characters, a box, the integer filter; then its value message (its own
// pane ID), its range and its first value.
resource 'PPob' (3062, "Magnitudes") {
    object = {
        class = 'dlog', create_as = 'MDia', id = 3062, width = 320, height = 236,
        image_width = 320, image_height = 236, superview = 0,
        window_id = 3062, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'grad', id = 'Basi', width = 280, height = 20, left = 16, top = 12,
                       message = 'Basi', maximum = 1, title = "Automatic limits only" },
            object = { class = 'grad', id = 'Expe', width = 280, height = 20, left = 16, top = 36,
                       message = 'Expe', maximum = 1, title = "Move the automatic limits by:" },
            object = { class = 'radg', panes = { 'Basi', 'Expe' } },
            object = { class = 'capt', id = 1, width = 100, height = 18, left = 40, top = 64,
                       text = "Stars:" },
            object = { class = 'InFi', base = "pane", id = 'Star', width = 70, height = 22, left = 150,
                       top = 62, data = hex "00 0083 0006 80 01 53746172 FFFFF830 000007D0 00000000" },
            object = { class = 'capt', id = 2, width = 100, height = 18, left = 40, top = 92,
                       text = "Deep sky:" },
            object = { class = 'InFi', base = "pane", id = 'Deep', width = 70, height = 22, left = 150,
                       top = 90, data = hex "00 0083 0006 80 01 44656570 FFFFF830 000007D0 00000000" },
            object = { class = 'capt', id = 3, width = 130, height = 18, left = 16, top = 122,
                       text = "Star brightness:" },
            object = { class = 'InFi', base = "pane", id = 'Moni', width = 70, height = 22, left = 150,
                       top = 120, data = hex "00 0083 0006 80 01 4D6F6E69 00000000 000003E8 00000096" },
            object = { class = 'gchk', id = 'CutO', width = 280, height = 20, left = 16, top = 150,
                       message = 'CutO', maximum = 1, title = "Never fainter than:" },
            object = { class = 'InFi', base = "pane", id = 'StCO', width = 70, height = 22, left = 40,
                       top = 174, data = hex "00 0083 0006 80 01 5374434F FFFFF830 00000BB8 00000258" },
            object = { class = 'InFi', base = "pane", id = 'DeCO', width = 70, height = 22, left = 150,
                       top = 174, data = hex "00 0083 0006 80 01 4465434F FFFFF830 00000BB8 000004B0" },
            object = { class = 'gpsh', id = 'Defa', width = 70, height = 20, left = 12, top = 206,
                       message = 'Defa', title = "Defaults" },
            object = { class = 'gpsh', id = 'AppL', width = 60, height = 20, left = 90, top = 206,
                       message = 'AppL', title = "Apply" },
            object = { class = 'gpsh', id = 901, width = 70, height = 20, left = 158, top = 206,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 70, height = 20, left = 238, top = 206,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3062) { 900, 901, 'AppL', 'Defa', 'Basi', 'Expe', 'Star', 'Deep', 'Moni', 'CutO',
                         'StCO', 'DeCO' }

resource 'WINd' (3062, "Magnitudes") {
    bounds = { 0, 0, 236, 320 }, definition = 5, visible = 0, close_box = 1,
    title = "Magnitude Limits", positioning = 0x300A
}

// The Magnitudes dialog's tool tips (installed as list 3009).
resource 'STR#' (4009, "Magnitudes tips") {
    "Use these limits",                                         // 1  OK
    "Close without changing the limits",                        // 2  Cancel
    "Draw stars and deep-sky objects to the automatic limit of the field of view",   // 3
    "Move the automatic limits by the amounts below",           // 4
    "Hundredths of a magnitude added to the stars' limit",      // 5
    "Hold Shift to add a whole magnitude more",                 // 6
    "Hundredths of a magnitude added to the deep-sky limit",    // 7
    "Hold Shift to add a whole magnitude more",                 // 8
    "Show the limits in the window now",                        // 9  Apply
    "How bright the stars are drawn",                           // 10
    "Never draw fainter than the limits below",                 // 11
    "The faintest stars drawn, in hundredths of a magnitude",   // 12
    "",                                                         // 13
    "The faintest deep-sky objects drawn, in hundredths of a magnitude",   // 14
    "",                                                         // 15
    "Back to the automatic limits",                             // 16 Defaults
}
