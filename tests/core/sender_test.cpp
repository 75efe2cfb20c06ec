// Senders and receivers: both sides stay linked in pairs, and a message
// reaches every receiver exactly once even while receivers come and go in
// the middle of passing it on.
#include "core/LSender.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes "name:message" for each message it gets and then runs its action,
// through which a test changes the lists in the middle of a pass.
class Recorder : public LReceiver {
public:
    // The recorders of a test write to one shared log, so it shows the order across receivers. The
    // log is held by reference and must outlive them.
    Recorder(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(log) {}

    void ReceiveMessage(SInt32 message, void* parameter) override
    {
        // The entry and the parameter are stored before the action runs, because an action may
        // destroy this recorder. No member is touched afterwards.
        fLog.push_back(fName + ":" + std::to_string(message));
        fLastParameter = parameter;
        if (fAction)
            fAction(message);
    }

    std::string fName;
    std::vector<std::string>& fLog;
    void* fLastParameter = nullptr;
    std::function<void(SInt32)> fAction;
};

class Senders : public testing::Test {
protected:
    // As a member of the fixture the log outlives the senders and receivers local to a test, which
    // may still write to it while they are destroyed.
    std::vector<std::string> fLog;
    using Log = std::vector<std::string>;
};

} // namespace

TEST_F(Senders, AddingTwiceListsOnceOnEachSide)
{
    LSender sender;
    Recorder a("a", fLog);
    sender.AddReceiver(&a);
    sender.AddReceiver(&a);
    EXPECT_EQ(sender.CountReceiversForTesting(), 1u);
    EXPECT_EQ(a.CountSenders(), 1u);
    EXPECT_TRUE(sender.HasReceiver(&a));
    EXPECT_TRUE(a.HasSender(&sender));

    int value = 7;
    // One entry in the log shows that the second AddReceiver did not make the message arrive
    // twice.
    sender.NotifyReceivers(10000, &value);
    EXPECT_EQ(fLog, (Log{"a:10000"}));
    EXPECT_EQ(a.fLastParameter, &value);
}

TEST_F(Senders, MessagesGoToReceiversInTheOrderAdded)
{
    LSender sender;
    Recorder a("a", fLog), b("b", fLog), c("c", fLog);
    // Added in an order other than by name, so that a sorted list would be noticed.
    sender.AddReceiver(&b);
    sender.AddReceiver(&a);
    sender.AddReceiver(&c);
    sender.NotifyReceivers(1, nullptr);
    EXPECT_EQ(fLog, (Log{"b:1", "a:1", "c:1"}));
}

TEST_F(Senders, RemovingUnlinksBothSides)
{
    LSender sender, other;
    Recorder a("a", fLog), b("b", fLog);
    sender.AddReceiver(&a);
    sender.AddReceiver(&b);
    // A second sender for the same receiver shows that a removal cuts only the one link.
    other.AddReceiver(&a);

    sender.RemoveReceiver(&a);
    EXPECT_FALSE(sender.HasReceiver(&a));
    EXPECT_FALSE(a.HasSender(&sender));
    EXPECT_TRUE(a.HasSender(&other));

    sender.RemoveReceiver(&a);   // not listed: nothing changes
    EXPECT_EQ(sender.CountReceiversForTesting(), 1u);
    EXPECT_EQ(a.CountSenders(), 1u);

    sender.NotifyReceivers(2, nullptr);
    EXPECT_EQ(fLog, (Log{"b:2"}));
}

TEST_F(Senders, StoppedReceiversAndSendersPassNothingButStayLinked)
{
    LSender sender;
    Recorder a("a", fLog), b("b", fLog);
    sender.AddReceiver(&a);
    sender.AddReceiver(&b);

    a.StopReceiving();
    sender.NotifyReceivers(1, nullptr);
    EXPECT_EQ(fLog, (Log{"b:1"}));
    EXPECT_TRUE(sender.HasReceiver(&a));
    a.StartReceiving();

    sender.StopSending();
    Recorder late("late", fLog);
    // Linking still works while the sender is stopped; only the passing on of messages is held
    // back.
    sender.AddReceiver(&late);
    sender.NotifyReceivers(2, nullptr);
    EXPECT_EQ(fLog, (Log{"b:1"}));
    EXPECT_TRUE(sender.HasReceiver(&late));

    sender.StartSending();
    sender.NotifyReceivers(3, nullptr);
    // Message 2 was not saved for later, and a kept its first place in the list while it was
    // stopped.
    EXPECT_EQ(fLog, (Log{"b:1", "a:3", "b:3", "late:3"}));
}

