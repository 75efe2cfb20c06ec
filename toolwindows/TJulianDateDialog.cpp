/*
 * Lets the user type a Julian date and sets a situation's time to it. Open builds the dialog,
 * gives it the floater and the saved place, and shows it with a zoom; the constructor has by then
 * made the panes and selected the number. The buttons' messages arrive in ReceiveMessage, where
 * Set changes the time and closes, and Cancel only closes. Close writes the window's place back
 * for the next opening. The floater and the place may both be null.
 */
#include "toolwindows/TJulianDateDialog.h"

#include "astronomy/TFlowingTime.h"
#include "core/LUndoer.h"
#include "skyview/TPickHost.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "skyview/WindowState.h"
#include "toolbox/TbResources.h"
#include "toolkit/CColorCaption.h"
#include "toolkit/CNumberField.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/w_LNativePushButton.h"
#include "toolwindows/TDateTimeView.h"
#include "toolwindows/TTimeFloater.h"
#include "toolwindows/TimeFloaterTexts.h"

namespace {

// A modal layer, enabled, not shown while it is built.
constexpr UInt32 kDialogAttributes = 0x80000000 | 0x00400000;
constexpr SInt16 kDecimalPlaces = 5;
constexpr SInt16 kMostCharacters = 32;
constexpr SInt16 kUnitStrings = 10000;
constexpr SInt16 kCancelItem = 5;
enum : SInt16 {
    kZoomOut = 0,
    kZoomBack = 1,
};

// Takes the size before the position, in the order SPaneInfo itself uses; swapping the pairs would
// still compile.
SPaneInfo PaneAt(SInt32 paneID, SInt16 width, SInt16 height, SInt16 left, SInt16 top, LView* dialog)
{
    return SPaneInfo{paneID, width, height, true, true, {}, left, top, 0, dialog};
}

} // namespace

TJulianDateDialog::TJulianDateDialog(SInt16 windowID, UInt32 attributes, LCommander* super, TSituation* situation,
                                     double julianDate)
    : LDialogWindow(windowID, attributes, super), fSituation(situation)
{
    AddAddOn(new LUndoer);
    // The dialog is the target while its panes are made, and the field takes over once it exists.
    // With all its text selected, the first key typed replaces the old date.
    ChangeTarget(this);
    MakePanes(julianDate);
    ChangeTarget(fJulianDateField);
    fJulianDateField->SelectAll();
}

TJulianDateDialog::~TJulianDateDialog() = default;

void TJulianDateDialog::MakePanes(double julianDate)
{
    Str255 set{}, cancel{}, label{};
    TbGetIndexedString(set, kDateMarkStrings, kSetButtonItem);
    TbGetIndexedString(cancel, kUnitStrings, kCancelItem);
    TbGetIndexedString(label, kDateMarkStrings, kJulianDateLabelItem);
    auto* setButton = new LNativePushButton(PaneAt(kSetButton, 81, 20, 142, 52, this),
                                            SControlInfo{kSetButton, 0, 0, 1}, set, 0, true);
    auto* cancelButton = new LNativePushButton(PaneAt(kCancelButton, 67, 20, 66, 52, this),
                                               SControlInfo{kCancelButton, 0, 0, 1}, cancel, 0, false);
    new CColorCaption(PaneAt(0, 94, 20, 9, 13, this), label, 0, nullptr);
    // Five decimals of a day make the smallest step 0.00001 day, or 0.864 seconds.
    fJulianDateField = new CFloatField(PaneAt(kFieldID, 135, 20, 95, 10, this), julianDate, kDecimalPlaces, 0,
                                       kMostCharacters, true, 0, this);
    CompleteBuild();
    // Each button sends its own pane ID as its message, which is why ReceiveMessage can switch on
    // the IDs.
    setButton->AddReceiver(this);
    cancelButton->AddReceiver(this);
    MakeDefaultButton(kSetButton);
    MakeCancelButton(kCancelButton);
}

