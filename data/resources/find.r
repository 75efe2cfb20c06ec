// The Find window, the Go To window, the question both ask before moving a
// view below the horizon, and the preferences window.
//
// Number fields: the edit-field record (text, traits, most characters, a
// box, the key filter), then the value message (the pane's own ID); an
// integer field then its range and first value, a decimal field its
// decimal places.

// The kinds Find can look for: every layer handler appends its own.
resource 'MENU' (1010) {
    id = 1010, title = "Kind",
    items = { "All" },
}

// Find (modeless, kept for the run): 900 Find, 901 Cancel.
resource 'PPob' (3060, "Find") {
    object = {
        class = 'dlog', create_as = 'Find', id = 3060, width = 340, height = 150,
        image_width = 340, image_height = 150, superview = 0,
        window_id = 3060, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 60, height = 18, left = 12, top = 16,
                       text = "Name:" },
            object = { class = 'edit', id = 'Edit', width = 250, height = 22, left = 76, top = 12,
                       traits = 131, max_chars = 63, edit_attributes = 0x80 },
            object = { class = 'popm', id = 'Kind', width = 250, height = 22, left = 12, top = 44,
                       message = 'Kind', menu = 1010, title_width = 64, title = "Kind:",
                       initial_item = 1 },
            object = { class = 'gchk', id = 'PanF', width = 150, height = 20, left = 12, top = 76,
                       message = 'PanF', maximum = 1, title = "Pan to object" },
            object = { class = 'gchk', id = 'Zoom', width = 150, height = 20, left = 170, top = 76,
                       message = 'Zoom', maximum = 1, title = "Zoom to object" },
            object = { class = 'icnp', id = 'Spin', width = 32, height = 32, left = 12, top = 108,
                       icon = 4501 },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, left = 154, top = 114,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24, left = 246, top = 114,
                       message = 900, title = "Find" },
        },
    },
}

resource 'RidL' (3060) { 900, 901, 'Kind', 'PanF', 'Zoom' }

resource 'WINd' (3060, "Find") {
    bounds = { 0, 0, 150, 340 }, definition = 5, visible = 0, close_box = 1,
    title = "Find", positioning = 0x300A
}

resource 'STR#' (4017, "Find tips") {
    "Find the next object whose name holds the text",            // 1  Find
    "Close the window without searching",                        // 2  Cancel
    "Move the view to the object found in steps (Alt+P)",        // 3  PanF
    "Zoom in on the object found (Alt+M)",                        // 4  Zoom
    "All or part of the object's name",                           // 5  Edit
    "The kind of object to look for",                             // 6  Kind
}

// Go To (modeless, a new one each time): 900 Go, 901 Cancel.
resource 'PPob' (3063, "Go To") {
    object = {
        class = 'dlog', create_as = 'Goto', id = 3063, width = 300, height = 150,
        image_width = 300, image_height = 150, superview = 0,
        window_id = 3063, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 120, height = 18, left = 12, top = 16,
                       text = "Right ascension:" },
            object = { class = 'InFi', base = "pane", id = 'RHou', width = 44, height = 22, left = 136,
                       top = 12, data = hex "00 0083 0003 80 01 52486F75 00000000 00000017 00000000" },
            object = { class = 'capt', id = 2, width = 14, height = 18, left = 184, top = 16, text = "h" },
            object = { class = 'FlFi', base = "pane", id = 'RMin', width = 70, height = 22, left = 200,
                       top = 12, data = hex "00 0083 0008 80 00 524D696E 0004" },
            object = { class = 'capt', id = 3, width = 20, height = 18, left = 274, top = 16, text = "m" },
            object = { class = 'capt', id = 4, width = 120, height = 18, left = 12, top = 48,
                       text = "Declination:" },
            object = { class = 'InFi', base = "pane", id = 'DDeg', width = 44, height = 22, left = 136,
                       top = 44, data = hex "00 0083 0003 80 01 44446567 FFFFFFA6 0000005A 00000000" },
            object = { class = 'capt', id = 5, width = 14, height = 18, left = 184, top = 48, text = "°" },
            object = { class = 'FlFi', base = "pane", id = 'DMin', width = 70, height = 22, left = 200,
                       top = 44, data = hex "00 0083 0008 80 00 444D696E 0003" },
            object = { class = 'capt', id = 6, width = 20, height = 18, left = 274, top = 48, text = "'" },
            object = { class = 'gchk', id = 'PanF', width = 200, height = 20, left = 12, top = 80,
                       message = 'PanF', maximum = 1, title = "Pan to the position" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, left = 116, top = 114,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24, left = 208, top = 114,
                       message = 900, title = "Go" },
        },
    },
}

resource 'RidL' (3063) { 900, 901, 'PanF' }

resource 'WINd' (3063, "Go To") {
    bounds = { 0, 0, 150, 300 }, definition = 5, visible = 0, close_box = 1,
    title = "Go To", positioning = 0x300A
}

