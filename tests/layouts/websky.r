// The web sky's texts as the tests need them; the real ones come with the
// library that enables the web sky.
resource 'STR#' (10062, "Web sky texts") {
    "",                                 // 1
    "Shared Bookmarks",                 // 2  shared folder
    "Bookmarks.dat",                    // 3  user file
    "", "", "", "", "", "", "", "", "", "", "", "", "",   // 4 to 16
    "<li><a href=\"",                   // 17 before a link's address
    "\">",                              // 18 between address and title
    "</a></li>\n",                      // 19 after the title
    "", "", "", "", "", "", "", "", "", "",   // 20 to 29
    "", "", "", "", "", "", "", "", "", "",   // 30 to 39
    "Bookmarks backup.dat",             // 40 backup file
    "", "",                             // 41, 42
    "(This bookmark cannot be read.)",  // 43 unreadable bookmark
    "",                                 // 44
    "Web Sky",                          // 45 folder
    "https://example.org/",             // 46 start page
}
