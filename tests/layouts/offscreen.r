// Offscreen views and the panes drawn inside them.

// An offscreen view, scrolled, with one pane inside it.
resource 'PPob' (1100) {
    comment = "offscreen view with a pane",
    object = {
        class = 'offv', id = 1100, width = 60, height = 40, left = 10, top = 20,
        image_width = 120, image_height = 80, scroll_left = 5, scroll_top = 6,
        sub = {
            object = { class = 'pane', id = 1101, width = 20, height = 10, left = 30, top = 15 },
        },
    },
}
