// Controls and drawn buttons, built into window 1300.
resource 'WINd' (1300, "Controls") {
    bounds = { 60, 60, 360, 460 }, definition = 8, visible = 0, close_box = 1,
    title = "Controls", positioning = 0
}

// Items for the pop-ups: separators in second, fifth and last place.
resource 'MENU' (1300) {
    id = 1300, title = "Sizes",
    items = { "One", "-", "Three", "Four", "-", "Six", "-" },
}

// An item list for the pop-up that never narrows.
resource 'MENU' (1301) {
    id = 1301, items = { "Alpha", "Beta" },
}

resource 'PPob' (1300) {
    object = { class = 'gchk', id = 'chek', width = 120, height = 18, left = 10, top = 10,
               message = 1310, title = "Show grid" },
    object = { class = 'grad', id = 'rad1', width = 120, height = 18, left = 10, top = 32,
               message = 1311, title = "First" },
    object = { class = 'gpsh', id = 'push', width = 80, height = 22, left = 10, top = 56,
               message = 1312, title = "Apply" },
    object = { class = 'gpsh', id = 'dflt', width = 80, height = 22, left = 100, top = 56,
               message = 1313, title = "OK", reference = 100 },
    object = { class = 'popm', id = 'popu', width = 200, height = 24, left = 10, top = 90,
               message = 1314, menu = 1300, title_width = 60, title = "Size:", initial_item = 0 },
    object = { class = 'popm', id = 'smal', width = 150, height = 16, left = 10, top = 130,
               message = 1315, menu = 1301, fixed_width = 1, initial_item = 2,
               title_justification = -1 },
    object = { class = 'butn', id = 'grey', width = 20, height = 20, left = 250, top = 10,
               message = 1316, graphic_kind = 'PICT', normal = 32767, pushed = 32767 },
    object = { class = 'cicn', id = 'icon', width = 32, height = 32, left = 250, top = 40,
               message = 1317, normal = 1, pushed = 2 },
    object = { class = 'txbt', id = 'labl', width = 80, height = 16, left = 250, top = 80,
               message = 1318, value = 5, minimum = 0, maximum = 1, label = "Stars",
               traits = 0x00010000, selected_face = 1 },
    object = { class = 'tbut', id = 'togl', width = 32, height = 32, left = 250, top = 100,
               message = 1319, maximum = 1, graphic_kind = 'ICON', on = 3000, on_pushed = 3001,
               off = 3002, off_pushed = 2200, transition = 2101 },
    object = { class = 'UlRa', id = 'sign', width = 32, height = 32, left = 300, top = 100,
               message = 1320, maximum = 1, graphic_kind = 'ICON', normal = 3000, pushed = 3001 },
}
