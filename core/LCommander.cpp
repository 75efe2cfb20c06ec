/*
 * Runs a tree of commanders in which commands, keys, status queries and actions climb from one
 * commander to its super until something takes them. Each Dispatch method lets add-ons look first,
 * then calls its overridable partner, whose default passes the request to the super's Dispatch
 * method. ChangeTarget moves the shared gTargetCommander and uses ActivateChain and
 * DeactivateChainUpTo to keep the duty states in step. Latent states left behind form a trail that
 * ReturnToLatentTarget follows down again. A super owns its subs and deletes them with itself.
 */
#include "core/LCommander.h"

#include "core/LArrayCursor.h"
#include "core/LUndoer.h"
#include "core/UDebugging.h"
#include "toolbox/TbEventRecord.h"

#include <memory>

LCommander* gTargetCommander = nullptr;
LCommander* gDefaultSuper = nullptr;
LCommander* gTopCommander = nullptr;
Boolean gMenusDirty = false;

namespace {

LCommander* SubAt(const LItemArray& subs, ArrayIndexT index)
{
    LCommander* sub = nullptr;
    subs.CopyItem(index, &sub);
    return sub;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and destruction

LCommander::LCommander()
{
    Construct(gDefaultSuper);
}

LCommander::LCommander(LCommander* super)
{
    Construct(super);
}

void LCommander::Construct(LCommander* super)
{
    AttachToSuper(super);
    // The next commander made without a super goes under this one, so the order of construction
    // shapes the tree.
    gDefaultSuper = this;
}

LCommander::~LCommander()
{
    // Duty is given up before the subs are deleted, so subs on the chain are already latent when
    // their own destructors run and do not repeat the handover.
    if (IsOnDuty())
        LeaveDuty();
    DeleteSubs();
    // Never leave the target naming a commander that is gone, even one that
    // was made the target without taking duty.
    if (gTargetCommander == this)
        gTargetCommander = nullptr;
    if (gDefaultSuper == this)
        gDefaultSuper = nullptr;
    if (gTopCommander == this)
        gTopCommander = nullptr;
    AttachToSuper(nullptr);
}

// The target moves up to this commander's supercommander, which stays on.
void LCommander::LeaveDuty()
{
    LCommander* super = mSuperCommander;
    if (gTargetCommander != nullptr) {
        gTargetCommander->TargetLost();
        gTargetCommander->DeactivateChainUpTo(super);
    }
    AttachToSuper(nullptr);
    SetTargetCommander(super);
}

void LCommander::DeleteSubs()
{
    while (mSubCommanders.GetCount() > 0) {
        ArrayIndexT last = ArrayIndexT(mSubCommanders.GetCount());
        LCommander* sub = SubAt(mSubCommanders, last);
        // Taken out of the list before it is deleted: the sub's destructor releases itself from
        // this list too, and the loop reads the count afresh each time.
        mSubCommanders.DeleteItems(1, last);
        delete sub;
    }
}

// ---------------------------------------------------------------------------
// The tree

void LCommander::AttachToSuper(LCommander* newSuper)
{
    if (mSuperCommander != nullptr)
        mSuperCommander->ReleaseSub(this);
    mSuperCommander = newSuper;
    if (newSuper != nullptr)
        newSuper->AdoptSub(this);
}

void LCommander::AdoptSub(LCommander* sub)
{
    mSubCommanders.InsertItems(1, kArrayIndexLast, &sub);
}

void LCommander::ReleaseSub(LCommander* sub)
{
    mSubCommanders.DeleteItem(&sub);
}

Boolean LCommander::MayRemoveSub(LCommander*)
{
    return true;
}

Boolean LCommander::QueryQuit(OSType saveOption)
{
    // A sub may close and delete itself while it is asked.
    LArrayCursor cursor(mSubCommanders);
    LCommander* sub;
    // Asks depth first; one refusal ends the whole query, so later subs and this commander's
    // QueryQuitOwn are not asked.
    while (cursor.Advance(&sub)) {
        if (!sub->QueryQuit(saveOption))
            return false;
    }
    return QueryQuitOwn(saveOption);
}

Boolean LCommander::QueryQuitOwn(OSType)
{
    return true;
}

// ---------------------------------------------------------------------------
// Dispatch along the chain

Boolean LCommander::DispatchCommand(CommandT command, void* parameter)
{
    if (!RunAddOns(command, parameter))
        return true;
    return HandleCommand(command, parameter);
}

Boolean LCommander::HandleCommand(CommandT command, void* parameter)
{
    // Climbs through DispatchCommand rather than HandleCommand so that the super's add-ons get
    // their turn; past the top the answer is false.
    return mSuperCommander != nullptr && mSuperCommander->DispatchCommand(command, parameter);
}

void LCommander::DispatchCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                       UInt16& mark, StringPtr name)
{
    SCommandStatus status{&enabled, &usesMark, &mark, name, command};
    if (RunAddOns(msg_CommandStatus, &status))
        GetCommandStatus(command, enabled, usesMark, mark, name);
}

void LCommander::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                  UInt16& mark, StringPtr name)
{
    if (mSuperCommander != nullptr) {
        mSuperCommander->DispatchCommandStatus(command, enabled, usesMark, mark, name);
        return;
    }
    // At the top with no taker the item is disabled and unmarked; mark and name are left as they
    // were.
    enabled = false;
    usesMark = false;
}

