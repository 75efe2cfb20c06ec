// Addresses the program opens in the browser. Item 3 is the manual page,
// a file in the program's folder.
resource 'STR#' (10031, "Addresses") {
    "",                                 // 1
    "",                                 // 2
    "Manual.html",                      // 3 the manual, beside the program
}

// What the Manual command says when no browser takes the manual page.
resource 'STR#' (10036, "Manual messages") {
    "No web browser answered, so the manual could not be shown. "
    "Open this file in your browser:",  // 1
    "Manual",                           // 2 title
}
