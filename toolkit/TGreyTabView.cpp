/*
 * Draws a row of tabs over a page frame, turns a click on a tab into a scroll of another view, and
 * fills labels from a string list. Tabs are measured late: a new count or label marks widths as
 * unmeasured, and the next DrawContent measures the row before drawing it. Hit testing and
 * invalidation use those stored numbers, so they follow the last measurement. The selection
 * changes only in SelectTab, which invalidates the old and new tabs and then lets ShowSelectedPage
 * scroll the target and notify the receivers.
 */
#include "toolkit/TGreyTabView.h"

#include "core/DrawingColours.h"
#include "core/LCommander.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LGDIPolygon.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UTextTraits.h"

#include <algorithm>

namespace {

constexpr ResType kResType_STRList = FourCharCode("STR#");
constexpr SInt16 kUnmeasured = -1;
// A label's tab is this much wider than its text.
constexpr SInt16 kTabPadding = 40;
// Tabs are drawn from this far right of the frame's left edge.
constexpr SInt32 kFirstTabInset = 3;
constexpr SInt32 kLabelBaseline = 15;
// Hit areas: the selected tab reaches the row's top, the others start
// lower, as they are drawn; all end above the page frame.
constexpr SInt16 kSelectedHitTop = 0;
constexpr SInt16 kOtherHitTop = 2;
constexpr SInt16 kHitBottom = 20;
// The area a change of tab redraws.
constexpr SInt16 kTabAreaBottom = 22;
constexpr SInt16 kPreviousTabMargin = 3;
constexpr SInt16 kNewTabMargin = 5;

constexpr RGBColor Grey(UInt16 level)
{
    return RGBColor{level, level, level};
}

constexpr RGBColor kSelectedTabGrey = Grey(0xDDDD);
constexpr RGBColor kTabGrey = Grey(0xAAAA);
constexpr RGBColor kShadowGrey = Grey(0x7777);
constexpr RGBColor kEdgeGrey = Grey(0xBBBB);

void Stroke(SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2)
{
    gGDI.MovePenTo(h1, v1);
    gGDI.DrawLineTo(h2, v2);
}

// Steps of a slant: each a move one pixel across and one up (dv -1) or
// down (dv 1), then a two-pixel line on in the same vertical direction.
void Stairs(int steps, SInt32 dv)
{
    // A step takes the pen 1 across and 3 up or down in total, so Stairs(5, -1) ends 5 to the
    // right and 15 higher.
    for (int step = 0; step < steps; ++step) {
        gGDI.MovePenBy(1, dv);
        gGDI.DrawLineBy(0, 2 * dv);
    }
}

} // namespace

TGreyTabView::TGreyTabView(LStream& stream) : LView(stream)
{
    mTargetPaneID = stream.ReadInt32();
    mTextTraitsID = stream.ReadInt16();
    mBottomEdge = stream.ReadUInt8() != 0;
    std::fill(std::begin(mTabWidths), std::end(mTabWidths), kUnmeasured);
}

void* TGreyTabView::CreateFromStream(LStream* stream)
{
    // The void pointer holds the address of the LPane part. The class has more than one base, so
    // code that turns it back must name LPane and no other type.
    return static_cast<LPane*>(new TGreyTabView(*stream));
}

// --- Tabs ---------------------------------------------------------------------------

Boolean TGreyTabView::SetTabCount(SInt16 count)
{
    // Zero tabs are accepted. The selection and the labels stay as they are, so raising the count
    // again brings old labels back.
    if (count < 0 || count > kMostGreyTabs)
        return false;
    mTabCount = count;
    std::fill(std::begin(mTabWidths), std::end(mTabWidths), kUnmeasured);
    return true;
}

void TGreyTabView::SetTabLabel(SInt16 index, const LString255& label)
{
    if (index < 0 || index >= mTabCount)
        return;
    mLabels[index] = label;
    // Marking one tab is enough: DrawContent measures the whole row when it finds an unmeasured
    // width, which also moves the tabs to the right of this one.
    mTabWidths[index] = kUnmeasured;
}

