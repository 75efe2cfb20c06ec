// Folder and file names of the options files, and the titles of their
// dialogs.
resource 'STR#' (10040, "Options files") {
    "",                                 // 1
    "",                                 // 2
    "Default Magnitude Limits",         // 3  Magnitudes dialog editing the defaults
    "Save Options As",                  // 4  save dialog title
    "My Options",                       // 5  name proposed for new options
    "Options",                          // 6  options folder in the data folder
    "Default Options.qvo",              // 7  default options file (hidden)
}
