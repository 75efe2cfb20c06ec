// The four floating tool windows. Each window is built hidden at start-up
// and placed where it was last; the Win32 windows are floaters with a close
// box.

resource 'WINd' (1500, "Planets") {
    bounds = { 35, 40, 214, 200 }, definition = 2065, close_box = 1, title = "Planets"
}
resource 'WINd' (1501, "Tools") {
    bounds = { 35, 220, 215, 300 }, definition = 2065, close_box = 1, title = "Tools"
}
resource 'WINd' (1502, "Time") {
    bounds = { 300, 14, 370, 314 }, definition = 2065, close_box = 1, title = "Time"
}
resource 'WINd' (1503, "Display") {
    bounds = { 300, 400, 304, 522 }, definition = 2065, close_box = 1, title = "Display"
}

// The planets window: the list of bodies and the buttons for the selected one.
resource 'PPob' (1500, "Planets") {
    object = {
        class = 'wind', create_as = 'FlPl', id = 1500, width = 160, height = 179, superview = 0,
        window_id = 1500, layer = 1, attributes = 0x10580000,
        sub = {
            object = { class = 'pane', id = 'Plst', width = 152, height = 117, left = 4, top = 4,
                       bindings = "left top right bottom" },
            object = { class = 'gpsh', id = 'GoTh', width = 74, height = 18, left = 4, top = 125,
                       message = 'GoTh', title = "Go There", bindings = "left bottom" },
            object = { class = 'gpsh', id = 'Cntr', width = 74, height = 18, left = 82, top = 125,
                       message = 'Cntr', title = "Centre", bindings = "left bottom" },
            object = { class = 'gpsh', id = 'LkOn', width = 74, height = 18, left = 4, top = 145,
                       message = 'LkOn', title = "Lock On", bindings = "left bottom" },
            object = { class = 'gpsh', id = 'AddP', width = 74, height = 18, left = 82, top = 145,
                       message = 'AddP', title = "Add...", bindings = "left bottom" },
            object = { class = 'gpsh', id = 'EdiP', width = 74, height = 14, left = 4, top = 164,
                       message = 'EdiP', title = "Edit...", bindings = "left bottom" },
            object = { class = 'gpsh', id = 'DelP', width = 74, height = 14, left = 82, top = 164,
                       message = 'DelP', title = "Delete", bindings = "left bottom" },
        },
    },
}
resource 'RidL' (1500) { 'GoTh', 'Cntr', 'LkOn', 'AddP', 'EdiP', 'DelP' }

// The tools window: the tools, the view controls and the toggles of the
// other tool windows.
resource 'PPob' (1501, "Tools") {
    object = {
        class = 'wind', create_as = 'FlTo', id = 1501, width = 80, height = 180, superview = 0,
        window_id = 1501, layer = 1, attributes = 0x10580000,
        sub = {
            object = { class = 'gpsh', id = 'ZoIn', width = 36, height = 18, left = 2, top = 2,
                       message = 'ZoIn', title = "+" },
            object = { class = 'gpsh', id = 'ZoOu', width = 36, height = 18, left = 42, top = 2,
                       message = 'ZoOu', title = "-" },
            object = { class = 'gpsh', id = 'SFOV', width = 76, height = 18, left = 2, top = 22,
                       message = 'SFOV', title = "Standard" },
            object = { class = 'gpsh', id = 'UpUp', width = 36, height = 18, left = 2, top = 42,
                       message = 'UpUp', title = "Up" },
            object = { class = 'gpsh', id = 'Down', width = 36, height = 18, left = 42, top = 42,
                       message = 'Down', title = "Down" },
            object = { class = 'gpsh', id = 'Home', width = 76, height = 18, left = 2, top = 62,
                       message = 'Home', title = "Home" },
            object = { class = 'gpsh', id = 'LocB', width = 76, height = 18, left = 2, top = 82,
                       message = 'LocB', title = "Location..." },
            object = { class = 'view', id = 'LocC', width = 76, height = 16, left = 2, top = 102,
                       image_width = 76, image_height = 16 },
            object = { class = 'gchk', id = 'Time', width = 76, height = 16, left = 2, top = 120,
                       message = 'Time', title = "Time" },
            object = { class = 'gchk', id = 'Plan', width = 76, height = 16, left = 2, top = 136,
                       message = 'Plan', title = "Planets" },
            object = { class = 'gchk', id = 'Togl', width = 76, height = 16, left = 2, top = 152,
                       message = 'Togl', title = "Display" },
            object = { class = 'gchk', id = 'Coor', width = 76, height = 12, left = 2, top = 168,
                       message = 'Coor', title = "Readout" },
        },
    },
}
resource 'RidL' (1501) {
    'ZoIn', 'ZoOu', 'SFOV', 'UpUp', 'Down', 'Home', 'LocB', 'Time', 'Plan', 'Togl', 'Coor'
}

