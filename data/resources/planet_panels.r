// The Options dialog's pages of the solar-system bodies: the planets
// (layout 1103) and the comets (layout 1100; the dialog's own window is
// 'WINd' 1100, a resource of another type). Each panel shows its settings
// on tabbed pages: the tabs scroll the view 'Page' by one page height.

// --- Planets ------------------------------------------------------------------------

resource 'PPob' (1103, "Planet options") {
    object = {
        class = 'view', create_as = 'OpPl', id = 1103, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            // Tabs over 'Page' from the labels of list 1103, system traits.
            object = { class = 'AGAx', base = "view", id = 'Taba', width = 396, height = 230,
                       data = hex "50616765 0000 00 044F" },
            object = {
                class = 'view', id = 'Page', width = 384, height = 196, left = 6, top = 28,
                image_width = 384, image_height = 784, scroll_unit_v = 196,
                sub = {
                    // Page 1: showing and labelling.
                    object = { class = 'gchk', id = 8001, width = 300, height = 20, left = 8, top = 6,
                               message = 8001, maximum = 1, title = "Show the planets and moons" },
                    object = { class = 'gchk', id = 8002, width = 300, height = 20, left = 8, top = 30,
                               message = 8002, maximum = 1, title = "Hide them while the view moves" },
                    object = { class = 'gchk', id = 'Disp', width = 160, height = 20, left = 8, top = 56,
                               message = 'Disp', maximum = 1, title = "Labels:" },
                    object = { class = 'grad', id = 'Name', width = 150, height = 20, left = 28, top = 80,
                               message = 'Name', maximum = 1, title = "Names" },
                    object = { class = 'grad', id = 'Symb', width = 150, height = 20, left = 28, top = 102,
                               message = 'Symb', maximum = 1, title = "Symbols" },
                    object = { class = 'grad', id = 'Both', width = 150, height = 20, left = 28, top = 124,
                               message = 'Both', maximum = 1, title = "Names and symbols" },
                    object = { class = 'radg', panes = { 'Name', 'Symb', 'Both' } },
                    object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                               left = 200, top = 80 },
                    object = { class = 'capt', id = 1, width = 90, height = 18, left = 8, top = 162,
                               text = "Brightness:" },
                    object = { class = 'PSli', base = "control", id = 'Brig', width = 202, height = 20,
                               left = 100, top = 160, message = 'Brig', minimum = 16384,
                               maximum = 262144, value = 65536 },

                    // Page 2: the discs.
                    object = { class = 'popm', id = 'Phas', width = 360, height = 22, left = 8, top = 202,
                               message = 'Phas', menu = 1103, title_width = 70, title = "Phases:",
                               initial_item = 8 },
                    object = { class = 'gchk', id = 'Shad', width = 340, height = 20, left = 8, top = 232,
                               message = 'Shad', maximum = 1, title = "Shade the discs" },
                    object = { class = 'gchk', id = 'Feat', width = 340, height = 20, left = 8, top = 256,
                               message = 'Feat', maximum = 1, title = "Surface features" },
                    object = { class = 'gchk', id = 'Atmo', width = 340, height = 20, left = 8, top = 280,
                               message = 'Atmo', maximum = 1, title = "Atmospheres" },
                    object = { class = 'gchk', id = 'EMTa', width = 340, height = 20, left = 8, top = 304,
                               message = 'EMTa', maximum = 1, title = "Shadows of the Earth and the Moon" },
                    object = { class = 'gchk', id = 'ShSW', width = 340, height = 20, left = 8, top = 328,
                               message = 'ShSW', maximum = 1, title = "Shadows of moons on their planets" },
                    object = { class = 'gchk', id = 'LowG', width = 340, height = 20, left = 8, top = 352,
                               message = 'LowG', value = 1, maximum = 1, title = "Accurate positions" },

                    // Page 3: the grid over the discs.
                    object = { class = 'gchk', id = 'Grid', width = 340, height = 20, left = 8, top = 398,
                               message = 'Grid', maximum = 1, title = "Grid on the discs" },
                    object = { class = 'gchk', id = 'SurG', width = 320, height = 20, left = 28, top = 422,
                               message = 'SurG', maximum = 1, title = "Lines of longitude and latitude" },
                    object = { class = 'gchk', id = 'Meri', width = 320, height = 20, left = 28, top = 446,
                               message = 'Meri', maximum = 1, title = "Prime meridian" },
                    object = { class = 'gchk', id = 'Equa', width = 320, height = 20, left = 28, top = 470,
                               message = 'Equa', maximum = 1, title = "Equator" },
                    object = { class = 'gchk', id = 'Pole', width = 320, height = 20, left = 28, top = 494,
                               message = 'Pole', maximum = 1, title = "Poles" },
                    object = { class = 'gchk', id = 'GrNu', width = 320, height = 20, left = 28, top = 518,
                               message = 'GrNu', maximum = 1, title = "Numbers on the lines" },

                    // Page 4: orbits and paths.
                    object = { class = 'gchk', id = 'HigO', width = 180, height = 20, left = 8, top = 594,
                               message = 'HigO', maximum = 1, title = "Highlight orbits" },
                    object = { class = 'gchk', id = 'Peri', width = 180, height = 20, left = 8, top = 618,
                               message = 'Peri', maximum = 1, title = "Perihelia" },
                    object = { class = 'gchk', id = 'Asce', width = 180, height = 20, left = 8, top = 642,
                               message = 'Asce', maximum = 1, title = "Ascending nodes" },
                    object = { class = 'gchk', id = 'DesN', width = 180, height = 20, left = 8, top = 666,
                               message = 'DesN', maximum = 1, title = "Descending nodes" },
                    object = { class = 'gchk', id = 'SPat', width = 180, height = 20, left = 196, top = 594,
                               message = 'SPat', maximum = 1, title = "Paths" },
                    object = { class = 'gchk', id = 'Mark', width = 180, height = 20, left = 196, top = 618,
                               message = 'Mark', maximum = 1, title = "Marks along the paths" },
                    object = { class = 'gchk', id = 'Date', width = 180, height = 20, left = 196, top = 642,
                               message = 'Date', maximum = 1, title = "Dates at the marks" },
                    object = { class = 'gchk', id = 'Drop', width = 180, height = 20, left = 196, top = 666,
                               message = 'Drop', maximum = 1, title = "Drop lines from the paths" },
                    object = { class = 'capt', id = 2, width = 90, height = 18, left = 196, top = 694,
                               text = "Mark every:" },
                    // Empty, traits 0x83, 4 characters, a box, integers; 1 to 999, 10.
                    object = { class = 'InFi', base = "pane", id = 'Step', width = 60, height = 22, left = 290,
                               top = 692, data = hex "00 0083 0004 80 01 53746570 00000001 000003E7 0000000A" },
                    object = { class = 'Colo', base = "view", id = 'Cele', width = 110, height = 20,
                               left = 8, top = 700 },
                    object = { class = 'capt', id = 3, width = 100, height = 18, left = 124, top = 702,
                               text = "Celestial paths" },
                    object = { class = 'Colo', base = "view", id = 'Loca', width = 110, height = 20,
                               left = 8, top = 730 },
                    object = { class = 'capt', id = 4, width = 100, height = 18, left = 124, top = 732,
                               text = "Local paths" },
                },
            },
        },
    },
}