void TGreyTabView::GetTabLabel(SInt16 index, LString& label) const
{
    if (index < 0 || index >= mTabCount)
        label.Assign("");
    else
        label = mLabels[index];
}

void TGreyTabView::SelectTab(SInt16 index)
{
    // Choosing the current tab again does nothing, so mPreviousTab keeps naming a different tab
    // and the receivers hear no repeat.
    if (index < 0 || index >= mTabCount || index == mSelectedTab)
        return;
    mPreviousTab = mSelectedTab;
    mSelectedTab = index;
    InvalidateTab(mPreviousTab, kPreviousTabMargin);
    InvalidateTab(mSelectedTab, kNewTabMargin);
    ShowSelectedPage(true);
    LCommander::SetMenusDirty(true);
}

void TGreyTabView::InvalidateTab(SInt16 index, SInt16 rightMargin)
{
    const SInt16 left = SInt16(mTabPositions[index] - 2);
    const SInt16 right = SInt16(mTabPositions[index] + mTabWidths[index] + rightMargin);
    QDPoint topLeft{0, left};
    QDPoint bottomRight{kTabAreaBottom, right};
    LocalPointToPort(topLeft);
    LocalPointToPort(bottomRight);
    InvalidatePortRect(QDRect{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h}, false);
}

void TGreyTabView::ShowSelectedPage(Boolean refresh)
{
    if (mTargetPaneID == 0)
        return;
    // The target is looked up at each change and not kept. If the ID matches nothing, or a pane
    // that is no LView, the receivers are not told either.
    auto* target = dynamic_cast<LView*>(GetTopPane()->FindPaneWithID(mTargetPaneID));
    if (target == nullptr)
        return;
    SInt32 unitH = 0, unitV = 0;
    target->GetScrollUnit(unitH, unitV);
    target->ScrollImageTo(0, mSelectedTab * unitV, refresh);
    // The parameter points at this 32-bit local, so a receiver must copy the value before it
    // returns.
    SInt32 selected = mSelectedTab;
    NotifyReceivers(mPaneID, &selected);
}

void TGreyTabView::BuildDone()
{
    ShowSelectedPage(false);
}

// The hit areas follow the measured positions, which start at 0 and leave
// a pixel between tabs.
void TGreyTabView::NoteMouseUp(const EventRecord& event)
{
    LView::NoteMouseUp(event);
    QDPoint point = event.where;
    ScreenPointToPort(point);
    PortPointToLocal(point);
    for (SInt16 index = 0; index < mTabCount; ++index) {
        const QDRect hit{index == mSelectedTab ? kSelectedHitTop : kOtherHitTop, mTabPositions[index],
                         kHitBottom, SInt16(mTabPositions[index] + mTabWidths[index])};
        if (LGDIContext::PointInRectangle(point, hit)) {
            SelectTab(index);
            return;
        }
    }
}

void TGreyTabView::MeasureTabs()
{
    // The text traits come before measuring because the widths depend on the font; the saver keeps
    // that change from the caller.
    LSavedTextState savedText;
    UTextTraits::ApplyTextTraits(mTextTraitsID);
    SInt32 position = 0;
    for (SInt16 index = 0; index < mTabCount; ++index) {
        // Texts 60 and 30 pixels wide give widths 100 and 70 and positions 0 and 101.
        mTabWidths[index] = SInt16(gGDI.MeasureText(mLabels[index].AsStringPtr()) + kTabPadding);
        mTabPositions[index] = SInt16(position);
        position += mTabWidths[index] + 1;
    }
}

// --- Drawing ------------------------------------------------------------------------

