// A button drawn with two colour icons of the program, normal and pushed.
// Each completed push sends the value message; the value stays.
#pragma once

#include "toolkit/LControlPane.h"

class LColorIconButton : public LControlPane {
public:
    // After the control record: the normal and pushed icon IDs, of which
    // 0, 1 and 2 stand for 3000, 3001 and 3002.
    explicit LColorIconButton(LStream& stream);
    ~LColorIconButton() override;

    void DrawContent() override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    void PressDone(SInt16 part) override;

    // Takes the IDs as they are and lets go of the icons loaded so far.
    virtual void SetIconIDs(SInt16 normalID, SInt16 pushedID);

    SInt16 GetNormalID() const { return mNormalID; }
    SInt16 GetPushedID() const { return mPushedID; }

private:
    CIconHandle CachedIcon(Boolean pushed);
    void DisposeIcons();

    SInt16 mNormalID = 0;
    SInt16 mPushedID = 0;
    CIconHandle mNormalIcon = nullptr;
    CIconHandle mPushedIcon = nullptr;
};
