// The tools floater and the display-toggles floater: the pictures of their
// buttons, the cursors of the mouse tools, and their tool tips. The layouts
// themselves are in toolwindows.r.
// The eight tools: normal and pushed faces, 30 by 22 pixels.
// Arro
resource 'PICT' (5100) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Ar" },
}
resource 'PICT' (5101) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Ar" },
}
// cSel
resource 'PICT' (5102) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Co" },
}
resource 'PICT' (5103) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Co" },
}
// Hand
resource 'PICT' (5104) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Ha" },
}
resource 'PICT' (5105) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Ha" },
}
// lScr
resource 'PICT' (5106) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Lo" },
}
resource 'PICT' (5107) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Lo" },
}
// Magn
resource 'PICT' (5108) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Zm" },
}
resource 'PICT' (5109) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Zm" },
}
// AngS
resource 'PICT' (5110) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "An" },
}
resource 'PICT' (5111) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "An" },
}
// Pict
resource 'PICT' (5112) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Pi" },
}
resource 'PICT' (5113) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Pi" },
}
// Movi
resource 'PICT' (5114) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Mv" },
}
resource 'PICT' (5115) drawing {
    frame = { 0, 0, 22, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 22, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 22, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 17, 9, "Mv" },
}

// The view buttons: zoom in and out, standard field, elevation up and
// down, home and the viewing location.
resource 'PICT' (5120) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 12, "+" },
}
resource 'PICT' (5121) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 12, "+" },
}
resource 'PICT' (5122) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 12, "-" },
}
resource 'PICT' (5123) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 12, "-" },
}
resource 'PICT' (5124) drawing {
    frame = { 0, 0, 14, 60 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 14, 60 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 14, 60 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 9, 6, "Standard" },
}
resource 'PICT' (5125) drawing {
    frame = { 0, 0, 14, 60 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 14, 60 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 14, 60 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 9, 6, "Standard" },
}
resource 'PICT' (5126) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 9, "Up" },
}
resource 'PICT' (5127) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 9, "Up" },
}
resource 'PICT' (5128) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 3, "Down" },
}
resource 'PICT' (5129) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 3, "Down" },
}
resource 'PICT' (5130) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 3, "Home" },
}
resource 'PICT' (5131) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 3, "Home" },
}
resource 'PICT' (5132) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 6, "Loc" },
}
resource 'PICT' (5133) drawing {
    frame = { 0, 0, 18, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 18, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 18, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 10, style = "bold",
    text = { 13, 6, "Loc" },
}

// The toggles of the other floaters: on, on pushed, off, off pushed.
resource 'PICT' (5140) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Time" },
}
resource 'PICT' (5141) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Time" },
}
resource 'PICT' (5142) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Time" },
}
resource 'PICT' (5143) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Time" },
}
resource 'PICT' (5144) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Plan" },
}
resource 'PICT' (5145) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Plan" },
}
resource 'PICT' (5146) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Plan" },
}
resource 'PICT' (5147) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Plan" },
}
resource 'PICT' (5148) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Disp" },
}
resource 'PICT' (5149) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Disp" },
}
resource 'PICT' (5150) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Disp" },
}
resource 'PICT' (5151) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Disp" },
}
resource 'PICT' (5152) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Read" },
}
resource 'PICT' (5153) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Read" },
}
resource 'PICT' (5154) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0, 0, 0 },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Read" },
}
resource 'PICT' (5155) drawing {
    frame = { 0, 0, 16, 30 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 16, 30 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 0, 0, 16, 30 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    font = "Arial", size = 9, style = "bold",
    text = { 11, 3, "Read" },
}

// The rows of the display-toggles floater: the toggle on and off, with room
// for an options button (100 pixels) and without (112), and the options
// button pushed and normal.
resource 'PICT' (5000) drawing {
    frame = { 0, 0, 14, 100 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 3, 1, 11, 9 },
    colour = { 0x3333, 0x6666, 0x3333 },
    paint_rect = { 4, 2, 10, 8 },
}
resource 'PICT' (5001) drawing {
    frame = { 0, 0, 14, 100 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 3, 1, 11, 9 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    paint_rect = { 4, 2, 10, 8 },
}
resource 'PICT' (5008) drawing {
    frame = { 0, 0, 14, 112 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 3, 1, 11, 9 },
    colour = { 0x3333, 0x6666, 0x3333 },
    paint_rect = { 4, 2, 10, 8 },
}
resource 'PICT' (5009) drawing {
    frame = { 0, 0, 14, 112 },
    colour = { 0x6666, 0x6666, 0x6666 },
    frame_rect = { 3, 1, 11, 9 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    paint_rect = { 4, 2, 10, 8 },
}
resource 'PICT' (5010) drawing {
    frame = { 0, 0, 14, 12 },
    colour = { 0x3333, 0x3333, 0x6666 },
    paint_rect = { 0, 0, 14, 12 },
    colour = { 0xFFFF, 0xFFFF, 0xFFFF },
    paint_rect = { 6, 2, 8, 4 },
    paint_rect = { 6, 5, 8, 7 },
    paint_rect = { 6, 8, 8, 10 },
}
resource 'PICT' (5011) drawing {
    frame = { 0, 0, 14, 12 },
    colour = { 0xDDDD, 0xDDDD, 0xDDDD },
    paint_rect = { 0, 0, 14, 12 },
    colour = { 0, 0, 0 },
    paint_rect = { 6, 2, 8, 4 },
    paint_rect = { 6, 5, 8, 7 },
    paint_rect = { 6, 8, 8, 10 },
}

// The cursors of the mouse tools over a sky view (the hand's are in
// trackers.r).
resource 'CURS' (300, "Zoom in") {
    hotspot = { 5, 5 },
    rows = {
        "....####........",
        "..##oooo##......",
        ".#oooooooo#.....",
        ".#ooo##ooo#.....",
        "#oooo##oooo#....",
        "#oo######oo#....",
        "#oo######oo#....",
        "#oooo##oooo#....",
        ".#ooo##ooo#.....",
        ".#oooooooo##....",
        "..##oooo####....",
        "....####..###...",
        "...........###..",
        "............###.",
        ".............###",
        "..............##",
    }
}
resource 'CURS' (301, "Zoom out") {
    hotspot = { 5, 5 },
    rows = {
        "....####........",
        "..##oooo##......",
        ".#oooooooo#.....",
        ".#oooooooo#.....",
        "#oooooooooo#....",
        "#oo######oo#....",
        "#oo######oo#....",
        "#oooooooooo#....",
        ".#oooooooo#.....",
        ".#oooooooo##....",
        "..##oooo####....",
        "....####..###...",
        "...........###..",
        "............###.",
        ".............###",
        "..............##",
    }
}
resource 'CURS' (302, "Frame") {
    hotspot = { 7, 7 },
    rows = {
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "######...#######",
        "oooooo...ooooooo",
        "######...#######",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
        "......#o#.......",
    }
}
resource 'CURS' (304, "Angle") {
    hotspot = { 15, 0 },
    rows = {
        "#...............",
        "##..............",
        "#o#.............",
        "#.o#............",
        "#..o#...........",
        "#...o#..........",
        "#....o#.........",
        "#.....o#........",
        "#......o#.......",
        "#.......o#......",
        "#........o#.....",
        "#.........o#....",
        "#..........o#...",
        "#...........o#..",
        "#oooooooooooooo#",
        "################",
    }
}
resource 'CURS' (307, "No more zoom") {
    hotspot = { 5, 5 },
    rows = {
        "....####........",
        "..##oooo##......",
        ".#oooooooo#.....",
        ".#o#oooo#o#.....",
        "#ooo#oo#ooo#....",
        "#oooo##oooo#....",
        "#oooo##oooo#....",
        "#ooo#oo#ooo#....",
        ".#o#oooo#o#.....",
        ".##oooooo###....",
        "..##oooo####....",
        "....####..###...",
        "...........###..",
        "............###.",
        ".............###",
        "..............##",
    }
}
resource 'CURS' (310, "Location") {
    hotspot = { 7, 7 },
    rows = {
        ".....######.....",
        "...##oooooo##...",
        "..#oo#oooo#oo#..",
        ".#ooo#oooo#ooo#.",
        ".#oo#oooooo#oo#.",
        "################",
        "#oo#oooooooo#oo#",
        "#oo#oooooooo#oo#",
        "#oo#oooooooo#oo#",
        "################",
        ".#oo#oooooo#oo#.",
        ".#ooo#oooo#ooo#.",
        "..#oo#oooo#oo#..",
        "...##oooooo##...",
        ".....######.....",
        "................",
    }
}
resource 'CURS' (311, "Constellation arrow") {
    hotspot = { 0, 0 },
    rows = {
        "#...............",
        "##............#.",
        "#o#..........###",
        "#oo#..........#.",
        "#ooo#...........",
        "#oooo#..........",
        "#ooooo#.........",
        "#oooooo#........",
        "#ooooooo#.......",
        "#oooo#####......",
        "#oo#oo#.........",
        "#o#.#oo#........",
        "##..#oo#........",
        "#....#oo#.......",
        ".....#oo#.......",
        "......##........",
    }
}
resource 'CURS' (312, "Arrow") {
    hotspot = { 0, 0 },
    rows = {
        "#...............",
        "##..............",
        "#o#.............",
        "#oo#............",
        "#ooo#...........",
        "#oooo#..........",
        "#ooooo#.........",
        "#oooooo#........",
        "#ooooooo#.......",
        "#oooo#####......",
        "#oo#oo#.........",
        "#o#.#oo#........",
        "##..#oo#........",
        "#....#oo#.......",
        ".....#oo#.......",
        "......##........",
    }
}

// Tool tips of the tools floater (its panes name their items).
resource 'STR#' (4010, "Tools floater tips") {
    "Arrow: select objects (F3)",                                  // 1
    "Hand: move the sky (F5)",                                     // 2
    "Magnifier: zoom to a rectangle; Control zooms out (F7)",      // 3
    "Measure angles and separations (F8)",                         // 4
    "",                                                            // 5
    "Choose a picture rectangle (F9)",                             // 6
    "",                                                            // 7
    "Choose the movie rectangle and record (F10)",                 // 8
    "",                                                            // 9
    "Show or hide the time window",                                // 10
    "Show or hide the planets window",                             // 11
    "Show or hide the coordinate readout",                         // 12
    "Set the viewing location",                                    // 13
    "Latitude",                                                    // 14
    "Lower the elevation (Alt: to a metre)",                       // 15
    "",                                                            // 16
    "Raise the elevation (Alt: to 700 au)",                        // 17
    "",                                                            // 18
    "Return home",                                                 // 19
    "Elevation: click for a menu",                                 // 20
    "Zoom out",                                                    // 21
    "",                                                            // 22
    "Zoom in",                                                     // 23
    "",                                                            // 24
    "Standard field of view",                                      // 25
    "Field of view: click for a menu",                             // 26
    "Normal window",                                               // 27
    "Full screen with the menu bar",                               // 28
    "Full screen",                                                 // 29
    "Longitude",                                                   // 30
    "",                                                            // 31
    "",                                                            // 32
    "Constellation arrow: select constellations (F4)",             // 33
    "Move the viewing location (F6)",                              // 34
    "Show or hide the display toggles",                            // 35
}

// Tool tips of the display toggles.
resource 'STR#' (4031, "Display toggles tips") {
    "Show or hide this layer",              // 1 a layer's toggle
    "Options of this layer",                // 2 its options button
}