resource 'STR#' (1103, "Planet option pages") {
    "Labels", "Discs", "Grid", "Orbits and paths",
}

// Items 3 and 5 are no options; the panel maps the others to phase options.
resource 'MENU' (1103) {
    id = 1103, title = "Phases",
    items = {
        "Whole discs, no phases",                               // 1: option 1
        "Lit from where you stand",                             // 2: option 6
        "-",
        "Phases, dark side dim grey",                           // 4: option 2
        "-",
        "Phases, dark side in the sky's colour",                // 6: option 3
        "Phases on plain discs only, dim grey",                 // 7: option 4
        "Phases on plain discs only, sky's colour",             // 8: option 5
    },
}

// The planet panel's tool tips (installed as list 3007).
resource 'STR#' (4007, "Planet option tips") {
    "",                                                         // 1
    "Shade the discs toward their dark side",                   // 2  'Shad'
    "Draw the shadows the Earth and the Moon cast",             // 3  'EMTa'
    "",                                                         // 4
    "How the dark side of a body is drawn",                     // 5  'Phas'
    "Draw a grid of longitude and latitude on the discs",       // 6  'Grid'
    "Lines of longitude and latitude in the grid",              // 7  'SurG'
    "",                                                         // 8
    "The prime meridian in the grid",                           // 9  'Meri'
    "",                                                         // 10
    "The equator in the grid",                                  // 11 'Equa'
    "",                                                         // 12
    "The poles in the grid",                                    // 13 'Pole'
    "",                                                         // 14
    "Numbers on the lines of the grid",                         // 15 'GrNu'
    "",                                                         // 16
    "Draw the surfaces of the bodies",                          // 17 'Feat'
    "Draw the atmospheres of the bodies",                       // 18 'Atmo'
    "Label the bodies with their names",                        // 19 'Name'
    "",                                                         // 20
    "Label the bodies with their symbols",                      // 21 'Symb'
    "",                                                         // 22
    "Label the bodies with names and symbols",                  // 23 'Both'
    "",                                                         // 24
    "Highlight the orbit of the body chosen",                   // 25 'HigO'
    "Mark where orbits cross the ecliptic northward",           // 26 'Asce'
    "",                                                         // 27
    "Mark where orbits cross the ecliptic southward",           // 28 'DesN'
    "",                                                         // 29
    "Mark where each orbit comes nearest the Sun",              // 30 'Peri'
    "",                                                         // 31
    "Draw the paths of the bodies",                             // 32 'SPat'
    "Mark the paths at equal steps of time",                    // 33 'Mark'
    "Write the dates at the marks",                             // 34 'Date'
    "How many path points lie between two marks",               // 35 'Step'
    "The colour of paths across the sky",                       // 36 'Cele'
    "The colour of paths as seen from where you stand",         // 37 'Loca'
    "How bright the bodies are drawn",                          // 38 'Brig'
}

