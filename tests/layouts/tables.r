// Tables. 'Htbl' is the tests' own hierarchical list: one column as wide as
// its frame, rows of 20 pixels, each filled in a colour of its own.

// A list of 200 x 100 pixels at (10, 10) of the test window.
resource 'PPob' (2000) {
    object = { class = 'Htbl', base = "view", id = 2000, width = 200, height = 100, left = 10, top = 10,
               image_width = 200, image_height = 100 },
}

// The same list in an active scroller with a vertical bar only: the list
// fills the scroller less the bar and a one-pixel margin.
resource 'PPob' (2010) {
    object = {
        class = 'ascr', id = 2010, width = 220, height = 102, left = 10, top = 10,
        image_width = 220, image_height = 102,
        h_left_inset = -1, h_right_inset = 0, v_top_inset = 0, v_bottom_inset = 0,
        scrolled_view = 2011,
        sub = {
            object = { class = 'Htbl', base = "view", id = 2011, width = -1, height = -1,
                       bindings = "left top right bottom", image_width = 100, image_height = 100 },
        },
    },
}
