// The Options dialog: a pop-up of the option records of the current option
// list and, below it, the panel of the record chosen. It edits the current
// options, taken from one situation or reset to the defaults when there is
// none; Apply shows the edits in the situation, OK makes them one undoable
// step (or the new defaults), Cancel puts back the options it opened with.
#pragma once

#include "toolkit/LDialogWindow.h"
#include "toolkit/w_LNativePopupMenu.h"

#include <memory>

#include "core/LStream.h"
class TOption;
class TOptionList;
class TSituation;

constexpr SInt16 kOptionsDialogWindow = 1100;
constexpr SInt32 kRecordPopupID = 8000;
constexpr SInt32 kApplyButtonID = FourCharCode("AppL");

// The records of the current option list that have panels, in groups
// parted by separators.
class TOptionPopup : public LNativePopupMenu {
public:
    TOptionPopup(const SPaneInfo& info, const TOptionList& list, SInt16 initialValue);
    ~TOptionPopup() override;

    // Selects the first record of the class ID, or with bySerial of the
    // layer serial or class ID; false when none is listed.
    Boolean SelectRecord(SInt32 key, Boolean bySerial);
    // The record of the current item; a separator gives the record after it.
    TOption* CurrentRecord();

private:
    // The record of the item, nil for a separator or past the end.
    TOption* RecordOfItem(SInt16 item, Boolean& outSeparator) const;

    const TOptionList& fList;
};

class TOptionsDialog : public LDialogWindow {
public:
    // key: a record's class ID, or with keyIsSerial a layer serial; 0 for
    // the record the user chose last time.
    TOptionsDialog(TSituation* situation, SInt32 key, Boolean keyIsSerial, LCommander* super);
    ~TOptionsDialog() override;

    void ReceiveMessage(SInt32 message, void* parameter) override;

    LPane* GetPanelForTesting() const { return fPanel; }
    TOptionPopup* GetPopupForTesting() const { return fRecordPopup; }

private:
    void BuildControls(SInt32 key, Boolean keyIsSerial);
    void ShowPanelOf(TOption* record);
    void ConfirmEdits();
    void ApplyEdits();

    TSituation* fSituation;
    LPane* fPanel = nullptr;
    TOption* fPanelRecord = nullptr;
    TOptionPopup* fRecordPopup = nullptr;
    LPane* fCancelButton = nullptr;
    std::unique_ptr<LStream> fSnapshot;
};

// Opens the dialog on the situation's options, or on the defaults when
// situation is nil; see TOptionsDialog for the key.
TOptionsDialog* OpenOptionsDialog(TSituation* situation, SInt32 key = 0, Boolean keyIsSerial = false);
