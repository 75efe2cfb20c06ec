// The time floater's own resources: the tool tips of its panes and fields,
// and the Julian date dialog's window. Its layout is 'PPob' 1502 beside the
// other floaters' in toolwindows.r.

// Tool tips (the panes name list 3011; their texts are list 3011 + 1000).
resource 'STR#' (4011, "Time floater tool tips") {
    "Set the time to now",                  // 1 'SysT'
    "Set the time to a Julian date",        // 2 'SetJ'
    "",                                     // 3
    "One step back",                        // 4 'sbac'
    "Run time backward",                    // 5 'Reve'
    "Stop time",                            // 6 'Stop'
    "Run time forward",                     // 7 'Forw'
    "Follow the computer's clock",          // 8 'Real'
    "One step forward",                     // 9 'spla'
    "Year",                                 // 10
    "Era: type A or B",                     // 11
    "Month",                                // 12
    "Day",                                  // 13
    "Hour",                                 // 14
    "Minute",                               // 15
    "Second",                               // 16
    "AM or PM: type A or P",                // 17
    "",                                     // 18
    "Step amount, 1 to 999",                // 19
    "Step unit: type S, M, H, D, T, L or Y", // 20
    "Daylight saving time",                 // 21
}

// The Julian date dialog; its panes are made by the program.
resource 'WINd' (1102, "Julian Date") {
    bounds = { 120, 120, 202, 352 }, definition = 5, visible = 0, close_box = 0, title = "Julian Date"
}