void TGreyTabView::DrawContent()
{
    if (!IsShownOnScreen())
        return;
    LSavedColorPenState savedPen;
    LSavedTextState savedText;
    UTextTraits::ApplyTextTraits(mTextTraitsID);
    if (std::any_of(mTabWidths, mTabWidths + mTabCount, [](SInt16 width) { return width == kUnmeasured; }))
        MeasureTabs();
    UseNormalDrawingState();

    QDRect frame{};
    ComputeLocalFrame(frame);
    const SInt32 T = frame.top, L = frame.left, B = frame.bottom - 1, R = frame.right - 1;
    DrawPageFrame(T, L, B, R);

    SInt32 x = L + kFirstTabInset;
    const SInt32 y = T + 1;
    for (SInt16 index = 0; index < mTabCount; ++index) {
        // In a frame 200 wide from 0, R is 199: a first tab 100 wide spans 3 to 103, and a second
        // of 100 would reach 203 and is dropped with those after it.
        const SInt32 right = x + mTabWidths[index];
        if (right > R) {
            // Tabs that do not fit are dropped for good.
            mTabCount = index;
            break;
        }
        DrawTab(index, x, y, right, T + kLabelBaseline);
        x = right;
    }
}

void TGreyTabView::DrawPageFrame(SInt32 T, SInt32 L, SInt32 B, SInt32 R)
{
    gGDI.SetForegroundColor(kBlack2);
    Stroke(L, T + 21, L, B - 2);
    if (mBottomEdge)
        Stroke(L + 1, B - 1, R - 1, B - 1);
    Stroke(R - 1, B - 1, R - 1, T + 21);
    Stroke(R - 2, T + 20, L + 1, T + 20);

    gGDI.SetForegroundColor(kWhite);
    Stroke(L + 1, B - 2, L + 1, T + 21);
    gGDI.DrawLineTo(R - 3, T + 21);

    gGDI.SetForegroundColor(kShadowGrey);
    if (mBottomEdge)
        Stroke(L + 2, B, R - 1, B);
    Stroke(R, B - 1, R, T + 22);

    gGDI.SetForegroundColor(kEdgeGrey);
    if (mBottomEdge)
        Stroke(L + 2, B - 2, R - 2, B - 2);
    Stroke(R - 2, B - 2, R - 2, T + 21);
}

void TGreyTabView::DrawTab(SInt16 index, SInt32 x, SInt32 y, SInt32 right, SInt32 baseline)
{
    // The fill goes first, as the lines and the label lie on top of it.
    DrawTabBody(index, x, y, right);
    DrawTabSlants(x, y, right);
    gGDI.SetForegroundColor(kBlack2);
    Stroke(x + 9, y, right - 10, y);
    DrawTabBottom(index, x, y, right);
    gGDI.SetForegroundColor(kWhite);
    Stroke(x + 9, y + 1, right - 10, y + 1);
    DrawTabLabel(mLabels[index], x, mTabWidths[index], baseline);
}

void TGreyTabView::DrawTabBody(SInt16 index, SInt32 x, SInt32 y, SInt32 right)
{
    gGDI.SetForegroundColor(index == mSelectedTab ? kSelectedTabGrey : kTabGrey);
    LGDIPolygon body(false);
    gGDI.MovePenTo(x + 1, y + 19);
    gGDI.DrawLineTo(x + 7, y + 1);
    gGDI.DrawLineTo(right - 9, y + 1);
    gGDI.DrawLineTo(right - 1, y + 19);
    gGDI.DrawLineTo(x + 1, y + 19);
    body.ClosePolygon();
    body.FillPolygon();
}

// The outer slants in black, the inner left one lit and the inner right
// one shaded.
void TGreyTabView::DrawTabSlants(SInt32 x, SInt32 y, SInt32 right)
{
    gGDI.SetForegroundColor(kBlack2);
    gGDI.MovePenTo(x, y + 19);
    gGDI.DrawLineBy(0, -1);
    // From (x, y + 18) five steps lead to (x + 5, y + 3), and the last diagonal ends at (x + 8,
    // y), just before the top line.
    Stairs(5, -1);
    gGDI.DrawLineBy(3, -3);

    gGDI.MovePenTo(right - 9, y);
    gGDI.DrawLineBy(3, 3);
    gGDI.DrawLineBy(0, 2);
    // Four steps from (right - 6, y + 5) reach (right - 2, y + 17); the move and short line after
    // them end at the body's corner, (right - 1, y + 19).
    Stairs(4, 1);
    gGDI.MovePenBy(1, 1);
    gGDI.DrawLineBy(0, 1);

    gGDI.SetForegroundColor(kWhite);
    gGDI.MovePenTo(x + 1, y + 19);
    gGDI.DrawLineBy(0, -1);
    Stairs(5, -1);
    gGDI.DrawLineBy(2, -2);

    gGDI.SetForegroundColor(kShadowGrey);
    gGDI.MovePenTo(right - 9, y + 1);
    gGDI.DrawLineBy(2, 2);
    gGDI.DrawLineBy(0, 2);
    Stairs(4, 1);
    gGDI.MovePenBy(1, 1);
    gGDI.DrawLineBy(0, 1);
    gGDI.MovePenTo(right - 8, y);
    gGDI.DrawLineBy(3, 3);
    gGDI.DrawLineBy(0, 2);
    Stairs(4, 1);
}

