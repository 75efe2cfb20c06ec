// The star layer: its options panel and tool tips, and the texts of star
// names, spectral classes, Greek letters and constellations that labels,
// selections and Find use.

// The star options: the common controls (8001, 8002, 'Disp' for the names,
// 'Colo'), then the smooth style, star colours, the number of names, and
// standard or custom labels with the parts of a custom label in 'CusV'.
resource 'PPob' (1102, "Star options") {
    object = {
        class = 'view', create_as = 'OpSt', id = 1102, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show stars" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 32,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'Anti', width = 180, height = 20, left = 8, top = 56,
                       message = 'Anti', maximum = 1, title = "Smooth stars" },
            object = { class = 'gchk', id = 'SCol', width = 180, height = 20, left = 8, top = 80,
                       message = 'SCol', maximum = 1, title = "Star colours" },
            object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                       left = 8, top = 108 },
            object = { class = 'gchk', id = 'Disp', width = 120, height = 20, left = 200, top = 8,
                       message = 'Disp', maximum = 1, title = "Name up to" },
            object = { class = 'InFi', base = "pane", id = 'Numb', width = 50, height = 22, left = 320,
                       top = 6, data = hex "00 0083 0003 80 01 4E756D62 00000000 00000064 0000000A" },
            object = { class = 'grad', id = 'Stan', width = 180, height = 20, left = 200, top = 34,
                       message = 'Stan', maximum = 1, title = "Standard labels" },
            object = { class = 'grad', id = 'Cust', width = 180, height = 20, left = 200, top = 58,
                       message = 'Cust', maximum = 1, title = "Custom labels:" },
            object = { class = 'radg', panes = { 'Stan', 'Cust' } },
            object = {
                class = 'view', id = 'CusV', width = 170, height = 100, left = 216, top = 80,
                image_width = 170, image_height = 100,
                sub = {
                    object = { class = 'gchk', id = 'Prop', width = 160, height = 20, left = 0, top = 0,
                               message = 'Prop', maximum = 1, title = "Proper names" },
                    object = { class = 'gchk', id = 'Baye', width = 160, height = 20, left = 0, top = 24,
                               message = 'Baye', maximum = 1, title = "Greek letters" },
                    object = { class = 'gchk', id = 'Flam', width = 160, height = 20, left = 0, top = 48,
                               message = 'Flam', maximum = 1, title = "Flamsteed numbers" },
                    object = { class = 'gchk', id = 'Cons', width = 160, height = 20, left = 0, top = 72,
                               message = 'Cons', maximum = 1, title = "Constellations" },
                },
            },
            object = { class = 'gchk', id = 'Magn', width = 180, height = 20, left = 200, top = 186,
                       message = 'Magn', maximum = 1, title = "Add magnitudes" },
        },
    },
}

// The star panel's tool tips (installed as list 3008).
resource 'STR#' (4008, "Star options tips") {
    "Colour the stars by their spectra",// 1
    "",                                 // 2
    "How many stars are named at most", // 3
    "",                                 // 4
    "Name stars by their usual designation",// 5
    "",                                 // 6
    "Name stars by the parts chosen below",// 7
    "",                                 // 8
    "Add each star's magnitude to its name",// 9
    "",                                 // 10
    "Use the stars' proper names",      // 11
    "",                                 // 12
    "Use the stars' Greek letters",     // 13
    "",                                 // 14
    "Use the stars' Flamsteed numbers", // 15
    "",                                 // 16
    "Add the constellation to a Greek letter or number",// 17
    "",                                 // 18
}

// Descriptions after the spectral classes W, O, B, A, F, G, K, M, S and C,
// then a star's kind without and with its class ("*").
resource 'STR#' (10043, "Spectral classes") {
    " (Wolf-Rayet)",                    // 1
    " (very hot blue)",                 // 2
    " (hot blue-white)",                // 3
    " (white)",                         // 4
    " (yellow-white)",                  // 5
    " (yellow)",                        // 6
    " (orange)",                        // 7
    " (red)",                           // 8
    " (red, zirconium)",                // 9
    " (red, carbon)",                   // 10
    "Star",                             // 11
    "Star of class *",                  // 12
}

