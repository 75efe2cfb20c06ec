// Idlers and the idle and loop queues: each idler is served once per walk,
// in queue order, while idlers join and leave in the middle of the walk.
#include "core/LIdler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The idlers only pass the event on, so any storage stands in for it.
alignas(8) const unsigned char sEventStorage[32] = {};
const EventRecord& sEvent = *reinterpret_cast<const EventRecord*>(sEventStorage);

class Worker : public LIdler {
public:
    Worker(std::string name, std::vector<std::string>& log) : fName(std::move(name)), fLog(log) {}

    void IdleTick(const EventRecord& event) override
    {
        fLog.push_back(fName);
        fLastEvent = &event;
        if (fAction)
            fAction();
    }

    std::string fName;
    std::vector<std::string>& fLog;
    const EventRecord* fLastEvent = nullptr;
    std::function<void()> fAction;
};

using Log = std::vector<std::string>;

class Idlers : public testing::Test {
protected:
    Log fLog;
};

} // namespace

TEST_F(Idlers, ServingQueuesThatWereNeverMadeDoesNothing)
{
    LIdlerQueue* savedIdle = gIdleQueue;
    LIdlerQueue* savedLoop = gLoopQueue;
    gIdleQueue = nullptr;
    gLoopQueue = nullptr;
    ServeIdleQueue(sEvent);
    ServeLoopQueue(sEvent);
    {
        Worker w("w", fLog);
        w.LeaveIdleQueue();   // leaving a queue that does not exist
        w.LeaveLoopQueue();
    }
    EXPECT_EQ(gIdleQueue, nullptr);
    EXPECT_EQ(gLoopQueue, nullptr);
    gIdleQueue = savedIdle;
    gLoopQueue = savedLoop;
}

TEST_F(Idlers, EachQueueServesItsOwnIdlersInOrderOnce)
{
    Worker a("a", fLog), b("b", fLog), loop("loop", fLog);
    b.JoinIdleQueue();
    a.JoinIdleQueue();
    b.JoinIdleQueue();   // joining twice is harmless
    loop.JoinLoopQueue();
    ASSERT_NE(gIdleQueue, nullptr);
    ASSERT_NE(gLoopQueue, nullptr);

    ServeIdleQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"b", "a"}));
    EXPECT_EQ(a.fLastEvent, &sEvent);

    fLog.clear();
    ServeLoopQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"loop"}));

    fLog.clear();
    a.LeaveIdleQueue();
    a.LeaveIdleQueue();   // leaving twice is harmless
    ServeIdleQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"b"}));
}

TEST_F(Idlers, AnIdlerLeavingInItsOwnTickIsNotCalledAgain)
{
    Worker a("a", fLog), b("b", fLog), c("c", fLog);
    for (Worker* w : {&a, &b, &c})
        w->JoinIdleQueue();
    b.fAction = [&] { b.LeaveIdleQueue(); };

    ServeIdleQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"a", "b", "c"}));
    fLog.clear();
    ServeIdleQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"a", "c"}));
}

TEST_F(Idlers, IdlersMadeToLeaveOrJoinDuringAWalk)
{
    Worker a("a", fLog), b("b", fLog), c("c", fLog), d("d", fLog), joiner("joiner", fLog);
    for (Worker* w : {&a, &b, &c, &d})
        w->JoinIdleQueue();
    // b removes one idler already served and one not yet served, and brings
    // in a new one, which is served in the same walk.
    b.fAction = [&] {
        a.LeaveIdleQueue();
        c.LeaveIdleQueue();
        joiner.JoinIdleQueue();
    };
    ServeIdleQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"a", "b", "d", "joiner"}));
}

TEST_F(Idlers, DestroyingAnIdlerTakesItOutOfBothQueues)
{
    Worker survivor("survivor", fLog);
    survivor.JoinIdleQueue();
    survivor.JoinLoopQueue();
    {
        Worker gone("gone", fLog);
        gone.JoinIdleQueue();
        gone.JoinLoopQueue();
        LIdler* goneIdler = &gone;
        EXPECT_NE(gIdleQueue->IndexOfItem(&goneIdler), kArrayIndexBad);
    }
    ServeIdleQueue(sEvent);
    ServeLoopQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"survivor", "survivor"}));
}

TEST_F(Idlers, AnIdlerDestroyedDuringAWalkIsSkippedAndTheRestServed)
{
    Worker a("a", fLog), c("c", fLog);
    auto doomed = std::make_unique<Worker>("doomed", fLog);
    auto self = std::make_unique<Worker>("self", fLog);
    a.JoinLoopQueue();
    self->JoinLoopQueue();
    doomed->JoinLoopQueue();
    c.JoinLoopQueue();
    self->fAction = [&] { self.reset(); };
    a.fAction = [&] { doomed.reset(); };
    ServeLoopQueue(sEvent);
    EXPECT_EQ(fLog, (Log{"a", "self", "c"}));
    EXPECT_EQ(gLoopQueue->GetCount(), 2u);
}
