// The Find window: the name looked for, the kind of object, and whether
// the view pans and zooms to what is found. Built once and kept for the
// run; Find, Cancel, an empty name and every hit hide it. While a search
// runs, a spinner shows that it goes on.
#pragma once

#include "toolkit/LDialogWindow.h"

class LControlPane;
class LIconDisplayPane;

constexpr SInt16 kFindWindowLayout = 3060;
constexpr SInt16 kFindKindMenu = 1010;

class TFindWindow : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("Find");

    // Completes the kind menu with an item of each layer handler, before
    // the kind pop-up is built from it.
    explicit TFindWindow(LStream& stream);
    ~TFindWindow() override;

    void BuildDone() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // Alt+P and Alt+M press the pan and zoom boxes.
    Boolean HandleKey(const EventRecord& event) override;
    // The close box hides the window, as Cancel does.
    void RequestClose() override;

    // Shows the window at its remembered place with the choices, the name
    // selected for typing over.
    void OpenFor(Boolean pan, Boolean zoom);
    void HideFindWindow();

    void BeginSpinning();
    void EndSpinning();
    // Advances the spinner a frame, at most every few ticks however often
    // a layer asks.
    void AnimateSpinner();

private:
    void ReadFindFields();
    void PressFind();

    SInt16 fSpinIcon = 0;
    UInt32 fNextSpinTick = 0;
    LIconDisplayPane* fSpinnerPane = nullptr;
    LControlPane* fPanCheckbox = nullptr;
    LControlPane* fZoomCheckbox = nullptr;
};

// Builds the window from its layout; nil (reported) when it cannot be.
TFindWindow* BuildFindWindow();
