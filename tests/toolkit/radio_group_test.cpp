// Radio groups over small radio-like controls: built from layouts, kept to
// exactly one member on, and gone with their last member.
#include "assertion_recorder.h"
#include "resource_files_fixture.h"

#include "core/LSender.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "support/test_layouts.h"
#include "toolkit/LRadioGroup.h"
#include "toolkit/LView.h"
#include "toolkit/UReanimator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A radio-like control as the drawn and native buttons are: set to 1 it
// tells its receivers so, itself as the parameter, even when already on.
class TRadio : public LPane, public LSender {
public:
    explicit TRadio(const SPaneInfo& info) : LPane(info) {}
    explicit TRadio(LStream& stream) : LPane(stream)
    {
        stream.ReadInt32();   // value message
        mValue = stream.ReadInt32();
        stream.ReadInt32();   // minimum
        stream.ReadInt32();   // maximum
    }
    SInt32 GetValue() const override { return mValue; }
    void SetValue(SInt32 value) override
    {
        ++setCount;
        mValue = value;
        if (value == 1)
            NotifyReceivers(msg_ControlSignalOn, static_cast<LPane*>(this));
    }
    int setCount = 0;

private:
    SInt32 mValue = 0;
};

// Tells when it goes.
class TWatchedGroup : public LRadioGroup {
public:
    explicit TWatchedGroup(bool* gone) : fGone(gone) {}
    ~TWatchedGroup() override { *fGone = true; }

private:
    bool* fGone;
};

SPaneInfo RadioInfo(SInt32 id, LView* view)
{
    return SPaneInfo{id, 20, 20, true, true, {}, 0, 0, 0, view};
}

class RadioGroupTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterClassCreator(FourCharCode("view"), [](LStream* s) -> void* { return new LView(*s); });
        RegisterClassCreator(FourCharCode("TRad"), [](LStream* s) -> void* { return new TRadio(*s); });
        RegisterClassCreator(FourCharCode("radg"), LRadioGroup::CreateFromStream);
    }

    // Builds a layout; the view owns the controls and the group goes with them.
    std::unique_ptr<LView> Build(SInt16 ppobID)
    {
        gDefaultView = nullptr;
        return std::unique_ptr<LView>(static_cast<LView*>(UReanimator::LoadObjectResource(kResType_PPob, ppobID)));
    }

    TRadio* Radio(LView* view, SInt32 id) { return dynamic_cast<TRadio*>(view->FindPaneWithID(id)); }

    TOpenResourceFile fLayouts{TestSupport::TestLayoutsPath()};
};

TEST_F(RadioGroupTest, ALayoutsGroupSwitchesOnItsFirstMemberWhenNoneIsOn)
{
    ASSERT_TRUE(fLayouts.IsOpen());
    std::unique_ptr<LView> view = Build(1401);
    ASSERT_NE(view, nullptr);
    TRadio* first = Radio(view.get(), 21);
    TRadio* second = Radio(view.get(), 22);
    TRadio* third = Radio(view.get(), 23);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->GetValue(), 1);
    EXPECT_EQ(second->GetValue(), 0);
    EXPECT_EQ(third->GetValue(), 0);
    // The ID that names no pane added nothing; all three joined.
    EXPECT_EQ(first->CountReceiversForTesting(), 1u);
    EXPECT_EQ(third->CountReceiversForTesting(), 1u);

    // Turning another member on turns the first off.
    third->SetValue(1);
    EXPECT_EQ(first->GetValue(), 0);
    EXPECT_EQ(third->GetValue(), 1);
}

TEST_F(RadioGroupTest, ALayoutsGroupKeepsTheMemberThatIsAlreadyOn)
{
    std::unique_ptr<LView> view = Build(1402);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Radio(view.get(), 31)->GetValue(), 0);
    EXPECT_EQ(Radio(view.get(), 32)->GetValue(), 1);
    EXPECT_EQ(Radio(view.get(), 33)->GetValue(), 0);
}

TEST_F(RadioGroupTest, TurningTheCurrentMemberOnAgainChangesNothing)
{
    LView view(SPaneInfo{1, 100, 100, true, true, {}, 0, 0, 0, nullptr}, SViewInfo{100, 100, 0, 0, 1, 1, 0});
    auto* a = new TRadio(RadioInfo(1, &view));
    auto* b = new TRadio(RadioInfo(2, &view));
    auto* group = new LRadioGroup;
    group->AddRadio(a);
    group->AddRadio(b);
    group->AddRadio(nullptr);
    EXPECT_EQ(group->GetCurrentRadioID(), 1);
    EXPECT_EQ(b->GetValue(), 0);

    b->SetValue(1);
    EXPECT_EQ(group->GetCurrentRadioID(), 2);
    EXPECT_EQ(a->GetValue(), 0);
    const int aSets = a->setCount;
    b->SetValue(1);
    EXPECT_EQ(a->setCount, aSets);
    EXPECT_EQ(b->GetValue(), 1);
}

TEST_F(RadioGroupTest, AMessageWithoutAControlIsReportedAndTurnsTheCurrentOff)
{
    LView view(SPaneInfo{1, 100, 100, true, true, {}, 0, 0, 0, nullptr}, SViewInfo{100, 100, 0, 0, 1, 1, 0});
    auto* a = new TRadio(RadioInfo(1, &view));
    auto* group = new LRadioGroup;
    group->AddRadio(a);
    TAssertionRecorder recorder;
    group->ReceiveMessage(msg_ControlSignalOn, nullptr);
    EXPECT_EQ(recorder.Count("theRadio == nil"), 1u);
    EXPECT_EQ(a->GetValue(), 0);
    EXPECT_EQ(group->GetCurrentRadioID(), 0);

    // Other messages are none of the group's business.
    a->SetValue(1);
    group->ReceiveMessage(4711, nullptr);
    EXPECT_EQ(group->GetCurrentRadioID(), 1);
}

TEST_F(RadioGroupTest, APaneThatSendsNothingCannotJoin)
{
    LView view(SPaneInfo{1, 100, 100, true, true, {}, 0, 0, 0, nullptr}, SViewInfo{100, 100, 0, 0, 1, 1, 0});
    auto* plain = new LPane(RadioInfo(5, &view));
    LRadioGroup group;
    TAssertionRecorder recorder;
    group.AddRadio(plain);
    EXPECT_EQ(recorder.Count(), 1u);
    EXPECT_EQ(group.GetCurrentRadioID(), 0);
}

TEST_F(RadioGroupTest, TheGroupGoesWithItsLastMemberAndForgetsACurrentOneThatWent)
{
    bool gone = false;
    auto* group = new TWatchedGroup(&gone);
    auto a = std::make_unique<TRadio>(RadioInfo(1, nullptr));
    auto b = std::make_unique<TRadio>(RadioInfo(2, nullptr));
    auto c = std::make_unique<TRadio>(RadioInfo(3, nullptr));
    group->AddRadio(a.get());
    group->AddRadio(b.get());
    group->AddRadio(c.get());
    ASSERT_EQ(group->GetCurrentRadioID(), 1);

    // The current member goes while others stay: turning another on must
    // not touch the one that went.
    a.reset();
    EXPECT_FALSE(gone);
    EXPECT_EQ(group->GetCurrentRadioID(), 0);
    b->SetValue(1);
    EXPECT_EQ(group->GetCurrentRadioID(), 2);
    c->SetValue(1);
    EXPECT_EQ(b->GetValue(), 0);

    b.reset();
    EXPECT_FALSE(gone);
    c.reset();
    EXPECT_TRUE(gone);
}

} // namespace
