// Menus whose items the program fills in as it starts.

// The font menu: the names of the installed fonts are appended to it at
// start-up, and the font pop-ups show them.
resource 'MENU' (706, "Fonts") {
    id = 706, title = "Font", items = {},
}
