// Check-box groups, etched group frames and grey tab views in a real
// window: the group's contents following its box, the frame's gap for the
// title, the tab row's layout, the tabs dropped when the frame is too
// narrow, and tab clicks turning the pages of the target view.
#include "popups_window_fixture.h"

#include "core/DrawingColours.h"
#include "message_recorder.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_LNativeCheckBox.h"

#include <string>
#include <utility>

namespace {

constexpr SInt32 kGroup = 2230;
constexpr SInt32 kGroupContents[] = {2231, 2232, 2233, 2234};
constexpr SInt32 kTabs = 2240;
constexpr SInt32 kPages = 2241;
constexpr SInt32 kListTabs = 2242;
constexpr SInt32 kPlainFrame = 2260;

// The width of a text in the system's text traits, as the panes measure it.
SInt32 TextWidth(const char* text)
{
    LSavedTextState savedText;
    UTextTraits::ApplyTextTraits(0);
    return gGDI.MeasureText(LString255(text).AsStringPtr());
}

std::string Label(TGreyTabView* tabs, SInt16 index)
{
    LString255 label;
    tabs->GetTabLabel(index, label);
    return std::string(reinterpret_cast<const char*>(label.ConstTextPtr()), label.Length());
}

// --- Check-box groups -----------------------------------------------------------------

class CheckBoxGroups : public PopupsWindow {
protected:
    std::vector<bool> ContentsEnabled()
    {
        std::vector<bool> enabled;
        for (SInt32 id : kGroupContents)
            enabled.push_back(fWindow->FindPaneWithID(id)->GetEnabledState() == triState_On);
        return enabled;
    }
};

TEST_F(CheckBoxGroups, AGroupReadUncheckedStartsWithItsContentsDisabled)
{
    auto* group = Find<CCheckBoxGroup>(kGroup);
    ASSERT_NE(group, nullptr);
    LNativeCheckBox* box = group->GetCheckBoxForTesting();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(group->GetTitlePaneForTesting(), box);
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_EQ(box->GetEnabledState(), triState_On);
    EXPECT_EQ(ContentsEnabled(), std::vector<bool>(4, false));

    // The box: the title's width and room for the box, at (11, 0) in the group.
    SInt16 width = 0, height = 0;
    box->GetFrameDimensions(width, height);
    EXPECT_EQ(width, TextWidth("Grid") + 24);
    EXPECT_EQ(height, 20);
    QDRect groupFrame{}, boxFrame{};
    group->ComputePortFrame(groupFrame);
    box->ComputePortFrame(boxFrame);
    EXPECT_EQ(boxFrame.left - groupFrame.left, 11);
    EXPECT_EQ(boxFrame.top, groupFrame.top);
    EXPECT_EQ(box->GetValueMessage(), kGroup);
}

TEST_F(CheckBoxGroups, ClickingTheBoxSwitchesTheContentsAndPassesTheMessageOn)
{
    auto* group = Find<CCheckBoxGroup>(kGroup);
    ASSERT_NE(group, nullptr);
    TMessageRecorder heard;
    group->AddReceiver(&heard);

    Click(group->GetCheckBoxForTesting());
    EXPECT_EQ(group->GetCheckBoxForTesting()->GetValue(), 1);
    EXPECT_EQ(ContentsEnabled(), std::vector<bool>(4, true));
    Click(group->GetCheckBoxForTesting());
    EXPECT_EQ(ContentsEnabled(), std::vector<bool>(4, false));
    const std::vector<std::pair<SInt32, SInt32>> expected = {{kGroup, 1}, {kGroup, 0}};
    EXPECT_EQ(heard.heard, expected);
}

TEST_F(CheckBoxGroups, SettingTheGroupsValueSetsTheBoxAndTheContentsWithoutAMessage)
{
    auto* group = Find<CCheckBoxGroup>(kGroup);
    ASSERT_NE(group, nullptr);
    TMessageRecorder heard;
    group->AddReceiver(&heard);

    group->SetValue(1);
    EXPECT_EQ(group->GetCheckBoxForTesting()->GetValue(), 1);
    EXPECT_EQ(ContentsEnabled(), std::vector<bool>(4, true));
    group->SetValue(0);
    EXPECT_EQ(ContentsEnabled(), std::vector<bool>(4, false));
    EXPECT_TRUE(heard.heard.empty());
    // The group still follows its box afterwards.
    Click(group->GetCheckBoxForTesting());
    EXPECT_EQ(ContentsEnabled(), std::vector<bool>(4, true));
    EXPECT_EQ(heard.heard.size(), 1u);
}

// --- Group frames -----------------------------------------------------------------------

// The plain frame lies at (10, 240), 100 by 60: its top edge on row 248,
// its left edge on column 10, its bottom on row 299, its right on column 109.
TEST_F(PopupsWindow, TheEtchedFramesTopEdgeIsOpenWhereTheTitleSits)
{
    auto* frame = Find<TTitledGroupFrame>(kPlainFrame);
    ASSERT_NE(frame, nullptr);
    const COLORREF grey = Native(kGrey9088), white = RGB(0xFF, 0xFF, 0xFF);
    Paint();
    for (int x = 10; x <= 109; ++x)
        ASSERT_EQ(At(x, 248), grey) << "without a title the edge is whole, at " << x;
    EXPECT_EQ(At(11, 249), white);
    EXPECT_EQ(At(108, 249), white);
    EXPECT_EQ(At(10, 299), grey);
    EXPECT_EQ(At(109, 299), grey);
    EXPECT_EQ(At(109, 260), grey);
    EXPECT_EQ(At(11, 298), white);
    EXPECT_EQ(At(11, 270), white);

    SPaneInfo info{};
    info.paneID = 2261;
    info.width = 30;
    info.height = 16;
    info.visible = true;
    info.enabled = true;
    info.left = 11;
    info.superView = frame;
    frame->SetTitlePane(new LPane(info));
    Paint();
    // The edge stops at 9 and starts again at 9 + 30 from the left edge.
    EXPECT_EQ(At(19, 248), grey);
    EXPECT_EQ(At(49, 248), grey);
    for (int x = 20; x <= 48; ++x) {
        ASSERT_EQ(At(x, 248), Background()) << x;
        ASSERT_EQ(At(x, 249), Background()) << x;
    }
}

// --- Grey tabs --------------------------------------------------------------------------

class GreyTabs : public PopupsWindow {
protected:
    void SetUp() override
    {
        PopupsWindow::SetUp();
        fTabs = Find<TGreyTabView>(kTabs);
        ASSERT_NE(fTabs, nullptr);
    }
    void Label3()
    {
        ASSERT_TRUE(fTabs->SetTabCount(3));
        fTabs->SetTabLabel(0, LString255("Alpha"));
        fTabs->SetTabLabel(1, LString255("Beta"));
        fTabs->SetTabLabel(2, LString255("Gamma"));
        fTabs->MeasureTabs();
    }
    // The mouse released at a local point of the tab view.
    void ReleaseAt(SInt16 h, SInt16 v)
    {
        QDPoint point{v, h};
        fTabs->LocalPointToPort(point);
        fTabs->PortPointToScreen(point);
        EventRecord event{};
        event.where = point;
        fTabs->NoteMouseUp(event);
    }
    SInt32 PageScroll()
    {
        SInt32 h = 0, v = 0;
        Find<LView>(kPages)->GetScrollPosition(h, v);
        return v;
    }

