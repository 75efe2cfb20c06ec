// Texts of the sky view. Items that nothing reads yet are empty, so the
// numbered ones keep their places.

resource 'STR#' (10006, "Sky view texts") {
    "", "", "", "", "", "", "",         // 1-7
    "Recording: ",                      // 8  before the frames recorded
    " frames, ",                        // 9  between the frames and the seconds
    " s",                               // 10 after the seconds
}
