// File kinds: the filters of the open and save dialogs (description and
// pattern pairs, each ending in a zero byte) and the extensions by which the
// program knows its documents and options files.
resource 'STR#' (10063, "File kinds") {
    "Corvanel Options (*.qvo)\0*.qvo\0",        // 1 options files
    ".qvo",                                     // 2 options extension
    "Movies (*.mov)\0*.mov\0",                  // 3 movies
    "",                                         // 4
    "Corvanel Sky Documents (*.qvf)\0*.qvf\0"
    "All Files (*.*)\0*.*\0",                   // 5 any other kind
    ".qvf",                                     // 6 document extension
    "Star Data (*.ssd)\0*.ssd\0",               // 7 data files
}