// The Greek letters' names by their symbol-font key: item key - 96.
resource 'STR#' (10047, "Greek letters by key") {
    "Alpha",                            // 1
    "Beta",                             // 2
    "Chi",                              // 3
    "Delta",                            // 4
    "Epsilon",                          // 5
    "",                                 // 6
    "Gamma",                            // 7
    "Eta",                              // 8
    "Iota",                             // 9
    "Phi",                              // 10
    "Kappa",                            // 11
    "Lambda",                           // 12
    "Mu",                               // 13
    "Nu",                               // 14
    "Omicron",                          // 15
    "Pi",                               // 16
    "Theta",                            // 17
    "Rho",                              // 18
    "Sigma",                            // 19
    "Tau",                              // 20
    "Upsilon",                          // 21
    "",                                 // 22
    "Omega",                            // 23
    "Xi",                               // 24
    "Psi",                              // 25
    "Zeta",                             // 26
}

// The symbol-font key of each Greek letter, in the order of list 10051.
resource 'STR#' (10050, "Greek letter keys") {
    "a",                                // 1
    "b",                                // 2
    "g",                                // 3
    "d",                                // 4
    "e",                                // 5
    "z",                                // 6
    "h",                                // 7
    "q",                                // 8
    "i",                                // 9
    "k",                                // 10
    "l",                                // 11
    "m",                                // 12
    "n",                                // 13
    "x",                                // 14
    "o",                                // 15
    "p",                                // 16
    "r",                                // 17
    "s",                                // 18
    "t",                                // 19
    "u",                                // 20
    "j",                                // 21
    "c",                                // 22
    "y",                                // 23
    "w",                                // 24
}

// The Greek letters' names as Find takes them.
resource 'STR#' (10051, "Greek letter names") {
    "Alpha",                            // 1
    "Beta",                             // 2
    "Gamma",                            // 3
    "Delta",                            // 4
    "Epsilon",                          // 5
    "Zeta",                             // 6
    "Eta",                              // 7
    "Theta",                            // 8
    "Iota",                             // 9
    "Kappa",                            // 10
    "Lambda",                           // 11
    "Mu",                               // 12
    "Nu",                               // 13
    "Xi",                               // 14
    "Omicron",                          // 15
    "Pi",                               // 16
    "Rho",                              // 17
    "Sigma",                            // 18
    "Tau",                              // 19
    "Upsilon",                          // 20
    "Phi",                              // 21
    "Chi",                              // 22
    "Psi",                              // 23
    "Omega",                            // 24
}

