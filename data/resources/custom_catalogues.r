// Custom catalogues: their texts and the page of the Options dialog for
// each catalogue.

resource 'STR#' (10054, "Custom catalogues") {
    "Untitled Data (*)",                    // 1 title of a catalogue without a description; * the file name
    "Description",                          // 2 the field name whose field describes an object
}

// The page of the Options dialog for one custom catalogue.
resource 'PPob' (1113, "Custom catalogue options") {
    object = {
        class = 'view', create_as = 'OpCu', id = 1113, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'capt', id = 'Desc', width = 380, height = 18, left = 8, top = 8,
                       text = "" },
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 32,
                       message = 8001, maximum = 1, title = "Show catalogue" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 56,
                       message = 8002, maximum = 1, title = "Hide while moving" },
            object = { class = 'gchk', id = 'Igno', width = 180, height = 20, left = 8, top = 80,
                       message = 'Igno', maximum = 1, title = "Leave out faint objects" },
            object = { class = 'capt', id = 2, width = 170, height = 18, left = 8, top = 108,
                       text = "Symbol brightness:" },
            // A field 50 wide with 2 decimal places.
            object = { class = 'ESli', base = "view", id = 'Brig', width = 170, height = 24, left = 8,
                       top = 126, image_width = 170, image_height = 24, data = hex "0032 0002" },
            object = { class = 'gchk', id = 'Disp', width = 180, height = 20, left = 208, top = 32,
                       message = 'Disp', maximum = 1, title = "Names" },
            object = { class = 'capt', id = 3, width = 100, height = 18, left = 224, top = 58,
                       text = "At most:" },
            // Empty, the integer filter; range 0 to 100, initial 10.
            object = { class = 'InFi', base = "pane", id = 'Numb', width = 50, height = 22, left = 300,
                       top = 56, data = hex "00 0000 0002 80 01 4E756D62 00000000 00000064 0000000A" },
            object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                       left = 208, top = 84 },
            // The catalogue's legend, 'PICT' 16000 of its own resources,
            // scaled to this frame.
            object = { class = 'pict', create_as = 'LegP', id = 'Lege', width = 180, height = 104,
                       left = 208, top = 116, user = 101, picture = 16000 },
            // In its place when the catalogue has no legend: tabs over
            // 'LePg' titled from list 2006.
            object = { class = 'AGAi', base = "view", id = 'LeTa', width = 188, height = 118,
                       left = 204, top = 108, data = hex "4C655067 0000 00" },
            object = {
                class = 'view', id = 'LePg', width = 176, height = 84, left = 210, top = 136,
                image_width = 176, image_height = 168, scroll_unit_v = 84,
                sub = {
                    object = { class = 'capt', id = 10, width = 168, height = 18, left = 4, top = 6,
                               text = "This catalogue came" },
                    object = { class = 'capt', id = 11, width = 168, height = 18, left = 4, top = 24,
                               text = "without a legend." },
                    object = { class = 'capt', id = 12, width = 168, height = 18, left = 4, top = 90,
                               text = "0 to 7: marks in colour" },
                    object = { class = 'capt', id = 13, width = 168, height = 18, left = 4, top = 108,
                               text = "8: a star" },
                    object = { class = 'capt', id = 14, width = 168, height = 18, left = 4, top = 126,
                               text = "9 to 40: its pictures" },
                },
            },
        },
    },
}

// The tabs shown in place of a catalogue's legend.
resource 'STR#' (2006, "Custom catalogue legend tabs") {
    "Legend",
    "Symbols",
}

// The custom catalogue panel's tool tips (installed as list 3027).
resource 'STR#' (4027, "Custom catalogue options tips") {
    "How bright the symbols are drawn",                          // 1 brightness
    "",                                                          // 2
    "Leave out objects fainter than the view's deep-sky limit",  // 3 limit
    "The most object names shown at once",                       // 4 names
    "",                                                          // 5
}
