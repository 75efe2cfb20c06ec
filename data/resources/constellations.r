// The constellations: their options panel with its tool tips and picture
// qualities, and the dialog that sets how a selected constellation is
// highlighted.

// The constellation options: the common controls (8001, 8002, 'Disp' for
// the names, 'Colo' their colour), which names, the zodiac alone, the stick
// figures, the boundaries, the pictures, and the highlight of a selected
// constellation.
resource 'PPob' (1105, "Constellation options") {
    object = {
        class = 'view', create_as = 'OpCn', id = 1105, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show constellations" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 30,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'Zodi', width = 180, height = 20, left = 8, top = 52,
                       message = 'Zodi', maximum = 1, title = "The zodiac only" },
            object = { class = 'gchk', id = 'Disp', width = 180, height = 20, left = 8, top = 78,
                       message = 'Disp', maximum = 1, title = "Names" },
            object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                       left = 24, top = 100 },
            object = { class = 'grad', id = 'Astr', width = 160, height = 20, left = 24, top = 122,
                       message = 'Astr', maximum = 1, title = "Latin names" },
            object = { class = 'grad', id = 'Comm', width = 160, height = 20, left = 24, top = 142,
                       message = 'Comm', maximum = 1, title = "Common names" },
            object = { class = 'grad', id = 'Both', width = 160, height = 20, left = 24, top = 162,
                       message = 'Both', maximum = 1, title = "Both" },
            object = { class = 'radg', panes = { 'Astr', 'Comm', 'Both' } },
            object = { class = 'gchk', id = 'Boun', width = 180, height = 20, left = 8, top = 186,
                       message = 'Boun', maximum = 1, title = "Boundaries" },
            object = { class = 'Colo', base = "view", id = 'Col2', width = 110, height = 20,
                       left = 24, top = 206 },
            object = { class = 'gchk', id = 'Figu', width = 180, height = 20, left = 200, top = 8,
                       message = 'Figu', maximum = 1, title = "Stick figures" },
            object = { class = 'Colo', base = "view", id = 'SCol', width = 110, height = 20,
                       left = 216, top = 30 },
            object = { class = 'grad', id = 'Klev', width = 160, height = 20, left = 216, top = 52,
                       message = 'Klev', maximum = 1, title = "First figures" },
            object = { class = 'grad', id = 'AsFg', width = 160, height = 20, left = 216, top = 72,
                       message = 'AsFg', maximum = 1, title = "Second figures" },
            object = { class = 'radg', panes = { 'Klev', 'AsFg' } },
            object = { class = 'gchk', id = 'Pict', width = 180, height = 20, left = 200, top = 96,
                       message = 'Pict', maximum = 1, title = "Pictures" },
            object = { class = 'popm', id = 'Qual', width = 180, height = 22, left = 216, top = 118,
                       message = 'Qual', menu = 1105, title_width = 60, title = "Drawn:",
                       initial_item = 3 },
            object = { class = 'PSli', base = "control", id = 'Brig', width = 160, height = 20,
                       left = 216, top = 144, message = 'Brig', minimum = 4096,
                       maximum = 65536, value = 32768 },
            object = { class = 'capt', id = 1, width = 180, height = 18, left = 200, top = 168,
                       text = "A selected one shows:" },
            object = { class = 'gchk', id = 'SeNa', width = 86, height = 20, left = 216, top = 188,
                       message = 'SeNa', maximum = 1, title = "Name" },
            object = { class = 'gchk', id = 'SeBo', width = 86, height = 20, left = 306, top = 188,
                       message = 'SeBo', maximum = 1, title = "Boundary" },
            object = { class = 'gchk', id = 'SeSt', width = 86, height = 20, left = 216, top = 210,
                       message = 'SeSt', maximum = 1, title = "Figure" },
            object = { class = 'gchk', id = 'SePi', width = 86, height = 20, left = 306, top = 210,
                       message = 'SePi', maximum = 1, title = "Picture" },
        },
    },
}