// --- Comets -------------------------------------------------------------------------

resource 'PPob' (1100, "Comet options") {
    object = {
        class = 'view', create_as = 'OpCT', id = 1100, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'AGAx', base = "view", id = 'Taba', width = 396, height = 230,
                       data = hex "50616765 0000 00 044C" },
            object = {
                class = 'view', id = 'Page', width = 384, height = 196, left = 6, top = 28,
                image_width = 384, image_height = 392, scroll_unit_v = 196,
                sub = {
                    // Page 1: showing and labelling.
                    object = { class = 'gchk', id = 8001, width = 300, height = 20, left = 8, top = 6,
                               message = 8001, maximum = 1, title = "Show the comets" },
                    object = { class = 'gchk', id = 8002, width = 300, height = 20, left = 8, top = 30,
                               message = 8002, maximum = 1, title = "Hide them while the view moves" },
                    object = { class = 'gchk', id = 'Disp', width = 300, height = 20, left = 8, top = 56,
                               message = 'Disp', maximum = 1, title = "Labels" },
                    object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                               left = 8, top = 84 },

                    // Page 2: the tails.
                    object = { class = 'gchk', id = 'Tail', width = 300, height = 20, left = 8, top = 202,
                               message = 'Tail', maximum = 1, title = "Tails" },
                    object = { class = 'popm', id = 'Qual', width = 300, height = 22, left = 8, top = 228,
                               message = 'Qual', menu = 1100, title_width = 90, title = "Tails drawn:",
                               initial_item = 3 },
                    object = { class = 'capt', id = 1, width = 90, height = 18, left = 8, top = 264,
                               text = "Brightness:" },
                    object = { class = 'PSli', base = "control", id = 'Brig', width = 202, height = 20,
                               left = 100, top = 262, message = 'Brig', minimum = 16384,
                               maximum = 262144, value = 65536 },
                },
            },
        },
    },
}

resource 'STR#' (1100, "Comet option pages") {
    "Comets", "Tails",
}

resource 'MENU' (1100) {
    id = 1100, title = "Tails",
    items = { "Simple", "Finer", "Finest" },
}

// The comet panel's tool tips (installed as list 3025).
resource 'STR#' (4025, "Comet option tips") {
    "Draw the tails of comets",                                 // 1  'Tail'
    "",                                                         // 2
    "How finely the tails are drawn",                           // 3  'Qual'
    "",                                                         // 4
    "How bright the tails are drawn",                           // 5  'Brig'
}
