// Folder and file names of the options files, and the titles of their
// dialogs.
resource 'STR#' (10040, "Options files") {
    "",                                 // 1
    "Default Options",                  // 2  Options dialog editing the defaults
    "Default Magnitude Limits",         // 3  Magnitudes dialog editing the defaults
    "Save Options As",                  // 4  save dialog title
    "My Options",                       // 5  name proposed for new options
    "Options",                          // 6  options folder in the data folder
    "Default Options.qvo",              // 7  default options file (hidden)
    "", "", "",                         // 8-10
    "Options…",                         // 11 menu items of the Options and
    "Default Options…",                 // 12 Magnitudes dialogs, with a sky
    "Magnitudes…",                      // 13 window in front and without
    "Default Magnitudes…",              // 14
}
