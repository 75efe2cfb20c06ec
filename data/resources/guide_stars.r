// The Guide Star Catalog's stars: the names of their object classes, and the
// texts of a star's designation and of its region file's name.

// The object classes 0 to 5, by class + 1; item 1 stands for any other.
resource 'STR#' (10048, "Guide star classes") {
    "Star",                             // 1: class 0
    "Star (class 1)",                   // 2
    "Star (class 2)",                   // 3
    "Non-stellar object",               // 4
    "Object of class 4",                // 5
    "Object of class 5",                // 6
}

// A designation is the prefix, the region, the separator and the star's
// number; a region file's name ends in the suffix.
resource 'STR#' (10060, "Guide star designations") {
    "GSC ",                             // 1: prefix
    "-",                                // 2: separator
    ".GSC",                             // 3: region file suffix
}
