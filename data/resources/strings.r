// Texts of the program: file and folder names, start-up and command-line
// messages, and the undo items' fall-back texts. Items that nothing reads
// yet are empty, so the numbered ones keep their places.

// Names of the program and of its settings files. The preferences folder is
// a sub-folder of the data folder; the two keyed data files live in it.
resource 'STR#' (2200, "Program names") {
    "",                                 // 1
    "",                                 // 2
    "Corvanel Preferences",             // 3  preferences file
    "",                                 // 4
    "",                                 // 5
    "Corvanel Grandis 1.0",             // 6  version text (splash and about box)
    "Corvanel Locations",               // 7  saved-locations file
    "Preferences",                      // 8  folder of the two files above
}

// Start-up failures.
resource 'STR#' (10030, "Start-up messages") {
    "", "", "", "", "", "",             // 1-6
    "Corvanel Grandis could not start: its preferences, options or data "
    "could not be set up. Check that the “Corvanel Data” folder "
    "beside the program is complete and that you may write to it.",   // 7
    "", "", "", "", "", "", "", "", "", "", "", "", "",     // 8-20
    "", "", "", "", "",                 // 21-25
    "Corvanel Grandis Cannot Start",    // 26 title of item 7
}

// The command-line step: converting a custom star catalogue.
resource 'STR#' (10053, "Command-line messages") {
    "", "", "", "", "", "", "", "", "", "",     // 1-10
    "", "", "", "", "", "", "", "", "", "",     // 11-20
    "",                                         // 21
    "Nothing to Convert",                       // 22 title of item 23
    "To convert a custom star catalogue into a star file, start Corvanel "
    "Grandis with the catalogue’s path in double quotes, for example:\n"
    "\"Corvanel Grandis.exe\" \"C:\\Catalogues\\My Stars.txt\"\n"
    "Printing from the command line (/p) is not supported.",         // 23
    "Catalogue Converted",                      // 24 title of item 25
    "The custom catalogue was converted. Its star file (.ssd) was "
    "written beside it.",                       // 25
}

// The Undo and Redo items' texts when there is nothing to undo or redo.
resource 'STR#' (151, "Undo") { "Can't Undo" }
resource 'STR#' (11000, "Redo and undo actions") { "Can't Redo" }
resource 'STR#' (11001, "Undo actions") { "Can't Undo" }
