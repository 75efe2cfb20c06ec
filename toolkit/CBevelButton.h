// Bevel buttons: drawn push, radio and check buttons whose look is a face
// (the body) and a content (icon or text) for each of three states, normal,
// disabled and pushed, and whose value message can repeat while the button
// is held. CBevelButton has the behaviour and draws nothing;
// CShadedBevelButton paints grey faces fitted to the screen's depth;
// CIconButton's faces are two colour icons; CIconBevelButton and
// CTextBevelButton put an icon or a centred caption on a shaded face.
#pragma once

#include "core/LString.h"
#include "toolkit/LControlPane.h"

// What a press does.
constexpr OSType kBevelBehaviour_Push = FourCharCode("butt");
constexpr OSType kBevelBehaviour_Radio = FourCharCode("radi");
constexpr OSType kBevelBehaviour_Check = FourCharCode("chec");

// Ticks a held button waits before its first repeat, and between repeats.
constexpr UInt8 kBevelRepeatDelay = 60;
constexpr UInt32 kBevelRepeatInterval = 8;

class CBevelButton : public LControlPane {
public:
    // Minimum 0, maximum 1.
    CBevelButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, OSType behaviour, Boolean autoRepeat);
    // The control record, then the behaviour and the auto-repeat flag (a
    // byte).
    explicit CBevelButton(LStream& stream);

    // A radio button set on tells its group so, even when it already was.
    void SetValue(SInt32 value) override;
    void DrawContent() override;
    void EnabledHook() override;
    void DisabledHook() override;
    Boolean TrackPress(SInt16 part, QDPoint localPoint) override;
    void PressFeedback(SInt16 part, Boolean inside, Boolean wasInside) override;
    void PressDone(SInt16 part) override;

    // Each is given the local frame.
    virtual void DrawFaceNormal(QDRect) {}
    virtual void DrawContentNormal(QDRect) {}
    virtual void DrawFaceDisabled(QDRect) {}
    virtual void DrawContentDisabled(QDRect) {}
    virtual void DrawFacePushed(QDRect) {}
    virtual void DrawContentPushed(QDRect) {}

    OSType GetBehaviourForTesting() const { return mBehaviour; }
    Boolean AutoRepeatsForTesting() const { return mAutoRepeat; }

protected:
    // Black, for frames and normal contents.
    static void SetBevelFrameColor();
    // For contents on a pushed face: white on the few colours of a shallow
    // screen, where the face is black or dark; black otherwise.
    static void SetBevelTextColor();

private:
    Boolean IsRadio() const { return mBehaviour == kBevelBehaviour_Radio; }
    void DrawPressLook(Boolean pushed);
    void RepeatIfDue();

    Boolean mAutoRepeat = false;
    UInt8 mRepeatDelay = kBevelRepeatDelay;
    UInt32 mNextRepeatTick = 0;
    OSType mBehaviour = kBevelBehaviour_Push;
};

class CShadedBevelButton : public CBevelButton {
public:
    // Without auto-repeat.
    CShadedBevelButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, OSType behaviour);
    explicit CShadedBevelButton(LStream& stream);

    void DrawFaceNormal(QDRect r) override;
    void DrawFaceDisabled(QDRect r) override;
    void DrawFacePushed(QDRect r) override;

private:
    static void DrawHighlight(const QDRect& r);
};

class CIconButton : public CBevelButton {
public:
    CIconButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, OSType behaviour, SInt16 pushedIconID,
                SInt16 normalIconID, Boolean autoRepeat);

    void DrawFaceNormal(QDRect r) override;
    // Looks as the normal face.
    void DrawFaceDisabled(QDRect r) override;
    void DrawFacePushed(QDRect r) override;

private:
    SInt16 mNormalIconID = 0;
    SInt16 mPushedIconID = 0;
};

class CIconBevelButton : public CShadedBevelButton {
public:
    static constexpr OSType kClassID = FourCharCode("ZIcn");

    CIconBevelButton(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, OSType behaviour, SInt16 iconID);
    // The shaded button's record, then the icon ID.
    explicit CIconBevelButton(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void DrawContentNormal(QDRect r) override;
    void DrawContentDisabled(QDRect r) override;
    void DrawContentPushed(QDRect r) override;

    SInt16 GetIconID() const { return mIconID; }

private:
    SInt16 mIconID = 0;
};

class CTextBevelButton : public CShadedBevelButton {
public:
    static constexpr OSType kClassID = FourCharCode("ZTex");

    // The shaded button's record, then the text traits ID and the caption.
    explicit CTextBevelButton(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    StringPtr GetDescriptor(Str255 descriptor) const override;
    // A caption equal to the one shown changes nothing, not even the screen.
    void SetDescriptor(ConstStringPtr descriptor) override;
    void DrawContentNormal(QDRect r) override;
    void DrawContentDisabled(QDRect r) override;
    void DrawContentPushed(QDRect r) override;

    SInt16 GetTextTraitsID() const { return mTraitsID; }

private:
    // The caption centred, its baseline 4 pixels above the bottom.
    void DrawCaption(const QDRect& r);

    LString255 mCaption;
    SInt16 mTraitsID = 0;
};

// Registers the icon and text bevel buttons under their class IDs.
void RegisterBevelButtonClasses();