TEST_F(Senders, ADestroyedSenderSaysSoAndLeavesEveryReceiver)
{
    for (bool sending : {true, false}) {
        fLog.clear();
        Recorder a("a", fLog), b("b", fLog), deaf("deaf", fLog);
        deaf.StopReceiving();
        auto sender = std::make_unique<LSender>();
        // Kept for comparison only, since the pointer is not usable as an object after the reset.
        LSender* address = sender.get();
        for (Recorder* r : {&a, &deaf, &b})
            sender->AddReceiver(r);
        if (!sending)
            sender->StopSending();

        // The destructor sends message 202 with the sender's address as the parameter. A stopped
        // sender goes silently, but in both cases every link is removed, also that of the receiver
        // that was not listening.
        sender.reset();
        if (sending) {
            EXPECT_EQ(fLog, (Log{"a:202", "b:202"}));
            EXPECT_EQ(a.fLastParameter, address);
        } else {
            EXPECT_TRUE(fLog.empty());
        }
        for (Recorder* r : {&a, &deaf, &b})
            EXPECT_EQ(r->CountSenders(), 0u) << r->fName;
    }
}

TEST_F(Senders, ADestroyedReceiverLeavesEverySender)
{
    LSender first, second;
    // Declared outside the block below, so it outlives a and shows that the other link of the
    // first sender survives.
    Recorder b("b", fLog);
    {
        Recorder a("a", fLog);
        first.AddReceiver(&a);
        second.AddReceiver(&a);
        first.AddReceiver(&b);
    }
    EXPECT_EQ(first.CountReceiversForTesting(), 1u);
    EXPECT_EQ(second.CountReceiversForTesting(), 0u);
    first.NotifyReceivers(5, nullptr);
    second.NotifyReceivers(6, nullptr);
    EXPECT_EQ(fLog, (Log{"b:5"}));
}

TEST_F(Senders, ReceiversMayLeaveWhileAMessageIsPassedOn)
{
    LSender sender;
    Recorder a("a", fLog), b("b", fLog), c("c", fLog), d("d", fLog);
    for (Recorder* r : {&a, &b, &c, &d})
        sender.AddReceiver(r);

    // b leaves, and takes c (not yet called) with it.
    b.fAction = [&](SInt32) {
        sender.RemoveReceiver(&b);
        sender.RemoveReceiver(&c);
    };
    // When b and c go, d moves from fourth to second place. The pass must still reach it, and only
    // once.
    sender.NotifyReceivers(1, nullptr);
    EXPECT_EQ(fLog, (Log{"a:1", "b:1", "d:1"}));

    fLog.clear();
    sender.NotifyReceivers(2, nullptr);
    EXPECT_EQ(fLog, (Log{"a:2", "d:2"}));
}

TEST_F(Senders, RemovingAnEarlierReceiverSkipsNoLaterOne)
{
    LSender sender;
    Recorder a("a", fLog), b("b", fLog), c("c", fLog);
    for (Recorder* r : {&a, &b, &c})
        sender.AddReceiver(r);
    // Removing a moves c into the place b had. A pass that merely counted up its index would then
    // step over c.
    b.fAction = [&](SInt32) { sender.RemoveReceiver(&a); };
    sender.NotifyReceivers(1, nullptr);
    EXPECT_EQ(fLog, (Log{"a:1", "b:1", "c:1"}));
}

