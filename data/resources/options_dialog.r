// The Options dialog: its frame, whose buttons, caption and record pop-up
// are placed in code, and the panel of the options every record has.

resource 'WINd' (1100, "Options") {
    bounds = { 0, 0, 316, 420 }, definition = 5, visible = 0, close_box = 1,
    title = "Options", positioning = 0x300A
}

// The record pop-up's items.
resource 'Txtr' (1008, "Option records") {
    size = 12,
    justification = "left",
    font_number = 1,
}

// The options of a record without a panel of its own: shown, its second
// setting, its other look and its colour. 8001 and 8002 must be there.
resource 'PPob' (1098, "Common options") {
    object = {
        class = 'view', create_as = 'OptV', id = 1098, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 300, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show" },
            object = { class = 'gchk', id = 8002, width = 300, height = 20, left = 8, top = 34,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'Disp', width = 300, height = 20, left = 8, top = 60,
                       message = 'Disp', maximum = 1, title = "Other look" },
            object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                       left = 8, top = 86 },
        },
    },
}

// The record pop-up's menu: its items are the records, added in code.
resource 'MENU' (703) {
    id = 703, title = "Records",
    items = { },
}

// The Options dialog's and the panels' tool tips (installed as list 3001).
resource 'STR#' (4001, "Options tips") {
    "Use these options",                                        // 1  OK
    "Close without changing the options",                       // 2  Cancel
    "",                                                         // 3
    "Show the options in the window now",                       // 4  Apply
    "Whose options to show",                                    // 5  the record pop-up
    "Show or hide this part of the sky",                        // 6  shown
    "", "", "", "", "", "", "",                                 // 7-13
    "Hide the planets and moons while the view moves",          // 14 the planets' second setting
    "",                                                         // 15
    "Hide the comets while the view moves",                     // 16 the comets' second setting
    "The font of the labels",                                   // 17
    "",                                                         // 18
    "The size of the labels",                                   // 19
    "",                                                         // 20
    "The colour this part is drawn in",                         // 21
    "",                                                         // 22
    "Draw this part its other way",                             // 23 'Disp'
    "Hide this part while the view moves",                      // 24 the second setting
}
