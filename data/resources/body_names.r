// Names of the built-in solar-system bodies, by the item each body's record
// names. Items 16 to 19 are not used.
resource 'STR#' (10011, "Body names") {
    "Mercury",                          // 1
    "Venus",                            // 2
    "Earth",                            // 3
    "Mars",                             // 4
    "Jupiter",                          // 5
    "Saturn",                           // 6
    "Uranus",                           // 7
    "Neptune",                          // 8
    "Sun",                              // 9
    "Pluto",                            // 10
    "Moon",                             // 11
    "Io",                               // 12
    "Europa",                           // 13
    "Ganymede",                         // 14
    "Callisto",                         // 15
    "", "", "", "",                     // 16-19
    "Charon",                           // 20
    "Phobos",                           // 21
    "Deimos",                           // 22
    "Mimas",                            // 23
    "Enceladus",                        // 24
    "Tethys",                           // 25
    "Dione",                            // 26
    "Rhea",                             // 27
    "Titan",                            // 28
    "Hyperion",                         // 29
    "Iapetus",                          // 30
    "Phoebe",                           // 31
    "Miranda",                          // 32
    "Ariel",                            // 33
    "Umbriel",                          // 34
    "Titania",                          // 35
    "Oberon",                           // 36
    "Triton",                           // 37
    "Nereid",                           // 38
}