// The selected tab covers the page frame's top lines under it, so that it
// opens into the page; the others continue those lines.
void TGreyTabView::DrawTabBottom(SInt16 index, SInt32 x, SInt32 y, SInt32 right)
{
    if (index == mSelectedTab) {
        gGDI.SetForegroundColor(kSelectedTabGrey);
        // y is one below the frame's top T, so y + 19 and y + 20 are T + 20 and T + 21, the rows
        // where DrawPageFrame drew its black and white lines.
        Stroke(x + 2, y + 19, right - 2, y + 19);
        Stroke(x + 2, y + 20, right - 2, y + 20);
        return;
    }
    gGDI.SetForegroundColor(kBlack2);
    Stroke(x + 1, y + 19, right - 2, y + 19);
    gGDI.SetForegroundColor(kWhite);
    Stroke(x + 2, y + 20, right - 2, y + 20);
}

void TGreyTabView::DrawTabLabel(const LString& label, SInt32 left, SInt32 width, SInt32 baseline)
{
    gGDI.SetForegroundColor(kBlack2);
    const SInt32 textWidth = gGDI.MeasureText(label.AsStringPtr());
    // Text 60 wide in a tab of 100 starts 20 from the tab's left. The text traits must already be
    // applied, as DrawContent does, or the centring is off.
    gGDI.MovePenTo(left + (width - textWidth) / 2, baseline);
    gGDI.DrawTextAtPen(label.AsStringPtr());
}

// --- Labels from a string list ----------------------------------------------------------

TGreyTabListView::TGreyTabListView(LStream& stream) : TGreyTabView(stream)
{
    // The base constructor has already read its own record, so the list ID is the next value in
    // the stream.
    LoadLabels(stream.ReadInt16());
}

void* TGreyTabListView::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new TGreyTabListView(*stream));
}

void TGreyTabListView::LoadLabels(SInt16 listID)
{
    SetTabTitlesFromList(*this, listID);
}

void SetTabTitlesFromList(TGreyTabView& tabs, SInt16 listID)
{
    Handle list = TbGetResource(kResType_STRList, listID);
    if (list == nullptr)
        return;
    SInt16 count = 0;
    // The first two bytes hold the item count, most significant byte first. A shorter resource
    // counts as empty and sets zero tabs, whereas a missing one changes nothing.
    if (TbGetHandleSize(list) >= 2) {
        count = TbBigEndian::ReadS16(*list);
    }
    count = std::clamp<SInt16>(count, 0, kMostGreyTabs);
    TbReleaseResource(list);
    // The count has to be set before the labels, since SetTabLabel ignores an index at or past it.
    tabs.SetTabCount(count);
    for (SInt16 index = 0; index < count; ++index) {
        Str255 label{};
        TbGetIndexedString(label, listID, SInt16(index + 1));
        tabs.SetTabLabel(index, LString255(label));
    }
}

void RegisterGreyTabClasses()
{
    // The derived class hides both static names with its own. Without those, the second line would
    // still compile but register the base's ID and creator again.
    RegisterClassCreator(TGreyTabView::kClassID, TGreyTabView::CreateFromStream);
    RegisterClassCreator(TGreyTabListView::kClassID, TGreyTabListView::CreateFromStream);
}
