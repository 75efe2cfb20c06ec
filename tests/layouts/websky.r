// The web sky's texts as the tests need them; the real ones come with the
// library that enables the web sky.
resource 'STR#' (10062, "Web sky texts") {
    "",                                 // 1
    "Shared Bookmarks",                 // 2  shared folder
    "Bookmarks.dat",                    // 3  user file
    "",                                 // 4
    "Web Sky Preferences",              // 5  preferences file
    "",                                 // 6
    "<html><body>",                     // 7  page start
    "<h1>Bookmarks</h1>\n",             // 8
    "</body>",                          // 9  page end
    "</html>\n",                        // 10
    "<h2>",                             // 11 before a layer's name
    "</h2>\n",                          // 12 after it
    "<hr>\n",                           // 13 after a layer's bookmarks
    "<h3>",                             // 14 before an object's name
    "</h3>\n<ul>\n",                    // 15 after it
    "</ul>\n",                          // 16 after an object's bookmarks
    "<li><a href=\"",                   // 17 before a link's address
    "\">",                              // 18 between address and title
    "</a></li>\n",                      // 19 after the title
    "", "", "", "", "", "", "", "", "", "",   // 20 to 29
    "Bookmarks.html",                   // 30 suggested export name
    "Export Bookmarks",                 // 31 export dialog title
    "Edit Bookmarks...",                // 32 context: edit
    "Add \"",                           // 33 context: before the page title
    "\" as Bookmark",                   // 34 context: after it
    "About Web Sky...",                 // 35 about item
    "", "",                             // 36, 37
    "Look Up on the Web",               // 38 context: template page
    "https://example.org/look?k=_k_&n=_n_&g=_g_&u=_u_&v=_v_&p=_p_",   // 39 template
    "Bookmarks backup.dat",             // 40 backup file
    "The bookmarks file could not be read and was kept as ",   // 41
    "Bookmarks",                        // 42 its title
    "(This bookmark cannot be read.)",  // 43 unreadable bookmark
    "Object Description",               // 44 the object's own link
    "Web Sky",                          // 45 folder
    "https://example.org/",             // 46 start page
}

// The web sky's windows (IDs 3080-3089), as the library that enables the
// web sky would carry them.

