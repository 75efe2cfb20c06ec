// The information windows: one layout a kind of object, each with the
// captions of its data lines. The object's name, its icon and the panel of
// times, position and small sky view at the bottom are made in code; the
// windows open hidden and are shown once they are filled.

// A catalogue star.
resource 'WINd' (2205, "Star") {
    bounds = { 55, 90, 365, 523 }, definition = 4, visible = 0, close_box = 1,
    title = "Star", positioning = 0
}

resource 'PPob' (2205, "Star") {
    object = {
        class = 'wind', create_as = 'GSAO', id = 2205, width = 433, height = 310, superview = 0,
        window_id = 2205, layer = 2, attributes = 0x10600000,
        sub = {
            object = { class = 'capt', id = 1, width = 96, height = 16, left = 12, top = 44, text = "SAO number:" },
            object = { class = 'capt', id = 'Numb', width = 110, height = 16, left = 110, top = 44, text = "" },
            object = { class = 'capt', id = 2, width = 96, height = 16, left = 222, top = 44, text = "Magnitude:" },
            object = { class = 'capt', id = 'Magn', width = 105, height = 16, left = 320, top = 44, text = "" },
            object = { class = 'capt', id = 3, width = 96, height = 16, left = 12, top = 60, text = "Bayer letter:" },
            object = { class = 'capt', id = 'Baye', width = 70, height = 16, left = 110, top = 60, text = "" },
            object = { class = 'capt', id = 'BayS', width = 30, height = 16, left = 182, top = 60, text = "" },
            object = { class = 'capt', id = 4, width = 96, height = 16, left = 222, top = 60, text = "Flamsteed:" },
            object = { class = 'capt', id = 'Flam', width = 105, height = 16, left = 320, top = 60, text = "" },
            object = { class = 'capt', id = 5, width = 96, height = 16, left = 12, top = 76, text = "B-V colour:" },
            object = { class = 'capt', id = 'BVCo', width = 110, height = 16, left = 110, top = 76, text = "" },
            object = { class = 'capt', id = 6, width = 96, height = 16, left = 222, top = 76, text = "Spectrum:" },
            object = { class = 'capt', id = 'Spec', width = 105, height = 16, left = 320, top = 76, text = "" },
            object = { class = 'capt', id = 7, width = 96, height = 16, left = 12, top = 92, text = "Radial velocity:" },
            object = { class = 'capt', id = 'Radi', width = 110, height = 16, left = 110, top = 92, text = "" },
            object = { class = 'capt', id = 8, width = 96, height = 16, left = 222, top = 92, text = "Distance:" },
            object = { class = 'capt', id = 'Dist', width = 105, height = 16, left = 320, top = 92, text = "" },
            object = { class = 'capt', id = 9, width = 96, height = 16, left = 12, top = 108, text = "Motion in RA:" },
            object = { class = 'capt', id = 'PrRA', width = 110, height = 16, left = 110, top = 108, text = "" },
            object = { class = 'capt', id = 10, width = 96, height = 16, left = 222, top = 108, text = "Motion in Dec:" },
            object = { class = 'capt', id = 'PrDe', width = 105, height = 16, left = 320, top = 108, text = "" },
        },
    },
}

// A body of the solar system; the Moon's window names its phase and the
// days to or from its quarters in the orbital period's line.
resource 'WINd' (2206, "Body") {
    bounds = { 55, 90, 349, 523 }, definition = 4, visible = 0, close_box = 1,
    title = "Body", positioning = 0
}