resource 'STR#' (4030, "Go To tips") {
    "Centre the view on the position and follow it",             // 1  Go
    "Close the window without moving the view",                  // 2  Cancel
    "Right ascension and declination of date; a negative declination "
    "between 0 and -1 degree carries its sign on the minutes",   // 3  fields
    "Move the view to the position in steps (Alt+P)",            // 4  PanF
}

// Go To's question before it moves below the horizon.
resource 'STR#' (10090, "Go To messages") {
    "The position is below the horizon. Hide the horizon and go there?",  // 1
}

// The question before Find or Go To moves a view below the shown horizon:
// 900 hides the horizon and goes on, 901 gives the move up. Find puts the
// object's name for the '*'.
resource 'PPob' (3050, "Below horizon") {
    object = {
        class = 'dlog', id = 3050, width = 380, height = 124,
        image_width = 380, image_height = 124,
        window_id = 3050, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 348, height = 64, left = 16, top = 14,
                       text = "* is below the horizon. Hide the horizon and go there?" },
            object = { class = 'gpsh', id = 900, width = 110, height = 24, left = 162, top = 88,
                       message = 900, title = "Hide Horizon", bindings = "right bottom" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, left = 284, top = 88,
                       message = 901, title = "Cancel", bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3050) { 900, 901 }

resource 'WINd' (3050, "Below horizon") {
    bounds = { 0, 0, 124, 380 }, definition = 5, visible = 0, close_box = 1,
    title = "Below the Horizon", positioning = 0x300A
}

// The preferences window's pop-ups.
resource 'MENU' (1012) {
    id = 1012, title = "Sun's glare",
    items = { "Never", "Small disc", "Small disc in daylight" },
}
resource 'MENU' (1013) {
    id = 1013, title = "Hour forms",
    items = { "4h 57m 56s", "4h 57.938m", "4.9656h" },
}
resource 'MENU' (1014) {
    id = 1014, title = "Degree forms",
    items = { "74° 29' 02\"", "74° 29.038'", "74.4840°" },
}
resource 'MENU' (1015) {
    id = 1015, title = "Azimuth forms",
    items = { "4h 57m 56s", "4h 57.938m", "4.9656h", "From the north:", "74° 29.038'", "74.4840°",
              "From the south:", "74° 29.038' ", "74.4840° " },
}

// The preferences window (modeless, a new one each time): 900 OK,
// 901 Cancel, 'FaDF' the defaults.
resource 'PPob' (3073, "Preferences") {
    object = {
        class = 'dlog', create_as = 'Pref', id = 3073, width = 520, height = 400,
        image_width = 520, image_height = 400, superview = 0,
        window_id = 3073, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 160, height = 18, left = 12, top = 14,
                       text = "Zoom step (%):" },
            object = { class = 'InFi', base = "pane", id = 'ZoSt', width = 60, height = 22, left = 176,
                       top = 10, data = hex "00 0083 0003 80 01 5A6F5374 00000001 00000064 0000000C" },
            object = { class = 'capt', id = 2, width = 160, height = 18, left = 12, top = 44,
                       text = "Elevation step:" },
            object = { class = 'PSli', base = "control", id = 'ElSt', width = 150, height = 20,
                       left = 176, top = 42, message = 'ElSt', minimum = 1, maximum = 100, value = 58 },
            object = { class = 'capt', id = 3, width = 160, height = 18, left = 12, top = 74,
                       text = "Animation speed:" },
            object = { class = 'PSli', base = "control", id = 'AnSp', width = 150, height = 20,
                       left = 176, top = 72, message = 'AnSp', minimum = 0, maximum = 60, value = 60 },
            object = { class = 'capt', id = 4, width = 160, height = 18, left = 12, top = 104,
                       text = "Planet path steps:" },
            object = { class = 'InFi', base = "pane", id = 'PlSt', width = 60, height = 22, left = 176,
                       top = 100, data = hex "00 0083 0004 80 01 506C5374 0000000A 000003E8 00000096" },
            object = { class = 'capt', id = 5, width = 160, height = 18, left = 12, top = 134,
                       text = "Real time step (s):" },
            object = { class = 'InFi', base = "pane", id = 'Real', width = 60, height = 22, left = 176,
                       top = 130, data = hex "00 0083 0004 80 01 5265616C 00000000 00000E10 00000005" },
            object = { class = 'capt', id = 6, width = 160, height = 18, left = 12, top = 164,
                       text = "Undo levels:" },
            object = { class = 'InFi', base = "pane", id = 'Undo', width = 60, height = 22, left = 176,
                       top = 160, data = hex "00 0083 0003 80 01 556E646F 00000000 000003E7 00000032" },
            object = { class = 'capt', id = 7, width = 160, height = 18, left = 12, top = 194,
                       text = "Pan speed:" },
            object = { class = 'InFi', base = "pane", id = 'PaSp', width = 60, height = 22, left = 176,
                       top = 190, data = hex "00 0083 0004 80 01 50615370 00000001 000003E8 00000064" },
            object = { class = 'popm', id = 'Soun', width = 230, height = 22, left = 12, top = 222,
                       message = 'Soun', menu = 714, title_width = 90, title = "Sounds:",
                       initial_item = 1 },
            object = { class = 'popm', id = 'Halo', width = 230, height = 22, left = 12, top = 252,
                       message = 'Halo', menu = 1012, title_width = 90, title = "Sun's glare:",
                       initial_item = 2 },
            object = { class = 'popm', id = 'RAFo', width = 230, height = 22, left = 12, top = 282,
                       message = 'RAFo', menu = 1013, title_width = 90, title = "RA:",
                       initial_item = 2 },
            object = { class = 'popm', id = 'DeFo', width = 230, height = 22, left = 12, top = 312,
                       message = 'DeFo', menu = 1014, title_width = 90, title = "Dec:",
                       initial_item = 2 },
            object = { class = 'popm', id = 'AlFo', width = 230, height = 22, left = 260, top = 282,
                       message = 'AlFo', menu = 1014, title_width = 90, title = "Altitude:",
                       initial_item = 2 },
            object = { class = 'popm', id = 'AzFo', width = 230, height = 22, left = 260, top = 312,
                       message = 'AzFo', menu = 1015, title_width = 90, title = "Azimuth:",
                       initial_item = 5 },
            object = { class = 'gchk', id = 'Zoom', width = 240, height = 20, left = 270, top = 10,
                       message = 'Zoom', maximum = 1, title = "Zoom out past the standard field" },
            object = { class = 'gchk', id = 'Save', width = 240, height = 20, left = 270, top = 34,
                       message = 'Save', maximum = 1, title = "Close without asking to save" },
            object = { class = 'gchk', id = 'Nadi', width = 240, height = 20, left = 270, top = 58,
                       message = 'Nadi', maximum = 1, title = "Zenith and nadir marks" },
            object = { class = 'gchk', id = 'Lumi', width = 240, height = 20, left = 270, top = 82,
                       message = 'Lumi', maximum = 1, title = "Update while dragging" },
            object = { class = 'gchk', id = 'Moon', width = 240, height = 20, left = 270, top = 106,
                       message = 'Moon', maximum = 1, title = "Magnify the Moon" },
            object = { class = 'gchk', id = 'Info', width = 240, height = 20, left = 270, top = 130,
                       message = 'Info', maximum = 1, title = "Sky views in information windows" },
            object = { class = 'gchk', id = 'Arro', width = 240, height = 20, left = 270, top = 154,
                       message = 'Arro', maximum = 1, title = "Selection marks" },
            object = { class = 'gchk', id = 'FulD', width = 240, height = 20, left = 270, top = 178,
                       message = 'FulD', maximum = 1, title = "Drag whole windows" },
            object = { class = 'gpsh', id = 'FaDF', width = 100, height = 24, left = 12, top = 362,
                       message = 'FaDF', title = "Defaults" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, left = 336, top = 362,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24, left = 428, top = 362,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3073) { 900, 901, 'FaDF', 'Soun', 'Halo', 'RAFo', 'DeFo', 'AlFo', 'AzFo', 'Zoom', 'Save',
                         'Nadi', 'Lumi', 'Moon', 'Info', 'Arro', 'FulD' }

resource 'WINd' (3073, "Preferences") {
    bounds = { 0, 0, 400, 520 }, definition = 5, visible = 0, close_box = 1,
    title = "Preferences", positioning = 0x300A
}

resource 'STR#' (4000, "Preferences tips") {
    "How much one zoom step enlarges the view, in percent",       // 1
    "How much one step raises the viewing elevation",              // 2
    "How fast time steps follow each other",                       // 3
    "How many points draw a planet's path",                        // 4
    "Seconds between the steps of real time",                      // 5
    "",                                                            // 6
    "Let the view zoom out past the standard field of view",       // 7
    "",                                                            // 8
    "The set of interface sounds",                                 // 9
    "",                                                            // 10
    "Close changed documents without asking to save them",         // 11
    "Mark the zenith and the nadir",                               // 12
    "Redraw the sky while dragging; Alt sets the mouse tools' own choice",   // 13
    "Put every preference back to its default",                    // 14
    "Close without changing the preferences",                      // 15
    "Use these preferences",                                       // 16
    "",                                                            // 17
    "How many steps Undo can take back (at least 2)",              // 18
    "When the Sun's glare is drawn",                               // 19
    "Draw the Moon larger than it is",                             // 20
    "How fast the view pans to an object",                         // 21
    "Show small sky views in information windows",                 // 22
    "How declinations are written",                                // 23
    "How right ascensions are written",                            // 24
    "How altitudes are written",                                   // 25
    "How azimuths are written",                                    // 26
    "Mark the selected objects",                                   // 27
    "Show whole windows while they are dragged",                   // 28
}
