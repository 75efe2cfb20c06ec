// The Magnitudes dialog: edits the magnitude limits of one situation, or
// of the default options when there is none. Modeless; the edits act on
// the option set's current options, Apply shows them in the situation, OK
// makes them one undoable step (or the new defaults), Cancel puts back the
// options the dialog opened with.
#pragma once

#include "toolkit/LDialogWindow.h"

#include <memory>

#include "core/LStream.h"
class TSituation;
struct MagnitudeLimits;

constexpr SInt16 kMagnitudesLayout = 3062;

class TMagnitudesDialog : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("MDia");

    explicit TMagnitudesDialog(LStream& stream);
    static void* CreateFromStream(LStream* stream);
    ~TMagnitudesDialog() override;

    // Keeps what the dialog edits and the options to go back to, and shows
    // the limits in the panes.
    void SetUpMagnitudesDialog(TSituation* situation, MagnitudeLimits* limits);
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // Only the automatic limits (flag set), or the offsets too.
    void EnableOffsetPanes(Boolean automaticOnly);
    void RefreshMagnitudesDialog();

private:
    void SetPaneValue(SInt32 paneID, SInt32 value);
    SInt32 PaneValue(SInt32 paneID);
    void EnablePaneIf(SInt32 paneID, Boolean enabled);

    MagnitudeLimits* fLimits = nullptr;
    TSituation* fTargetSituation = nullptr;
    LPane* fCancelButton = nullptr;
    std::unique_ptr<LStream> fSavedOptions;
};

// Opens the dialog on the situation's limits, or on the defaults' when
// situation is nil.
TMagnitudesDialog* OpenMagnitudesDialog(TSituation* situation);
