// Names of the sky layers and of their option records, as the Display menu,
// the Options dialog and the Find window show them.

resource 'STR#' (10010, "Layer names") {
    "No Layers",                            // 1  the Display menu when no layer put an item in it
    "Sky Background",                       // 2
    "Constellations",                       // 3
    "",                                     // 4
    "Equatorial Grid",                      // 5
    "Ecliptic Grid",                        // 6
    "Galactic Grid",                        // 7
    "Alt-Azimuth Grid",                     // 8
    "Horizon",                              // 9
    "Milky Way",                            // 10
    "Planets",                              // 11
    "Stars",                                // 12
    "On-Screen Information",                // 13
    "Deep-Sky Objects",                     // 14
    "Comets",                               // 15
}

// The kinds of the Find window's kind pop-up, each appended by its layer.
resource 'STR#' (10004, "Find kinds") {
    "", "", "", "", "", "", "",                                 // 1-7
    "Constellations",                                           // 8
    "Deep-Sky Objects",                                         // 9
    "Stars",                                                    // 10
    "Planets",                                                  // 11
}
