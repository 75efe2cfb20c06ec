// The progress window of the data tools and the data-tool commands' texts.
//
// The progress window has no close box: only its Cancel button (901), shown
// when the tool can be stopped, ends a task early. The tool sets the title
// and the activity line; the texts here show until it does.
// Attributes 0x00620000: accepts clicks, takes the target when activated,
// erased before drawing.
resource 'WINd' (3071, "Progress") {
    bounds = { 0, 0, 112, 340 }, definition = 5, visible = 0, close_box = 0,
    title = "Working", positioning = 0x300A
}

resource 'PPob' (3071, "Progress") {
    object = {
        class = 'dlog', create_as = 'Feed', id = 3071, width = 340, height = 112,
        image_width = 340, image_height = 112,
        window_id = 3071, layer = 0, attributes = 0x00620000,
        default_button = -1, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 'Acti', width = 220, height = 18,
                       left = 16, top = 14, text = "Preparing" },
            object = { class = 'capt', id = 'Box ', width = 80, height = 18,
                       left = 244, top = 14, text = "0" },
            object = { class = 'pane', id = 'Bar ', width = 308, height = 14,
                       left = 16, top = 40 },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, visible = 0,
                       left = 244, top = 74, message = 901, title = "Cancel",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3071) { 901 }

// The data-tool commands: the tools this version does not carry out, the
// filter of the catalogue's open dialog, and a chosen file that cannot be
// read.
resource 'STR#' (10070, "Data tools") {
    "Not Available",                                                            // 1 title of 2-6
    "Converting the SAO star catalogue is not available in this version.",      // 2
    "Making sky documents from a dated list is not available in this version.", // 3
    "Making sky documents from a dated list, each at its own place, is not "
    "available in this version.",                                               // 4
    "Converting a city list into the locations file is not available in this "
    "version.",                                                                 // 5
    "Merging SAO star catalogues is not available in this version.",            // 6
    "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0",                    // 7 open dialog filter
    "Cannot Open the File",                                                     // 8 title of 9
    "The file “*” could not be opened for reading.",                            // 9
    "Choose the Term Index",                                                    // 10 the two inputs of
    "Choose the Planetary Terms",                                               // 11 the planet file
    "Name of planet file:",                                                     // 12 its save dialog
    "Planets",                                                                  // 13
    "Planet File Not Written",                                                  // 14 title of 15
    "No planet file was written: *",                                            // 15
    "Making the deep-sky data file is not available in this version.",          // 16
    // The deep-sky data file's writers.
    "Deep-Sky File Not Written",                                                // 17 title of 18
    "No deep-sky file was written: *",                                          // 18
}
