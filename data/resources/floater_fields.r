// What the keyboard fields of the floaters share: the text a floater view
// shows while there is no sky view, and the cursor over a field, an arrow
// up and down that says the value steps and takes typing.

resource 'STR#' (10013, "Floater views") {
    "Dec",                                  // 1 the coordinate readout's labels
    "RA",                                   // 2
    "", "",                                 // 3-4
    "No sky window",                        // 5 shown by a floater view without a sky view,
                                            //   and by the readout without an object
    "Coordinates",                          // 6 the readout's Window menu item
}

resource 'CURS' (309, "Field") {
    hotspot = { 8, 7 },
    rows = {
        ".......#........",
        "......#o#.......",
        ".....#ooo#......",
        "....#ooooo#.....",
        "...####o####....",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "...####o####....",
        "....#ooooo#.....",
        ".....#ooo#......",
        "......#o#.......",
        ".......#........",
        "................",
    }
}