    TGreyTabView* fTabs = nullptr;
};

TEST_F(GreyTabs, ALabelListGivesAtMostTenTabs)
{
    auto* listed = Find<TGreyTabListView>(kListTabs);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->GetTabCountForTesting(), 10);
    EXPECT_EQ(Label(listed, 0), "One");
    EXPECT_EQ(Label(listed, 9), "Ten");
    EXPECT_EQ(Label(listed, 10), "");
    // Read from its record alone: one empty tab, selected.
    EXPECT_EQ(fTabs->GetTabCountForTesting(), 1);
    EXPECT_EQ(fTabs->GetSelectedTab(), 0);
    EXPECT_EQ(fTabs->GetPreviousTab(), -1);
    EXPECT_EQ(Label(fTabs, 0), "");
}

TEST_F(GreyTabs, CountsAndLabelsOutsideTheRowAreRefused)
{
    Label3();
    EXPECT_FALSE(fTabs->SetTabCount(11));
    EXPECT_FALSE(fTabs->SetTabCount(-1));
    EXPECT_EQ(fTabs->GetTabCountForTesting(), 3);
    EXPECT_NE(fTabs->GetTabWidthForTesting(0), -1) << "a refused count keeps the measurements";
    for (SInt16 index : {SInt16(3), SInt16(-1), SInt16(10)})
        fTabs->SetTabLabel(index, LString255("Wrong"));
    EXPECT_EQ(Label(fTabs, 3), "");
    EXPECT_EQ(Label(fTabs, -1), "");
    EXPECT_TRUE(fTabs->SetTabCount(10));
    EXPECT_EQ(fTabs->GetTabWidthForTesting(0), -1) << "a new count measures again";
}