resource 'PPob' (2206, "Body") {
    object = {
        class = 'wind', create_as = 'GPla', id = 2206, width = 433, height = 294, superview = 0,
        window_id = 2206, layer = 2, attributes = 0x10600000,
        sub = {
            object = { class = 'capt', id = 1, width = 96, height = 16, left = 12, top = 44, text = "Distance:" },
            object = { class = 'capt', id = 'Dist', width = 110, height = 16, left = 110, top = 44, text = "" },
            object = { class = 'capt', id = 2, width = 96, height = 16, left = 222, top = 44, text = "Magnitude:" },
            object = { class = 'capt', id = 'Magn', width = 105, height = 16, left = 320, top = 44, text = "" },
            object = { class = 'capt', id = 3, width = 96, height = 16, left = 12, top = 60, text = "Illuminated:" },
            object = { class = 'capt', id = 'Illu', width = 110, height = 16, left = 110, top = 60, text = "" },
            object = { class = 'capt', id = 4, width = 96, height = 16, left = 222, top = 60, text = "Apparent size:" },
            object = { class = 'capt', id = 'Size', width = 105, height = 16, left = 320, top = 60, text = "" },
            object = { class = 'capt', id = 5, width = 96, height = 16, left = 12, top = 76, text = "Rotation:" },
            object = { class = 'capt', id = 'Rota', width = 110, height = 16, left = 110, top = 76, text = "" },
            object = { class = 'capt', id = 'LoYe', width = 96, height = 16, left = 12, top = 92, text = "Orbital period:" },
            object = { class = 'capt', id = 'Year', width = 310, height = 16, left = 110, top = 92, text = "" },
        },
    },
}

// An object of a custom catalogue: its catalogue names up to eight more
// fields, whose rows are shown and for which the window grows.
resource 'WINd' (2207, "Catalogue object") {
    bounds = { 55, 90, 317, 523 }, definition = 4, visible = 0, close_box = 1,
    title = "Catalogue object", positioning = 0
}

resource 'PPob' (2207, "Catalogue object") {
    object = {
        class = 'wind', create_as = 'GCus', id = 2207, width = 433, height = 262, superview = 0,
        window_id = 2207, layer = 2, attributes = 0x10600000,
        sub = {
            object = { class = 'capt', id = 1, width = 96, height = 16, left = 12, top = 44, text = "Number:" },
            object = { class = 'capt', id = 'Numb', width = 110, height = 16, left = 110, top = 44, text = "" },
            object = { class = 'capt', id = 2, width = 96, height = 16, left = 222, top = 44, text = "Kind:" },
            object = { class = 'capt', id = 'Kind', width = 105, height = 16, left = 320, top = 44, text = "" },
            object = { class = 'capt', id = 3, width = 96, height = 16, left = 12, top = 60, text = "Magnitude:" },
            object = { class = 'capt', id = 'Magn', width = 110, height = 16, left = 110, top = 60, text = "" },
            object = { class = 'capt', id = 10000, width = 96, height = 14, left = 12, top = 76, visible = 0 },
            object = { class = 'capt', id = 20000, width = 310, height = 14, left = 110, top = 76, visible = 0 },
            object = { class = 'capt', id = 10001, width = 96, height = 14, left = 12, top = 90, visible = 0 },
            object = { class = 'capt', id = 20001, width = 310, height = 14, left = 110, top = 90, visible = 0 },
            object = { class = 'capt', id = 10002, width = 96, height = 14, left = 12, top = 104, visible = 0 },
            object = { class = 'capt', id = 20002, width = 310, height = 14, left = 110, top = 104, visible = 0 },
            object = { class = 'capt', id = 10003, width = 96, height = 14, left = 12, top = 118, visible = 0 },
            object = { class = 'capt', id = 20003, width = 310, height = 14, left = 110, top = 118, visible = 0 },
            object = { class = 'capt', id = 10004, width = 96, height = 14, left = 12, top = 132, visible = 0 },
            object = { class = 'capt', id = 20004, width = 310, height = 14, left = 110, top = 132, visible = 0 },
            object = { class = 'capt', id = 10005, width = 96, height = 14, left = 12, top = 146, visible = 0 },
            object = { class = 'capt', id = 20005, width = 310, height = 14, left = 110, top = 146, visible = 0 },
            object = { class = 'capt', id = 10006, width = 96, height = 14, left = 12, top = 160, visible = 0 },
            object = { class = 'capt', id = 20006, width = 310, height = 14, left = 110, top = 160, visible = 0 },
            object = { class = 'capt', id = 10007, width = 96, height = 14, left = 12, top = 174, visible = 0 },
            object = { class = 'capt', id = 20007, width = 310, height = 14, left = 110, top = 174, visible = 0 },
        },
    },
}

