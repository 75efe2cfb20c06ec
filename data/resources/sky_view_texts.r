// Texts of the sky view. Items that nothing reads yet are empty, so the
// numbered ones keep their places.

resource 'STR#' (10006, "Sky view texts") {
    "", "", "", "", "", "", "",         // 1-7
    "Recording: ",                      // 8  before the frames recorded
    " frames, ",                        // 9  between the frames and the seconds
    " s",                               // 10 after the seconds
    // The measure tool's texts.
    "",                                 // 11
    "Save the Movie As",                // 12 the movie file's save dialog
    "Sky Movie.mov",                    // 13 its suggested name
    "Off the sky",                      // 14 in place of a separation whose end is off the sky
    "", "", "", "",                     // 15-18
    "\xA1",                             // 19 after a position angle in degrees (Mac degree sign)
}
