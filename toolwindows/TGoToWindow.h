// The Go To window: moves the active sky view to a typed right ascension
// and declination (equatorial, of date), locked, as one undoable step. It
// opens showing the view's centre; Go with the fields as they were filled
// leaves the view's centre exactly where it was. Each Go To command makes
// a new window; Go and Cancel close it.
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolkit/LDialogWindow.h"
#include "toolwindows/SkyPositionFields.h"

class TScene;

constexpr SInt16 kGoToWindowLayout = 3063;

class TGoToWindow : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("Goto");

    explicit TGoToWindow(LStream& stream);

    // Fills the fields with the active view's centre.
    void BuildDone() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // Alt+P presses the pan box.
    Boolean HandleKey(const EventRecord& event) override;

    // What the fields hold now.
    SSkyPositionFields ReadFields();
    void WriteFields(const SSkyPositionFields& fields);

private:
    void Go();
    // The direction (equatorial J2000) the fields stand for in the scene.
    TFixedVector TypedDirection(TScene& scene);
    void RememberPlace();

    // The view's centre the window was filled with, and how the fields
    // read back then: while they read the same, Go goes exactly there.
    Boolean fFilledFromScene = false;
    TFixedVector fFilledCentre{0, 0, 0};
    SSkyPositionFields fFilledFields;
};

// A new window at the place Find and Go To share.
TGoToWindow* OpenGoToWindow();
