// Movie recording: the compression settings dialog, its sample picture,
// the control strip's pictures and tips, and the recording's messages.

// The sample picture the settings dialog shows: a few stars on the night.
resource 'PICT' (1030, "Compression sample") drawing {
    frame = { 0, 0, 60, 80 },
    colour = { 0x0000, 0x0000, 0x2222 },
    paint_rect = { 0, 0, 60, 80 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    paint_oval = { 10, 12, 13, 15 },
    paint_oval = { 30, 50, 34, 54 },
    colour = { 0xFFFF, 0xCCCC, 0x8888 },
    paint_oval = { 44, 22, 47, 25 },
    colour = { 0xAAAA, 0xCCCC, 0xFFFF },
    paint_oval = { 18, 64, 20, 66 },
    colour = { 0x3333, 0x5555, 0x3333 },
    paint_rect = { 52, 0, 60, 80 },
}

// The control strip: pause, stop, record; each off, then on.
resource 'PICT' (8090, "Pause off") drawing {
    frame = { 0, 0, 15, 15 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD }, paint_rect = { 0, 0, 15, 15 },
    colour = { 0x4444, 0x4444, 0x4444 }, frame_rect = { 0, 0, 15, 15 },
    paint_rect = { 4, 4, 11, 6 }, paint_rect = { 4, 9, 11, 11 },
}
resource 'PICT' (8091, "Pause on") drawing {
    frame = { 0, 0, 15, 15 },
    colour = { 0x8888, 0x8888, 0x8888 }, paint_rect = { 0, 0, 15, 15 },
    colour = { 0x0000, 0x0000, 0x0000 }, frame_rect = { 0, 0, 15, 15 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF }, paint_rect = { 4, 4, 11, 6 }, paint_rect = { 4, 9, 11, 11 },
}
resource 'PICT' (8020, "Stop off") drawing {
    frame = { 0, 0, 15, 15 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD }, paint_rect = { 0, 0, 15, 15 },
    colour = { 0x4444, 0x4444, 0x4444 }, frame_rect = { 0, 0, 15, 15 },
    paint_rect = { 4, 4, 11, 11 },
}
resource 'PICT' (8021, "Stop on") drawing {
    frame = { 0, 0, 15, 15 },
    colour = { 0x8888, 0x8888, 0x8888 }, paint_rect = { 0, 0, 15, 15 },
    colour = { 0x0000, 0x0000, 0x0000 }, frame_rect = { 0, 0, 15, 15 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF }, paint_rect = { 4, 4, 11, 11 },
}
resource 'PICT' (8100, "Record off") drawing {
    frame = { 0, 0, 15, 27 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD }, paint_rect = { 0, 0, 15, 27 },
    colour = { 0x4444, 0x4444, 0x4444 }, frame_rect = { 0, 0, 15, 27 },
    colour = { 0x8888, 0x2222, 0x2222 }, paint_oval = { 4, 10, 11, 17 },
}
resource 'PICT' (8101, "Record on") drawing {
    frame = { 0, 0, 15, 27 },
    colour = { 0x8888, 0x8888, 0x8888 }, paint_rect = { 0, 0, 15, 27 },
    colour = { 0x0000, 0x0000, 0x0000 }, frame_rect = { 0, 0, 15, 27 },
    colour = { 0xFFFF, 0x0000, 0x0000 }, paint_oval = { 4, 10, 11, 17 },
}

resource 'STR#' (4014, "Movie strip tips") {
    "Pause the recording: the view goes on, no frames are added",   // 1 pause
    "Stop the recording and close the movie file",                   // 2 stop
    "Go on recording",                                               // 3 record
}

resource 'STR#' (10181, "Movie messages") {
    "The movie could not be started, and no file was left behind. "
    "The disk may be full or the folder not writable.",              // 1
    "The movie could not be finished; its file may not play.",       // 2
    "Another view is recording a movie. Stop that recording first.", // 3
    "Movie",                                                         // 4 title
}

// The compression settings (modal): 900 OK, 901 Cancel.
resource 'PPob' (3181, "Movie settings") {
    object = {
        class = 'dlog', id = 3181, width = 330, height = 228,
        image_width = 330, image_height = 228, superview = 0,
        window_id = 3181, layer = 0, attributes = 0x10620000,
        default_button = 900, cancel_button = 901,
        sub = {
            object = { class = 'capt', id = 1, width = 120, height = 18, left = 12, top = 12,
                       text = "Compression:" },
            object = { class = 'grad', id = 'CRaw', width = 200, height = 20, left = 24, top = 32,
                       message = 'CRaw', maximum = 1, title = "None (large files)" },
            object = { class = 'grad', id = 'CRle', width = 200, height = 20, left = 24, top = 54,
                       message = 'CRle', maximum = 1, title = "Animation (lossless)" },
            object = { class = 'grad', id = 'CJpg', width = 200, height = 20, left = 24, top = 76,
                       message = 'CJpg', maximum = 1, title = "Photo - JPEG" },
            object = { class = 'radg', panes = { 'CRaw', 'CRle', 'CJpg' } },
            object = { class = 'pict', id = 'Samp', width = 80, height = 60, left = 236,
                       top = 24, picture = 1030 },
            object = { class = 'capt', id = 2, width = 150, height = 18, left = 12, top = 108,
                       text = "Quality (0 to 100):" },
            object = { class = 'InFi', base = "pane", id = 'Qual', width = 60, height = 22, left = 170,
                       top = 106, data = hex "00 0083 0003 80 01 5175616C 00000000 00000064 0000004B" },
            object = { class = 'capt', id = 3, width = 150, height = 18, left = 12, top = 136,
                       text = "Frames per second:" },
            object = { class = 'InFi', base = "pane", id = 'Rate', width = 60, height = 22, left = 170,
                       top = 134, data = hex "00 0083 0002 80 01 52617465 00000001 0000003C 0000000F" },
            object = { class = 'capt', id = 4, width = 150, height = 18, left = 12, top = 164,
                       text = "Key frame every:" },
            object = { class = 'InFi', base = "pane", id = 'KeyI', width = 60, height = 22, left = 170,
                       top = 162, data = hex "00 0083 0004 80 01 4B657949 00000001 000003E8 0000001E" },
            object = { class = 'capt', id = 5, width = 60, height = 18, left = 236, top = 164,
                       text = "frames" },
            object = { class = 'gpsh', id = 901, width = 80, height = 24, left = 146, top = 196,
                       message = 901, title = "Cancel" },
            object = { class = 'gpsh', id = 900, width = 80, height = 24, left = 238, top = 196,
                       message = 900, title = "OK" },
        },
    },
}

resource 'RidL' (3181) { 900, 901 }

resource 'WINd' (3181, "Movie settings") {
    bounds = { 0, 0, 228, 330 }, definition = 5, visible = 0, close_box = 1,
    title = "Movie Settings", positioning = 0x300A
}
