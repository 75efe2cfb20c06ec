// The coordinate guides' options panels (one layout per guide, 'OpGu')
// and the on-screen information's panel ('OpIn'), with their tool tips.

resource 'PPob' (1109, "Alt-azimuth grid options") {
    object = {
        class = 'view', create_as = 'OpGu', id = 1109, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show the alt-azimuth grid" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 30,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'Grid', width = 180, height = 20, left = 8, top = 56,
                       message = 'Grid', maximum = 1, title = "Grid lines" },
            object = { class = 'Colo', base = "view", id = 'GCol', width = 110, height = 20,
                       left = 24, top = 78 },
            object = { class = 'gchk', id = 'NumG', width = 180, height = 20, left = 8, top = 102,
                       message = 'NumG', maximum = 1, title = "Numbers" },
            object = { class = 'gchk', id = 'Pole', width = 180, height = 20, left = 8, top = 126,
                       message = 'Pole', maximum = 1, title = "Zenith and nadir" },
            object = { class = 'gchk', id = 'Plan', width = 180, height = 20, left = 8, top = 150,
                       message = 'Plan', maximum = 1, title = "Plane" },
            object = { class = 'gchk', id = 'Equa', width = 180, height = 20, left = 200, top = 8,
                       message = 'Equa', maximum = 1, title = "Horizon" },
            object = { class = 'gchk', id = 'Meri', width = 180, height = 20, left = 200, top = 30,
                       message = 'Meri', maximum = 1, title = "Zero meridian" },
            object = { class = 'Colo', base = "view", id = 'ECol', width = 110, height = 20,
                       left = 216, top = 52 },
            object = { class = 'capt', id = 1, width = 180, height = 18, left = 200, top = 80,
                       text = "Resolution:" },
            object = { class = 'grad', id = 'Coar', width = 160, height = 20, left = 216, top = 100,
                       message = 'Coar', maximum = 1, title = "Coarse" },
            object = { class = 'grad', id = 'Medi', width = 160, height = 20, left = 216, top = 120,
                       message = 'Medi', maximum = 1, title = "Medium" },
            object = { class = 'grad', id = 'Fine', width = 160, height = 20, left = 216, top = 140,
                       message = 'Fine', maximum = 1, title = "Fine" },
            object = { class = 'grad', id = 'XFin', width = 160, height = 20, left = 216, top = 160,
                       message = 'XFin', maximum = 1, title = "Extra fine" },
            object = { class = 'radg', panes = { 'Coar', 'Medi', 'Fine', 'XFin' } },
        },
    },
}

resource 'PPob' (1110, "Equatorial grid options") {
    object = {
        class = 'view', create_as = 'OpGu', id = 1110, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show the equatorial grid" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 30,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'Grid', width = 180, height = 20, left = 8, top = 56,
                       message = 'Grid', maximum = 1, title = "Grid lines" },
            object = { class = 'Colo', base = "view", id = 'GCol', width = 110, height = 20,
                       left = 24, top = 78 },
            object = { class = 'gchk', id = 'NumG', width = 180, height = 20, left = 8, top = 102,
                       message = 'NumG', maximum = 1, title = "Numbers" },
            object = { class = 'gchk', id = 'Pole', width = 180, height = 20, left = 8, top = 126,
                       message = 'Pole', maximum = 1, title = "Celestial poles" },
            object = { class = 'gchk', id = 'Plan', width = 180, height = 20, left = 8, top = 150,
                       message = 'Plan', maximum = 1, title = "Plane" },
            object = { class = 'gchk', id = 'Equa', width = 180, height = 20, left = 200, top = 8,
                       message = 'Equa', maximum = 1, title = "Celestial equator" },
            object = { class = 'gchk', id = 'Meri', width = 180, height = 20, left = 200, top = 30,
                       message = 'Meri', maximum = 1, title = "Zero meridian" },
            object = { class = 'Colo', base = "view", id = 'ECol', width = 110, height = 20,
                       left = 216, top = 52 },
            object = { class = 'capt', id = 1, width = 180, height = 18, left = 200, top = 80,
                       text = "Resolution:" },
            object = { class = 'grad', id = 'Coar', width = 160, height = 20, left = 216, top = 100,
                       message = 'Coar', maximum = 1, title = "Coarse" },
            object = { class = 'grad', id = 'Medi', width = 160, height = 20, left = 216, top = 120,
                       message = 'Medi', maximum = 1, title = "Medium" },
            object = { class = 'grad', id = 'Fine', width = 160, height = 20, left = 216, top = 140,
                       message = 'Fine', maximum = 1, title = "Fine" },
            object = { class = 'grad', id = 'XFin', width = 160, height = 20, left = 216, top = 160,
                       message = 'XFin', maximum = 1, title = "Extra fine" },
            object = { class = 'radg', panes = { 'Coar', 'Medi', 'Fine', 'XFin' } },
        },
    },
}

