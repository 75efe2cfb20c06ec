// The header keywords of a custom catalogue text. A header line's first
// field begins with item 1; its second field is one of items 2 to 12,
// compared ignoring case.
resource 'STR#' (10052, "Catalogue keywords") {
    "#Header",                          // 1  marker of a header line
    "Epoch",                            // 2
    "Name",                             // 3  catalogue name
    "Count",                            // 4  number of objects
    "Magnitude",                        // 5  default magnitude
    "Order",                            // 6  layer order
    "SymbolName",                       // 7
    "FieldName",                        // 8
    "KindPrefix",                       // 9
    "SymbolColour",                     // 10
    "Description",                      // 11
    "PictureScale",                     // 12
}
