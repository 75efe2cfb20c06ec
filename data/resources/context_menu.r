// Texts of the sky view's context menu. An item's text is followed by the
// object's label and item 10 where the menu names the object.

resource 'STR#' (10044, "Context menu") {
    "Select \"",                        // 1  before the object's label
    "Centre",                           // 2
    "Select Constellation \"",          // 3  before the constellation's name
    "",                                 // 4
    "Zoom In",                          // 5
    "Get Info",                         // 6
    "Show Orbit",                       // 7
    "Show Local Path",                  // 8
    "Show Celestial Path",              // 9
    "\"",                               // 10 after a label
    "Deselect \"",                      // 11 before the label; alone: deselect all
    "View from This Body",              // 12
    "Information windows are not available in this version.",   // 13
    "Constellation Info",               // 14
}