resource 'PPob' (1111, "Galactic grid options") {
    object = {
        class = 'view', create_as = 'OpGu', id = 1111, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show the galactic grid" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 30,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'Grid', width = 180, height = 20, left = 8, top = 56,
                       message = 'Grid', maximum = 1, title = "Grid lines" },
            object = { class = 'Colo', base = "view", id = 'GCol', width = 110, height = 20,
                       left = 24, top = 78 },
            object = { class = 'gchk', id = 'NumG', width = 180, height = 20, left = 8, top = 102,
                       message = 'NumG', maximum = 1, title = "Numbers" },
            object = { class = 'gchk', id = 'Pole', width = 180, height = 20, left = 8, top = 126,
                       message = 'Pole', maximum = 1, title = "Galactic poles" },
            object = { class = 'gchk', id = 'Plan', width = 180, height = 20, left = 8, top = 150,
                       message = 'Plan', maximum = 1, title = "Plane" },
            object = { class = 'gchk', id = 'Equa', width = 180, height = 20, left = 200, top = 8,
                       message = 'Equa', maximum = 1, title = "Galactic equator" },
            object = { class = 'gchk', id = 'Meri', width = 180, height = 20, left = 200, top = 30,
                       message = 'Meri', maximum = 1, title = "Zero meridian" },
            object = { class = 'Colo', base = "view", id = 'ECol', width = 110, height = 20,
                       left = 216, top = 52 },
            object = { class = 'capt', id = 1, width = 180, height = 18, left = 200, top = 80,
                       text = "Resolution:" },
            object = { class = 'grad', id = 'Coar', width = 160, height = 20, left = 216, top = 100,
                       message = 'Coar', maximum = 1, title = "Coarse" },
            object = { class = 'grad', id = 'Medi', width = 160, height = 20, left = 216, top = 120,
                       message = 'Medi', maximum = 1, title = "Medium" },
            object = { class = 'grad', id = 'Fine', width = 160, height = 20, left = 216, top = 140,
                       message = 'Fine', maximum = 1, title = "Fine" },
            object = { class = 'grad', id = 'XFin', width = 160, height = 20, left = 216, top = 160,
                       message = 'XFin', maximum = 1, title = "Extra fine" },
            object = { class = 'radg', panes = { 'Coar', 'Medi', 'Fine', 'XFin' } },
        },
    },
}

