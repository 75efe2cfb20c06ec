// The windows of sky documents. Their contents are made in code: the sky
// window's scroller, sky view and toolbar, the space-ship window's view.
// Both carry the shared menu bar; the document gives them their titles.

// A sizeable, zoomable document window.
resource 'WINd' (3000, "Sky window") {
    bounds = { 40, 10, 440, 610 }, definition = 8, visible = 0, close_box = 1,
    title = "Sky", positioning = 0
}

// The space-ship window opens full screen; its own frame is never resized.
resource 'WINd' (3008, "Space-ship window") {
    bounds = { 40, 10, 360, 650 }, definition = 0, visible = 0, close_box = 1,
    title = "Space Ship", positioning = 0
}
