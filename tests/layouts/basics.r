// A plain window for tests that only need somewhere to put panes.
resource 'WINd' (1999, "Test window") {
    bounds = { 60, 60, 260, 360 }, definition = 8, visible = 0, close_box = 1,
    title = "Test window", positioning = 0
}
