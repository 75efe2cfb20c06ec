// The star file writer: the dialog that tells why a conversion stopped, and
// the texts of the writer's own faults.

// A conversion stopped: the caption 'MSG ' holds the reason, its first "*"
// replaced by the number of the input line reached; 900 is OK.
resource 'WINd' (3070, "Conversion Stopped") {
    bounds = { 0, 0, 124, 380 }, definition = 5, visible = 0, close_box = 1,
    title = "Conversion Stopped", positioning = 0x300A
}

resource 'PPob' (3070, "Conversion Stopped") {
    object = {
        class = 'dlog', id = 3070, width = 380, height = 124,
        image_width = 380, image_height = 124,
        window_id = 3070, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 900,
        sub = {
            object = { class = 'capt', id = 'MSG ', width = 348, height = 64,
                       left = 16, top = 14,
                       text = "The conversion stopped at line *. No star file was written." },
            object = { class = 'gpsh', id = 900, width = 80, height = 24,
                       left = 284, top = 88, message = 900, title = "OK",
                       bindings = "right bottom" },
        },
    },
}

resource 'RidL' (3070) { 900 }

// The writer's faults (codes 530 to 532), then the output file's.
resource 'STR#' (10057, "Star file faults") {
    "Line *: too many objects lie close together; one cell of the star "
    "file may hold at most 4,194,303 bytes of them.",                      // 1 (530)
    "The sky grid cannot be written: it must divide evenly into meta "
    "cells and have at most 32,767 rows and columns.",                     // 2 (531)
    "The star file would grow beyond 2 GB, the largest size it can have.", // 3 (532)
    "The star file could not be written; no star file was written. "
    "Check the disk's free space.",                              // 4 (533)
}
