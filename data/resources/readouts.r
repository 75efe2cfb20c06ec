// The tool tips of the sky window's readouts beside the horizontal scroll
// bar (installed as list 3023).
resource 'STR#' (4023, "Readout tips") {
    "Viewing location: drag it onto another sky window, double-click to change it",   // 1
    "Time: drag it onto another sky window, double-click for the Time window",        // 2
}
