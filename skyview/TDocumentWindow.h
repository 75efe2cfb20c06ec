// The window of a sky document. It keeps the Window menu in step with its
// title, and switches between a normal window (screen mode 0) and two full
// screen modes: 1 keeps the menu bar above the content, 2 covers the whole
// screen without it. In full screen the caption goes and the content
// reaches 2 pixels beyond the screen's edges, the scroll bars beyond them.
#pragma once

#include "toolkit/LWindow.h"

class TSituation;

enum : UInt8 {
    kNormalScreenMode = 0,
    kMenuBarScreenMode = 1,
    kFullScreenMode = 2,
    // Never a mode: set only so that the default mode is applied again.
    kForceScreenMode = 3,
};

// The pane IDs of the two kinds of document window.
constexpr SInt32 kSkyWindowPaneID = FourCharCode("Sky_");
constexpr SInt32 kSpaceShipWindowPaneID = FourCharCode("Spac");

class TDocumentWindow : public LWindow {
public:
    // The situation is the document's; it becomes the window's
    // supercommander.
    TDocumentWindow(const SWindowInfo& info, TSituation* situation);
    ~TDocumentWindow() override;

    // Takes the Window menu's item along with the title.
    void SetDescriptor(ConstStringPtr descriptor) override;
    void ActivatedHook() override;
    void DeactivatedHook() override;

    UInt8 GetScreenMode() const { return fScreenMode; }
    // Nothing when the mode is the present one or not a mode.
    virtual void SetScreenMode(UInt8 mode);
    // The document sets 3 to force the default mode to be applied again.
    void SetScreenModeByte(UInt8 mode) { fScreenMode = mode; }
    // The standard bounds keep clear of the tools floater docked at the
    // screen's left edge; true when the content is at them.
    Boolean ComputeStandardBounds(QDRect& outBounds) override;
    TSituation* GetSituation() const { return fSituation; }

    void SetGrowBoxAttribute(Boolean on);
    // The content's screen rectangle kept while in full screen.
    QDRect GetSavedContentRect() const { return fSavedContentRect; }

    // The content rectangle (on the screen) of a full-screen mode, for
    // scroll bars of the thickness given pushed beyond the screen.
    static QDRect FullScreenContentRect(UInt8 mode, SInt16 barAllowance);

private:
    SInt16 ScrollBarAllowance();
    void LeaveNormalMode();
    void SetCaptionShown(Boolean shown);
    void GiveMenuBarIfNone();

    UInt8 fScreenMode = kNormalScreenMode;
    TSituation* fSituation;   // the document's
    QDRect fSavedContentRect{0, 0, 0, 0};
};