TJulianDateDialog* TJulianDateDialog::Open(LCommander* application, TSituation* situation, TTimeFloater* floater,
                                           WindowState* place)
{
    auto* dialog = new TJulianDateDialog(kWindowID, kDialogAttributes, application, situation,
                                         situation->fTime->GetJulianDate());
    // Set before the zoom below, because FloaterDateOnScreen reads the floater.
    dialog->fFloater = floater;
    dialog->fPlace = place;
    QDRect content = dialog->ContentRectOnScreen();
    // A corner of 0, 0 counts as no saved place, and the dialog then stays where the window was
    // built.
    if (place != nullptr && (place->top != 0 || place->left != 0)) {
        const SInt16 width = SInt16(content.right - content.left);
        const SInt16 height = SInt16(content.bottom - content.top);
        // Only the corner is taken from the saved place; the size is the dialog's own. A saved top
        // of 100 and left of 200 with a size of 300 by 90 gives bottom 190 and right 500.
        content = QDRect{place->top, place->left, SInt16(place->top + height), SInt16(place->left + width)};
        dialog->SetContentBounds(content);
    }
    AnimateZoomRect(dialog->FloaterDateOnScreen(), content, kZoomOut);
    dialog->ShowPane();
    // Shown, a dialog gives the keyboard to its default button; the number
    // is typed at once, so the field takes it back.
    if (HWND edit = dialog->fJulianDateField->GetWin32Pane())
        SetFocus(edit);
    dialog->fJulianDateField->SelectAll();
    return dialog;
}

QDRect TJulianDateDialog::FloaterDateOnScreen() const
{
    QDRect frame{};
    TDateTimeView* view = fFloater != nullptr ? fFloater->GetTimeControl() : nullptr;
    // Without a floater, a time control or a usable frame the dialog's own rectangle is returned,
    // so the zoom starts and ends in the same place.
    if (view == nullptr || !view->ComputePortFrame(frame))
        return ContentRectOnScreen();
    QDPoint topLeft{frame.top, frame.left};
    QDPoint bottomRight{frame.bottom, frame.right};
    view->PortPointToScreen(topLeft);
    view->PortPointToScreen(bottomRight);
    return QDRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
}

void TJulianDateDialog::ReceiveMessage(SInt32 message, void*)
{
    switch (message) {
    case kSetButton:
        // The time is set first, since SetTime reads the field and Close takes the dialog away.
        SetTime();
        Close();
        break;
    case kCancelButton:
        Close();
        break;
    default:
        break;
    }
}

// Dates past the last the time can show are kept to it by the time.
void TJulianDateDialog::SetTime()
{
    TFlowingTime* time = fSituation->fTime;
    // Read before the change, because the undo action needs the old date to go back to.
    const double before = time->GetJulianDate();
    time->SetJulianDate(fJulianDateField->GetFieldNumber(), false);
    // The time has already been changed at this point; the action is submitted so that the change
    // can be undone.
    fSituation->SubmitAction(new TTimeAction(fSituation, before, kUndoStrings, kTimeChangeUndo, true));
    if (fFloater != nullptr)
        fFloater->UpdateTimeDisplay(fSituation);
    fSituation->NotifyDisplayChanged();
    if (gPickHost != nullptr)
        gPickHost->PlaySound(snd_JulianDateSet);
}

void TJulianDateDialog::Close()
{
    // Taken before the zoom and the closing, as it serves both as the zoom's start and as the
    // place to remember.
    const QDRect content = ContentRectOnScreen();
    AnimateZoomRect(content, FloaterDateOnScreen(), kZoomBack);
    if (fPlace != nullptr) {
        fPlace->top = content.top;
        fPlace->left = content.left;
        fPlace->bottom = content.bottom;
        fPlace->right = content.right;
        fPlace->zoomed = 0;
    }
    // Comes last, because no member of the dialog may be used once it has closed.
    CloseNow();
}
