// The deep-sky objects' texts: their common names, the words of their
// labels and the names of their types.

resource 'STR#' (13000, "Deep-sky names") {
    "Crab Nebula",                          // 1
    "",                                     // 2
    "",                                     // 3
    "",                                     // 4
    "",                                     // 5
    "Butterfly Cluster",                    // 6
    "",                                     // 7
    "Lagoon Nebula",                        // 8
    "",                                     // 9
    "",                                     // 10
    "Wild Duck Cluster",                    // 11
    "",                                     // 12
    "Great Hercules Cluster",               // 13
    "",                                     // 14
    "",                                     // 15
    "Eagle Nebula",                         // 16
    "Omega Nebula",                         // 17
    "",                                     // 18
    "",                                     // 19
    "Trifid Nebula",                        // 20
    "",                                     // 21
    "",                                     // 22
    "",                                     // 23
    "Sagittarius Star Cloud",               // 24
    "",                                     // 25
    "",                                     // 26
    "Dumbbell Nebula",                      // 27
    "",                                     // 28
    "",                                     // 29
    "",                                     // 30
    "Andromeda Galaxy",                     // 31
    "",                                     // 32
    "Triangulum Galaxy",                    // 33
    "",                                     // 34
    "",                                     // 35
    "",                                     // 36
    "",                                     // 37
    "",                                     // 38
    "",                                     // 39
    "",                                     // 40
    "",                                     // 41
    "Orion Nebula",                         // 42
    "",                                     // 43
    "Beehive Cluster",                      // 44
    "Pleiades",                             // 45
    "",                                     // 46
    "",                                     // 47
    "",                                     // 48
    "",                                     // 49
    "",                                     // 50
    "Whirlpool Galaxy",                     // 51
    "",                                     // 52
    "",                                     // 53
    "",                                     // 54
    "",                                     // 55
    "",                                     // 56
    "Ring Nebula",                          // 57
    "",                                     // 58
    "",                                     // 59
    "",                                     // 60
    "",                                     // 61
    "",                                     // 62
    "Sunflower Galaxy",                     // 63
    "Black Eye Galaxy",                     // 64
    "",                                     // 65
    "",                                     // 66
    "",                                     // 67
    "",                                     // 68
    "",                                     // 69
    "",                                     // 70
    "",                                     // 71
    "",                                     // 72
    "",                                     // 73
    "",                                     // 74
    "",                                     // 75
    "Little Dumbbell Nebula",               // 76
    "",                                     // 77
    "",                                     // 78
    "",                                     // 79
    "",                                     // 80
    "",                                     // 81
    "Cigar Galaxy",                         // 82
    "Southern Pinwheel Galaxy",             // 83
    "",                                     // 84
    "",                                     // 85
    "",                                     // 86
    "",                                     // 87
    "",                                     // 88
    "",                                     // 89
    "",                                     // 90
    "",                                     // 91
    "",                                     // 92
    "",                                     // 93
    "",                                     // 94
    "",                                     // 95
    "",                                     // 96
    "Owl Nebula",                           // 97
    "",                                     // 98
    "",                                     // 99
    "",                                     // 100
    "Pinwheel Galaxy",                      // 101
    "",                                     // 102
    "",                                     // 103
    "Sombrero Galaxy",                      // 104
    "",                                     // 105
    "",                                     // 106
    "",                                     // 107
    "",                                     // 108
    "",                                     // 109
    "",                                     // 110
    " (",                                   // 111 before a common name
    ")",                                    // 112 after it
    "M",                                    // 113 before a number
}

resource 'STR#' (10045, "Deep-sky kinds") {
    "Supernova Remnant",                    // 1 by type + 1
    "Globular Cluster",                     // 2
    "Open Cluster",                         // 3
    "Deep-Sky Object",                      // 4 also any type not listed
    "Diffuse Nebula",                       // 5
    "Bright Nebula",                        // 6
    "Planetary Nebula",                     // 7
    "Galaxy",                               // 8
    "Double Star",                          // 9
}

// The deep-sky page of the Options dialog.
resource 'PPob' (1101, "Deep-sky options") {
    object = {
        class = 'view', create_as = 'OpMe', id = 1101, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show deep-sky objects" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 32,
                       message = 8002, maximum = 1, title = "Simplify while moving" },
            object = { class = 'gchk', id = 'Pict', width = 180, height = 20, left = 8, top = 56,
                       message = 'Pict', maximum = 1, title = "Pictures" },
            object = { class = 'capt', id = 2, width = 70, height = 18, left = 24, top = 84,
                       text = "Quality:" },
            // Empty, the integer filter; range 1 to 3, initial 3.
            object = { class = 'InFi', base = "pane", id = 'Qual', width = 50, height = 22, left = 100,
                       top = 82, data = hex "00 0000 0002 80 01 5175616C 00000001 00000003 00000003" },
            object = { class = 'capt', id = 3, width = 170, height = 18, left = 24, top = 110,
                       text = "Brightness:" },
            // A field 50 wide with 2 decimal places.
            object = { class = 'ESli', base = "view", id = 'Brig', width = 170, height = 24, left = 24,
                       top = 128, image_width = 170, image_height = 24, data = hex "0032 0002" },
            object = { class = 'gchk', id = 'Outl', width = 90, height = 20, left = 8, top = 164,
                       message = 'Outl', maximum = 1, title = "Outlines" },
            object = { class = 'Colo', base = "view", id = 'OutC', width = 90, height = 20,
                       left = 100, top = 164 },
            object = { class = 'gchk', id = 'Fill', width = 90, height = 20, left = 8, top = 192,
                       message = 'Fill', maximum = 1, title = "Filled" },
            object = { class = 'Colo', base = "view", id = 'FilC', width = 90, height = 20,
                       left = 100, top = 192 },
            object = { class = 'gchk', id = 'Disp', width = 180, height = 20, left = 208, top = 8,
                       message = 'Disp', maximum = 1, title = "Labels and icons" },
            object = { class = 'gchk', id = 'Numb', width = 160, height = 20, left = 224, top = 32,
                       message = 'Numb', maximum = 1, title = "Numbers" },
            object = { class = 'gchk', id = 'Name', width = 160, height = 20, left = 224, top = 56,
                       message = 'Name', maximum = 1, title = "Common names" },
            object = { class = 'gchk', id = 'Icon', width = 160, height = 20, left = 224, top = 80,
                       message = 'Icon', maximum = 1, title = "Type icons" },
            object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                       left = 208, top = 108 },
        },
    },
}

// The deep-sky panel's tool tips (installed as list 3024).
resource 'STR#' (4024, "Deep-sky options tips") {
    "Draw each object's picture on its outline",                 // 1 pictures
    "",                                                          // 2
    "Picture detail: 1 coarse, 3 finest",                        // 3 quality
    "",                                                          // 4
    "How bright the pictures are drawn",                         // 5 brightness
    "",                                                          // 6
    "A small pattern of dots for each object's type",            // 7 icons
    "",                                                          // 8
    "Show the catalogue numbers in the labels",                  // 9 numbers
    "",                                                          // 10
    "Show the common names in the labels",                       // 11 names
    "",                                                          // 12
    "Draw the outlines of objects without a picture",            // 13 outlines
    "The colour of the outlines",                                // 14
    "Fill the outlines",                                         // 15 fill
    "The colour inside the outlines",                            // 16
}
