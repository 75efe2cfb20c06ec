// Text traits: the text settings that panes and controls refer to by ID.
// Fonts are the standard fonts chosen at start-up (font_number 1 the
// interface font, 0 the default font), so they exist on every system.

// Labels of drawn buttons: the colour button, bevel buttons, layer toggles.
resource 'Txtr' (130, "Button labels") {
    size = 10,
    justification = "centre",
    font_number = 1,
}

// Numeric fields, such as the field of an edit slider.
resource 'Txtr' (131, "Fields") {
    size = 12,
    justification = "left",
    font_number = 1,
}

// Headings, made current at start-up before the field traits.
resource 'Txtr' (133, "Headings") {
    size = 12,
    style = "bold",
    font_number = 0,
}

// Rows of the lists of the planet floater and of the saved places.
resource 'Txtr' (151, "List rows") {
    size = 9,
    justification = "left",
    font_number = 1,
}
