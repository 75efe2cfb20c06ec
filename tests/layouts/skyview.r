// Sky views: a window that holds one, at a size whose middle falls on a
// whole pixel.
resource 'WINd' (3150, "Sky window") {
    bounds = { 40, 40, 281, 401 }, definition = 8, visible = 0, close_box = 1,
    title = "Sky window", positioning = 0
}
