// The coordinate readout's window; its texts are items 1, 2, 5 and 6 of
// string list 10013 (floater_fields.r).

// A floating strip of three boxes, placed and sized by the program.
resource 'WINd' (3004, "Coordinates") {
    bounds = { 600, 14, 638, 354 }, definition = 2065, visible = 0, close_box = 1, title = "Coordinates"
}
