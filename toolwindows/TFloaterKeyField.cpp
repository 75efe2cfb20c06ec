#include "toolwindows/TFloaterKeyField.h"

#include "core/DrawingColours.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbTime.h"
#include "toolbox/w_TbCursors.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/w_LEditField.h"
#include "toolwindows/TFloaterView.h"

namespace {

// The character codes of the keys a field answers.
enum : UInt8 {
    kTabChar = 9,
    kReturnChar = 13,
    kEscapeChar = 27,
    kLeftArrowChar = 28,
    kRightArrowChar = 29,
    kUpArrowChar = 30,
    kDownArrowChar = 31,
};

// The text's baseline lies this far inside the frame's bottom left.
constexpr SInt16 kTextInset = 2;

} // namespace

TFloaterKeyField::TFloaterKeyField(const SPaneInfo& info, LCommander* super)
    : LPane(info), LCommander(super), fOwnerView(dynamic_cast<TFloaterView*>(info.superView)),
      fLastKeyTick(TbTickCount())
{
}

TFloaterKeyField::~TFloaterKeyField() = default;

// A click always starts a new value with the next character.
void TFloaterKeyField::HandleClick(const SClickRecord& click)
{
    ChangeTarget(this);
    fLastKeyTick = TbTickCount() - kTypingTimeout;
    LPane::HandleClick(click);
}

void TFloaterKeyField::ChooseCursor(QDPoint, const EventRecord&)
{
    TbSetCursor(TbGetCursor(kFieldCursorID));
}

Boolean TFloaterKeyField::HandleCommand(CommandT command, void* parameter)
{
    switch (command) {
    case cmd_FloaterFieldUp:
        Step(true);
        return true;
    case cmd_FloaterFieldDown:
        Step(false);
        return true;
    case cmd_TakeTabFocus:
        // Tab passes over fields that are disabled or hidden.
        return IsEnabledAndShown();
    default:
        return LCommander::HandleCommand(command, parameter);
    }
}

Boolean TFloaterKeyField::HandleKey(const EventRecord& event)
{
    if ((event.modifiers & cmdKey) != 0)
        return false;
    const auto character = UInt8(event.message & 0xFF);
    switch (character) {
    case kTabChar:
        return LCommander::HandleKey(event);
    case kReturnChar:
    case kEscapeChar:
        EndEditing();
        return true;
    case kRightArrowChar:
    case kUpArrowChar:
    case '+':
        Step(true);
        return true;
    case kLeftArrowChar:
    case kDownArrowChar:
    case '-':
        Step(false);
        return true;
    default:
        break;
    }
    // Steps leave the typing clock alone, so that a digit typed soon after
    // one before a step still extends the value.
    const UInt32 now = TbTickCount();
    const Boolean startNew = now - fLastKeyTick >= kTypingTimeout;
    if (TypeCharacter(char(character), startNew))
        RefreshOwner(true);
    fLastKeyTick = now;
    return true;
}

void TFloaterKeyField::Step(Boolean up)
{
    RefreshOwner(up ? IncrementValue() : DecrementValue());
}

void TFloaterKeyField::RefreshOwner(Boolean apply)
{
    if (fOwnerView == nullptr)
        return;
    if (apply)
        fOwnerView->ApplyFieldValues();
    fOwnerView->LoadFieldValues();
    fOwnerView->InvalidateFrame();
}

// Escape ends the editing as Return does: what was typed stays.
void TFloaterKeyField::EndEditing()
{
    if (fOwnerView == nullptr)
        return;
    if (LCommander* application = fOwnerView->GetApplication())
        ChangeTarget(application);
    RefreshOwner(true);
}

void TFloaterKeyField::TargetGained()
{
    if (fOwnerView != nullptr)
        fOwnerView->LoadFieldValues();
    InvalidateFrame();
}

void TFloaterKeyField::TargetLost()
{
    InvalidateFrame();
}

void TFloaterKeyField::PrepareFieldDrawing()
{
    QDRect frame{};
    ComputeLocalFrame(frame);
    if (IsCurrentTarget()) {
        gGDI.SetForegroundColor(kRust6666);
        gGDI.FillRectWithPen(frame);
        gGDI.SetForegroundColor(kWhite);
    }
    gGDI.MovePenTo(frame.left + kTextInset, frame.bottom - kTextInset);
}
