// A real window holding the layout of tests/layouts/sliders.r: a slider, an
// edit slider, number fields and bevel buttons, built through their class
// IDs. Presses are scripted: the mouse button is held for as many reads as
// the path has points, the cursor moving to the next point and the tick
// clock advancing by one tick at each read; the pixels drawn can be read
// back from the window.
#pragma once

#include "edit_keys_fixture.h"
#include "message_recorder.h"

#include "toolkit/LControlPane.h"
#include "toolkit/LWindow.h"

#include <windows.h>

#include <vector>

class TWidgetWindowTest : public TEditWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* Find(SInt32 paneID)
    {
        auto* pane = dynamic_cast<T*>(fWindow->FindPaneWithID(paneID));
        EXPECT_NE(pane, nullptr) << paneID;
        return pane;
    }

    // Clicks at the first local point and holds the button along the rest,
    // letting it go where the path ends.
    void Press(LControlPane* control, const std::vector<QDPoint>& localPath);

    // The tick count the scripted clock shows now.
    static UInt32 Now();

    // The colour of a local point of the pane, as it is on the screen.
    COLORREF PixelAt(LPane* pane, SInt16 h, SInt16 v) const;
    // The colour at an offset from the top left of the pane's frame.
    COLORREF PixelInFrame(LPane* pane, int dh, int dv) const;
    // Draws the whole window now.
    void Paint();

    LWindow* fWindow = nullptr;
    TMessageRecorder fHeard;
};

// A colour as it lands on the screen: the drawing layer rounds each
// component to its nearest 8-bit value.
COLORREF DrawnColour(const RGBColor& colour);
