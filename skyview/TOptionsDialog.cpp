/*
 * Edits the current option list of gOptionSet in place, with a snapshot to go back to. The
 * constructor loads the list, takes the snapshot and then builds the controls and the first panel.
 * The pop-up reports a new choice to ReceiveMessage, which swaps the panel for that of the chosen
 * record; button messages arrive there too. Items are matched to records by walking the list again
 * under the same grouping rule, so the list's order and panel groups must stay the same while the
 * dialog is open.
 */
#include "skyview/TOptionsDialog.h"

#include "core/DataFolders.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/TOption.h"
#include "layers/TOptionsPanel.h"
#include "layers/TPreferences.h"
#include "layers/TSituationSettings.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/SituationCommands.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"
#include "skyview/WindowState.h"
#include "toolbox/TbFonts.h"
#include "toolkit/LCaption.h"
#include "toolkit/TFrameAddOns.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/w_LNativePushButton.h"

namespace {

constexpr UInt32 kOptionsDialogAttributes = 0x80600000;
constexpr SInt16 kRecordTraits = 1008;
constexpr SInt16 kRecordMenu = 703;

// The texts of the buttons and the caption.
constexpr SInt16 kButtonStrings = 10000;
constexpr SInt16 kCancelTextItem = 5;
constexpr SInt16 kOKTextItem = 7;
constexpr SInt16 kDialogStrings = 10012;
constexpr SInt16 kApplyTextItem = 26;
constexpr SInt16 kCaptionTextItem = 27;

// Where the controls go, from the dialog's top left.
constexpr SInt16 kButtonTop = 284;
constexpr SInt16 kButtonHeight = 20;
constexpr SInt16 kApplyRight = 256;
constexpr SInt16 kApplyPadding = 35;
constexpr SInt16 kCancelLeft = 265;
constexpr SInt16 kOKLeft = 341;
constexpr SInt16 kButtonWidth = 67;
constexpr SInt16 kCaptionLeft = 12;
constexpr SInt16 kCaptionTop = 11;
constexpr SInt16 kCaptionPadding = 10;
constexpr SInt16 kPopupTop = 9;
constexpr SInt16 kPopupWidth = 290;
constexpr SInt16 kPopupHeight = 22;
constexpr SInt16 kOKTip = 1;
constexpr SInt16 kCancelTip = 2;
constexpr SInt16 kApplyTip = 4;
constexpr SInt16 kPopupTip = 5;

// Text measured when no drawing port is at hand: a wide character.
constexpr SInt32 kFallbackCharWidth = 7;

const char kSeparatorText[] = "-";
const UInt8 kEmptyTitle[] = {0};

// A measured width that is not positive is replaced by 7 for each character, so five characters
// count as 35 and the controls sized from it still get room.
SInt16 TextWidth(const LString255& text)
{
    const SInt32 width = TbTextWidth(text.ConstTextPtr(), 0, text.Length());
    return SInt16(width > 0 ? width : kFallbackCharWidth * text.Length());
}

SPaneInfo PaneAt(SInt32 id, SInt16 left, SInt16 top, SInt16 width, SInt16 height, LView* super)
{
    return SPaneInfo{id, width, height, true, true, {}, left, top, 0, super};
}

LPane* MakeButton(LView* dialog, SInt32 id, SInt16 left, SInt16 width, const LString255& title,
                  Boolean isDefault, SInt16 tip)
{
    LPane* button = new LNativePushButton(PaneAt(id, left, kButtonTop, width, kButtonHeight, dialog),
                                          SControlInfo{id, 0, 0, 0}, title.AsStringPtr(), 0, isDefault);
    button->InstallToolTip(0, 0, kOptionsToolTipList, tip);
    return button;
}

LString255 IndexedText(SInt16 list, SInt16 item)
{
    LString255 text;
    text.LoadIndexedString(list, item);
    return text;
}

} // namespace

// --- The record pop-up ---------------------------------------------------------------

TOptionPopup::TOptionPopup(const SPaneInfo& info, const TOptionList& list, SInt16 initialValue)
    : LNativePopupMenu(info, kRecordPopupID, 0, kRecordMenu, 0, 0, kRecordTraits, kEmptyTitle,
                       0, 1),
      fList(list)
{
    // A separator goes in only where a listed record's group differs from that of the listed
    // record before it. Records A, B, C of groups 1, 1, 2 give the items A, B, separator, C.
    // RecordOfItem counts by the same rule, so the two must be changed together.
    UInt8 group = 0;
    Boolean first = true;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i) {
        const TOption* record = list.OptionAt(i);
        // Skipped before group is touched, so an unlisted record between two of one group does not
        // part them.
        if (record->fPanelGroup == kUnlistedPanelGroup)
            continue;
        if (!first && record->fPanelGroup != group) {
            LString255 separator;
            separator.Assign(kSeparatorText);
            AppendPopupItem(separator);
        }
        LString255 name;
        record->GetOptionName(name);
        AppendPopupItem(name);
        group = record->fPanelGroup;
        first = false;
    }
    SetValue(initialValue);
}

