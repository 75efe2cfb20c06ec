// Group frames: a titled frame around related panes, drawn by Windows as a
// group-box child control. The pane's text is the title.
#pragma once

#include "toolkit/LTextPane.h"

class LGroupFrame : public LTextPane {
public:
    // The text pane's record; the group box is made at once, hidden until
    // the pane is shown.
    explicit LGroupFrame(LStream& stream);
    ~LGroupFrame() override;

private:
    void CreateGroupBox();
    QDRect GroupBoxFrame();
    SInt16 HalfTextLine();
};
