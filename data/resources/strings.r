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
    "Corvanel Grandis cannot start without its solar-system data. "
    "Put the file Planets.ssd back into the “Corvanel Data” folder "
    "beside the program.",             // 1 no solar-system file
    "This file was saved by an older version of Corvanel Grandis "
    "and cannot be read.",              // 2  document or options file too old
    "This file was saved by a newer version of Corvanel Grandis "
    "and cannot be read.",              // 3  document or options file too new
    "The movie frame could not be recorded, so the recording has "
    "stopped. The movie keeps the frames recorded so far.",        // 4
    "The file is in use by another program.",                     // 5
    "The file could not be read. It may be damaged.",             // 6
    "Corvanel Grandis could not start: its preferences, options or data "
    "could not be set up. Check that the “Corvanel Data” folder "
    "beside the program is complete and that you may write to it.",   // 7
    "The saved places of this body could not be read. The list is shown "
    "empty; the places stay in the file until the list is changed.",   // 8 saved places unreadable
    "Your home location could not be saved in the preferences.",    // 9
    "The “Corvanel Data” folder was not found beside the program. "
    "Reinstall Corvanel Grandis to restore it.",                  // 10 no data folder
    "These files in the “Corvanel Data” folder are damaged and were "
    "not loaded:",                      // 11 damaged data files passed over
    "Damaged Data Files",                // 12 title of item 11
    "The file “*” could not be read: it is damaged. It was kept "
    "beside the new one as “*”, and Corvanel Grandis starts with "
    "its default settings.",            // 13 damaged settings file set aside
    "Settings File Damaged",            // 14 title of item 13
    "The body this location stands on is not in the solar-system "
    "data. The Earth is used instead.",                              // 15 unknown planet
    "", "", "",                         // 16-18
    "Save Options As Default",          // 19 title of the question of item 20
    "Make the options of this window the defaults of new windows? "
    "The time step, the flow of time and the orientation are kept "
    "for new windows as well.",         // 20
    "Save",                             // 21 the button that agrees
    "No further objects were found.",   // 22 Find Again ran out
    "No object of that name was found.",  // 23 Find found nothing
    "Revert to the saved version of “*”? "
    "The changes made since it was last saved will be lost.",       // 24 Revert's question
    "",                                 // 25
    "Corvanel Grandis Cannot Start",    // 26 title of items 7 and 10
}

// The command-line step: converting a custom star catalogue.
resource 'STR#' (10053, "Command-line messages") {
    "Line *: the header keyword is not one of the catalogue's keywords.",   // 1
    "Line *: the header is too long; it may take at most 999 lines.",        // 2
    "Line *: the record is too short; it needs at least 8 characters.",     // 3
    "Line *: the right ascension is not a number.",                         // 4
    "Line *: the declination is not a number from -90 to 90 degrees.",      // 5
    "Line *: the symbol colour number must be from 0 to 7.",                // 6
    "Line *: the magnitude must be a number from -99 to 99.",               // 7
    "Line *: the symbol number must be from 0 to 40.",                      // 8
    "Line *: the line is too long; it may hold at most 254 characters.",    // 9
    "Line *: the epoch must be from -4000 to 2999.",                        // 10
    "Line *: the layer order must not be negative.",                        // 11
    "Line *: the field name number must be from 1 to 8.",                   // 12
    "Line *: the records must be sorted by declination from south to north.", // 13
    "Line *: the kind must be from 1 to 8.",                                // 14
    "Line *: the catalogue could not be read.",                             // 15
    "Line *: the picture scale must be from 0.001 to 30 degrees.",          // 16
    "Line *: the catalogue name may hold at most 31 characters.",           // 17
    "Line *: the name may hold at most 29 characters.",                     // 18
    "The conversion was cancelled.",                                        // 19
    "There is not enough memory to convert the catalogue.",                 // 20
    "Line *: the catalogue holds more objects than its Count allows.",      // 21
    "Nothing to Convert",                       // 22 title of item 23
    "To convert a custom star catalogue into a star file, start Corvanel "
    "Grandis with the catalogue’s path in double quotes, for example:\n"
    "\"Corvanel Grandis.exe\" \"C:\\Catalogues\\My Stars.txt\"\n"
    "Printing from the command line (/p) is not supported.",         // 23
    "Catalogue Converted",                      // 24 title of item 25
    "The custom catalogue was converted into a star file (.ssd).", // 25
    "Line *: the catalogue could not be converted.", // 26
    "Custom Stars",                             // 27 file name when the catalogue's own will not do
}

