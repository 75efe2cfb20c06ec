// Units, signs and marks of the texts of angles, distances, dates and times,
// and the parts of the time's and the location's lines in the on-screen
// information. Items that nothing reads yet are empty, so the numbered ones
// keep their places.

// Unit names after a distance, and the texts of the sky layers' start-up.
resource 'STR#' (10000, "Units") {
    "", "", "", "",                         // 1-4
    "Cancel",                               // 5 a dialog's Cancel button
    "",                                     // 6
    "OK",                                   // 7 a dialog's OK button
    "Unnumbered star",                      // 8 a star without names or SAO number
    "SAO ",                                 // 9 before the SAO number of a star without names
    " AU",                                  // 10 astronomical units
    " km",                                  // 11 kilometres
    " m",                                   // 12 metres
    "",                                     // 13
    "Sky Layer",                            // 14 a layer's name until its kind names it
    "Show Tool Windows",                    // 15 the menu item of Tab while they are hidden
    "Hide Tool Windows",                    // 16 and while they are shown
    "Corvanel Data",                        // 17 the data folder at the root of the drive of item 18
    "CORVANEL",                             // 18 volume label of a drive with more data
    "Sounds",                               // 19 the data sub-folder of the sound files
}

// Signs. The degree sign is kept in the Mac encoding (161) of the program's
// first resource files; the formatting turns it into the Windows one.
resource 'STR#' (10005, "Signs") {
    "\xA1",                                 // 1 degree sign
    "Untitled",                             // 2 name of a new viewing location
    "",                                     // 3
    "Name:",                                // 4 label of the name of a place to add
    "New Place",                            // 5 the name it starts with
    "Scenery",                              // 6 the data sub-folder of the scenery files
}

// Marks of dates and times.
resource 'STR#' (10021, "Date marks") {
    " BC",                                  // 1 after the year of a date before the year 1
    "",                                     // 2
    "",                                     // 3 after a time in the 24-hour form (none needed)
    // The time floater's marks and the names of the step units.
    "", "",                                 // 4-5
    "seconds",                              // 6 step units: seconds
    "minutes",                              // 7
    "hours",                                // 8
    "sidereal days",                        // 9
    "days",                                 // 10
    "synodic months",                       // 11
    "sidereal months",                      // 12
    "years",                                // 13
    "Set",                                  // 14 the Julian date dialog's button
    "Julian date:",                         // 15 and its label
}

// Endings of the lines of the on-screen information.
resource 'STR#' (10035, "Information lines") {
    "   Latitude",                          // 1 before a location's latitude
    "Longitude",                            // 2 before a location's longitude
    " UT",                                  // 3 after the date and time of the time's line
    "",                                     // 4 after a location's date and time
    " JD",                                  // 5 after the Julian date
    "Centre: altitude ",                    // 6 before the altitude of the view's centre
    "View from ",                           // 7 before a location's name in titles
    "  azimuth ",                           // 8 between the centre's altitude and azimuth
    "",                                     // 9
    " above ",                              // 10 between a location's elevation and name
    // The on-screen information's own lines and arrows.
    "Field ",                               // 11 before the field of view
    "RA ",                                  // 12 before the centre's right ascension
    "  Dec ",                               // 13 before its declination
    "N",                                    // 14 at the celestial pole's arrow
    "W",                                    // 15 at the right ascension arrow
    "Flipped vertically",                   // 16
    "Flipped horizontally",                 // 17
    "Flipped both ways",                    // 18
}

// Labels of a location's coordinates in the on-screen information.
resource 'STR#' (10022, "Coordinate labels") {
    "Lat",                                  // 1 beside the tools floater's latitude
    "Lon",                                  // 2 beside its longitude
    "x ",                                   // 3 before the x coordinate (AU)
    "y ",                                   // 4 before the y coordinate
    "z ",                                   // 5 before the z coordinate
    // The tools floater's longitude field: hovering, west and east.
    "Hover",                                // 6
    "W",                                    // 7
    "E",                                    // 8
    // The planet floater's edit button: a body of the user's, a built-in one.
    "Edit...",                              // 9
    "View...",                              // 10
}
