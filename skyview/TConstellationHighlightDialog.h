// The dialog that sets how a selected constellation is highlighted ('CoTo'):
// whether it shows its name, boundary, figure and picture, and the
// highlight colour. Every change goes into the preferences at once; OK
// redraws the sky views, Cancel puts back what the dialog found.
#pragma once

#include "toolkit/LDialogWindow.h"

struct TPreferences;

constexpr SInt16 kConstellationHighlightLayout = 3072;

class TConstellationHighlightDialog : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("CoTo");

    explicit TConstellationHighlightDialog(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // Shows the preferences' highlight, keeps it for Cancel and hears the
    // controls.
    void SetUpHighlightDialog(TPreferences* preferences);
    void ReceiveMessage(SInt32 message, void* parameter) override;

    Boolean IsOKEnabledForTesting();

private:
    void UpdateOKButton();
    void Restore();

    TPreferences* fPreferences = nullptr;   // the application's
    Boolean fSavedFlags[4] = {};
    UInt16 fSavedColour[3] = {};
};

// Builds and shows the dialog on the application's preferences; nil
// without preferences to keep.
TConstellationHighlightDialog* OpenConstellationHighlightDialog();
