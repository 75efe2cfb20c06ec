// The recording plug-in's own resources: the texts of its About, Settings
// and Window items, and the window it asks for.
resource 'STR#' (9000, "Plug-in items") {
    "About Recorder...",      // 1
    "Recorder Settings...",   // 2
    "Recorder Window",        // 3
}

resource 'WINd' (9000, "Recorder window") {
    bounds = { 200, 40, 260, 240 }, definition = 4, visible = 0, close_box = 1,
    title = "Recorder", positioning = 0
}
