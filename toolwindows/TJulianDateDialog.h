// The dialog that sets the time of a situation to a typed Julian date. It
// opens where it was last, zooming out of the time floater's date, and
// zooms back into it when it goes; Set makes the change one undoable
// action, Cancel leaves the time as it was.
#pragma once

#include "toolkit/LDialogWindow.h"

class CFloatField;
class TSituation;
class TTimeFloater;
struct WindowState;

class TJulianDateDialog : public LDialogWindow {
public:
    static constexpr SInt16 kWindowID = 1102;
    static constexpr SInt32 kFieldID = FourCharCode("JulD");
    enum : SInt32 {
        kSetButton = 900,
        kCancelButton = 901,
    };

    TJulianDateDialog(SInt16 windowID, UInt32 attributes, LCommander* super, TSituation* situation,
                      double julianDate);
    ~TJulianDateDialog() override;

    // Builds, places and shows the dialog for the situation; place keeps
    // where it was between openings and runs.
    static TJulianDateDialog* Open(LCommander* application, TSituation* situation, TTimeFloater* floater,
                                   WindowState* place);

    void ReceiveMessage(SInt32 message, void* parameter) override;

    CFloatField* GetFieldForTesting() const { return fJulianDateField; }

private:
    void MakePanes(double julianDate);
    void SetTime();
    void Close();
    // The floater's date on the screen, where the zooms start and end.
    QDRect FloaterDateOnScreen() const;

    TSituation* fSituation;
    CFloatField* fJulianDateField = nullptr;
    TTimeFloater* fFloater = nullptr;
    WindowState* fPlace = nullptr;
};