TEST_F(GreyTabs, EachTabIsItsLabelPlusFortyWithAPixelBetweenHitAreas)
{
    Label3();
    const SInt32 alpha = TextWidth("Alpha"), beta = TextWidth("Beta"), gamma = TextWidth("Gamma");
    EXPECT_EQ(fTabs->GetTabWidthForTesting(0), alpha + 40);
    EXPECT_EQ(fTabs->GetTabWidthForTesting(1), beta + 40);
    EXPECT_EQ(fTabs->GetTabWidthForTesting(2), gamma + 40);
    EXPECT_EQ(fTabs->GetTabPositionForTesting(0), 0);
    EXPECT_EQ(fTabs->GetTabPositionForTesting(1), alpha + 41);
    EXPECT_EQ(fTabs->GetTabPositionForTesting(2), alpha + beta + 82);
}

TEST_F(GreyTabs, DrawingDropsForGoodTheTabsThatDoNotFit)
{
    Label3();
    const SInt32 w0 = fTabs->GetTabWidthForTesting(0), w1 = fTabs->GetTabWidthForTesting(1),
                 w2 = fTabs->GetTabWidthForTesting(2);
    // Tabs are drawn from 3 pixels in; the last column inside is width - 1.
    const std::pair<SInt32, SInt16> cases[] = {
        {3 + w0 + w1 + 1, 2},        // the second tab ends on the last column
        {3 + w0 + w1 + w2, 2},       // the third is a pixel too wide
        {3 + w0 + w1 + w2 + 1, 3},
    };
    for (const auto& [width, count] : cases) {
        ASSERT_TRUE(fTabs->SetTabCount(3));
        fTabs->SetFrameDimensions(SInt16(width), 60, false);
        Paint();
        EXPECT_EQ(fTabs->GetTabCountForTesting(), count) << width;
    }
    // Widening the frame again brings no tab back.
    fTabs->SetFrameDimensions(SInt16(3 + w0 + w1 + 1), 60, false);
    Paint();
    fTabs->SetFrameDimensions(220, 60, false);
    Paint();
    EXPECT_EQ(fTabs->GetTabCountForTesting(), 2);
}