resource 'MENU' (1105) {
    id = 1105, title = "Pictures",
    items = { "Quickly", "Finer", "Finest" },
}

// The constellation panel's tool tips (installed as list 3002).
resource 'STR#' (4002, "Constellation option tips") {
    "Draw only the constellations of the zodiac",     // 1  'Zodi'
    "",                                                // 2
    "Draw the stick figures",                          // 3  'Figu'
    "The colour of the stick figures",                 // 4  'SCol'
    "",                                                // 5
    "Draw the first set of figures",                   // 6  'Klev'
    "",                                                // 7
    "Draw the second set of figures",                  // 8  'AsFg'
    "",                                                // 9
    "Draw the boundaries",                             // 10 'Boun'
    "The colour of the boundaries",                    // 11 'Col2'
    "",                                                // 12
    "Name constellations by their common names",       // 13 'Comm'
    "",                                                // 14
    "Name constellations by their Latin names",        // 15 'Astr'
    "",                                                // 16
    "Name constellations by both names",               // 17 'Both'
    "",                                                // 18
    "Draw the constellation pictures",                 // 19 'Pict'
    "",                                                // 20
    "How finely the pictures are drawn",               // 21 'Qual'
    "",                                                // 22
    "How bright the pictures are drawn",               // 23 'Brig'
    "",                                                // 24
}

// The highlight of a selected constellation: what it shows, in which
// colour. OK (900) keeps the changes, Cancel (901) takes them back.
resource 'PPob' (3072, "Constellation highlight") {
    object = {
        class = 'dlog', create_as = 'CoTo', id = 3072, width = 260, height = 190,
        image_width = 260, image_height = 190, superview = 0,
        window_id = 3072, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 230, height = 18, left = 16, top = 10,
                       text = "A selected constellation shows:" },
            object = { class = 'gchk', id = 'Name', width = 200, height = 20, left = 24, top = 32,
                       message = 'Name', maximum = 1, title = "Its name" },
            object = { class = 'gchk', id = 'Boun', width = 200, height = 20, left = 24, top = 54,
                       message = 'Boun', maximum = 1, title = "Its boundary" },
            object = { class = 'gchk', id = 'Stic', width = 200, height = 20, left = 24, top = 76,
                       message = 'Stic', maximum = 1, title = "Its figure" },
            object = { class = 'gchk', id = 'Pict', width = 200, height = 20, left = 24, top = 98,
                       message = 'Pict', maximum = 1, title = "Its picture" },
            object = { class = 'Colo', base = "view", id = 'SCol', width = 110, height = 20,
                       left = 24, top = 126 },
            object = { class = 'gpsh', id = 901, width = 70, height = 20, left = 96, top = 160,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 70, height = 20, left = 176, top = 160,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3072) { 900, 901, 'Name', 'Boun', 'Stic', 'Pict', 'SCol' }

resource 'WINd' (3072, "Constellation highlight") {
    bounds = { 0, 0, 190, 260 }, definition = 5, visible = 0, close_box = 1,
    title = "Highlight", positioning = 0x300A
}

// The highlight dialog's tool tips (installed as list 3028); the options
// panel's highlight boxes use items 4 to 7.
resource 'STR#' (4028, "Constellation highlight tips") {
    "Keep these settings",                             // 1  900
    "",                                                // 2
    "Take back the changes",                           // 3  901
    "Show the name of a selected constellation",       // 4  'Name'
    "Show the boundary of a selected constellation",   // 5  'Boun'
    "Show the figure of a selected constellation",     // 6  'Stic'
    "Show the picture of a selected constellation",    // 7  'Pict'
    "The colour a selected constellation is drawn in", // 8  'SCol'
}

// What a selected constellation is called as a kind of object.
resource 'STR#' (10046, "Constellation kinds") {
    "Constellation",                                   // 1
}
