// The four floating tool windows. Each window is built hidden at start-up
// and placed where it was last; the Win32 windows are floaters with a close
// box.

resource 'WINd' (1500, "Planets") {
    bounds = { 35, 40, 214, 200 }, definition = 2065, close_box = 1, title = "Planets"
}
resource 'WINd' (1501, "Tools") {
    bounds = { 35, 4, 350, 68 }, definition = 2065, close_box = 1, title = "Tools"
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
            object = {
                class = 'ascr', id = 'PlSc', width = 152, height = 119, left = 4, top = 4,
                image_width = 152, image_height = 119, bindings = "left top right bottom",
                h_left_inset = -1, h_right_inset = 0, v_top_inset = 0, v_bottom_inset = 0,
                scrolled_view = 'Plst',
                sub = {
                    object = { class = 'Plst', base = "view", id = 'Plst', width = -1, height = -1, user = 1,
                               bindings = "left top right bottom", image_width = 136, image_height = 117 },
                },
            },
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

// The tools window: the eight mouse tools (a radio group), the view
// controls, the location view (built in code inside 'LocC'), the screen
// modes and the toggles of the other tool windows.
resource 'PPob' (1501, "Tools") {
    object = {
        class = 'wind', create_as = 'FlTo', id = 1501, width = 64, height = 315, superview = 0,
        window_id = 1501, layer = 1, attributes = 0x10580000,
        sub = {
            object = { class = 'UlRa', id = 'Arro', width = 30, height = 22, left = 2, top = 2,
                       message = 'Arro', maximum = 1, graphic_kind = 'PICT', normal = 5100, pushed = 5101 },
            object = { class = 'UlRa', id = 'cSel', width = 30, height = 22, left = 32, top = 2,
                       message = 'cSel', maximum = 1, graphic_kind = 'PICT', normal = 5102, pushed = 5103 },
            object = { class = 'UlRa', id = 'Hand', width = 30, height = 22, left = 2, top = 24,
                       message = 'Hand', maximum = 1, graphic_kind = 'PICT', normal = 5104, pushed = 5105 },
            object = { class = 'UlRa', id = 'lScr', width = 30, height = 22, left = 32, top = 24,
                       message = 'lScr', maximum = 1, graphic_kind = 'PICT', normal = 5106, pushed = 5107 },
            object = { class = 'UlRa', id = 'Magn', width = 30, height = 22, left = 2, top = 46,
                       message = 'Magn', maximum = 1, graphic_kind = 'PICT', normal = 5108, pushed = 5109 },
            object = { class = 'UlRa', id = 'AngS', width = 30, height = 22, left = 32, top = 46,
                       message = 'AngS', maximum = 1, graphic_kind = 'PICT', normal = 5110, pushed = 5111 },
            object = { class = 'UlRa', id = 'Pict', width = 30, height = 22, left = 2, top = 68,
                       message = 'Pict', maximum = 1, graphic_kind = 'PICT', normal = 5112, pushed = 5113 },
            object = { class = 'UlRa', id = 'Movi', width = 30, height = 22, left = 32, top = 68,
                       message = 'Movi', maximum = 1, graphic_kind = 'PICT', normal = 5114, pushed = 5115 },
            object = { class = 'radg', panes = { 'Arro', 'cSel', 'Hand', 'lScr', 'Magn', 'AngS', 'Pict', 'Movi' } },
            object = { class = 'butn', create_as = 'ZooI', id = 'ZoIn', width = 30, height = 18, left = 2, top = 92,
                       message = 'ZoIn', maximum = 1, graphic_kind = 'PICT', normal = 5120, pushed = 5121, user = 1 },
            object = { class = 'butn', create_as = 'ZooI', id = 'ZoOu', width = 30, height = 18, left = 32, top = 92,
                       message = 'ZoOu', maximum = 1, graphic_kind = 'PICT', normal = 5122, pushed = 5123, user = 0 },
            object = { class = 'view', create_as = 'FOV ', id = 'ZSta', width = 60, height = 22, left = 2, top = 112,
                       image_width = 60, image_height = 22 },
            object = { class = 'butn', id = 'SFOV', width = 60, height = 14, left = 2, top = 136,
                       message = 'SFOV', maximum = 1, graphic_kind = 'PICT', normal = 5124, pushed = 5125 },
            object = { class = 'butn', create_as = 'EleI', id = 'UpUp', width = 30, height = 18, left = 2, top = 152,
                       message = 'UpUp', maximum = 1, graphic_kind = 'PICT', normal = 5126, pushed = 5127, user = 1 },
            object = { class = 'butn', create_as = 'EleI', id = 'Down', width = 30, height = 18, left = 32, top = 152,
                       message = 'Down', maximum = 1, graphic_kind = 'PICT', normal = 5128, pushed = 5129, user = 0 },
            object = { class = 'view', create_as = 'EleS', id = 'EleV', width = 60, height = 20, left = 2, top = 172,
                       image_width = 60, image_height = 20 },
            object = { class = 'butn', id = 'Home', width = 30, height = 18, left = 2, top = 194,
                       message = 'Home', maximum = 1, graphic_kind = 'PICT', normal = 5130, pushed = 5131 },
            object = { class = 'butn', id = 'LocB', width = 30, height = 18, left = 32, top = 194,
                       message = 'LocB', maximum = 1, graphic_kind = 'PICT', normal = 5132, pushed = 5133 },
            object = { class = 'view', id = 'LocC', width = 60, height = 41, left = 2, top = 214,
                       image_width = 60, image_height = 41 },
            object = { class = 'view', id = 'Scre', width = 60, height = 22, left = 2, top = 257,
                       image_width = 60, image_height = 22,
                sub = {
                    object = { class = 'Full', base = "control", id = 'Norm', width = 19, height = 20, left = 1, top = 1,
                               message = 'Norm', maximum = 1, data = hex "72616469 00 139C" },
                    object = { class = 'Full', base = "control", id = 'Menu', width = 19, height = 20, left = 20, top = 1,
                               message = 'Menu', maximum = 1, data = hex "72616469 00 139D" },
                    object = { class = 'Full', base = "control", id = 'Full', width = 19, height = 20, left = 40, top = 1,
                               message = 'Full', maximum = 1, data = hex "72616469 00 139E" },
                    object = { class = 'radg', panes = { 'Norm', 'Menu', 'Full' } },
                },
            },
            object = { class = 'tbut', id = 'Time', width = 30, height = 16, left = 2, top = 281,
                       message = 'Time', maximum = 1, graphic_kind = 'PICT', on = 5140, on_pushed = 5141, off = 5142, off_pushed = 5143 },
            object = { class = 'tbut', id = 'Plan', width = 30, height = 16, left = 32, top = 281,
                       message = 'Plan', maximum = 1, graphic_kind = 'PICT', on = 5144, on_pushed = 5145, off = 5146, off_pushed = 5147 },
            object = { class = 'tbut', id = 'Togl', width = 30, height = 16, left = 2, top = 297,
                       message = 'Togl', maximum = 1, graphic_kind = 'PICT', on = 5148, on_pushed = 5149, off = 5150, off_pushed = 5151 },
            object = { class = 'tbut', id = 'Coor', width = 30, height = 16, left = 32, top = 297,
                       message = 'Coor', maximum = 1, graphic_kind = 'PICT', on = 5152, on_pushed = 5153, off = 5154, off_pushed = 5155 },
        },
    },
}
resource 'RidL' (1501) {
    'Arro', 'cSel', 'Hand', 'lScr', 'Magn', 'AngS', 'Pict', 'Movi',
    'Time', 'Plan', 'Togl', 'Coor', 'Home', 'LocB', 'SFOV', 'Norm', 'Menu', 'Full'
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
