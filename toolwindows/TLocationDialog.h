// The Viewing Location dialog: where the user chooses the place a sky is
// seen from, on a body, fixed in space or on a space ship. It never edits
// the situation's location: it edits copies, one per kind, shown by the
// panel of the current copy; OK hands the current copy to the situation as
// one undoable step, Cancel leaves the situation as it was. Copies of the
// other kinds survive switching in the kind pop-up, so switching back shows
// the edited copy again. The dialog owns its copies and deletes, when it
// goes, every one it did not hand over.
//
// Modeless for a situation (layout 2000); modal for the home location
// (layout 2003), without a situation and without the pop-up.
#pragma once

#include "toolkit/LDialogWindow.h"

class TLocation;
class TPlanetLocation;
class TPlanetPopup;
class TSituation;
class TSpaceShipLocation;
class TStationaryLocation;

constexpr SInt16 kLocationDialogLayout = 2000;
constexpr SInt16 kHomeLocationDialogLayout = 2003;
constexpr SInt32 cmd_HomeLocation = 4017;

class TLocationDialog : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("LoDi");

    explicit TLocationDialog(LStream& stream);
    ~TLocationDialog() override;

    void BuildDone() override;
    // Binds the dialog; the location is only copied.
    void SetLocation(TSituation* situation, TLocation* location);
    void ReceiveMessage(SInt32 message, void* parameter) override;
    void SetSubView(TLocation* copy);
    void LocationPopupChanged();
    void TakeHomeLocation();

    TLocation* GetCurrentLocation() const { return fXLocation; }
    LView* GetSubViewForTesting() const { return fSubView; }
    // Whether a button ended the dialog's work (it is hidden or closing).
    Boolean IsFinished() const { return fFinished; }
    void SetRunModally(Boolean modal) { fRunModally = modal; }

private:
    void Answer(SInt32 message);
    void ApplyToSituation(TLocation* location);
    void Finish();
    void UpdateHomeButton();
    // The copy is no longer the dialog's.
    void Release(TLocation* copy);

    TLocation* fXLocation = nullptr;                  // one of the copies
    TPlanetLocation* fPlanetCopy = nullptr;           // owned
    TStationaryLocation* fFixedCopy = nullptr;        // owned
    TSpaceShipLocation* fSpaceShipCopy = nullptr;     // owned
    LView* fSubView = nullptr;                        // owned through the pane tree
    TSituation* fSituation = nullptr;
    TPlanetPopup* fLocationPopup = nullptr;
    SInt32 fLastPopupValue = 0;
    Boolean fFinished = false;
    Boolean fRunModally = false;
};

// The modeless dialog for the situation's location.
TLocationDialog* OpenLocationDialog(TSituation* situation);
// The modal dialog for the home location; returns when it is done.
void RunLocationDialog();

// Registers the dialog's classes, its panels, views and fields.
void RegisterLocationDialogClasses();
