// The orbit editor: its window (3006), the four element panels (3008 to
// 3011), the notice of a pasted picture of the wrong size (3058), the
// pop-ups of kinds, panels and frames, the page tabs and the tool tips.
//
// Number fields: the edit-field record (text, traits, most characters, a
// box, the key filter), then the value message (the field's own ID); an
// integer field then its range and first value, a decimal field its
// decimal places. Edit sliders: the field's width and its decimal places.

// Body kinds, items 1 to 6 as the records number them.
resource 'MENU' (3006) {
    id = 3006, title = "Kind",
    items = { "Planet", "Comet", "Moon or asteroid", "Satellite", "Minor body", "Space station" },
}
// The element panels.
resource 'MENU' (3007) {
    id = 3007, title = "Elements",
    items = { "Perihelion elements", "Mean-distance elements", "Two-line element set", "Satellite elements" },
}
// The elements' frame; item 4 is the same frame as item 3.
resource 'MENU' (3008) {
    id = 3008, title = "Frame",
    items = { "Ecliptic of date", "Ecliptic B1950", "Ecliptic J2000", "Ecliptic J2000 (standard)",
              "Equator of date", "Equator B1950", "Equator J2000" },
}
resource 'WINd' (3006, "Orbit editor") {
    bounds = { 0, 0, 400, 900 }, definition = 5, visible = 0, close_box = 1,
    title = "New Body", positioning = 0x300A
}

// The tabs of the editor's pages, in the order of the pages in 'Page'.
resource 'STR#' (3006, "Orbit editor tabs") {
    "Body",
    "Orbit",
    "Size and Rotation",
    "Pictures",
}

