// Icon panes: a pane that shows one colour icon of the program file, scaled
// to its frame.
#pragma once

#include "toolkit/LPane.h"

// The user constant of icon panes drawn in the dimmed grey.
constexpr SInt32 kIconPaneGreyUserCon = 7809;

class LIconDisplayPane : public LPane {
public:
    // The pane record, then the int16 icon ID.
    explicit LIconDisplayPane(LStream& stream);

    SInt16 GetIconID() const { return mIconID; }
    // Draws the pane again even when the ID is the same.
    void SetIconID(SInt16 iconID);

    void DrawContent() override;

private:
    SInt16 mIconID = 0;
};
