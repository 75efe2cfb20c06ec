/*
 * Moves the keyboard target around a commander's subcommanders on Tab and Shift-Tab. HandleKey and
 * TargetGained both lead to RotateTarget, which offers cmd_TakeTabFocus to the members in turn and
 * makes the first taker the target. Member indexes run from 1.
 */
#include "toolkit/LTabChain.h"

#include "toolbox/TbEventRecord.h"
#include "toolbox/TbKeys.h"
#include "toolkit/w_LEditField.h"

namespace {

constexpr UInt8 kTabChar = 9;
// Alt-Tab and Ctrl-Tab belong to the system and to whoever is above.
constexpr UInt16 kNotTabModifiers = cmdKey | optionKey | controlKey;

} // namespace

LTabChain::LTabChain() : LCommander()
{
    BecomeLatent();
}

LTabChain::LTabChain(LCommander* super) : LCommander(super)
{
    BecomeLatent();
}

void* LTabChain::CreateFromStream(LStream*)
{
    return new LTabChain;
}

// The window's target passes to the chain, and from there to a member.
void LTabChain::BecomeLatent()
{
    if (LCommander* super = GetSuperCommander())
        super->MakeSubLatent(this);
}

Boolean LTabChain::HandleKey(const EventRecord& event)
{
    // Tab with one of the excluded modifiers goes to LCommander like any other key; Shift passes
    // the test and only sets the direction.
    if (UInt8(event.message & 0xFF) != kTabChar || (event.modifiers & kNotTabModifiers) != 0)
        return LCommander::HandleKey(event);
    RotateTarget((event.modifiers & shiftKey) != 0);
    return true;
}

void LTabChain::TargetGained()
{
    RotateTarget(false);
}

void LTabChain::RotateTarget(Boolean backward)
{
    const ArrayIndexT count = ArrayIndexT(GetSubCommanders().GetCount());
    LCommander* onDuty = FindOnDutyMember();
    // With no member on duty the start is the count, so a forward turn begins at member 1. An
    // empty chain gives 0 and returns before the loop.
    const ArrayIndexT start = onDuty != nullptr ? IndexOfMember(onDuty) : count;
    if (start < 1)
        return;
    // Every member is offered the focus once, the one on duty last.
    ArrayIndexT n = start;
    LCommander* accepted = nullptr;
    // With three members and the second on duty, the order is 3, 1, 2 forward and 1, 3, 2
    // backward.
    do {
        if (backward)
            n = n - 1 < 1 ? count : n - 1;
        else
            n = n + 1 > count ? 1 : n + 1;
        LCommander* member = MemberAt(n);
        if (member != nullptr && member->DispatchCommand(cmd_TakeTabFocus, nullptr))
            accepted = member;
    } while (accepted == nullptr && n != start);
    if (accepted != nullptr)
        ChangeTarget(accepted);
}

LCommander* LTabChain::FindOnDutyMember() const
{
    const LItemArray& subs = GetSubCommanders();
    for (ArrayIndexT i = 1; UInt32(i) <= subs.GetCount(); ++i) {
        LCommander* member = MemberAt(i);
        if (member->IsOnDuty())
            return member;
    }
    return nullptr;
}

ArrayIndexT LTabChain::IndexOfMember(LCommander* member) const
{
    return GetSubCommanders().IndexOfItem(&member);
}

LCommander* LTabChain::MemberAt(ArrayIndexT index) const
{
    LCommander* member = nullptr;
    GetSubCommanders().CopyItem(index, &member);
    return member;
}
