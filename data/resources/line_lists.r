// The texts of the city-list conversion and of the dated document series
// (the data tools' command 9009).
resource 'STR#' (10076, "City and dated lists") {
    "City List Converted",                                                      // 1 title of 2
    "The Earth's saved places are now the * entries of the city list.",        // 2
    "City List Not Converted",                                                  // 3 title of 4, 5
    "Line *: *. Nothing was converted; the saved places are as they were.",    // 4
    "There is no locations file to keep the places in; the saved places are "
    "as they were.",                                                            // 5
    "Dated Documents",                                                          // 6 title of 7-10
    "Dated copies saved: *.",                                                   // 7
    " Skipped, their month being none of Jan to Dec: line *.",                  // 8
    " The series stopped at line *: *.",                                        // 9
    "The document has no file beside which its dated copies could go: save it "
    "first.",                                                                   // 10
    "Choose the Sky Document",                                                  // 11 the document dialog
}
