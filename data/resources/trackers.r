// Cursors of the sky view's mouse tools: the open hand that the hand tool
// shows over the sky, and the closed hand that holds the sky while it is
// dragged. The hot spot is the middle of the palm, where the grabbed point
// stays.

resource 'CURS' (303, "Open hand") {
    hotspot = { 8, 8 },
    rows = {
        ".......##.......",
        "...##.#oo###....",
        "..#oo#oo#oo#o#..",
        "..#oo#oo#oo#oo#.",
        "...#oo#oo#oo#o#.",
        "...#oo#oo#oo#o#.",
        ".##.#oooooo#oo#.",
        "#oo##ooooooooo#.",
        "#ooo#oooooooo#..",
        ".#ooooooooooo#..",
        "..#oooooooooo#..",
        "..#ooooooooo#...",
        "...#oooooooo#...",
        "....#ooooooo#...",
        ".....#oooooo#...",
        ".....#oooooo#...",
    }
}

resource 'CURS' (308, "Closed hand") {
    hotspot = { 8, 8 },
    rows = {
        "................",
        "................",
        "................",
        "....##.##.##....",
        "...#oo#oo#oo##..",
        "...#oooooooo#o#.",
        "....#ooooooooo#.",
        "...##ooooooooo#.",
        "..#oooooooooo#..",
        "..#oooooooooo#..",
        "...#ooooooooo#..",
        "...#oooooooo#...",
        "....#ooooooo#...",
        ".....#oooooo#...",
        ".....#oooooo#...",
        "................",
    }
}
