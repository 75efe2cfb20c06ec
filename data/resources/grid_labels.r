// The texts after the labels of coordinate grids.

resource 'STR#' (10014, "Grid label suffixes") {
    "h",                                    // 1  after a meridian's hour
    "\xA1",                                 // 2  after a parallel's degrees
}