// Settings: marks, their colour, edits, and the export.
resource 'PPob' (3080, "Web sky settings") {
    object = {
        class = 'dlog', create_as = 'EncD', id = 3080, width = 300, height = 140,
        image_width = 300, image_height = 140, superview = 0,
        window_id = 3080, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'gchk', id = 'Mrkr', width = 260, height = 20, left = 12, top = 12,
                       message = 'Mrkr', maximum = 1, title = "Mark objects that have bookmarks" },
            object = { class = 'Colo', base = "view", id = 'Colo', width = 110, height = 20,
                       left = 32, top = 38 },
            object = { class = 'gchk', id = 'Edit', width = 260, height = 20, left = 12, top = 66,
                       message = 'Edit', maximum = 1, title = "Allow adding and editing bookmarks" },
            object = { class = 'gpsh', id = 8007, width = 80, height = 20, left = 12, top = 106,
                       message = 8007, title = "Export..." },
            object = { class = 'gpsh', id = 901, width = 70, height = 20, left = 130, top = 106,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 70, height = 20, left = 214, top = 106,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3080) { 900, 901, 8007, 'Mrkr', 'Colo', 'Edit' }

resource 'WINd' (3080, "Web sky settings") {
    bounds = { 0, 0, 140, 300 }, definition = 4, visible = 0, close_box = 1,
    title = "Web Sky Settings", positioning = 0x300A
}

// One bookmark's title and address.
resource 'PPob' (3081, "Edit bookmark") {
    object = {
        class = 'dlog', create_as = 'EncE', id = 3081, width = 420, height = 150,
        image_width = 420, image_height = 150, superview = 0,
        window_id = 3081, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 60, height = 18, left = 12, top = 16,
                       text = "Title:" },
            object = { class = 'edit', id = 'Titl', width = 320, height = 22, left = 80, top = 12,
                       traits = 131, max_chars = 255, edit_attributes = 0x80 },
            object = { class = 'capt', id = 2, width = 60, height = 18, left = 12, top = 48,
                       text = "Address:" },
            object = { class = 'edit', id = 'URLe', width = 320, height = 22, left = 80, top = 44,
                       traits = 131, max_chars = 240, edit_attributes = 0x80 },
            object = { class = 'capt', id = 'Warn', width = 320, height = 18, left = 80, top = 74,
                       text = "This address is too long to edit here." },
            object = { class = 'gpsh', id = 901, width = 70, height = 20, left = 250, top = 116,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 70, height = 20, left = 334, top = 116,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3081) { 900, 901 }

resource 'WINd' (3081, "Edit bookmark") {
    bounds = { 0, 0, 150, 420 }, definition = 5, visible = 0, close_box = 0,
    title = "Edit Bookmark", positioning = 0x300A
}

// About the web sky.
resource 'PPob' (3084, "About the web sky") {
    object = {
        class = 'dlog', id = 3084, width = 300, height = 100,
        image_width = 300, image_height = 100, superview = 0,
        window_id = 3084, layer = 0, attributes = 0x10620000,
        default_button = 900,
        sub = {
            object = { class = 'capt', id = 1, width = 276, height = 40, left = 12, top = 12,
                       text = "Bookmarks of web pages for the objects of the sky." },
            object = { class = 'gpsh', id = 900, width = 70, height = 20, left = 218, top = 68,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3084) { 900 }

resource 'WINd' (3084, "About the web sky") {
    bounds = { 0, 0, 100, 300 }, definition = 5, visible = 0, close_box = 0,
    title = "About Web Sky", positioning = 0x300A
}

// The bookmarks of one object.
resource 'PPob' (3085, "Bookmarks") {
    object = {
        class = 'dlog', create_as = 'Book', id = 3085, width = 360, height = 220,
        image_width = 360, image_height = 220, superview = 0,
        window_id = 3085, layer = 0, attributes = 0x10620000,
        default_button = 900,
        sub = {
            object = { class = 'BkLs', base = "view", id = 'tabl', width = 336, height = 162,
                       left = 12, top = 12, image_width = 336, image_height = 162 },
            object = { class = 'gpsh', id = 'Edit', width = 70, height = 20, left = 12, top = 188,
                       message = 'Edit', title = "Edit..." },
            object = { class = 'gpsh', id = 'Dele', width = 70, height = 20, left = 96, top = 188,
                       message = 'Dele', title = "Delete" },
            object = { class = 'gpsh', id = 900, width = 70, height = 20, left = 278, top = 188,
                       message = 900, title = "Done" },
        },
    },
}

resource 'RidL' (3085) { 900, 'Edit', 'Dele' }

resource 'WINd' (3085, "Bookmarks") {
    bounds = { 0, 0, 220, 360 }, definition = 5, visible = 0, close_box = 0,
    title = "Bookmarks", positioning = 0x300A
}

// No page to add: neither the browser nor the clipboard has one.
resource 'PPob' (3089, "No page") {
    object = {
        class = 'dlog', id = 3089, width = 320, height = 100,
        image_width = 320, image_height = 100, superview = 0,
        window_id = 3089, layer = 0, attributes = 0x10620000,
        default_button = 900,
        sub = {
            object = { class = 'capt', id = 1, width = 296, height = 40, left = 12, top = 12,
                       text = "Show the page in your browser, or copy its address, then add it again." },
            object = { class = 'gpsh', id = 900, width = 70, height = 20, left = 238, top = 68,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3089) { 900 }

resource 'WINd' (3089, "No page") {
    bounds = { 0, 0, 100, 320 }, definition = 5, visible = 0, close_box = 0,
    title = "Add Bookmark", positioning = 0x300A
}
