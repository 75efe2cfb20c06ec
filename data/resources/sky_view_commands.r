// The sky view's commands that would open windows this version does not
// have: Get Info's information windows, Find and Go To say so.

resource 'STR#' (10085, "Sky view commands") {
    "Not Available",                                                            // 1 title of 2-4
    "Information windows are not available in this version.",                  // 2 Get Info
    "The Find window is not available in this version.",                        // 3 Find
    "The Go To window is not available in this version.",                       // 4 Go To
}
