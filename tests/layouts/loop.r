// Windows the event loop drives in the tests: two documents, a palette that
// overlaps the first document, and a modal window.
resource 'WINd' (1200, "Loop document") {
    bounds = { 100, 100, 300, 400 }, definition = 8, close_box = 1,
    title = "Loop document"
}
resource 'WINd' (1201, "Loop second document") {
    bounds = { 120, 600, 320, 900 }, definition = 8, close_box = 1,
    title = "Loop second document"
}
resource 'WINd' (1202, "Loop palette") {
    bounds = { 140, 350, 240, 550 }, definition = 2065,
    title = "Loop palette"
}
resource 'WINd' (1203, "Loop modal") {
    bounds = { 420, 300, 520, 600 }, definition = 5,
    title = "Loop modal"
}

// A document: a view holding two panes side by side, and a pane of its own
// below them.
resource 'PPob' (1200) {
    object = {
        class = 'wind', id = 1200, width = 300, height = 200, superview = 0,
        window_id = 1200, layer = 2, attributes = 0x10E00000,
        sub = {
            object = {
                class = 'view', id = 20, width = 300, height = 110,
                image_width = 300, image_height = 110,
                sub = {
                    object = { class = 'pane', id = 21, width = 100, height = 80,
                               left = 10, top = 10 },
                    object = { class = 'pane', id = 22, width = 100, height = 80,
                               left = 150, top = 10 },
                },
            },
            object = { class = 'pane', id = 23, width = 100, height = 60, left = 10, top = 120 },
        },
    },
}

resource 'PPob' (1201) {
    object = {
        class = 'wind', id = 1201, width = 300, height = 200, superview = 0,
        window_id = 1201, layer = 2, attributes = 0x10E00000,
        sub = {
            object = { class = 'pane', id = 31, width = 280, height = 180, left = 10, top = 10 },
        },
    },
}

// A palette whose first click acts.
resource 'PPob' (1202) {
    object = {
        class = 'wind', id = 1202, width = 200, height = 100, superview = 0,
        window_id = 1202, layer = 1, attributes = 0x00D00000,
        sub = {
            object = { class = 'pane', id = 41, width = 200, height = 100 },
        },
    },
}

resource 'PPob' (1203) {
    object = {
        class = 'wind', id = 1203, width = 300, height = 100, superview = 0,
        window_id = 1203, layer = 0, attributes = 0x10E00000,
        sub = {
            object = { class = 'pane', id = 51, width = 300, height = 100 },
        },
    },
}