TEST_F(Senders, AReceiverDestroyedDuringAPassDoesNotDisturbIt)
{
    LSender sender;
    Recorder a("a", fLog), c("c", fLog);
    auto doomed = std::make_unique<Recorder>("doomed", fLog);
    sender.AddReceiver(&a);
    sender.AddReceiver(doomed.get());
    sender.AddReceiver(&c);

    // The receiver is destroyed before its turn, so its destructor has to take it out of a list
    // that is being walked through.
    a.fAction = [&](SInt32) { doomed.reset(); };
    sender.NotifyReceivers(1, nullptr);
    EXPECT_EQ(fLog, (Log{"a:1", "c:1"}));
    EXPECT_EQ(sender.CountReceiversForTesting(), 2u);

    // One that destroys itself once called.
    fLog.clear();
    // The action has done its work, so the second pass starts without it.
    a.fAction = nullptr;
    auto self = std::make_unique<Recorder>("self", fLog);
    sender.AddReceiver(self.get());
    Recorder d("d", fLog);
    sender.AddReceiver(&d);
    // The receiver is gone when its own call returns, so the pass must not touch it again and must
    // still go on to d.
    self->fAction = [&](SInt32) { self.reset(); };
    sender.NotifyReceivers(2, nullptr);
    EXPECT_EQ(fLog, (Log{"a:2", "c:2", "self:2", "d:2"}));
}

TEST_F(Senders, ReceiversAddedDuringAPassAreReachedInIt)
{
    LSender sender;
    Recorder a("a", fLog), added("added", fLog);
    sender.AddReceiver(&a);
    // The new receiver lands behind a, and the pass that is already running has to notice that the
    // list has grown.
    a.fAction = [&](SInt32) { sender.AddReceiver(&added); };
    sender.NotifyReceivers(1, nullptr);
    EXPECT_EQ(fLog, (Log{"a:1", "added:1"}));
    EXPECT_TRUE(added.HasSender(&sender));
}

TEST_F(Senders, AMessageSentFromInsideAPassIsPassedOnWhole)
{
    LSender sender;
    Recorder a("a", fLog), b("b", fLog), c("c", fLog);
    for (Recorder* r : {&a, &b, &c})
        sender.AddReceiver(r);
    b.fAction = [&](SInt32 message) {
        // The inner message calls b again. Without this condition each call would send another
        // message and never come to an end.
        if (message == 1) {
            sender.RemoveReceiver(&a);
            sender.NotifyReceivers(2, nullptr);
        }
    };
    sender.NotifyReceivers(1, nullptr);
    // The inner pass runs to its end before the outer one resumes with c. Removing a must not
    // throw off either position, so b and c each get both messages once.
    EXPECT_EQ(fLog, (Log{"a:1", "b:1", "b:2", "c:2", "c:1"}));
}

TEST_F(Senders, ASenderDestroyedByItsReceiverEndsThePass)
{
    auto sender = std::make_unique<LSender>();
    Recorder a("a", fLog), b("b", fLog);
    sender->AddReceiver(&a);
    sender->AddReceiver(&b);
    a.fAction = [&](SInt32 message) {
        // Destroying the sender sends 202, which runs this action again while the reset is still
        // under way. The condition keeps it from resetting a second time.
        if (message == 1)
            sender.reset();
    };
    sender->NotifyReceivers(1, nullptr);
    // Message 1 never reaches b, as the list went with the sender. The pass has to notice this and
    // stop without touching the destroyed object.
    EXPECT_EQ(fLog, (Log{"a:1", "a:202", "b:202"}));
    EXPECT_EQ(a.CountSenders(), 0u);
    EXPECT_EQ(b.CountSenders(), 0u);
}

TEST_F(Senders, CopiesAreNotLinked)
{
    LSender sender;
    sender.StopSending();
    Recorder a("a", fLog);
    sender.AddReceiver(&a);
    // The copy takes over the stopped state but none of the receivers. Otherwise a would be listed
    // by a sender it does not know, and the links would no longer be in pairs.
    LSender copy(sender);
    EXPECT_FALSE(copy.IsSendingForTesting());
    EXPECT_EQ(copy.CountReceiversForTesting(), 0u);
    EXPECT_EQ(a.CountSenders(), 1u);
}
