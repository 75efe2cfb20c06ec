/*
 * Loads the recording settings into a modal dialog, runs it until OK or Cancel, and reads the
 * panes back. The choice is built in a copy, which replaces the caller's settings only after OK
 * and only if AreUsableMovieSettings accepts it.
 */
#include "renderer/TMovieSettingsDialog.h"

#include "core/LCommander.h"
#include "core/UDebugging.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <cmath>
#include <memory>

namespace {

struct SCodecChoice {
    SInt32 paneID;
    OSType codec;
};
// Read in both directions: from codec to pane when showing, from pane to codec when reading back.
constexpr SCodecChoice kCodecChoices[] = {
    {FourCharCode("CRaw"), kRawCodec},
    {FourCharCode("CRle"), kAnimationCodec},
    {FourCharCode("CJpg"), kPhotoJpegCodec},
};
constexpr SInt32 kQualityField = FourCharCode("Qual");
constexpr SInt32 kRateField = FourCharCode("Rate");
constexpr SInt32 kKeyIntervalField = FourCharCode("KeyI");

void SetPaneValue(LWindow* dialog, SInt32 paneID, SInt32 value)
{
    // A missing pane is reported but does not stop the dialog; PaneValue then falls back to the
    // old value.
    if (LPane* pane = dialog->FindPaneWithID(paneID))
        pane->SetValue(value);
    else
        SignalString_("the settings dialog lacks a pane");
}

SInt32 PaneValue(LWindow* dialog, SInt32 paneID, SInt32 otherwise)
{
    LPane* pane = dialog->FindPaneWithID(paneID);
    return pane != nullptr ? pane->GetValue() : otherwise;
}

void ShowSettings(LWindow* dialog, const SMovieSettings& settings)
{
    for (const SCodecChoice& choice : kCodecChoices) {
        // Only the matching button is set; for a codec outside the table the layout's own state
        // stays.
        if (choice.codec == settings.codec)
            SetPaneValue(dialog, choice.paneID, 1);
    }
    SetPaneValue(dialog, kQualityField, settings.quality);
    // The field takes whole numbers, so 29.97 is shown as 30.
    SetPaneValue(dialog, kRateField, SInt32(std::lround(settings.framesPerSecond)));
    SetPaneValue(dialog, kKeyIntervalField, settings.keyFrameInterval);
}

SMovieSettings ChosenSettings(LWindow* dialog, const SMovieSettings& before)
{
    SMovieSettings chosen = before;
    for (const SCodecChoice& choice : kCodecChoices) {
        // If several panes are on, the last in the table wins; if none is, the earlier codec
        // stays.
        if (PaneValue(dialog, choice.paneID, 0) != 0)
            chosen.codec = choice.codec;
    }
    chosen.quality = SInt16(PaneValue(dialog, kQualityField, before.quality));
    chosen.framesPerSecond = double(PaneValue(dialog, kRateField, SInt32(before.framesPerSecond)));
    chosen.keyFrameInterval = SInt16(PaneValue(dialog, kKeyIntervalField, before.keyFrameInterval));
    return chosen;
}

} // namespace

Boolean RunMovieSettingsDialog(SMovieSettings& settings)
{
    std::unique_ptr<LModalDialogHandler> handler;
    try {
        handler = std::make_unique<LModalDialogHandler>(kMovieSettingsLayout, gTopCommander);
    } catch (ExceptionCode) {
        return false;
    }
    LWindow* dialog = handler->GetDialog();
    ShowSettings(dialog, settings);
    dialog->ShowPane();
    SInt32 message = 0;
    // Any other message keeps the dialog running.
    while (message != kDialogOKButtonID && message != kDialogCancelButtonID)
        message = handler->RunModalStep();
    if (message != kDialogOKButtonID)
        return false;
    const SMovieSettings chosen = ChosenSettings(dialog, settings);
    // An unusable choice ends as Cancel does, with the caller's settings untouched.
    if (!AreUsableMovieSettings(chosen))
        return false;
    settings = chosen;
    return true;
}
