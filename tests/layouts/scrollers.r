// Scrollers and slot views.

// A slot that centres its occupants unless told otherwise.
resource 'PPob' (1710) {
    object = { class = 'plac', id = 1710, width = 120, height = 80, left = 10, top = 10,
               image_width = 120, image_height = 80, alignment = 5 },
}

// An active scroller with both bars over a 1000 x 1000 image scrolled by
// 10 pixels across and 16 down; the scrolled view fills the room left by
// the bars (a negative width or height stretches it).
resource 'PPob' (1720) {
    object = {
        class = 'ascr', id = 1720, width = 200, height = 150, visible = 1,
        image_width = 200, image_height = 150,
        h_left_inset = 0, h_right_inset = 15, v_top_inset = 0, v_bottom_inset = 15,
        scrolled_view = 1721,
        sub = {
            object = { class = 'view', id = 1721, width = -1, height = -1,
                       bindings = "left top right bottom",
                       image_width = 1000, image_height = 1000,
                       scroll_unit_h = 10, scroll_unit_v = 16 },
        },
    },
}

// A scroller without bars (negative insets): its stretched view keeps a
// one-pixel margin only.
resource 'PPob' (1730) {
    object = {
        class = 'scrl', id = 1730, width = 200, height = 150,
        image_width = 200, image_height = 150,
        h_left_inset = -1, h_right_inset = 0, v_top_inset = -1, v_bottom_inset = 0,
        scrolled_view = 1731,
        sub = {
            object = { class = 'view', id = 1731, width = -1, height = -1,
                       image_width = 300, image_height = 300 },
        },
    },
}