resource 'PPob' (1112, "Ecliptic grid options") {
    object = {
        class = 'view', create_as = 'OpGu', id = 1112, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show the ecliptic grid" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 30,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'Grid', width = 180, height = 20, left = 8, top = 56,
                       message = 'Grid', maximum = 1, title = "Grid lines" },
            object = { class = 'Colo', base = "view", id = 'GCol', width = 110, height = 20,
                       left = 24, top = 78 },
            object = { class = 'gchk', id = 'NumG', width = 180, height = 20, left = 8, top = 102,
                       message = 'NumG', maximum = 1, title = "Numbers" },
            object = { class = 'gchk', id = 'Pole', width = 180, height = 20, left = 8, top = 126,
                       message = 'Pole', maximum = 1, title = "Ecliptic poles" },
            object = { class = 'gchk', id = 'Plan', width = 180, height = 20, left = 8, top = 150,
                       message = 'Plan', maximum = 1, title = "Plane" },
            object = { class = 'gchk', id = 'Equa', width = 180, height = 20, left = 200, top = 8,
                       message = 'Equa', maximum = 1, title = "Ecliptic" },
            object = { class = 'gchk', id = 'Meri', width = 180, height = 20, left = 200, top = 30,
                       message = 'Meri', maximum = 1, title = "Zero meridian" },
            object = { class = 'Colo', base = "view", id = 'ECol', width = 110, height = 20,
                       left = 216, top = 52 },
            object = { class = 'capt', id = 1, width = 180, height = 18, left = 200, top = 80,
                       text = "Resolution:" },
            object = { class = 'grad', id = 'Coar', width = 160, height = 20, left = 216, top = 100,
                       message = 'Coar', maximum = 1, title = "Coarse" },
            object = { class = 'grad', id = 'Medi', width = 160, height = 20, left = 216, top = 120,
                       message = 'Medi', maximum = 1, title = "Medium" },
            object = { class = 'grad', id = 'Fine', width = 160, height = 20, left = 216, top = 140,
                       message = 'Fine', maximum = 1, title = "Fine" },
            object = { class = 'grad', id = 'XFin', width = 160, height = 20, left = 216, top = 160,
                       message = 'XFin', maximum = 1, title = "Extra fine" },
            object = { class = 'radg', panes = { 'Coar', 'Medi', 'Fine', 'XFin' } },
        },
    },
}

// The guides' tool tips (installed as list 3004).
resource 'STR#' (4004, "Guide option tips") {
    "Mark the poles of the ecliptic",                  // 1  ecliptic 'Pole'
    "Draw the ecliptic",                               // 2  ecliptic 'Equa'
    "Mark the zenith and the nadir",                   // 3  local 'Pole'
    "Draw the horizon",                                // 4  local 'Equa'
    "Mark the poles of the galaxy",                    // 5  galactic 'Pole'
    "Draw the galactic equator",                       // 6  galactic 'Equa'
    "Mark the celestial poles",                        // 7  equatorial 'Pole'
    "Draw the celestial equator",                      // 8  equatorial 'Equa'
    "Draw the zero meridian and mark the poles",       // 9  'Meri'
    "Draw the fundamental plane around you",           // 10 'Plan'
    "Draw the grid lines",                             // 11 'Grid'
    "Lines every 2.5 degrees",                         // 12 'XFin'
    "",                                                // 13
    "Lines every 5 degrees",                           // 14 'Fine'
    "",                                                // 15
    "Lines every 15 and 10 degrees",                   // 16 'Medi'
    "",                                                // 17
    "Lines every 30 and 20 degrees",                   // 18 'Coar'
    "",                                                // 19
    "Number the grid lines",                           // 20 'NumG'
    "",                                                // 21
    "The colour of the grid lines",                    // 22 'GCol'
    "",                                                // 23
    "The colour of the equator and zero meridian",     // 24 'ECol'
}

