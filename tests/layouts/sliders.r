// Sliders, the edit slider, number fields and bevel buttons, built into
// window 2100. The program's own classes give their records as data after
// the standard records they start with.
resource 'WINd' (2100, "Sliders") {
    bounds = { 60, 60, 300, 420 }, definition = 8, visible = 0, close_box = 1,
    title = "Sliders", positioning = 0
}

resource 'PPob' (2100) {
    // Field 60 wide with 2 decimal places: the slider gets 300 - 60 - 5.
    object = { class = 'ESli', base = "view", id = 'ESld', width = 300, height = 24, left = 10,
               top = 30, image_width = 300, image_height = 24, data = hex "003C 0002" },
    // Range 0 to 200 over a track from 21 to 221: one value per pixel.
    object = { class = 'PSli', base = "control", id = 'PSld', width = 202, height = 20, left = 20,
               top = 90, message = 2101, minimum = 0, maximum = 200 },
    // Text "1.5", traits 0, 20 characters, a box, no filter; message 2102;
    // 2 decimal places.
    object = { class = 'FlFi', base = "pane", id = 'Flt ', width = 80, height = 22, left = 10,
               top = 130, data = hex "03312E35 0000 0014 80 00 00000836 0002" },
    // Empty, the integer filter; message 2103; range 1 to 10, initial 5.
    object = { class = 'InFi', base = "pane", id = 'Int ', width = 80, height = 22, left = 100,
               top = 130, data = hex "00 0000 0014 80 01 00000837 00000001 0000000A 00000005" },
    object = { class = 'Lumi', base = "pane", id = 'Inst', width = 80, height = 22, left = 190,
               top = 130, data = hex "00 0000 0014 80 00" },
    // A radio button with icon 3000, no repeat.
    object = { class = 'ZIcn', base = "control", id = 'ZIcn', width = 40, height = 40, left = 10,
               top = 170, message = 2104, maximum = 1, data = hex "72616469 00 0BB8" },
    // A push button that repeats, caption "Go" in the system traits.
    object = { class = 'ZTex', base = "control", id = 'ZTex', width = 60, height = 24, left = 60,
               top = 170, message = 2105, maximum = 1, data = hex "62757474 01 0000 02476F" },
}