// The time window: the date and time and the step, each a view the
// program builds into its placeholder; the four flow buttons, one of them
// on ('radi' bevel buttons with an icon: behaviour, no repeat, icon ID);
// single steps, now, a Julian date and the preferences.
resource 'PPob' (1502, "Time") {
    object = {
        class = 'wind', create_as = 'FloT', id = 1502, width = 300, height = 70, superview = 0,
        window_id = 1502, layer = 1, attributes = 0x10580000,
        sub = {
            object = { class = 'view', id = 'TimV', width = 112, height = 36, left = 4, top = 4,
                       image_width = 112, image_height = 36 },
            object = { class = 'view', id = 'SteV', width = 112, height = 22, left = 4, top = 44,
                       image_width = 112, image_height = 22 },
            object = { class = 'ZIcn', base = "control", id = 'Reve', width = 24, height = 22,
                       left = 122, top = 4, message = 10110, maximum = 1,
                       data = hex "72616469 00 1F4A" },
            object = { class = 'ZIcn', base = "control", id = 'Stop', width = 24, height = 22,
                       left = 148, top = 4, message = 10111, maximum = 1,
                       data = hex "72616469 00 1F54" },
            object = { class = 'ZIcn', base = "control", id = 'Forw', width = 24, height = 22,
                       left = 174, top = 4, message = 10112, maximum = 1,
                       data = hex "72616469 00 1F5E" },
            object = { class = 'ZIcn', base = "control", id = 'Real', width = 24, height = 22,
                       left = 200, top = 4, message = 10113, maximum = 1,
                       data = hex "72616469 00 1F68" },
            object = { class = 'radg', panes = { 'Reve', 'Stop', 'Forw', 'Real' } },
            object = { class = 'gpsh', id = 'sbac', width = 24, height = 22, left = 122, top = 44,
                       message = 'sbac', title = "<" },
            object = { class = 'gpsh', id = 'spla', width = 24, height = 22, left = 148, top = 44,
                       message = 'spla', title = ">" },
            object = { class = 'gpsh', id = 'SysT', width = 66, height = 20, left = 230, top = 4,
                       message = 'SysT', title = "Now" },
            object = { class = 'gpsh', id = 'SetJ', width = 66, height = 20, left = 230, top = 26,
                       message = 'SetJ', title = "JD..." },
            object = { class = 'gpsh', id = 'TiPr', width = 66, height = 18, left = 230, top = 48,
                       message = 'TiPr', title = "Options..." },
        },
    },
}
resource 'RidL' (1502) { 'SysT', 'SetJ', 'sbac', 'spla', 'Reve', 'Stop', 'Forw', 'Real', 'TiPr' }

// The display-toggles window starts without rows: each layer handler adds
// one, which makes the window 15 pixels taller. The two placeholders stay
// just below the last row and mark where the next row's toggle and options
// button go.
resource 'PPob' (1503, "Display") {
    object = {
        class = 'wind', create_as = 'FloD', id = 1503, width = 122, height = 4, superview = 0,
        window_id = 1503, layer = 1, attributes = 0x10580000,
        sub = {
            object = { class = 'pane', id = 'Plac', width = 100, height = 14, left = 4, top = -12,
                       visible = 0, bindings = "left bottom" },
            object = { class = 'pane', id = 'OPla', width = 12, height = 14, left = 106, top = -12,
                       visible = 0, bindings = "left bottom" },
        },
    },
}
resource 'RidL' (1503) { }
