// A sky document dropped from the shell onto the window of a document with
// unsaved changes: ^0 the dropped file, ^1 the window's document.
resource 'ALRT' (203, "Replace with dropped document") {
    title = "Corvanel Grandis",
    message = "Show “^0” in “^1”?\n\n"
              "The changes to “^1” that are not saved will be lost, and they cannot be undone.",
    buttons = { "Replace", "Cancel" },
    default = 2,
    cancel = 2,
}
