// The sky view drawing pass: a window taller than the smallest sky that
// shows the observer's feet, with a middle on a whole pixel.
resource 'WINd' (2950, "Tall sky window") {
    bounds = { 40, 40, 441, 441 }, definition = 8, visible = 0, close_box = 1,
    title = "Tall sky window", positioning = 0
}