// The Undo and Redo items' texts: item 1 when there is nothing to undo or
// redo; the others name the actions of the sky views, the redo text in
// 11000 and the undo text at the same item of 11001.
resource 'STR#' (151, "Undo") { "Can't Undo" }
resource 'STR#' (11000, "Redo and undo actions") {
    "Can't Redo",                       // 1  nothing to redo
    "Redo Scroll",                      // 2
    "Redo Location Change",             // 3
    "Redo Selection",                   // 4
    "Redo Elevation Change",            // 5
    "Redo Zoom",                        // 6
    "Redo Centre on Selection",         // 7
    "Redo Find",                        // 8
    "Redo Lock on Sun",                 // 9
    "Redo Lock on Planet",              // 10
    "Redo Lock on Moon",                // 11
    "Redo Unlock",                      // 12
    "Redo Centre on Sun",               // 13
    "Redo Centre on Planet",            // 14
    "Redo Centre on Moon",              // 15
    "Redo Move to Sun",                 // 16
    "Redo Move to Planet",              // 17
    "Redo Move to Moon",                // 18
    "Redo Time Change",                 // 19
    "Redo Set Time to Now",             // 20
    "Redo Run Time",                    // 21
    "Redo Stop Time",                   // 22
    "Redo Real Time",                   // 23
    "Redo Time Step Change",            // 24
    "Redo Magnitude Settings",          // 25
    "Redo Deselect",                    // 26
    "Redo Location Drag",               // 27
    "Redo Show Deep Sky",               // 28
    "Redo Hide Deep Sky",               // 29
    "Redo Show Layer",                  // 30
    "Redo Hide Layer",                  // 31
    "Redo Show Constellations",         // 32
    "Redo Hide Constellations",         // 33
    "Redo Show Daylight",               // 34
    "Redo Hide Daylight",               // 35
    "Redo Show Planets",                // 36
    "Redo Hide Planets",                // 37
    "Redo Show Stars",                  // 38
    "Redo Hide Stars",                  // 39
    "Redo Show Milky Way",              // 40
    "Redo Hide Milky Way",              // 41
    "Redo Show Custom Catalogue",       // 42
    "Redo Hide Custom Catalogue",       // 43
    "Redo Show Horizon",                // 44
    "Redo Hide Horizon",                // 45
    "Redo Return Home",                 // 46
    "Redo Time Drop",                   // 47
    "Redo Location Drop",               // 48
    "Redo Settings Change",             // 49
    "Redo Object Drop",                 // 50
    "Redo Show Comets",                 // 51
    "Redo Hide Comets",                 // 52
    "Redo Looking Direction"            // 53
}
resource 'STR#' (11001, "Undo actions") {
    "Can't Undo",                       // 1  nothing to undo
    "Undo Scroll",                      // 2
    "Undo Location Change",             // 3
    "Undo Selection",                   // 4
    "Undo Elevation Change",            // 5
    "Undo Zoom",                        // 6
    "Undo Centre on Selection",         // 7
    "Undo Find",                        // 8
    "Undo Lock on Sun",                 // 9
    "Undo Lock on Planet",              // 10
    "Undo Lock on Moon",                // 11
    "Undo Unlock",                      // 12
    "Undo Centre on Sun",               // 13
    "Undo Centre on Planet",            // 14
    "Undo Centre on Moon",              // 15
    "Undo Move to Sun",                 // 16
    "Undo Move to Planet",              // 17
    "Undo Move to Moon",                // 18
    "Undo Time Change",                 // 19
    "Undo Set Time to Now",             // 20
    "Undo Run Time",                    // 21
    "Undo Stop Time",                   // 22
    "Undo Real Time",                   // 23
    "Undo Time Step Change",            // 24
    "Undo Magnitude Settings",          // 25
    "Undo Deselect",                    // 26
    "Undo Location Drag",               // 27
    "Undo Show Deep Sky",               // 28
    "Undo Hide Deep Sky",               // 29
    "Undo Show Layer",                  // 30
    "Undo Hide Layer",                  // 31
    "Undo Show Constellations",         // 32
    "Undo Hide Constellations",         // 33
    "Undo Show Daylight",               // 34
    "Undo Hide Daylight",               // 35
    "Undo Show Planets",                // 36
    "Undo Hide Planets",                // 37
    "Undo Show Stars",                  // 38
    "Undo Hide Stars",                  // 39
    "Undo Show Milky Way",              // 40
    "Undo Hide Milky Way",              // 41
    "Undo Show Custom Catalogue",       // 42
    "Undo Hide Custom Catalogue",       // 43
    "Undo Show Horizon",                // 44
    "Undo Hide Horizon",                // 45
    "Undo Return Home",                 // 46
    "Undo Time Drop",                   // 47
    "Undo Location Drop",               // 48
    "Undo Settings Change",             // 49
    "Undo Object Drop",                 // 50
    "Undo Show Comets",                 // 51
    "Undo Hide Comets",                 // 52
    "Undo Looking Direction"            // 53
}

// The colour pop-ups of option panels and dialogs.
resource 'STR#' (10012, "Colour choosers") {
    "", "", "", "", "", "", "", "", "", "",     // 1-10
    "", "", "", "", "", "", "", "", "", "",     // 11-20
    "", "", "", "", "",                         // 21-25
    "Apply",                                    // 26 the Options dialog's Apply button
    "Options for:",                             // 27 the caption of its record pop-up
    "", "",                                     // 28-29
    "Colour…",                                  // 30 the colour button's title
    "Choose a colour",                          // 31 the colour picker's title
}