// A constellation: its names and description, beside a small sky view
// of its own that the window makes.
resource 'WINd' (2208, "Constellation") {
    bounds = { 55, 90, 255, 523 }, definition = 4, visible = 0, close_box = 1,
    title = "Constellation", positioning = 0
}

resource 'PPob' (2208, "Constellation") {
    object = {
        class = 'wind', create_as = 'GCon', id = 2208, width = 433, height = 200, superview = 0,
        window_id = 2208, layer = 2, attributes = 0x10600000,
        sub = {
            object = { class = 'capt', id = 1, width = 80, height = 16, left = 12, top = 44, text = "Also called:" },
            object = { class = 'capt', id = 'Comm', width = 150, height = 16, left = 95, top = 44, text = "" },
            object = { class = 'capt', id = 2, width = 80, height = 16, left = 12, top = 62, text = "Genitive:" },
            object = { class = 'capt', id = 'Poss', width = 150, height = 16, left = 95, top = 62, text = "" },
            object = { class = 'capt', id = 'Desc', width = 235, height = 96, left = 12, top = 84, text = "" },
        },
    },
}

// A Guide Star Catalog star.
resource 'WINd' (2209, "Guide star") {
    bounds = { 55, 90, 317, 523 }, definition = 4, visible = 0, close_box = 1,
    title = "Guide star", positioning = 0
}

resource 'PPob' (2209, "Guide star") {
    object = {
        class = 'wind', create_as = 'GHub', id = 2209, width = 433, height = 262, superview = 0,
        window_id = 2209, layer = 2, attributes = 0x10600000,
        sub = {
            object = { class = 'capt', id = 1, width = 96, height = 16, left = 12, top = 44, text = "Magnitude:" },
            object = { class = 'capt', id = 'Magn', width = 110, height = 16, left = 110, top = 44, text = "" },
            object = { class = 'capt', id = 2, width = 96, height = 16, left = 222, top = 44, text = "Kind:" },
            object = { class = 'capt', id = 'ObjT', width = 105, height = 16, left = 320, top = 44, text = "" },
            object = { class = 'capt', id = 3, width = 96, height = 16, left = 12, top = 60, text = "Region file:" },
            object = { class = 'capt', id = 'HubF', width = 110, height = 16, left = 110, top = 60, text = "" },
        },
    },
}

// A deep-sky object.
resource 'WINd' (2210, "Deep-sky object") {
    bounds = { 55, 90, 333, 523 }, definition = 4, visible = 0, close_box = 1,
    title = "Deep-sky object", positioning = 0
}

resource 'PPob' (2210, "Deep-sky object") {
    object = {
        class = 'wind', create_as = 'GMes', id = 2210, width = 433, height = 278, superview = 0,
        window_id = 2210, layer = 2, attributes = 0x10600000,
        sub = {
            object = { class = 'capt', id = 1, width = 96, height = 16, left = 12, top = 44, text = "Designation:" },
            object = { class = 'capt', id = 'Numb', width = 110, height = 16, left = 110, top = 44, text = "" },
            object = { class = 'capt', id = 2, width = 96, height = 16, left = 222, top = 44, text = "Type:" },
            object = { class = 'capt', id = 'Type', width = 105, height = 16, left = 320, top = 44, text = "" },
            object = { class = 'capt', id = 3, width = 96, height = 16, left = 12, top = 60, text = "Magnitude:" },
            object = { class = 'capt', id = 'Magn', width = 110, height = 16, left = 110, top = 60, text = "" },
            object = { class = 'capt', id = 4, width = 96, height = 16, left = 222, top = 60, text = "Size:" },
            object = { class = 'capt', id = 'Size', width = 105, height = 16, left = 320, top = 60, text = "" },
            object = { class = 'capt', id = 5, width = 96, height = 16, left = 12, top = 76, text = "Distance:" },
            object = { class = 'capt', id = 'Dist', width = 110, height = 16, left = 110, top = 76, text = "" },
        },
    },
}