// Constellation names on the sky: the abbreviations.
resource 'STR#' (10055, "Constellation abbreviations") {
    "And",                              // 1
    "Ant",                              // 2
    "Aps",                              // 3
    "Aqr",                              // 4
    "Aql",                              // 5
    "Ara",                              // 6
    "Ari",                              // 7
    "Aur",                              // 8
    "Boo",                              // 9
    "Cae",                              // 10
    "Cam",                              // 11
    "Cnc",                              // 12
    "CVn",                              // 13
    "CMa",                              // 14
    "CMi",                              // 15
    "Cap",                              // 16
    "Car",                              // 17
    "Cas",                              // 18
    "Cen",                              // 19
    "Cep",                              // 20
    "Cet",                              // 21
    "Cha",                              // 22
    "Cir",                              // 23
    "Col",                              // 24
    "Com",                              // 25
    "CrA",                              // 26
    "CrB",                              // 27
    "Crv",                              // 28
    "Crt",                              // 29
    "Cru",                              // 30
    "Cyg",                              // 31
    "Del",                              // 32
    "Dor",                              // 33
    "Dra",                              // 34
    "Equ",                              // 35
    "Eri",                              // 36
    "For",                              // 37
    "Gem",                              // 38
    "Gru",                              // 39
    "Her",                              // 40
    "Hor",                              // 41
    "Hya",                              // 42
    "Hyi",                              // 43
    "Ind",                              // 44
    "Lac",                              // 45
    "Leo",                              // 46
    "LMi",                              // 47
    "Lep",                              // 48
    "Lib",                              // 49
    "Lup",                              // 50
    "Lyn",                              // 51
    "Lyr",                              // 52
    "Men",                              // 53
    "Mic",                              // 54
    "Mon",                              // 55
    "Mus",                              // 56
    "Nor",                              // 57
    "Oct",                              // 58
    "Oph",                              // 59
    "Ori",                              // 60
    "Pav",                              // 61
    "Peg",                              // 62
    "Per",                              // 63
    "Phe",                              // 64
    "Pic",                              // 65
    "Psc",                              // 66
    "PsA",                              // 67
    "Pup",                              // 68
    "Pyx",                              // 69
    "Ret",                              // 70
    "Sge",                              // 71
    "Sgr",                              // 72
    "Sco",                              // 73
    "Scl",                              // 74
    "Sct",                              // 75
    "Ser",                              // 76
    "Sex",                              // 77
    "Tau",                              // 78
    "Tel",                              // 79
    "Tri",                              // 80
    "TrA",                              // 81
    "Tuc",                              // 82
    "UMa",                              // 83
    "UMi",                              // 84
    "Vel",                              // 85
    "Vir",                              // 86
    "Vol",                              // 87
    "Vul",                              // 88
}

// Constellation names of selections and Find.
resource 'STR#' (10056, "Constellations") {
    "Andromeda",                        // 1
    "Antlia",                           // 2
    "Apus",                             // 3
    "Aquarius",                         // 4
    "Aquila",                           // 5
    "Ara",                              // 6
    "Aries",                            // 7
    "Auriga",                           // 8
    "Bootes",                           // 9
    "Caelum",                           // 10
    "Camelopardalis",                   // 11
    "Cancer",                           // 12
    "Canes Venatici",                   // 13
    "Canis Major",                      // 14
    "Canis Minor",                      // 15
    "Capricornus",                      // 16
    "Carina",                           // 17
    "Cassiopeia",                       // 18
    "Centaurus",                        // 19
    "Cepheus",                          // 20
    "Cetus",                            // 21
    "Chamaeleon",                       // 22
    "Circinus",                         // 23
    "Columba",                          // 24
    "Coma Berenices",                   // 25
    "Corona Australis",                 // 26
    "Corona Borealis",                  // 27
    "Corvus",                           // 28
    "Crater",                           // 29
    "Crux",                             // 30
    "Cygnus",                           // 31
    "Delphinus",                        // 32
    "Dorado",                           // 33
    "Draco",                            // 34
    "Equuleus",                         // 35
    "Eridanus",                         // 36
    "Fornax",                           // 37
    "Gemini",                           // 38
    "Grus",                             // 39
    "Hercules",                         // 40
    "Horologium",                       // 41
    "Hydra",                            // 42
    "Hydrus",                           // 43
    "Indus",                            // 44
    "Lacerta",                          // 45
    "Leo",                              // 46
    "Leo Minor",                        // 47
    "Lepus",                            // 48
    "Libra",                            // 49
    "Lupus",                            // 50
    "Lynx",                             // 51
    "Lyra",                             // 52
    "Mensa",                            // 53
    "Microscopium",                     // 54
    "Monoceros",                        // 55
    "Musca",                            // 56
    "Norma",                            // 57
    "Octans",                           // 58
    "Ophiuchus",                        // 59
    "Orion",                            // 60
    "Pavo",                             // 61
    "Pegasus",                          // 62
    "Perseus",                          // 63
    "Phoenix",                          // 64
    "Pictor",                           // 65
    "Pisces",                           // 66
    "Piscis Austrinus",                 // 67
    "Puppis",                           // 68
    "Pyxis",                            // 69
    "Reticulum",                        // 70
    "Sagitta",                          // 71
    "Sagittarius",                      // 72
    "Scorpius",                         // 73
    "Sculptor",                         // 74
    "Scutum",                           // 75
    "Serpens",                          // 76
    "Sextans",                          // 77
    "Taurus",                           // 78
    "Telescopium",                      // 79
    "Triangulum",                       // 80
    "Triangulum Australe",              // 81
    "Tucana",                           // 82
    "Ursa Major",                       // 83
    "Ursa Minor",                       // 84
    "Vela",                             // 85
    "Virgo",                            // 86
    "Volans",                           // 87
    "Vulpecula",                        // 88
}

