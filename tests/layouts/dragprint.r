// Two windows side by side for dragging between them: the source on the
// left, the receiver on the right.
resource 'WINd' (2300, "Drag source") {
    bounds = { 100, 100, 300, 400 }, definition = 8, visible = 0, close_box = 1,
    title = "Drag source", positioning = 0
}
resource 'WINd' (2301, "Drop receiver") {
    bounds = { 100, 500, 300, 800 }, definition = 8, visible = 0, close_box = 1,
    title = "Drop receiver", positioning = 0
}
