// Tab chains built from a layout into a real window: Tab and Shift-Tab typed
// at the focused edit field move the target along the chain, skipping the
// fields that cannot take the focus.
#include "edit_keys_fixture.h"
#include "resource_files_fixture.h"

#include "toolbox/TbKeys.h"
#include "toolkit/LTabChain.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_LEditField.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr SInt16 kChainLayout = 1400;

// Window 1400 holds one chain of fields 11 to 15; only 11 and 15 can take
// the focus (12 hidden, 13 disabled, 14 beyond the revealed area).
class TabChainTest : public TEditWindowTest {
protected:
    void SetUp() override
    {
        TEditWindowTest::SetUp();
        RegisterEditLayoutClasses();
        fWindow = LWindow::BuildWindowFromResource(kChainLayout, &fTop);
        ASSERT_NE(fWindow, nullptr);
        fWindow->ShowPane();
        fChain = dynamic_cast<LTabChain*>(Field(11)->GetSuperCommander());
        ASSERT_NE(fChain, nullptr);
    }

    LEditField* Field(SInt32 id) const { return dynamic_cast<LEditField*>(fWindow->FindPaneWithID(id)); }

    // The target is the field, and its control has the focus.
    void ExpectTarget(SInt32 id)
    {
        EXPECT_EQ(LCommander::GetTarget(), Field(id)) << id;
        EXPECT_EQ(GetFocus(), Field(id)->GetWin32Pane()) << id;
    }

    LWindow* fWindow = nullptr;
    LTabChain* fChain = nullptr;
};

TEST_F(TabChainTest, TheWindowsTargetPassesThroughTheChainToItsFirstMember)
{
    EXPECT_EQ(fChain->GetSuperCommander(), fWindow);
    EXPECT_EQ(fChain->GetSubCommanders().GetCount(), 5u);
    EXPECT_EQ(fChain->FindOnDutyMember(), nullptr);
    fWindow->ReturnToLatentTarget();
    ExpectTarget(11);
    EXPECT_EQ(fChain->FindOnDutyMember(), Field(11));
}

TEST_F(TabChainTest, TabSkipsFieldsThatCannotTakeTheFocusAndWrapsAround)
{
    fWindow->ReturnToLatentTarget();
    fKeys.Press(VK_TAB);
    ExpectTarget(15);
    DWORD start = 1, end = 0;
    SendMessageA(Field(15)->GetWin32Pane(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 7u);   // the whole text is selected for typing over
    fKeys.Press(VK_TAB);
    ExpectTarget(11);

    // Shown again inside the view, a field takes its turn.
    Field(12)->ShowPane();
    fKeys.Press(VK_TAB);
    ExpectTarget(12);
    EXPECT_TRUE(fTop.keys.empty());
}

TEST_F(TabChainTest, ShiftTabMovesBackward)
{
    Field(13)->EnablePane();
    fWindow->ReturnToLatentTarget();
    fKeys.Hold(VK_SHIFT);
    fKeys.Press(VK_TAB);
    ExpectTarget(15);
    fKeys.Press(VK_TAB);
    ExpectTarget(13);
    fKeys.Press(VK_TAB);
    ExpectTarget(11);
}

TEST_F(TabChainTest, ControlTabAndAltTabAreLeftToThoseAbove)
{
    fWindow->ReturnToLatentTarget();
    for (UINT modifier : {UINT(VK_CONTROL), UINT(VK_MENU)}) {
        fTop.keys.clear();
        fKeys.Hold(modifier);
        fKeys.Press(VK_TAB);
        fKeys.ReleaseAll();
        EXPECT_EQ(fTop.keys, std::vector<UInt8>{9}) << modifier;
        ExpectTarget(11);
    }
}

TEST_F(TabChainTest, WhenNoOtherMemberAcceptsTheTargetStays)
{
    Field(15)->HidePane();
    fWindow->ReturnToLatentTarget();
    fKeys.Press(VK_TAB);
    ExpectTarget(11);
    fKeys.Hold(VK_SHIFT);
    fKeys.Press(VK_TAB);
    ExpectTarget(11);
}

TEST_F(TabChainTest, AChainWithoutFieldsTakesTabAndKeepsTheTarget)
{
    auto* empty = new LTabChain(fWindow);
    LCommander::ChangeTarget(empty);
    EventRecord tab{};
    tab.message = 9;
    EXPECT_TRUE(empty->HandleKey(tab));
    EXPECT_EQ(LCommander::GetTarget(), empty);

    // A member that does not answer the focus offer declines it.
    auto* plain = new LCommander(empty);
    EXPECT_TRUE(empty->HandleKey(tab));
    EXPECT_EQ(LCommander::GetTarget(), empty);
    EXPECT_EQ(plain->GetDutyStateForTesting(), triState_Off);
    EXPECT_TRUE(fTop.keys.empty());
}

} // namespace