// The texts of the windows and their panel.
resource 'STR#' (10007, "Information windows") {
    "Date:",                            // 1: the panel's time
    "Place:",                           // 2: the panel's location
    "Constellation:",                   // 3
    "Right ascension:",                 // 4
    "Declination:",                     // 5
    "Rises:",                           // 6
    "Transits:",                        // 7
    "Sets:",                            // 8
    "Altitude:",                        // 9
    "Azimuth:",                         // 10
    "",                                 // 11
    "",                                 // 12
    "",                                 // 13
    "",                                 // 14
    " Info",                            // 15: after the name in the title
    "Always up",                        // 16: neither rises nor sets
    "Never rises",                      // 17
    "days",                             // 18
    "hours",                            // 19
    "years",                            // 20
    "None",                             // 21: a star without a number
    "Does not apply",                   // 22: no rise or set to search
    "light-years",                      // 23
    "",                                 // 24
    "",                                 // 25
    "km/s",                             // 26
    "",                                 // 27
    "Not known",                        // 28: a missing value
    "\"/year",                          // 29: proper motion
    "% lit",                            // 30
    ":",                                // 31: after a custom field's name
    "Moon's age:",                      // 32: the Moon's quarter line
}

// The Moon's phases after its name (1 to 8), and the lines that count the
// days from the last quarter or to the next (9 to 16; '*' is the number).
resource 'STR#' (10061, "Lunar phases") {
    " (new)",                           // 1
    " (waxing crescent)",               // 2
    " (first quarter)",                 // 3
    " (waxing gibbous)",                // 4
    " (full)",                          // 5
    " (waning gibbous)",                // 6
    " (last quarter)",                  // 7
    " (waning crescent)",               // 8
    "* days since new moon",            // 9
    "* days since first quarter",       // 10
    "* days since full moon",           // 11
    "* days since last quarter",        // 12
    "* days until new moon",            // 13
    "* days until first quarter",       // 14
    "* days until full moon",           // 15
    "* days until last quarter",        // 16
}

// The tool tips of the windows' parts (installed as list 3022).
resource 'STR#' (4022, "Information window tips") {
    "The object: drag it onto a sky window to centre it there",           // 1
    "The time of this window: drop a time here to change it",             // 2
    "When the object rises: drag the time onto a sky window",             // 3
    "",                                                                   // 4
    "When the object crosses the meridian: drag the time onto a sky window", // 5
    "",                                                                   // 6
    "When the object sets: drag the time onto a sky window",              // 7
    "",                                                                   // 8
    "The viewing location of this window: drop a location here to change it", // 9
    "The object in the sky of this window's time and place",              // 10
}

