// Documents: the window of a test document.
resource 'WINd' (1600, "Document window") {
    bounds = { 80, 80, 240, 380 }, definition = 8, visible = 0, close_box = 1,
    title = "Untitled Sky", positioning = 0
}
