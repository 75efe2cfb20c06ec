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
