// The Viewing Location dialog: the modeless dialog of a sky window's
// location (2000) and the modal one of the home location (2003), the panel
// of a place on a body (2001) and of a point fixed in space or a space ship
// (2002), their pop-ups, tool tips and texts.
//
// Number fields: the edit-field record (text, traits, most characters, a
// box, the key filter), then the value message (9000: write the fields into
// the location); an integer field then its range and first value, a decimal
// field its decimal places. 'FiIX' and 'FiFX' fields keep a typed minus out
// of their text and flip the side of their angle instead.

// The kinds of location; the pop-up appends the bodies.
resource 'MENU' (2000) {
    id = 2000, title = "Location",
    items = { "Fixed in Space", "Space Ship" },
}
resource 'MENU' (2001) {
    id = 2001, title = "East or west",
    items = { "E", "W" },
}
resource 'MENU' (2002) {
    id = 2002, title = "North or south",
    items = { "N", "S" },
}

// Viewing Location (modeless): 900 OK, 901 Cancel, 'SaDF' makes the place
// the home location, 'GetS' goes to the home location. The panel of the
// location's kind is built below the pop-up.
resource 'PPob' (2000, "Viewing Location") {
    object = {
        class = 'dlog', create_as = 'LoDi', id = 2000, width = 580, height = 364,
        image_width = 580, image_height = 364, superview = 0,
        window_id = 2000, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'popm', create_as = 'PlPo', id = 'PlPo', width = 240, height = 22,
                       left = 12, top = 10, message = 'PopU', menu = 2000, initial_item = 1 },
            object = { class = 'gpsh', id = 'GetS', width = 80, height = 24, left = 12, top = 328,
                       message = 'GetS', title = "Home" },
            object = { class = 'gpsh', id = 'SaDF', width = 110, height = 24, left = 100, top = 328,
                       message = 'SaDF', title = "Set as Home" },
            object = { class = 'gpsh', id = 901, width = 84, height = 24, left = 392, top = 328,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 84, height = 24, left = 484, top = 328,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (2000) { 900, 901, 'SaDF', 'GetS' }

resource 'WINd' (2000, "Viewing Location") {
    bounds = { 0, 0, 364, 580 }, definition = 5, visible = 0, close_box = 1,
    title = "Viewing Location", positioning = 0x300A
}

// Home Location (modal): the same without the pop-up and without going
// home; the runner hears OK and Cancel.
resource 'PPob' (2003, "Home Location") {
    object = {
        class = 'dlog', create_as = 'LoDi', id = 2003, width = 580, height = 364,
        image_width = 580, image_height = 364, superview = 0,
        window_id = 2003, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 400, height = 18, left = 12, top = 14,
                       text = "The place new sky windows are seen from:" },
            object = { class = 'gpsh', id = 'SaDF', width = 110, height = 24, left = 12, top = 328,
                       message = 'SaDF', title = "Set as Home" },
            object = { class = 'gpsh', id = 901, width = 84, height = 24, left = 392, top = 328,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 84, height = 24, left = 484, top = 328,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (2003) { 900, 901 }

resource 'WINd' (2003, "Home Location") {
    bounds = { 0, 0, 364, 580 }, definition = 5, visible = 0, close_box = 1,
    title = "Home Location", positioning = 0x300A
}

// A place on a body: its map, its saved places and its fields.
resource 'PPob' (2001, "Place on a body") {
    object = {
        class = 'view', create_as = 'PaPl', id = 'LoPa', width = 580, height = 280, left = 0, top = 40,
        image_width = 580, image_height = 280,
        sub = {
            object = { class = 'view', create_as = 'LoSu', id = 'LoSu', width = 360, height = 180,
                       left = 12, top = 0, image_width = 360, image_height = 180 },
            object = {
                class = 'ascr', id = 'LoLS', width = 184, height = 150, left = 384, top = 0,
                image_width = 184, image_height = 150,
                h_left_inset = -1, h_right_inset = 0, v_top_inset = 0, v_bottom_inset = 0,
                scrolled_view = 'LoLi',
                sub = {
                    object = { class = 'view', create_as = 'NaLi', id = 'LoLi', width = 168, height = 150,
                               bindings = "left top right bottom", image_width = 168, image_height = 150 },
                },
            },
            object = { class = 'gpsh', id = 'AddN', width = 88, height = 24, left = 384, top = 156,
                       message = 'AddN', title = "Add" },
            object = { class = 'gpsh', id = 'Remo', width = 88, height = 24, left = 480, top = 156,
                       message = 'Remo', title = "Remove" },
            object = {
                class = 'view', create_as = 'LoEd', id = 'LoEd', width = 556, height = 90, left = 12,
                top = 188, image_width = 556, image_height = 90,
                sub = {
                    object = { class = 'capt', id = 1, width = 64, height = 18, left = 0, top = 4,
                               text = "Latitude:" },
                    object = { class = 'FiIX', base = "pane", id = 'LaDe', width = 40, height = 22, left = 66,
                               top = 0, data = hex "00 0083 0002 80 01 00002328 00000000 0000005A 00000000" },
                    object = { class = 'capt', id = 2, width = 10, height = 18, left = 108, top = 4, text = "°" },
                    object = { class = 'FiFX', base = "pane", id = 'LaMi', width = 64, height = 22, left = 120,
                               top = 0, data = hex "00 0083 0006 80 00 00002328 0003" },
                    object = { class = 'capt', id = 3, width = 8, height = 18, left = 186, top = 4, text = "'" },
                    object = { class = 'popm', id = 'LaNS', width = 60, height = 22, left = 196, top = 0,
                               message = 9000, menu = 2002, initial_item = 1 },
                    object = { class = 'capt', id = 4, width = 70, height = 18, left = 270, top = 4,
                               text = "Elevation:" },
                    object = { class = 'FlFi', base = "pane", id = 'Elev', width = 70, height = 22, left = 342,
                               top = 0, data = hex "00 0083 0009 80 00 00002328 0001" },
                    object = { class = 'capt', id = 5, width = 16, height = 18, left = 414, top = 4, text = "m" },
                    object = { class = 'gchk', id = 'Hove', width = 110, height = 20, left = 436, top = 1,
                               message = 'Hove', maximum = 1, title = "Hovering" },
                    object = { class = 'capt', id = 6, width = 64, height = 18, left = 0, top = 34,
                               text = "Longitude:" },
                    object = { class = 'FiIX', base = "pane", id = 'LoDe', width = 40, height = 22, left = 66,
                               top = 30, data = hex "00 0083 0003 80 01 00002328 00000000 000000B4 00000000" },
                    object = { class = 'capt', id = 7, width = 10, height = 18, left = 108, top = 34, text = "°" },
                    object = { class = 'FiFX', base = "pane", id = 'LoMi', width = 64, height = 22, left = 120,
                               top = 30, data = hex "00 0083 0006 80 00 00002328 0003" },
                    object = { class = 'capt', id = 8, width = 8, height = 18, left = 186, top = 34, text = "'" },
                    object = { class = 'popm', id = 'LoEW', width = 60, height = 22, left = 196, top = 30,
                               message = 9000, menu = 2001, initial_item = 1 },
                    object = {
                        class = 'view', id = 'TiZo', width = 286, height = 24, left = 270, top = 30,
                        image_width = 286, image_height = 24,
                        sub = {
                            object = { class = 'capt', id = 9, width = 40, height = 18, left = 0, top = 4,
                                       text = "Zone:" },
                            object = { class = 'InFi', base = "pane", id = 'TzHo', width = 40, height = 22,
                                       left = 42, top = 0,
                                       data = hex "00 0083 0003 80 01 00002328 FFFFFFF4 0000000E 00000000" },
                            object = { class = 'capt', id = 10, width = 12, height = 18, left = 84, top = 4,
                                       text = "h" },
                            object = { class = 'InFi', base = "pane", id = 'TzMi', width = 40, height = 22,
                                       left = 98, top = 0,
                                       data = hex "00 0083 0003 80 01 00002328 FFFFFFC5 0000003B 00000000" },
                            object = { class = 'capt', id = 11, width = 16, height = 18, left = 140, top = 4,
                                       text = "m" },
                            object = { class = 'gchk', id = 'DST ', width = 124, height = 20, left = 160, top = 1,
                                       message = 9000, maximum = 1, title = "Daylight saving" },
                        },
                    },
                    object = { class = 'popm', create_as = 'LoSc', id = 'Scen', width = 260, height = 22,
                               left = 0, top = 62, message = 9000, menu = 709, title_width = 64,
                               title = "Scenery:", initial_item = 1 },
                },
            },
        },
    },
}

// A point fixed in space or a space ship: its saved points and its
// position in the ecliptic.
resource 'PPob' (2002, "Point in space") {
    object = {
        class = 'view', create_as = 'PaFi', id = 'LoPa', width = 580, height = 280, left = 0, top = 40,
        image_width = 580, image_height = 280,
        sub = {
            object = {
                class = 'view', create_as = 'LoHe', id = 'LoEd', width = 360, height = 180, left = 12,
                top = 0, image_width = 360, image_height = 180,
                sub = {
                    object = { class = 'capt', id = 1, width = 120, height = 18, left = 0, top = 4,
                               text = "x (AU):" },
                    object = { class = 'FlFi', base = "pane", id = 'xxxx', width = 140, height = 22, left = 124,
                               top = 0, data = hex "00 0083 0010 80 00 00002328 0006" },
                    object = { class = 'capt', id = 2, width = 120, height = 18, left = 0, top = 34,
                               text = "y (AU):" },
                    object = { class = 'FlFi', base = "pane", id = 'yyyy', width = 140, height = 22, left = 124,
                               top = 30, data = hex "00 0083 0010 80 00 00002328 0006" },
                    object = { class = 'capt', id = 3, width = 120, height = 18, left = 0, top = 64,
                               text = "z (AU):" },
                    object = { class = 'FlFi', base = "pane", id = 'zzzz', width = 140, height = 22, left = 124,
                               top = 60, data = hex "00 0083 0010 80 00 00002328 0006" },
                    object = { class = 'capt', id = 4, width = 120, height = 18, left = 0, top = 94,
                               text = "Distance (AU):" },
                    object = { class = 'FlFi', base = "pane", id = 'Radi', width = 140, height = 22, left = 124,
                               top = 90, data = hex "00 0083 0010 80 00 00002328 0006" },
                    object = { class = 'capt', id = 5, width = 120, height = 18, left = 0, top = 124,
                               text = "Latitude (°):" },
                    object = { class = 'FlFi', base = "pane", id = 'Thet', width = 140, height = 22, left = 124,
                               top = 120, data = hex "00 0083 0010 80 00 00002328 0004" },
                    object = { class = 'capt', id = 6, width = 120, height = 18, left = 0, top = 154,
                               text = "Longitude (°):" },
                    object = { class = 'FlFi', base = "pane", id = 'Phi ', width = 140, height = 22, left = 124,
                               top = 150, data = hex "00 0083 0010 80 00 00002328 0004" },
                },
            },
            object = {
                class = 'ascr', id = 'LoLS', width = 184, height = 150, left = 384, top = 0,
                image_width = 184, image_height = 150,
                h_left_inset = -1, h_right_inset = 0, v_top_inset = 0, v_bottom_inset = 0,
                scrolled_view = 'LoLi',
                sub = {
                    object = { class = 'view', create_as = 'FiLi', id = 'LoLi', width = 168, height = 150,
                               bindings = "left top right bottom", image_width = 168, image_height = 150 },
                },
            },
            object = { class = 'gpsh', id = 'AddN', width = 88, height = 24, left = 384, top = 156,
                       message = 'AddN', title = "Add" },
            object = { class = 'gpsh', id = 'Remo', width = 88, height = 24, left = 480, top = 156,
                       message = 'Remo', title = "Remove" },
        },
    },
}

// The question before a saved place is removed; the place's name goes for
// the '*'.
resource 'PPob' (3055, "Remove saved place") {
    object = {
        class = 'dlog', id = 3055, width = 360, height = 110,
        image_width = 360, image_height = 110,
        window_id = 3055, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 328, height = 48, left = 16, top = 14,
                       text = "Remove “*” from the saved places?" },
            object = { class = 'gpsh', id = 900, width = 84, height = 24, left = 268, top = 74,
                       message = 900, title = "Remove" },
            object = { class = 'gpsh', id = 901, width = 84, height = 24, left = 176, top = 74,
                       message = 901, title = "Cancel" },
        },
    },
}

resource 'RidL' (3055) { 900, 901 }

resource 'WINd' (3055, "Remove saved place") {
    bounds = { 0, 0, 110, 360 }, definition = 5, visible = 0, close_box = 1,
    title = "Remove Saved Place", positioning = 0x300A
}

resource 'STR#' (4012, "Location tips") {
    "Apply the location to the sky window",                       // 1  OK
    "Close the dialog without changing the location",            // 2  Cancel
    "Make this place the home location of new sky windows",      // 3  SaDF
    "Add the location to the saved places (into the chosen folder on the Earth)",  // 4  AddN
    "",                                                           // 5
    "Remove the chosen place from the saved places",             // 6  Remo
    "",                                                           // 7
    "Saved places: choose one to go there",                      // 8  list
    "Click or drag to move the location",                        // 9  map
    "Hours of the zone's standard time ahead of universal time", // 10 TzHo
    "Minutes of the zone; below one hour they carry the zone's sign",  // 11 TzMi
    "Daylight saving time in force",                              // 12 DST
    "Height above the ground, metres",                            // 13 Elev
    "Hover above the ground at this height",                      // 14 Hove
    "",                                                           // 15
    "Degrees of latitude (a minus sign switches north and south)",  // 16 LaDe
    "Minutes of latitude",                                        // 17 LaMi
    "North or south of the equator",                              // 18 LaNS
    "",                                                           // 19
    "Degrees of longitude (a minus sign switches east and west)",  // 20 LoDe
    "Minutes of longitude",                                       // 21 LoMi
    "East or west of the prime meridian",                         // 22 LoEW
    "",                                                           // 23
    "Ecliptic y, astronomical units",                             // 24 yyyy
    "Ecliptic x, astronomical units",                             // 25 xxxx
    "Ecliptic z, astronomical units",                             // 26 zzzz
    "", "", "", "", "",                                           // 27-31
    "Where the sky is seen from: a body, a point in space or a space ship",  // 32 PlPo
    "", "Distance from the Sun, astronomical units",              // 33, 34 Radi
    "Ecliptic latitude, degrees",                                 // 35 Thet
    "Ecliptic longitude, degrees",                                // 36 Phi
    "",                                                           // 37
    "Go to the home location",                                    // 38 GetS
    "The scenery drawn on the horizon",                           // 39 Scen
}

// The saved places' message of a failed save (item 9 of list 10030 tells
// of the home location).
resource 'STR#' (10037, "Saved places messages") {
    "The saved places could not be written. They are kept and written "
    "again when the list is next read or the dialog closes.",     // 1 save failed
}

// The window that asks for the name of a place to add; its panes are made
// by the program (the name field, its label and OK and Cancel).
resource 'WINd' (2016, "Name of place") {
    bounds = { 120, 120, 202, 440 }, definition = 5, visible = 0, close_box = 0, title = "Add Place"
}
