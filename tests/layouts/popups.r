// Colour, font and size pop-ups, check-box groups, group frames and grey
// tab views, built into window 2200.

resource 'WINd' (2200, "Pop-ups") {
    bounds = { 60, 60, 400, 520 }, definition = 8, title = "Pop-ups", positioning = 0
}

// Point sizes, as a size pop-up lists them.
resource 'MENU' (2201) { id = 2201, items = { "9", "10", "12", "14", "18" } }

// Font names: one that differs from another only in case, one listed
// twice, and the name the tests make the interface font.
resource 'MENU' (2202) {
    id = 2202, items = { "Plain Face", "Interface Face", "Twice", "plain face", "Twice" },
}

// Filled with the installed fonts by the tests, as the program's font menu is.
resource 'MENU' (2203) { id = 2203, title = "Font", items = {} }

// Twelve labels: the tab view keeps the first ten.
resource 'STR#' (2250, "Twelve tabs") {
    "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
    "Eleven", "Twelve",
}

resource 'PPob' (2200) {
    object = {
        class = 'wind', id = 2200, width = 460, height = 340, image_width = 460, image_height = 340,
        window_id = 2200, attributes = 0x00420000,   // accepts clicks, erases before drawing
        sub = {
            object = { class = 'popm', create_as = 'CFon', id = 2210, width = 200, height = 22,
                       left = 10, top = 10, message = 2210, menu = 2202, initial_item = 1 },
            object = { class = 'popm', create_as = 'CSiz', id = 2211, width = 100, height = 22,
                       left = 10, top = 40, message = 2211, menu = 2201 },
            object = { class = 'popm', create_as = 'CFon', id = 2212, width = 200, height = 22,
                       left = 10, top = 70, message = 2212, menu = 2203 },

            // Colour pop-ups: the button to the right of the swatch, and below it.
            object = { class = 'Colo', base = "view", id = 2220, width = 110, height = 20,
                       left = 240, top = 10 },
            object = { class = 'Colo', base = "view", id = 2221, width = 60, height = 40,
                       left = 370, top = 10, user = 1 },

            // A check-box group that starts unchecked ("Grid", system traits),
            // holding a check box, a button and a view with a check box of its own.
            object = {
                class = 'CChe', base = "view", id = 2230, width = 200, height = 110,
                left = 10, top = 110, data = hex "00 0000 04 47726964",
                sub = {
                    object = { class = 'gchk', id = 2231, width = 100, height = 18, left = 12,
                               top = 26, message = 2231, title = "Lines" },
                    object = { class = 'gpsh', id = 2232, width = 60, height = 20, left = 12,
                               top = 50, message = 2232, title = "Apply" },
                    object = {
                        class = 'view', id = 2233, width = 120, height = 24, left = 12, top = 76,
                        sub = {
                            object = { class = 'gchk', id = 2234, width = 100, height = 18,
                                       message = 2234, title = "Labels" },
                        },
                    },
                },
            },

            // Grey tabs over a page frame with a bottom edge, turning the
            // pages of view 2241 (pages 40 pixels high).
            object = { class = 'AGAi', base = "view", id = 2240, width = 220, height = 60,
                       left = 230, top = 110, data = hex "000008C1 0000 01" },
            object = { class = 'view', id = 2241, width = 100, height = 40, left = 230, top = 180,
                       image_width = 100, image_height = 400, scroll_unit_v = 40 },
            object = { class = 'AGAx', base = "view", id = 2242, width = 220, height = 40,
                       left = 230, top = 230, data = hex "00000000 0000 00 08CA" },

            // A plain group frame, without a title pane.
            object = { class = 'GFrm', base = "view", id = 2260, width = 100, height = 60,
                       left = 10, top = 240 },
        },
    },
}

// An options panel with the font and size pop-ups, in window 2270.
resource 'WINd' (2270, "Options panel") {
    bounds = { 60, 60, 200, 400 }, definition = 8, title = "Options panel", positioning = 0
}

resource 'PPob' (2270) {
    object = {
        class = 'wind', id = 2270, width = 340, height = 140, image_width = 340, image_height = 140,
        window_id = 2270, attributes = 0x00420000,
        sub = {
            object = {
                class = 'view', create_as = 'OptV', id = 2271, width = 320, height = 120, left = 10,
                top = 10, image_width = 320, image_height = 120,
                sub = {
                    object = { class = 'gchk', id = 8001, width = 200, height = 20, left = 8, top = 8,
                               message = 8001, maximum = 1, title = "Show" },
                    object = { class = 'gchk', id = 8002, width = 200, height = 20, left = 8, top = 30,
                               message = 8002, maximum = 1, title = "Hide while moving" },
                    object = { class = 'popm', create_as = 'CFon', id = 'FONT', width = 200, height = 22,
                               left = 8, top = 56, message = 'FONT', menu = 2202, initial_item = 1 },
                    object = { class = 'popm', create_as = 'CSiz', id = 'SIZE', width = 100, height = 22,
                               left = 8, top = 86, message = 'SIZE', menu = 2201 },
                },
            },
        },
    },
}
