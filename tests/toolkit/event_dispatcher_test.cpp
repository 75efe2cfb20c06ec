// The dispatcher stack: add-ons of outer dispatchers see messages before the
// inner dispatcher's own, and the stack stays whole whichever dispatcher goes.
#include "toolkit/LEventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> sSeen;

// Writes its name into sSeen when it reacts, so the vector shows the order in which add-ons ran.
// It is registered for msg_AnyMessage; passToHost false makes it an add-on that keeps the message.
class TRecordingAddOn : public LAddOn {
public:
    TRecordingAddOn(std::string name, Boolean passToHost)
        : LAddOn(msg_AnyMessage, passToHost), fName(std::move(name))
    {
    }
    void React(SInt32, void*) override { sSeen.push_back(fName); }

private:
    std::string fName;
};

TEST(EventDispatcherStack, OuterAddOnsSeeMessagesFirst)
{
    sSeen.clear();
    LEventDispatcher* stackBefore = gEventDispatcherStack;
    {
        LEventDispatcher application;
        application.AddAddOn(new TRecordingAddOn("application", true));
        LEventDispatcher dialog;
        dialog.AddAddOn(new TRecordingAddOn("dialog", true));
        EXPECT_EQ(gEventDispatcherStack, &dialog);
        EXPECT_EQ(dialog.GetNextDispatcherForTesting(), &application);

        // RunAddOns is called on the inner dispatcher alone, yet the application's add-on has to
        // come first. True means that no add-on kept the message.
        EXPECT_TRUE(dialog.RunAddOns(3000, nullptr));
        EXPECT_EQ(sSeen, (std::vector<std::string>{"application", "dialog"}));

        // An outer add-on that keeps the message stops the inner ones.
        sSeen.clear();
        application.AddAddOn(new TRecordingAddOn("keeper", false));
        EXPECT_FALSE(dialog.RunAddOns(3000, nullptr));
        // The dialog add-on is missing here because the walk ended at the keeper, in the outer
        // dispatcher.
        EXPECT_EQ(sSeen, (std::vector<std::string>{"application", "keeper"}));
    }
    EXPECT_EQ(gEventDispatcherStack, stackBefore);
}

TEST(EventDispatcherStack, DispatcherGoingOutOfTurnLeavesTheStackWhole)
{
    LEventDispatcher* stackBefore = gEventDispatcherStack;
    auto bottom = new LEventDispatcher;
    auto middle = new LEventDispatcher;
    auto top = new LEventDispatcher;
    // Taking out the middle one must leave the head alone and link top to bottom; an old link
    // would still point at the deleted object.
    delete middle;
    EXPECT_EQ(gEventDispatcherStack, top);
    EXPECT_EQ(top->GetNextDispatcherForTesting(), bottom);
    delete top;
    EXPECT_EQ(gEventDispatcherStack, bottom);
    delete bottom;
    EXPECT_EQ(gEventDispatcherStack, stackBefore);
}

} // namespace