TOptionPopup::~TOptionPopup()
{
    while (CountPopupItems() > 0)
        DeletePopupItem(CountPopupItems());
}

TOption* TOptionPopup::RecordOfItem(SInt16 item, Boolean& outSeparator) const
{
    outSeparator = false;
    SInt16 count = 0;
    UInt8 group = 0;
    Boolean first = true;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(fList.GetCount()); ++i) {
        TOption* record = fList.OptionAt(i);
        if (record->fPanelGroup == kUnlistedPanelGroup)
            continue;
        // The && chain counts a separator only where the group changes; the record itself is
        // counted just below. With groups 1, 1, 2 the third record raises count to 3 for the
        // separator, then to 4 for itself, so item 3 is the separator and item 4 the record.
        if (!first && record->fPanelGroup != group && ++count == item) {
            outSeparator = true;
            return nullptr;
        }
        if (++count == item)
            return record;
        group = record->fPanelGroup;
        first = false;
    }
    return nullptr;
}

Boolean TOptionPopup::SelectRecord(SInt32 key, Boolean bySerial)
{
    for (SInt16 item = 1; item <= CountPopupItems(); ++item) {
        Boolean separator = false;
        const TOption* record = RecordOfItem(item, separator);
        if (record == nullptr)
            continue;
        // With bySerial both values are tried on each item, so an earlier record whose class ID
        // equals the key wins over a later one with that serial.
        if (SInt32(record->fOptionClassID) == key || (bySerial && record->fLayerSerial == key)) {
            SetValue(item);
            return true;
        }
    }
    SignalString_("Menu item does not match an option!");
    return false;
}

TOption* TOptionPopup::CurrentRecord()
{
    Boolean separator = false;
    TOption* record = RecordOfItem(SInt16(GetValue()), separator);
    if (separator) {
        SignalString_("Menu item does not match an option!");
        // A separator is put in only right before a record, so one step forward is enough to reach
        // one.
        SetValue(GetValue() + 1);
        record = RecordOfItem(SInt16(GetValue()), separator);
    } else if (record == nullptr) {
        SignalString_("Menu item does not match an option!");
    }
    return record;
}

// --- The dialog ----------------------------------------------------------------------

TOptionsDialog::TOptionsDialog(TSituation* situation, SInt32 key, Boolean keyIsSerial, LCommander* super)
    : LDialogWindow(kOptionsDialogWindow, kOptionsDialogAttributes, super), fSituation(situation)
{
    // The list must be loaded before the snapshot is taken, or Cancel would bring back whatever
    // the list held earlier. gEditChartColours is set before BuildControls makes the first panel.
    if (situation != nullptr) {
        gOptionSet->CollectFromSituation(situation);
        gEditChartColours = situation->fSituationSettings.fChartView;
    } else {
        gOptionSet->ResetCurrentToDefaults();
        gEditChartColours = false;
    }
    fSnapshot = gOptionSet->MakeSnapshot();
    AddAddOn(new TBlankFrameAddOn(false));
    BuildControls(key, keyIsSerial);
}

TOptionsDialog::~TOptionsDialog()
{
    gEditChartColours = false;
}

