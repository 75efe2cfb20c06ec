// A button that is a label: its text drawn into its frame, in another face
// while it is on. Pushing an "off" label turns it on, and a label that is
// turned on tells its receivers (a radio group).
#pragma once

#include "core/LString.h"
#include "toolkit/LControlPane.h"

class LLabelButton : public LControlPane {
public:
    // After the control record: the label, the text traits (the low 16 bits
    // of a 32-bit value) and the face added while the label is on.
    explicit LLabelButton(LStream& stream);

    StringPtr GetDescriptor(Str255 descriptor) const override;
    void SetDescriptor(ConstStringPtr descriptor) override;
    void SetValue(SInt32 value) override;
    void DrawContent() override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    void PressDone(SInt16 part) override;

    SInt16 GetTextTraitsID() const { return mTraitsID; }
    SInt16 GetSelectedFaceForTesting() const { return mSelectedFace; }

private:
    LString255 mLabel;
    SInt16 mTraitsID = 0;
    SInt16 mSelectedFace = 0;
};
