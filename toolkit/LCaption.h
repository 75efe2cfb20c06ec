// Captions: a text drawn with its text traits inside the pane's frame,
// broken into lines at the frame's width.
#pragma once

#include "toolkit/LTextPane.h"

class LCaption : public LTextPane {
public:
    using LTextPane::LTextPane;

    // The text keeps the colour of its traits; the background is the
    // window's content background.
    void DrawContent() override;
};
