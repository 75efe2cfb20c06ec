// Tab chains: a commander whose subcommanders (edit fields, in the order
// they joined) form a tab order. Tab and Shift-Tab move the target to the
// next or previous member that accepts the focus; a chain that becomes the
// target hands it on to a member at once.
#pragma once

#include "core/LCommander.h"

class LStream;

class LTabChain : public LCommander {
public:
    LTabChain();
    explicit LTabChain(LCommander* super);

    // The record is empty: nothing is read.
    static void* CreateFromStream(LStream* stream);

    // LCommander operations.
    Boolean HandleKey(const EventRecord& event) override;
    void TargetGained() override;

    // Operations added by tab chains.
    // Offers the focus to each member in turn, starting after the member
    // on duty, and makes the first that accepts it the target.
    virtual void RotateTarget(Boolean backward);
    virtual LCommander* FindOnDutyMember() const;

private:
    void BecomeLatent();
    ArrayIndexT IndexOfMember(LCommander* member) const;
    LCommander* MemberAt(ArrayIndexT index) const;
};