// A line about each constellation, by its number (Serpens in two parts).
resource 'STR#' (10100, "Constellation descriptions") {
    "Andromeda.",   // 1
    "Antlia, the Air Pump.",   // 2
    "Apus, the Bird of Paradise.",   // 3
    "Aquarius: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 4
    "Aquila, the Eagle.",   // 5
    "Ara, the Altar.",   // 6
    "Aries, the Ram: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 7
    "Auriga, the Charioteer.",   // 8
    "Boötes, the Herdsman.",   // 9
    "Caelum, the Graving tool.",   // 10
    "Camelopardalis, the Giraffe.",   // 11
    "Cancer, the Crab: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 12
    "Canes Venatici, the Hunting Dogs.",   // 13
    "Canis Major, the Great Dog.",   // 14
    "Canis Minor, the Little Dog.",   // 15
    "Capricornus, the Capricorn: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 16
    "Carina, the Keel.",   // 17
    "Cassiopeia.",   // 18
    "Centaurus, the Centaur.",   // 19
    "Cepheus.",   // 20
    "Cetus, the Whale.",   // 21
    "Chamaeleon.",   // 22
    "Circinus, the Compass.",   // 23
    "Columba, the Dove.",   // 24
    "Coma Berenices, the Berenice's Hair.",   // 25
    "Corona Australis, the Southern Crown.",   // 26
    "Corona Borealis, the Northern Crown.",   // 27
    "Corvus, the Crow.",   // 28
    "Crater, the Cup.",   // 29
    "Crux, the Cross.",   // 30
    "Cygnus, the Swan.",   // 31
    "Delphinus, the Dolphin.",   // 32
    "Dorado, the Goldfish.",   // 33
    "Draco, the Dragon.",   // 34
    "Equuleus, the Colt.",   // 35
    "Eridanus.",   // 36
    "Fornax, the Furnace.",   // 37
    "Gemini, the Twins: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 38
    "Grus, the Crane.",   // 39
    "Hercules.",   // 40
    "Horologium, the Clock.",   // 41
    "Hydra, the Sea Serpent.",   // 42
    "Hydrus.",   // 43
    "Indus, the Indian.",   // 44
    "Lacerta, the Lizard.",   // 45
    "Leo, the Lion: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 46
    "Leo Minor, the Little Lion.",   // 47
    "Lepus, the Hare.",   // 48
    "Libra, the Balance: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 49
    "Lupus, the Wolf.",   // 50
    "Lynx.",   // 51
    "Lyra, the Lyre.",   // 52
    "Mensa.",   // 53
    "Microscopium, the Microscope.",   // 54
    "Monoceros, the Unicorn.",   // 55
    "Musca, the Fly.",   // 56
    "Norma, the Level.",   // 57
    "Octans, the Octant.",   // 58
    "Ophiuchus.",   // 59
    "Orion.",   // 60
    "Pavo, the Peacock.",   // 61
    "Pegasus.",   // 62
    "Perseus.",   // 63
    "Phoenix.",   // 64
    "Pictor, the Painter.",   // 65
    "Pisces, the Fishes: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 66
    "Piscis Austrinus, the Southern Fish.",   // 67
    "Puppis, the Poop Deck.",   // 68
    "Pyxis, the Compass.",   // 69
    "Reticulum, the Net.",   // 70
    "Sagitta, the Arrow.",   // 71
    "Sagittarius, the Archer: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 72
    "Scorpius, the Scorpion: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 73
    "Sculptor.",   // 74
    "Scutum, the Shield.",   // 75
    "Serpens Caput, the head of the Serpent, west of Ophiuchus, who holds the snake.",   // 76
    "Serpens Cauda, the tail of the Serpent, east of Ophiuchus, who holds the snake.",   // 77
    "Sextans, the Sextant.",   // 78
    "Taurus, the Bull: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 79
    "Telescopium, the Telescope.",   // 80
    "Triangulum, the Triangle.",   // 81
    "Triangulum Australe, the Southern Triangle.",   // 82
    "Tucana, the Toucan.",   // 83
    "Ursa Major, the Big Dipper.",   // 84
    "Ursa Minor, the Little Dipper.",   // 85
    "Vela, the Sails.",   // 86
    "Virgo, the Virgin: a constellation of the zodiac, which the Sun crosses in its yearly path.",   // 87
    "Volans, the Flying Fish.",   // 88
    "Vulpecula, the Little Fox.",   // 89
}

// The panel's headings, the object's name, and the Bayer letter drawn as
// its Greek letter.
resource 'Txtr' (136, "Panel headings") {
    size = 11,
    style = "bold",
    font_number = 1,
}
resource 'Txtr' (137, "Object names") {
    size = 18,
    style = "bold",
    font_number = 1,
}
resource 'Txtr' (300, "Greek letters") {
    size = 12,
    font = "Symbol",
}
