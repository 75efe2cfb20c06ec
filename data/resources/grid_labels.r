// The texts after the labels of coordinate grids.

resource 'STR#' (10014, "Grid label suffixes") {
    "h",                                    // 1  after a meridian's hour
    "\xA1",                                 // 2  after a parallel's degrees
    // The coordinate guides' pole labels: south, then north.
    "SCP",                                  // 3  equatorial
    "NCP",                                  // 4
    "SEP",                                  // 5  ecliptic
    "NEP",                                  // 6
    "SGP",                                  // 7  galactic
    "NGP",                                  // 8
    "Nadir",                                // 9  local
    "Zenith",                               // 10
}