Boolean LCommander::DispatchKey(const EventRecord& event)
{
    if (!RunAddOns(msg_KeyPress, const_cast<EventRecord*>(&event)))
        return true;
    return HandleKey(event);
}

Boolean LCommander::HandleKey(const EventRecord& event)
{
    return mSuperCommander != nullptr && mSuperCommander->DispatchKey(event);
}

void LCommander::SubmitAction(LUndoableAction* action)
{
    if (!RunAddOns(msg_PostAction, action))
        return;   // an undoer took it
    // An action nobody takes reaches the commander without a super and is performed there; a null
    // action is dropped at that point.
    if (mSuperCommander != nullptr)
        mSuperCommander->SubmitAction(action);
    else if (action != nullptr)
        PerformAtTop(action);
}

// With no undoer on the chain an action is done at once and for good.
void LCommander::PerformAtTop(LUndoableAction* action)
{
    std::unique_ptr<LUndoableAction> owned(action);
    try {
        owned->Perform();
        owned->MakePermanent();
    } catch (ExceptionCode code) {
        owned.reset();
        // The whole code travels on: cut to its low half, a code could turn
        // into another failure, or into 0 and read as success.
        Throw_(code);
    }
}

// ---------------------------------------------------------------------------
// Target and duty

Boolean LCommander::AllowTargetChange(LCommander* newTarget)
{
    return mSuperCommander == nullptr || mSuperCommander->AllowTargetChange(newTarget);
}

Boolean LCommander::IsCurrentTarget() const
{
    return gTargetCommander == this;
}

LCommander* LCommander::GetTarget()
{
    return gTargetCommander;
}

void LCommander::SetTargetCommander(LCommander* target)
{
    gTargetCommander = target;
    if (target != nullptr) {
        SetMenusDirty(true);
        target->TargetGained();
    }
}

void LCommander::SetMenusDirty(Boolean dirty)
{
    gMenusDirty = dirty;
}

Boolean LCommander::ChangeTarget(LCommander* newTarget)
{
    LCommander* oldTarget = gTargetCommander;
    if (newTarget == oldTarget)
        return true;
    if (newTarget == nullptr) {
        oldTarget->TargetLost();
        oldTarget->DeactivateChainUpTo(nullptr);
        gTargetCommander = nullptr;
        return true;
    }
    if (oldTarget == nullptr) {
        newTarget->ActivateChain();
        SetTargetCommander(newTarget);
        return true;
    }
    // Finds the nearest commander on duty at or above the new target, where the old and new chains
    // meet. Say App, Window and Text are on duty and List, under App, is the new target: the
    // search stops at App, Text turns latent, Window goes off, App stays on and List comes on.
    LCommander* onDuty = newTarget;
    while (onDuty != nullptr && !onDuty->IsOnDuty())
        onDuty = onDuty->mSuperCommander;
    // Asked before anything changes, so a refusal leaves target and duty as they were.
    if (onDuty != nullptr && !onDuty->AllowTargetChange(newTarget))
        return false;
    oldTarget->TargetLost();
    if (onDuty == oldTarget) {
        newTarget->ActivateChain();
    } else if (onDuty == newTarget) {
        oldTarget->DeactivateChainUpTo(newTarget);
    } else {
        oldTarget->DeactivateChainUpTo(onDuty);
        newTarget->ActivateChain();
    }
    SetTargetCommander(newTarget);
    return true;
}

