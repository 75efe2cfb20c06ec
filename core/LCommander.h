// Commanders and the command chain. Commanders form a tree under the
// application; one of them is the target, where commands, keys, status
// queries and undoable actions start before climbing towards the top until
// a commander handles them. The chain from the top down to the target is on
// duty; a branch that was on duty before another took over stays latent, so
// that it can become the target again.
#pragma once

#include "core/LAttachable.h"
#include "core/LItemArray.h"

struct EventRecord;
class LUndoableAction;

using CommandT = SInt32;

// Duty states of commanders (and the active states of panes).
enum ETriState : UInt8 {
    triState_Off = 0,
    triState_Latent = 1,
    triState_On = 2,
};

// What a command-status query offers to add-ons as msg_CommandStatus.
struct SCommandStatus {
    Boolean* enabled;
    Boolean* usesMark;
    UInt16* mark;
    StringPtr name;       // the item text, a Pascal string of up to 255 characters
    CommandT command;
};

class LCommander : public virtual LAttachable {
public:
    // Without a supercommander the commander goes under gDefaultSuper; either
    // way it becomes gDefaultSuper itself.
    LCommander();
    explicit LCommander(LCommander* super);
    LCommander(const LCommander&) = delete;
    LCommander& operator=(const LCommander&) = delete;
    ~LCommander() override;

    virtual void AttachToSuper(LCommander* newSuper);
    virtual Boolean MayRemoveSub(LCommander* sub);
    // saveOption: 'yes ' saves without asking, 'ask ' asks.
    virtual Boolean QueryQuit(OSType saveOption);
    virtual void ReturnToLatentTarget();
    virtual LCommander* FindLatentSub() const;
    virtual void MakeSubLatent(LCommander* sub);
    virtual Boolean DispatchCommand(CommandT command, void* parameter);
    virtual Boolean HandleCommand(CommandT command, void* parameter);
    virtual void DispatchCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                       UInt16& mark, StringPtr name);
    virtual void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                  UInt16& mark, StringPtr name);
    virtual Boolean DispatchKey(const EventRecord& event);
    virtual Boolean HandleKey(const EventRecord& event);
    virtual void SubmitAction(LUndoableAction* action);
    virtual void AdoptSub(LCommander* sub);
    virtual void ReleaseSub(LCommander* sub);
    virtual Boolean QueryQuitOwn(OSType saveOption);
    virtual Boolean AllowTargetChange(LCommander* newTarget);
    virtual void TargetGained() {}
    virtual void TargetLost() {}
    virtual void DutyStarted() {}
    virtual void DutyEnded() {}

    Boolean IsOnDuty() const { return mOnDuty == triState_On; }
    Boolean IsCurrentTarget() const;
    ETriState GetDutyStateForTesting() const { return ETriState(mOnDuty); }
    LCommander* GetSuperCommander() const { return mSuperCommander; }
    const LItemArray& GetSubCommanders() const { return mSubCommanders; }

    static LCommander* GetTarget();
    // Sets the target without changing anyone's duty.
    static void SetTargetCommander(LCommander* target);
    // Makes the commander the target, moving duty along the tree; false when
    // the first commander on duty above it refuses.
    static Boolean ChangeTarget(LCommander* newTarget);
    // A negative command names a menu and item: -(menu × 65536 + item).
    static Boolean DecodeMenuCommand(CommandT command, SInt16& menuID, SInt16& item);
    static void SetMenusDirty(Boolean dirty);

private:
    void Construct(LCommander* super);
    void ActivateChain();
    void DeactivateChainUpTo(LCommander* stop);
    void EndDuty();
    void SetSubsOff();
    Boolean IsBelow(const LCommander* ancestor) const;
    void LeaveDuty();
    void DeleteSubs();
    static void PerformAtTop(LUndoableAction* action);

    LCommander* mSuperCommander = nullptr;
    LItemArray mSubCommanders;
    UInt8 mOnDuty = triState_Off;
};

extern LCommander* gTargetCommander;
extern LCommander* gDefaultSuper;
extern LCommander* gTopCommander;
extern Boolean gMenusDirty;
