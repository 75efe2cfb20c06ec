// The preferences window: shows the application's preferences and changes
// them. Check boxes and pop-ups act at once; the number fields and sliders
// are read by OK; Cancel puts back the preferences (and the sound set) the
// window opened with; the defaults button resets everything. A new window
// opens at each call.
#pragma once

#include "layers/TPreferences.h"
#include "toolkit/LDialogWindow.h"

constexpr SInt16 kPreferencesLayout = 3073;

class TPreferencesWindow : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("Pref");

    // Keeps a copy of the preferences as they are, for Cancel.
    explicit TPreferencesWindow(LStream& stream);

    void BuildDone() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    void FillPanes(const TPreferences& preferences);
    // The number fields and sliders into the preferences.
    void ReadValuePanes(TPreferences& preferences);
    void Confirm();
    void Cancel();
    void ResetToDefaults();
    // The pane's value; fallback when the layout lacks the pane.
    SInt32 PaneValue(SInt32 paneID, SInt32 fallback);
    SInt32 PaneMaximum(SInt32 paneID);
    void SetPaneValue(SInt32 paneID, SInt32 value);

    TPreferences fSavedPreferences;
};

// Nil when the window cannot be built or no application hosts it.
TPreferencesWindow* OpenPreferencesWindow();