// The constellations' genitives, as Find also takes them.
resource 'STR#' (10058, "Constellation genitives") {
    "Andromedae",                       // 1
    "Antliae",                          // 2
    "Apodis",                           // 3
    "Aquarii",                          // 4
    "Aquilae",                          // 5
    "Arae",                             // 6
    "Arietis",                          // 7
    "Aurigae",                          // 8
    "Bootis",                           // 9
    "Caeli",                            // 10
    "Camelopardalis",                   // 11
    "Cancri",                           // 12
    "Canum Venaticorum",                // 13
    "Canis Majoris",                    // 14
    "Canis Minoris",                    // 15
    "Capricorni",                       // 16
    "Carinae",                          // 17
    "Cassiopeiae",                      // 18
    "Centauri",                         // 19
    "Cephei",                           // 20
    "Ceti",                             // 21
    "Chamaeleontis",                    // 22
    "Circini",                          // 23
    "Columbae",                         // 24
    "Comae Berenices",                  // 25
    "Coronae Australis",                // 26
    "Coronae Borealis",                 // 27
    "Corvi",                            // 28
    "Crateris",                         // 29
    "Crucis",                           // 30
    "Cygni",                            // 31
    "Delphini",                         // 32
    "Doradus",                          // 33
    "Draconis",                         // 34
    "Equulei",                          // 35
    "Eridani",                          // 36
    "Fornacis",                         // 37
    "Geminorum",                        // 38
    "Gruis",                            // 39
    "Herculis",                         // 40
    "Horologii",                        // 41
    "Hydrae",                           // 42
    "Hydri",                            // 43
    "Indi",                             // 44
    "Lacertae",                         // 45
    "Leonis",                           // 46
    "Leonis Minoris",                   // 47
    "Leporis",                          // 48
    "Librae",                           // 49
    "Lupi",                             // 50
    "Lyncis",                           // 51
    "Lyrae",                            // 52
    "Mensae",                           // 53
    "Microscopii",                      // 54
    "Monocerotis",                      // 55
    "Muscae",                           // 56
    "Normae",                           // 57
    "Octantis",                         // 58
    "Ophiuchi",                         // 59
    "Orionis",                          // 60
    "Pavonis",                          // 61
    "Pegasi",                           // 62
    "Persei",                           // 63
    "Phoenicis",                        // 64
    "Pictoris",                         // 65
    "Piscium",                          // 66
    "Piscis Austrini",                  // 67
    "Puppis",                           // 68
    "Pyxidis",                          // 69
    "Reticuli",                         // 70
    "Sagittae",                         // 71
    "Sagittarii",                       // 72
    "Scorpii",                          // 73
    "Sculptoris",                       // 74
    "Scuti",                            // 75
    "Serpentis",                        // 76
    "Sextantis",                        // 77
    "Tauri",                            // 78
    "Telescopii",                       // 79
    "Trianguli",                        // 80
    "Trianguli Australis",              // 81
    "Tucanae",                          // 82
    "Ursae Majoris",                    // 83
    "Ursae Minoris",                    // 84
    "Velorum",                          // 85
    "Virginis",                         // 86
    "Volantis",                         // 87
    "Vulpeculae",                       // 88
}