// The tab view lies at (230, 110), 220 by 60, with a bottom edge: T = 110,
// L = 230, B = 169, R = 449. The first tab starts at x = 233, y = 111.
TEST_F(GreyTabs, TheRowIsDrawnInGreysWithTheSelectedTabOpeningIntoThePage)
{
    ASSERT_TRUE(fTabs->SetTabCount(2));
    fTabs->SetTabLabel(0, LString255("Alpha"));
    fTabs->SetTabLabel(1, LString255("Beta"));
    Paint();
    const SInt32 x0 = 233, y = 111, x1 = x0 + fTabs->GetTabWidthForTesting(0),
                 x2 = x1 + fTabs->GetTabWidthForTesting(1);
    const COLORREF black = RGB(0, 0, 0), white = RGB(0xFF, 0xFF, 0xFF);
    const COLORREF selected = Native(RGBColor{0xDDDD, 0xDDDD, 0xDDDD});
    const COLORREF other = Native(RGBColor{0xAAAA, 0xAAAA, 0xAAAA});
    const COLORREF shadow = Native(RGBColor{0x7777, 0x7777, 0x7777});
    const COLORREF edge = Native(RGBColor{0xBBBB, 0xBBBB, 0xBBBB});
    const std::pair<POINT, COLORREF> pixels[] = {
        // Bodies, left of the labels.
        {{x0 + 10, y + 16}, selected}, {{x1 + 10, y + 16}, other},
        // Top edges, black over white.
        {{x0 + 9, y}, black}, {{x2 - 10, y}, black}, {{x0 + 12, y + 1}, white},
        // Outer slants' feet.
        {{x0, y + 18}, black}, {{x2 - 1, y + 18}, black},
        // Under the selected tab the page frame's top lines give way; under
        // the other they go on.
        {{x0 + 5, y + 19}, selected}, {{x0 + 5, y + 20}, selected},
        {{x1 + 5, y + 19}, black}, {{x1 + 5, y + 20}, white},
        {{444, 130}, black}, {{444, 131}, white},
        // The page frame's sides and bottom edge.
        {{230, 140}, black}, {{231, 140}, white},
        {{447, 150}, edge}, {{448, 150}, black}, {{449, 150}, shadow},
        {{300, 167}, edge}, {{300, 168}, black}, {{300, 169}, shadow},
    };
    for (const auto& [point, colour] : pixels)
        EXPECT_EQ(At(point.x, point.y), colour) << point.x << "," << point.y;

    // The label is centred: its first pixels are 20 in from the tab's left.
    int labelPixels = 0;
    for (int row = y + 2; row < y + 19; ++row)
        for (int column = x0 + 20; column < x1 - 20; ++column)
            labelPixels += At(column, row) == black;
    EXPECT_GT(labelPixels, 10);
    for (int row = y + 2; row < y + 19; ++row)
        EXPECT_EQ(At(x0 + 19, row), At(x0 + 19, y + 10)) << "nothing of the label left of its place";
}

TEST_F(GreyTabs, ReleasingOverAnotherTabTurnsTheTargetToItsPageAndTellsTheReceivers)
{
    Label3();
    TMessageRecorder heard;
    fTabs->AddReceiver(&heard);
    const SInt16 second = fTabs->GetTabPositionForTesting(1), third = fTabs->GetTabPositionForTesting(2);

    ReleaseAt(SInt16(second + 5), 1);                 // above the other tabs' hit areas
    ReleaseAt(SInt16(second - 1), 10);                // the pixel between two hit areas
    ReleaseAt(SInt16(third + 5), 20);                 // below the row
    ReleaseAt(5, 1);                                  // the selected tab: already selected
    EXPECT_EQ(fTabs->GetSelectedTab(), 0);
    EXPECT_TRUE(heard.heard.empty());

    ReleaseAt(SInt16(third + 5), 2);
    EXPECT_EQ(fTabs->GetSelectedTab(), 2);
    EXPECT_EQ(fTabs->GetPreviousTab(), 0);
    EXPECT_EQ(PageScroll(), 2 * 40);
    ReleaseAt(second, 19);
    EXPECT_EQ(fTabs->GetSelectedTab(), 1);
    EXPECT_EQ(fTabs->GetPreviousTab(), 2);
    EXPECT_EQ(PageScroll(), 40);
    ReleaseAt(second, 1);                             // now the selected tab's
    const std::vector<std::pair<SInt32, SInt32>> expected = {{kTabs, 2}, {kTabs, 1}};
    EXPECT_EQ(heard.heard, expected);
}

TEST_F(GreyTabs, SelectingATabPastTheRowOrTheSameTabDoesNothing)
{
    Label3();
    TMessageRecorder heard;
    fTabs->AddReceiver(&heard);
    for (SInt16 index : {SInt16(0), SInt16(3), SInt16(-1)})
        fTabs->SelectTab(index);
    EXPECT_EQ(fTabs->GetSelectedTab(), 0);
    EXPECT_EQ(fTabs->GetPreviousTab(), -1);
    EXPECT_EQ(PageScroll(), 0);
    EXPECT_TRUE(heard.heard.empty());
}

} // namespace
