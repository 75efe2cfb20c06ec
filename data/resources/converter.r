// The custom catalogue converter's own faults, beyond those of the
// catalogue text (list 10053) and of the star file writer (list 10057).
// The first "*" becomes the number of the line at fault.
resource 'STR#' (10059, "Custom catalogue limits") {
    "Line *: more than 1,366 objects lie in one small part of the sky (one "
    "cell of the star file). Spread them out or split the catalogue.",   // 1 (540)
}
