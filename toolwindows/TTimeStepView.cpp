/*
 * Edits a step made of an amount and a unit, held in the view and changed in place by two key
 * fields through the references it gives out. ApplyFieldValues copies the pair into the
 * situation's time and LoadFieldValues reads it back. DutyStarted remembers the step found at the
 * start of an edit; DutyEnded compares it with the step then in force and submits an action only
 * when they differ. Without an active situation, none of these four touches a time.
 */
#include "toolwindows/TTimeStepView.h"

#include "astronomy/TFlowingTime.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationActions.h"
#include "toolbox/TbResources.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LTabChain.h"
#include "toolkit/PelloryGDI.h"
#include "toolwindows/TimeFloaterTexts.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr SInt16 kStepButtonsFromRight = 12;
constexpr SInt16 kStepButtonsTop = 1;
constexpr SInt16 kFieldTop = 5;
// The fields lie side by side: the amount covers 5 to 26 and the unit 28 to 91, which leaves a gap
// of 2.
constexpr SInt16 kAmountLeft = 5;
constexpr SInt16 kAmountWidth = 21;
constexpr SInt16 kUnitLeft = 28;
constexpr SInt16 kUnitWidth = 63;

// Keeps the last three typed digits and so belongs together with kLargestAmount, 999.
constexpr SInt32 kAmountModulus = 1000;

// Measured from the right edge: in a pane 104 wide the buttons start at 92.
SInt16 StepButtonsLeft(const SPaneInfo& info)
{
    return SInt16(info.width - kStepButtonsFromRight);
}

// The unit chosen by a typed letter, or 0.
UInt8 UnitOfLetter(char letter)
{
    // Small letters work like capitals. The cast is needed because toupper is undefined for a
    // negative char other than EOF.
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'S': return timeUnit_Second;
    case 'M': return timeUnit_Minute;
    case 'H': return timeUnit_Hour;
    case 'D': return timeUnit_Day;
    case 'T': return timeUnit_SiderealMonth;
    case 'L': return timeUnit_SynodicMonth;
    case 'Y': return timeUnit_Year;
    default: return 0;
    }
}

// The units' names follow the list's own order, where the synodic month
// comes before the sidereal one.
SInt16 UnitNameItem(TimeUnit unit)
{
    // The default counts on from the second, so timeUnit_Second gives kFirstStepUnitItem itself.
    // The cases listed must stay in step with the string list.
    switch (unit) {
    case timeUnit_SiderealMonth: return 12;
    case timeUnit_SynodicMonth: return 11;
    case timeUnit_Year: return 13;
    default: return SInt16(kFirstStepUnitItem + (SInt32(unit) - SInt32(timeUnit_Second)));
    }
}

} // namespace

TTimeStepView::TTimeStepView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* application,
                             TSituation* situation)
    : TOffscreenFloaterView(paneInfo, viewInfo, application, true, StepButtonsLeft(paneInfo), kStepButtonsTop)
{
    // Both fields get the chain, not the view, as their super commander, so the chain must exist
    // first. The situation is set last, when the fields are in place.
    auto* chain = new LTabChain(this);
    auto* amount = new TStepAmountField(FieldPaneInfo(FourCharCode("Fact"), kAmountLeft, kFieldTop, kAmountWidth), chain, this);
    auto* unit = new TStepUnitField(FieldPaneInfo(FourCharCode("Kind"), kUnitLeft, kFieldTop, kUnitWidth), chain, this);
    amount->InstallToolTip(0, 0, kTimeToolTipStrings, kStepAmountToolTip);
    unit->InstallToolTip(0, 0, kTimeToolTipStrings, kStepUnitToolTip);
    SetActiveSituation(situation);
}

TTimeStepView::~TTimeStepView() = default;

void TTimeStepView::LoadFieldValues()
{
    if (fActiveSituation == nullptr)
        return;
    double days = 0.0;
    fActiveSituation->fTime->GetTimeStep(days, fStepAmount, fStepUnit);
}

// Submits no action, as it may run many times within one edit; DutyEnded makes the single undoable
// one.
void TTimeStepView::ApplyFieldValues()
{
    if (fActiveSituation == nullptr)
        return;
    fActiveSituation->fTime->SetTimeStep(fStepAmount, fStepUnit);
    fActiveSituation->SetChanged(true);
}