void TOptionsDialog::BuildControls(SInt32 key, Boolean keyIsSerial)
{
    // Apply needs a situation to show the edits in, so the defaults dialog has no such button. Its
    // right edge stays at 256 while its width follows the text: a text 30 wide gives a button 65
    // wide that starts at 191.
    if (fSituation != nullptr) {
        const LString255 apply = IndexedText(kDialogStrings, kApplyTextItem);
        const SInt16 width = SInt16(TextWidth(apply) + kApplyPadding);
        LPane* button = MakeButton(this, kApplyButtonID, SInt16(kApplyRight - width), width, apply, false, kApplyTip);
        if (auto* sender = dynamic_cast<LSender*>(button))
            sender->AddReceiver(this);
    }
    fCancelButton = MakeButton(this, kDialogCancelButtonID, kCancelLeft, kButtonWidth,
                               IndexedText(kButtonStrings, kCancelTextItem), false, kCancelTip);
    MakeButton(this, kDialogOKButtonID, kOKLeft, kButtonWidth, IndexedText(kButtonStrings, kOKTextItem), true, kOKTip);
    MakeCancelButton(kDialogCancelButtonID);
    MakeDefaultButton(kDialogOKButtonID);

    const LString255 caption = IndexedText(kDialogStrings, kCaptionTextItem);
    const SInt16 captionWidth = SInt16(TextWidth(caption) + kCaptionPadding);
    new LCaption(PaneAt(0, kCaptionLeft, kCaptionTop, captionWidth, kButtonHeight, this),
                 caption.AsStringPtr(), 0);

    // The preference holds an item number, not a record's key, so it points at another record if
    // the order or grouping changes. Without a host the first item is used.
    SInt16 remembered = 1;
    if (gSituationCommandHost != nullptr)
        remembered = gSituationCommandHost->GetPreferencesToChange().fOptionsPanelChoice;
    fRecordPopup = new TOptionPopup(
        PaneAt(kRecordPopupID, SInt16(kCaptionLeft + captionWidth), kPopupTop, kPopupWidth, kPopupHeight, this),
        gOptionSet->GetCurrentList(), remembered);
    // A key that matches no listed record leaves the remembered item selected.
    if (key != 0)
        fRecordPopup->SelectRecord(key, keyIsSerial);
    fRecordPopup->InstallToolTip(0, 0, kOptionsToolTipList, kPopupTip);
    // Listening starts only after the initial selection, so setting the value above cannot reach
    // ReceiveMessage; the first panel comes from the call below.
    fRecordPopup->AddReceiver(this);
    ShowPanelOf(fRecordPopup->CurrentRecord());
}

// A nil record leaves the dialog without a panel. The old panel's area is invalidated while the
// panel still exists, and fPanel is cleared so that it never keeps a deleted panel when no new one
// is made.
void TOptionsDialog::ShowPanelOf(TOption* record)
{
    if (fPanel != nullptr) {
        fPanel->InvalidateFrame();
        delete fPanel;
        fPanel = nullptr;
    }
    fPanelRecord = record;
    if (record != nullptr)
        fPanel = record->MakeOptionsPanel(this);
}

void TOptionsDialog::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case kDialogOKButtonID:
        ConfirmEdits();
        break;
    case kDialogCancelButtonID:
        CancelOptionsEdits(*this, fSituation, fSnapshot.get(), wpos_OptionsDialog);
        break;
    case kApplyButtonID:
        ApplyEdits();
        break;
    case kRecordPopupID: {
        TOption* record = fRecordPopup->CurrentRecord();
        if (record == fPanelRecord)
            break;
        ShowPanelOf(record);
        if (gSituationCommandHost != nullptr)
            gSituationCommandHost->GetPreferencesToChange().fOptionsPanelChoice = SInt16(fRecordPopup->GetValue());
        break;
    }
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}

void TOptionsDialog::ConfirmEdits()
{
    if (gSituationCommandHost != nullptr) {
        // Some way to find constellations must stay on.
        Boolean (&flags)[4] = gSituationCommandHost->GetPreferencesToChange().fConstellationFlags;
        // The flags are a reference into the preferences, so this changes them in place: four
        // flags that are all off become off, off, on, off before the edits are confirmed.
        if (!flags[0] && !flags[1] && !flags[2] && !flags[3])
            flags[2] = true;
    }
    ConfirmOptionsEdits(*this, fSituation, fSnapshot, kSettingsUndoItem, wpos_OptionsDialog);
}

// The dialog stays open and fSnapshot is not renewed, so a later Cancel still goes back to the
// options from before the first Apply.
void TOptionsDialog::ApplyEdits()
{
    PlayDialogSound(snd_DialogOK);
    if (fSituation != nullptr)
        gOptionSet->ApplyToSituation(fSituation, true);
    RefreshDisplayToggles();
}

TOptionsDialog* OpenOptionsDialog(TSituation* situation, SInt32 key, Boolean keyIsSerial)
{
    // The constructor relies on gOptionSet, so without one no dialog is made and callers must
    // expect nil.
    if (gOptionSet == nullptr)
        return nullptr;
    auto* dialog = new TOptionsDialog(situation, key, keyIsSerial, DialogSuper());
    dialog->CompleteBuild();
    if (situation == nullptr)
        SetDialogTitle(*dialog, kOptionsDefaultsTitleItem);
    PlaceDialog(*dialog, wpos_OptionsDialog);
    dialog->ShowPane();
    return dialog;
}