// 900 puts the edits in place (in a read-only editor it only closes), 901
// throws them away. The preview's scene is made in 'Scen'. The tabs scroll
// 'Page' by one page height: 'Info' (name, kind, brightness, colours),
// 'Orbi' (the elements: the panel is built below its two pop-ups), 'Attr'
// (size, rotation, pole) and 'Surf' (the pictures); the tab chosen also
// chooses the preview, the orbit from above for 'Orbi', the body close up
// for the last two.
resource 'PPob' (3006, "Orbit editor") {
    object = {
        class = 'dlog', create_as = 'OEdi', id = 3006, width = 900, height = 400,
        image_width = 900, image_height = 400, superview = 0,
        window_id = 3006, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'view', id = 'Scen', width = 300, height = 260, left = 12, top = 10,
                       image_width = 300, image_height = 260 },
            object = { class = 'capt', id = 'Read', width = 300, height = 18, left = 12, top = 278,
                       text = "Built-in body: its values can only be looked at." },
            // Tabs over 'Page' from the labels of list 3006, system traits,
            // with the page frame's bottom edge.
            object = { class = 'AGAx', base = "view", id = 'Taba', width = 576, height = 350, left = 318,
                       top = 8, data = hex "50616765 0000 01 0BBE" },
            object = {
                class = 'view', id = 'Page', width = 564, height = 316, left = 324, top = 36,
                image_width = 564, image_height = 1264, scroll_unit_v = 316,
                sub = {
                    object = {
                        class = 'view', id = 'Info', width = 564, height = 316, left = 0, top = 0,
                        image_width = 564, image_height = 316,
                        sub = {
                            object = { class = 'capt', id = 1, width = 60, height = 18, left = 8, top = 12, text = "Name:" },
                            object = { class = 'Lumi', base = "pane", id = 'Name', width = 260, height = 22, left = 70,
                                       top = 10, data = hex "00 0083 0027 80 00" },
                            object = { class = 'capt', id = 'ROna', width = 260, height = 18, left = 70, top = 12,
                                       text = "" },
                            object = { class = 'capt', id = 'ReOn', width = 200, height = 18, left = 350, top = 12,
                                       text = "(read only)" },
                            object = { class = 'popm', id = 'Kind', width = 260, height = 22, left = 8, top = 42,
                                       message = 'Kind', menu = 3006, title_width = 60, title = "Kind:",
                                       initial_item = 3 },
                            object = { class = 'capt', id = 10, width = 270, height = 18, left = 8, top = 78, text = "Magnitude:" },
                            object = { class = 'ESli', base = "view", id = 'Magn', width = 270, height = 24, left = 8,
                               top = 96, image_width = 270, image_height = 24, data = hex "0046 0002" },
                            object = { class = 'capt', id = 20, width = 80, height = 18, left = 8, top = 138, text = "Orbit:" },
                            object = { class = 'Colo', base = "view", id = 'OCol', width = 90, height = 20, left = 60, top = 134 },
                            object = { class = 'capt', id = 21, width = 80, height = 18, left = 170, top = 138, text = "Symbol:" },
                            object = { class = 'Colo', base = "view", id = 'SCol', width = 90, height = 20, left = 230, top = 134 },
                        },
                    },
                    object = {
                        class = 'view', id = 'Orbi', width = 564, height = 316, left = 0, top = 316,
                        image_width = 564, image_height = 316,
                        sub = {
                            object = { class = 'popm', id = 'KPop', width = 270, height = 22, left = 8, top = 4,
                                       message = 'KPop', menu = 3007, title_width = 70, title = "Elements:",
                                       initial_item = 2 },
                            object = { class = 'popm', id = 'RefP', width = 270, height = 22, left = 290, top = 4,
                                       message = 'RefP', menu = 3008, title_width = 60, title = "Frame:",
                                       initial_item = 3 },
                        },
                    },
                    object = {
                        class = 'view', id = 'Attr', width = 564, height = 316, left = 0, top = 632,
                        image_width = 564, image_height = 316,
                        sub = {
                            object = { class = 'capt', id = 11, width = 270, height = 18, left = 8, top = 8, text = "Diameter (km):" },
                            object = { class = 'ESli', base = "view", id = 'Diam', width = 270, height = 24, left = 8,
                               top = 26, image_width = 270, image_height = 24, data = hex "0046 0002" },
                            object = { class = 'gpsh', id = 'RSyc', width = 160, height = 22, left = 290, top = 27,
                                       message = 'RSyc', title = "Synchronous rotation" },
                            object = { class = 'capt', id = 12, width = 270, height = 18, left = 8, top = 60, text = "Rotation at J2000 (deg):" },
                            object = { class = 'ESli', base = "view", id = 'SOff', width = 270, height = 24, left = 8,
                               top = 78, image_width = 270, image_height = 24, data = hex "0046 0002" },
                            object = { class = 'capt', id = 13, width = 270, height = 18, left = 290, top = 60, text = "Rotations per day:" },
                            object = { class = 'ESli', base = "view", id = 'SRat', width = 270, height = 24, left = 290,
                               top = 78, image_width = 270, image_height = 24, data = hex "0046 0004" },
                            object = { class = 'capt', id = 14, width = 270, height = 18, left = 8, top = 112, text = "Pole right ascension:" },
                            object = { class = 'ESli', base = "view", id = 'PRig', width = 270, height = 24, left = 8,
                               top = 130, image_width = 270, image_height = 24, data = hex "0046 0002" },
                            object = { class = 'capt', id = 15, width = 270, height = 18, left = 290, top = 112, text = "Pole declination:" },
                            object = { class = 'ESli', base = "view", id = 'PDec', width = 270, height = 24, left = 290,
                               top = 130, image_width = 270, image_height = 24, data = hex "0046 0002" },
                        },
                    },
                    object = {
                        class = 'view', id = 'Surf', width = 564, height = 316, left = 0, top = 948,
                        image_width = 564, image_height = 316,
                        sub = {
                            object = { class = 'capt', id = 30, width = 140, height = 18, left = 8, top = 8, text = "Surface:" },
                            object = { class = 'view', id = 'Fra1', width = 102, height = 102, left = 8, top = 28,
                                       image_width = 102, image_height = 102 },
                            object = { class = 'pict', id = 'Pic1', width = 100, height = 100, left = 9, top = 29,
                                       user = 101, picture = 32767 },
                            object = { class = 'gpsh', id = 'Cop1', width = 40, height = 22, left = 8, top = 136,
                                       message = 'Cop1', title = "Copy" },
                            object = { class = 'gpsh', id = 'Pas1', width = 40, height = 22, left = 52, top = 136,
                                       message = 'Pas1', title = "Paste" },
                            object = { class = 'gpsh', id = 'Cle1', width = 40, height = 22, left = 96, top = 136,
                                       message = 'Cle1', title = "Clear" },
                            object = { class = 'capt', id = 31, width = 140, height = 18, left = 158, top = 8, text = "Atmosphere:" },
                            object = { class = 'view', id = 'Fra2', width = 102, height = 102, left = 158, top = 28,
                                       image_width = 102, image_height = 102 },
                            object = { class = 'pict', id = 'Pic2', width = 100, height = 100, left = 159, top = 29,
                                       user = 101, picture = 32767 },
                            object = { class = 'gpsh', id = 'Cop2', width = 40, height = 22, left = 158, top = 136,
                                       message = 'Cop2', title = "Copy" },
                            object = { class = 'gpsh', id = 'Pas2', width = 40, height = 22, left = 202, top = 136,
                                       message = 'Pas2', title = "Paste" },
                            object = { class = 'gpsh', id = 'Cle2', width = 40, height = 22, left = 246, top = 136,
                                       message = 'Cle2', title = "Clear" },
                        },
                    },
                },
            },
            object = { class = 'gpsh', id = 901, width = 84, height = 24, left = 712, top = 366,
                       message = 901, title = "Cancel", bindings = "right bottom" },
            object = { class = 'gpsh', id = 900, width = 84, height = 24, left = 804, top = 366,
                       message = 900, title = "Save", bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3006) { 900, 901, 'Taba', 'KPop', 'RefP' }

// Perihelion (comet) elements.
resource 'PPob' (3008, "Perihelion elements") {
    object = {
        class = 'view', create_as = 'CEdi', id = 'CEdi', width = 564, height = 256, left = 0, top = 32,
        image_width = 564, image_height = 256,
        sub = {
            object = { class = 'capt', id = 1, width = 270, height = 18, left = 8, top = 4, text = "Eccentricity:" },
            object = { class = 'ESli', base = "view", id = 'Ecce', width = 270, height = 24, left = 8,
                       top = 22, image_width = 270, image_height = 24, data = hex "005A 0005" },
            object = { class = 'capt', id = 2, width = 270, height = 18, left = 290, top = 4, text = "Inclination (deg):" },
            object = { class = 'ESli', base = "view", id = 'Incl', width = 270, height = 24, left = 290,
                       top = 22, image_width = 270, image_height = 24, data = hex "005A 0002" },
            object = { class = 'capt', id = 3, width = 270, height = 18, left = 8, top = 48, text = "Ascending node (deg):" },
            object = { class = 'ESli', base = "view", id = 'Asce', width = 270, height = 24, left = 8,
                       top = 66, image_width = 270, image_height = 24, data = hex "005A 0002" },
            object = { class = 'capt', id = 4, width = 270, height = 18, left = 290, top = 48, text = "Perihelion distance (AU):" },
            object = { class = 'ESli', base = "view", id = 'Pdis', width = 270, height = 24, left = 290,
                       top = 66, image_width = 270, image_height = 24, data = hex "005A 0006" },
            object = { class = 'capt', id = 5, width = 270, height = 18, left = 8, top = 92, text = "Perihelion time (JD):" },
            object = { class = 'ESli', base = "view", id = 'Ptim', width = 270, height = 24, left = 8,
                       top = 110, image_width = 270, image_height = 24, data = hex "005A 0003" },
            object = { class = 'capt', id = 6, width = 270, height = 18, left = 290, top = 92, text = "Argument of perihelion (deg):" },
            object = { class = 'ESli', base = "view", id = 'Parg', width = 270, height = 24, left = 290,
                       top = 110, image_width = 270, image_height = 24, data = hex "005A 0002" },
            object = { class = 'capt', id = 7, width = 120, height = 18, left = 8, top = 140, text = "Epoch (JD):" },
            object = { class = 'FlFi', base = "pane", id = 'EDat', width = 140, height = 22, left = 130,
                       top = 138, data = hex "00 0083 0010 80 00 45446174 0005" },
        },
    },
}

// Mean-distance (asteroid) elements.
resource 'PPob' (3009, "Mean-distance elements") {
    object = {
        class = 'view', create_as = 'AsEd', id = 'AsEd', width = 564, height = 256, left = 0, top = 32,
        image_width = 564, image_height = 256,
        sub = {
            object = { class = 'capt', id = 1, width = 270, height = 18, left = 8, top = 4, text = "Inclination (deg):" },
            object = { class = 'ESli', base = "view", id = 'Incl', width = 270, height = 24, left = 8,
                       top = 22, image_width = 270, image_height = 24, data = hex "005A 0002" },
            object = { class = 'capt', id = 2, width = 270, height = 18, left = 290, top = 4, text = "Ascending node (deg):" },
            object = { class = 'ESli', base = "view", id = 'Asce', width = 270, height = 24, left = 290,
                       top = 22, image_width = 270, image_height = 24, data = hex "005A 0002" },
            object = { class = 'capt', id = 3, width = 270, height = 18, left = 8, top = 48, text = "Argument of perihelion (deg):" },
            object = { class = 'ESli', base = "view", id = 'Parg', width = 270, height = 24, left = 8,
                       top = 66, image_width = 270, image_height = 24, data = hex "005A 0002" },
            object = { class = 'capt', id = 4, width = 270, height = 18, left = 290, top = 48, text = "Mean distance (AU):" },
            object = { class = 'ESli', base = "view", id = 'Mdis', width = 270, height = 24, left = 290,
                       top = 66, image_width = 270, image_height = 24, data = hex "005A 0006" },
            object = { class = 'capt', id = 5, width = 270, height = 18, left = 8, top = 92, text = "Eccentricity:" },
            object = { class = 'ESli', base = "view", id = 'Ecce', width = 270, height = 24, left = 8,
                       top = 110, image_width = 270, image_height = 24, data = hex "005A 0005" },
            object = { class = 'capt', id = 6, width = 270, height = 18, left = 290, top = 92, text = "Mean anomaly (deg):" },
            object = { class = 'ESli', base = "view", id = 'Maly', width = 270, height = 24, left = 290,
                       top = 110, image_width = 270, image_height = 24, data = hex "005A 0002" },
            object = { class = 'capt', id = 7, width = 120, height = 18, left = 8, top = 140, text = "Epoch (JD):" },
            object = { class = 'FlFi', base = "pane", id = 'EDat', width = 140, height = 22, left = 130,
                       top = 138, data = hex "00 0083 0010 80 00 45446174 0005" },
        },
    },
}

// Satellite elements in the units of a two-line element set. The integer
// fields' records end in the value message, the minimum, the maximum and
// the first value; each field holds as many digits as its columns of the
// element lines: five for the catalogue and revolution numbers, four for
// the element set.
resource 'PPob' (3010, "Satellite elements") {
    object = {
        class = 'view', create_as = 'AMEd', id = 'AMEd', width = 564, height = 256, left = 0, top = 32,
        image_width = 564, image_height = 256,
        sub = {
            object = { class = 'capt', id = 1, width = 150, height = 18, left = 8, top = 6, text = "Catalogue number:" },
            object = { class = 'InFi', base = "pane", id = 'CatN', width = 110, height = 22, left = 162,
                       top = 4, data = hex "00 0083 0005 80 01 4361744E 00000000 0001869F 00000000" },
            object = { class = 'capt', id = 2, width = 150, height = 18, left = 290, top = 6, text = "Epoch (year and day):" },
            object = { class = 'FlFi', base = "pane", id = 'EDat', width = 110, height = 22, left = 444,
                       top = 4, data = hex "00 0083 0010 80 00 45446174 0008" },
            object = { class = 'capt', id = 3, width = 150, height = 18, left = 8, top = 36, text = "Element set:" },
            object = { class = 'InFi', base = "pane", id = 'ESet', width = 110, height = 22, left = 162,
                       top = 34, data = hex "00 0083 0004 80 01 45536574 00000000 0000270F 00000000" },
            object = { class = 'capt', id = 4, width = 150, height = 18, left = 290, top = 36, text = "Inclination (deg):" },
            object = { class = 'FlFi', base = "pane", id = 'Incl', width = 110, height = 22, left = 444,
                       top = 34, data = hex "00 0083 0010 80 00 496E636C 0004" },
            object = { class = 'capt', id = 5, width = 150, height = 18, left = 8, top = 66, text = "Ascending node (deg):" },
            object = { class = 'FlFi', base = "pane", id = 'Asce', width = 110, height = 22, left = 162,
                       top = 64, data = hex "00 0083 0010 80 00 41736365 0004" },
            object = { class = 'capt', id = 6, width = 150, height = 18, left = 290, top = 66, text = "Eccentricity:" },
            object = { class = 'FlFi', base = "pane", id = 'Ecce', width = 110, height = 22, left = 444,
                       top = 64, data = hex "00 0083 0010 80 00 45636365 0007" },
            object = { class = 'capt', id = 7, width = 150, height = 18, left = 8, top = 96, text = "Argument of perigee (deg):" },
            object = { class = 'FlFi', base = "pane", id = 'Parg', width = 110, height = 22, left = 162,
                       top = 94, data = hex "00 0083 0010 80 00 50617267 0004" },
            object = { class = 'capt', id = 8, width = 150, height = 18, left = 290, top = 96, text = "Mean anomaly (deg):" },
            object = { class = 'FlFi', base = "pane", id = 'Maly', width = 110, height = 22, left = 444,
                       top = 94, data = hex "00 0083 0010 80 00 4D616C79 0004" },
            object = { class = 'capt', id = 9, width = 150, height = 18, left = 8, top = 126, text = "Revolutions per day:" },
            object = { class = 'FlFi', base = "pane", id = 'MMot', width = 110, height = 22, left = 162,
                       top = 124, data = hex "00 0083 0010 80 00 4D4D6F74 0008" },
            object = { class = 'capt', id = 10, width = 150, height = 18, left = 290, top = 126, text = "Change (rev/day squared):" },
            object = { class = 'FlFi', base = "pane", id = 'DRat', width = 110, height = 22, left = 444,
                       top = 124, data = hex "00 0083 0010 80 00 44526174 0008" },
            object = { class = 'capt', id = 11, width = 150, height = 18, left = 8, top = 156, text = "Revolution number:" },
            object = { class = 'InFi', base = "pane", id = 'RvNm', width = 110, height = 22, left = 162,
                       top = 154, data = hex "00 0083 0005 80 01 52764E6D 00000000 0001869F 00000000" },
        },
    },
}

// A two-line element set as text: 'SetN' reads both lines.
resource 'PPob' (3011, "Two-line elements") {
    object = {
        class = 'view', create_as = 'NAEd', id = 'NAEd', width = 564, height = 256, left = 0, top = 32,
        image_width = 564, image_height = 256,
        sub = {
            object = { class = 'capt', id = 1, width = 400, height = 18, left = 8, top = 4, text = "Two-line element set (69 characters a line):" },
            object = { class = 'edit', id = 'Lin1', width = 548, height = 22, left = 8, top = 26, traits = 0, max_chars = 255,
                       edit_attributes = 0x80 },
            object = { class = 'edit', id = 'Lin2', width = 548, height = 22, left = 8, top = 54, traits = 0, max_chars = 255,
                       edit_attributes = 0x80 },
            object = { class = 'gpsh', id = 'SetN', width = 120, height = 24, left = 436, top = 84, message = 'SetN',
                       title = "Set Elements" },
        },
    },
}

resource 'RidL' (3011) { 'SetN' }

// A pasted bitmap that cannot be a body's picture.
resource 'PPob' (3058, "Wrong picture size") {
    object = {
        class = 'dlog', id = 3058, width = 340, height = 110,
        image_width = 340, image_height = 110,
        window_id = 3058, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 900,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 308, height = 50, left = 16, top = 14,
                       text = "A body's picture must be 25 to 1500 pixels wide and high. Nothing was pasted." },
            object = { class = 'gpsh', id = 900, width = 80, height = 24, left = 244, top = 74,
                       message = 900, title = "OK", bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3058) { 900 }

resource 'WINd' (3058, "Wrong picture size") {
    bounds = { 0, 0, 110, 340 }, definition = 5, visible = 0, close_box = 1,
    title = "Picture Size", positioning = 0x300A
}

resource 'STR#' (4020, "Orbit editor tips") {
    "Throw the changes away",                           // 1 Cancel
    "Close the window",                                 // 2 OK of a built-in body
    "Put the changes in every sky",                     // 3 OK
    "",                                                 // 4
    "Show the orbit from above again",                  // 5 Rese
    "", "", "", "",                                     // 6 to 9
    "What kind of body it is",                          // 10 Kind
    "",                                                 // 11
    "The body's name",                                  // 12 Name
    "",                                                 // 13
    "The colour of its orbit",                          // 14 OCol
    "Its brightness (absolute magnitude)",              // 15 Magn
    "",                                                 // 16
    "How far it has turned at J2000",                   // 17 SOff
    "",                                                 // 18
    "How fast it turns",                                // 19 SRat
    "",                                                 // 20
    "Right ascension of its north pole",                // 21 PRig
    "",                                                 // 22
    "Declination of its north pole",                    // 23 PDec
    "",                                                 // 24
    "Its size",                                         // 25 Diam
    "",                                                 // 26
    "The colour of its symbol",                         // 27 SCol
    "Copy the picture",                                 // 28 Cop1, Cop2
    "Paste a picture from the clipboard",               // 29 Pas1, Pas2
    "Remove the picture",                               // 30 Cle1, Cle2
    "The surface picture",                              // 31 Pic1
    "The atmosphere picture",                           // 32 Pic2
    "One turn per orbit, about the orbit's pole",       // 33 RSyc
}

resource 'STR#' (4021, "Orbit element tips") {
    "How the elements are given",                       // 1 KPop
    "The frame the elements are given in",              // 2 RefP
    "",                                                 // 3
    "Eccentricity: 0 a circle, near 1 a long ellipse",  // 4 Ecce
    "",                                                 // 5
    "Inclination of the orbit",                         // 6 Incl
    "",                                                 // 7
    "Longitude of the ascending node",                  // 8 Asce
    "",                                                 // 9
    "Distance at perihelion",                           // 10 Pdis
    "",                                                 // 11
    "Date of the perihelion passage",                   // 12 Ptim
    "",                                                 // 13
    "Argument of perihelion",                           // 14 Parg
    "",                                                 // 15
    "Date the elements hold for",                       // 16 EDat
    "",                                                 // 17
    "Mean distance (semi-major axis)",                  // 18 Mdis
    "",                                                 // 19
    "Mean anomaly at the epoch",                        // 20 Maly
    "",                                                 // 21
    "Catalogue number",                                 // 22 CatN
    "",                                                 // 23
    "Epoch: year times 1000 plus the day of the year",  // 24 EDat
    "",                                                 // 25
    "Element set number",                               // 26 ESet
    "",                                                 // 27
    "Inclination",                                      // 28 Incl
    "",                                                 // 29
    "Right ascension of the ascending node",            // 30 Asce
    "",                                                 // 31
    "Eccentricity",                                     // 32 Ecce
    "",                                                 // 33
    "Argument of perigee",                              // 34 Parg
    "",                                                 // 35
    "Mean anomaly",                                     // 36 Maly
    "",                                                 // 37
    "Mean motion",                                      // 38 MMot
    "",                                                 // 39
    "Change of the mean motion",                        // 40 DRat
    "",                                                 // 41
    "Revolution number at the epoch",                   // 42 RvNm
    "",                                                 // 43
    "Line 1 of the set",                                // 44 Lin1
    "",                                                 // 45
    "Line 2 of the set",                                // 46 Lin2
    "",                                                 // 47
    "Read both lines into the elements",                // 48 SetN
}