void TTimeStepView::DutyStarted()
{
    TOffscreenFloaterView::DutyStarted();
    if (fActiveSituation == nullptr)
        return;
    double days = 0.0;
    // Read from the time itself, not from the view's own copy, so the comparison in DutyEnded sets
    // like against like.
    fActiveSituation->fTime->GetTimeStep(days, fStartAmount, fStartUnit);
}

void TTimeStepView::DutyEnded()
{
    TOffscreenFloaterView::DutyEnded();
    if (fActiveSituation == nullptr)
        return;
    double days = 0.0;
    SInt32 amount = 0;
    TimeUnit unit = timeUnit_Day;
    fActiveSituation->fTime->GetTimeStep(days, amount, unit);
    // An edit that ends where it began leaves no action: going from 5 days to 7 and back to 5
    // submits nothing.
    if (amount == fStartAmount && unit == fStartUnit)
        return;
    // Takes the old step only; the new one is already in the time.
    fActiveSituation->SubmitAction(new TTimeStepAction(fActiveSituation, fStartUnit, fStartAmount, kUndoStrings,
                                                       kStepChangeUndo, true));
}

// --- The fields -----------------------------------------------------------------------------

TTimeStepField::TTimeStepField(const SPaneInfo& info, LCommander* super, TTimeStepView* view)
    : TFloaterKeyField(info, super), fView(view)
{
}

// Stops at 999 instead of wrapping round. False tells the caller that nothing changed.
Boolean TStepAmountField::IncrementValue()
{
    SInt32& amount = fView->StepAmount();
    if (amount >= TTimeStepView::kLargestAmount)
        return false;
    ++amount;
    return true;
}

// Stops at 1, because a step of 0 would not move the time.
Boolean TStepAmountField::DecrementValue()
{
    SInt32& amount = fView->StepAmount();
    if (amount <= 1)
        return false;
    --amount;
    return true;
}

Boolean TStepAmountField::TypeCharacter(char character, Boolean startNew)
{
    if (character < '0' || character > '9')
        return false;
    SInt32& amount = fView->StepAmount();
    const SInt32 digit = character - '0';
    // Digits push in from the right: 12 and then 3 gives 123, and a further 4 gives 1234 % 1000 =
    // 234. A result of 0, as from a first 0, becomes 1.
    amount = startNew ? digit : (amount * 10 + digit) % kAmountModulus;
    if (amount == 0)
        amount = 1;
    return true;
}

void TStepAmountField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    char digits[8];
    // Pads to three digits, so 7 is drawn as 007. The amount stays within 1 to 999, which is why
    // the Pascal string's length can be fixed at 3.
    std::snprintf(digits, sizeof digits, "%03d", int(fView->StepAmount()));
    Str255 text{};
    text[0] = 3;
    for (int i = 0; i < 3; ++i)
        text[i + 1] = UInt8(digits[i]);
    gGDI.DrawTextAtPen(text);
}

// Walks the enumeration by number, so the units from timeUnit_Second to timeUnit_Year must have
// consecutive values.
Boolean TStepUnitField::IncrementValue()
{
    TimeUnit& unit = fView->StepUnit();
    if (unit >= timeUnit_Year)
        return false;
    unit = TimeUnit(unit + 1);
    return true;
}

Boolean TStepUnitField::DecrementValue()
{
    TimeUnit& unit = fView->StepUnit();
    if (unit <= timeUnit_Second)
        return false;
    unit = TimeUnit(unit - 1);
    return true;
}

// One letter replaces the whole unit, so it makes no difference whether typing has just begun. A
// letter without a unit changes nothing.
Boolean TStepUnitField::TypeCharacter(char character, Boolean)
{
    const UInt8 unit = UnitOfLetter(character);
    if (unit == 0)
        return false;
    fView->StepUnit() = TimeUnit(unit);
    return true;
}

void TStepUnitField::DrawContent()
{
    PrepareFieldDrawing();
    LSavedColors saved;
    Str255 name{};
    TbGetIndexedString(name, kDateMarkStrings, UnitNameItem(fView->StepUnit()));
    gGDI.DrawTextAtPen(name);
}
