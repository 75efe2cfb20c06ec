// Buttons drawn from pictures of the program: a normal graphic, and a
// pushed one shown while the button is held. LGraphicButton sends its value
// message on every completed push; LSignalButton is its radio-like form,
// which stays on once pushed until its group turns it off.
#pragma once

#include "toolkit/LControlPane.h"

// Graphic kinds: colour icons (both icon kinds) or bitmaps of the program.
constexpr OSType kGraphicKind_IconFamily = FourCharCode("ICN#");
constexpr OSType kGraphicKind_Icon = FourCharCode("ICON");
constexpr OSType kGraphicKind_Picture = FourCharCode("PICT");

// A graphic ID that stands for no graphic.
constexpr SInt16 kNoGraphicID = 32767;

// Draws a graphic of the kind into the local frame; any other kind draws
// nothing. Shared by every button drawn from graphics.
void DrawButtonGraphic(OSType kind, SInt16 id, const QDRect& frame);

class LGraphicButton : public LControlPane {
public:
    // Value 0, range 0 to 1.
    LGraphicButton(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 normalID,
                   SInt16 pushedID);
    // After the control record: the kind, then the normal and pushed IDs.
    explicit LGraphicButton(LStream& stream);

    void DrawContent() override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    // Sends the value message; the value itself stays.
    void PressDone(SInt16 part) override;

    virtual void SetGraphicKind(OSType kind) { mGraphicKind = kind; }
    virtual void SetGraphicIDs(SInt16 normalID, SInt16 pushedID);
    // ID 32767 draws a framed light-grey box.
    virtual void DrawGraphic(SInt16 id);

    OSType GetGraphicKind() const { return mGraphicKind; }
    SInt16 GetNormalID() const { return mNormalID; }
    SInt16 GetPushedID() const { return mPushedID; }

protected:
    void FocusAndDraw(SInt16 id);

    OSType mGraphicKind = 0;
    SInt16 mNormalID = 0;
    SInt16 mPushedID = 0;
};

class LSignalButton : public LGraphicButton {
public:
    LSignalButton(const SPaneInfo& info, SInt32 valueMessage, OSType kind, SInt16 normalID,
                  SInt16 pushedID);
    explicit LSignalButton(LStream& stream);

    void DrawContent() override;
    // Tells the receivers each time it is set on, even when it already was.
    void SetValue(SInt32 value) override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    void PressDone(SInt16 part) override;
};
