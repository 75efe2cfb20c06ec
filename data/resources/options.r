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
    "",                                 // 8
    "",                                 // 9
    "",                                 // 10
    "Options...\tCtrl+E",               // 11 Options item while a sky view is active
    "Default Options...\tCtrl+E",       // 12 ... while none is: it edits the defaults
    "Magnitudes...\tCtrl+M",            // 13 Magnitudes item while a sky view is active
    "Default Magnitudes...\tCtrl+M",    // 14 ... while none is
}