// The on-screen information: the corner, the lines and the telescope
// circle.
resource 'PPob' (1104, "On-screen information options") {
    object = {
        class = 'view', create_as = 'OpIn', id = 1104, width = 396, height = 230, left = 12,
        top = 44, image_width = 396, image_height = 230,
        sub = {
            object = { class = 'gchk', id = 8001, width = 180, height = 20, left = 8, top = 8,
                       message = 8001, maximum = 1, title = "Show the information" },
            object = { class = 'gchk', id = 8002, width = 180, height = 20, left = 8, top = 30,
                       message = 8002, maximum = 1, title = "Hide while the view moves" },
            object = { class = 'gchk', id = 'LNam', width = 180, height = 20, left = 8, top = 56,
                       message = 'LNam', maximum = 1, title = "Location name" },
            object = { class = 'gchk', id = 'LPos', width = 180, height = 20, left = 8, top = 76,
                       message = 'LPos', maximum = 1, title = "Location position" },
            object = { class = 'gchk', id = 'SJul', width = 180, height = 20, left = 8, top = 96,
                       message = 'SJul', maximum = 1, title = "Julian date" },
            object = { class = 'gchk', id = 'LDaT', width = 180, height = 20, left = 8, top = 116,
                       message = 'LDaT', maximum = 1, title = "Local date and time" },
            object = { class = 'gchk', id = 'UDaT', width = 180, height = 20, left = 8, top = 136,
                       message = 'UDaT', maximum = 1, title = "Universal date and time" },
            object = { class = 'gchk', id = 'SAlA', width = 180, height = 20, left = 8, top = 156,
                       message = 'SAlA', maximum = 1, title = "Altitude and azimuth" },
            object = { class = 'gchk', id = 'RADe', width = 180, height = 20, left = 8, top = 176,
                       message = 'RADe', maximum = 1, title = "Right ascension and declination" },
            object = { class = 'gchk', id = 'FOV ', width = 180, height = 20, left = 8, top = 196,
                       message = 'FOV ', maximum = 1, title = "Field of view" },
            object = { class = 'grad', id = 'upLe', width = 20, height = 20, left = 236, top = 56,
                       message = 'upLe', maximum = 1, title = "" },
            object = { class = 'grad', id = 'upRi', width = 20, height = 20, left = 260, top = 56,
                       message = 'upRi', maximum = 1, title = "" },
            object = { class = 'grad', id = 'lwLe', width = 20, height = 20, left = 236, top = 68,
                       message = 'lwLe', maximum = 1, title = "" },
            object = { class = 'grad', id = 'lwRi', width = 20, height = 20, left = 260, top = 68,
                       message = 'lwRi', maximum = 1, title = "" },
            object = { class = 'radg', panes = { 'upLe', 'upRi', 'lwLe', 'lwRi' } },
            object = { class = 'gchk', id = 'Orie', width = 180, height = 20, left = 200, top = 100,
                       message = 'Orie', maximum = 1, title = "Orientation" },
            object = { class = 'gchk', id = 'STel', width = 180, height = 20, left = 200, top = 126,
                       message = 'STel', maximum = 1, title = "Telescope circle" },
            object = { class = 'capt', id = 1, width = 70, height = 18, left = 216, top = 152,
                       text = "Degrees:" },
            object = { class = 'FlFi', base = "pane", id = 'TelR', width = 70, height = 22, left = 290,
                       top = 148, data = hex "00 0083 0008 80 00 54656C52 0002" },
            object = { class = 'gchk', id = 'SDia', width = 180, height = 20, left = 200, top = 176,
                       message = 'SDia', maximum = 1, title = "Write its size" },
        },
    },
}

// The information panel's tool tips (installed as list 3018).
resource 'STR#' (4018, "Information option tips") {
    "Write the location's name",                       // 1  'LNam'
    "Write the location's coordinates",                // 2  'LPos'
    "Write the Julian date",                           // 3  'SJul'
    "Write the local date and time",                   // 4  'LDaT'
    "Write the universal date and time",               // 5  'UDaT'
    "Write the altitude and azimuth of the centre",    // 6  'SAlA'
    "",                                                // 7
    "Write the centre's right ascension and declination", // 8 'RADe'
    "Write the field of view",                         // 9  'FOV '
    "Draw a telescope's field at the centre",          // 10 'STel'
    "The telescope's field in degrees",                // 11 'TelR'
    "Write the field's size beside the circle",        // 12 'SDia'
    "Show the flip and the directions of the sky",     // 13 'Orie'
}
