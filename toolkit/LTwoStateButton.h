// A toggle drawn from graphics: on and off, each with a pushed look, and an
// optional transition graphic shown for a moment between the two.
#pragma once

#include "toolkit/LGraphicButton.h"

class LTwoStateButton : public LControlPane {
public:
    // Value 0, range 0 to 1. A transition ID of 32767 means none.
    LTwoStateButton(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 onID, SInt16 onPushedID,
                    SInt16 offID, SInt16 offPushedID, SInt16 transitionID);
    // After the control record: the kind and the five IDs in the same order.
    explicit LTwoStateButton(LStream& stream);

    void DrawContent() override;
    void SetValue(SInt32 value) override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    // Toggles the value, showing the transition first when there is one.
    void PressDone(SInt16 part) override;

    virtual void SetGraphicKind(OSType kind) { mGraphicKind = kind; }
    virtual void SetGraphicIDs(SInt16 onID, SInt16 onPushedID, SInt16 offID, SInt16 offPushedID,
                               SInt16 transitionID);
    // ID -1 draws nothing.
    virtual void DrawGraphic(SInt16 id);

    OSType GetGraphicKind() const { return mGraphicKind; }

private:
    void FocusAndDraw(SInt16 id);

    OSType mGraphicKind = 0;
    SInt16 mOnID = 0;
    SInt16 mOnPushedID = 0;
    SInt16 mOffID = 0;
    SInt16 mOffPushedID = 0;
    SInt16 mTransitionID = kNoGraphicID;
};