void LCommander::ActivateChain()
{
    if (IsOnDuty())
        return;
    // The super must come on first: its SetSubsOff would otherwise switch this commander off
    // again. It also makes DutyStarted run from the top down.
    if (mSuperCommander != nullptr)
        mSuperCommander->ActivateChain();
    SetSubsOff();
    mOnDuty = triState_On;
    DutyStarted();
}

void LCommander::SetSubsOff()
{
    for (ArrayIndexT i = 1; UInt32(i) <= mSubCommanders.GetCount(); ++i)
        SubAt(mSubCommanders, i)->mOnDuty = triState_Off;
}

// Everything from here up to the stopping point becomes latent, except the
// commander just below the stopping point, which goes off.
void LCommander::DeactivateChainUpTo(LCommander* stop)
{
    LCommander* commander = this;
    while (commander != nullptr) {
        commander->EndDuty();
        if (commander->mSuperCommander == stop) {
            commander->mOnDuty = triState_Off;
            return;
        }
        commander = commander->mSuperCommander;
    }
}

void LCommander::EndDuty()
{
    SignalIf_(mOnDuty != triState_On);
    // Latent is set before the call, so DutyEnded sees that state; DeactivateChainUpTo then turns
    // the topmost one off.
    mOnDuty = triState_Latent;
    DutyEnded();
}

LCommander* LCommander::FindLatentSub() const
{
    for (ArrayIndexT i = 1; UInt32(i) <= mSubCommanders.GetCount(); ++i) {
        LCommander* sub = SubAt(mSubCommanders, i);
        if (sub->mOnDuty == triState_Latent)
            return sub;
    }
    return nullptr;
}

void LCommander::ReturnToLatentTarget()
{
    LCommander* deepest = this;
    // Follows latent subs to the deepest one; with none, this commander itself becomes the target,
    // if the change is allowed.
    while (LCommander* latent = deepest->FindLatentSub())
        deepest = latent;
    ChangeTarget(deepest);
}

void LCommander::MakeSubLatent(LCommander* sub)
{
    if (IsOnDuty())
        return;
    LCommander* start = this;
    if (sub != nullptr) {
        if (sub->IsBelow(this))
            start = sub;
        else
            SignalString_("inSub is not a subordinate");
    }
    // Old trails are cleared at each level from the start up to this commander, including below
    // the start, so the new trail ends at the chosen sub. A null or unrelated sub makes start this
    // commander, which only clears its own latent sub.
    for (LCommander* c = start;; c = c->mSuperCommander) {
        if (LCommander* latent = c->FindLatentSub())
            latent->mOnDuty = triState_Off;
        if (c == this)
            break;
    }
    for (LCommander* c = start; c != this; c = c->mSuperCommander)
        c->mOnDuty = triState_Latent;
}

Boolean LCommander::IsBelow(const LCommander* ancestor) const
{
    for (const LCommander* c = mSuperCommander; c != nullptr; c = c->mSuperCommander) {
        if (c == ancestor)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Menu commands

Boolean LCommander::DecodeMenuCommand(CommandT command, SInt16& menuID, SInt16& item)
{
    if (command >= 0)
        return false;
    // Negated in unsigned arithmetic, so that the most negative command has
    // a value too.
    UInt32 encoded = 0u - UInt32(command);
    // For -8454147 encoded is 8454147, or 129 × 65536 + 3, giving menu 129 and item 3. A command
    // of -5 has menu 0 and is refused, as is a high half of 0x8000 or more, which turns negative
    // here; refusals leave both outputs untouched.
    SInt16 menu = SInt16(UInt16(encoded >> 16));
    if (menu < 1)
        return false;
    menuID = menu;
    item = SInt16(UInt16(encoded & 0xFFFF));
    return true;
}
