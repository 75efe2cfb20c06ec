// Alerts. Each names its title, its message and its buttons (item 1 is the
// first); Return presses the default item, Escape the cancel item. ^0 to ^3
// are replaced by the texts the caller sets before showing the alert.

resource 'ALRT' (128, "About") {
    title = "About Corvanel Grandis",
    message = "Corvanel Grandis 1.0\n\n"
              "A desktop planetarium: the sky from any place and time, "
              "with the tools that build its star, location and solar-system data.",
    buttons = { "OK" },
    default = 1,
    cancel = 1,
}

// ^0 is what is about to happen (string list 200, item 1), ^1 the document.
resource 'ALRT' (201, "Save before closing") {
    title = "Corvanel Grandis",
    message = "Save the changes to “^1” before ^0?\n\n"
              "If you don't save, your changes will be lost.",
    buttons = { "Save", "Cancel", "Don't Save" },
    default = 1,
    cancel = 2,
}

resource 'ALRT' (202, "Save before quitting") {
    title = "Corvanel Grandis",
    message = "Save the changes to “^1” before quitting?\n\n"
              "If you don't save, your changes will be lost.",
    buttons = { "Save", "Cancel", "Don't Save" },
    default = 1,
    cancel = 2,
}

resource 'STR#' (200, "Closing") { "closing" }

// A failure was thrown: ^0 its code, ^1 the source file, ^2 the line.
resource 'ALRT' (251, "Failure") {
    title = "Corvanel Grandis: Failure",
    message = "An operation failed with error code ^0 and was abandoned.\n\n"
              "Reported by ^1, line ^2.",
    buttons = { "OK" },
    default = 1,
    cancel = 1,
}

// An internal check failed: ^0 the condition, ^1 the source file, ^2 the line.
resource 'ALRT' (252, "Failed check") {
    title = "Corvanel Grandis: Internal Check",
    message = "An internal check failed: ^0\n\n"
              "Reported by ^1, line ^2. The program goes on; save your work "
              "under a new name if anything looks wrong.",
    buttons = { "OK" },
    default = 1,
    cancel = 1,
}

// The Print command found no printer to print on.
resource 'ALRT' (260, "No printer") {
    title = "Corvanel Grandis",
    message = "There is no printer to print on.\n\n"
              "Add a printer in the system's settings, then choose Print again.",
    buttons = { "OK" },
    default = 1,
    cancel = 1,
}
