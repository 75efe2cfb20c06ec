// Panes and views without a window: stream records, frame and image
// geometry, coordinate conversions, bindings, scrolling, the revealed
// rectangle, states, clicks and lookups by pane ID.
#include "assertion_recorder.h"

#include "core/LBufferStream.h"
#include "toolkit/LView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Only size, position, superview and bindings vary between the tests: every pane made here starts
// visible and enabled, and without bindings unless the caller passes some. SBooleanRect is filled
// in the order left, top, right, bottom, so {true, false, true, false} binds both vertical edges.
SPaneInfo PaneInfo(SInt32 id, SInt16 width, SInt16 height, SInt32 left, SInt32 top, LView* super,
                   SBooleanRect bindings = {})
{
    return SPaneInfo{id, width, height, true, true, bindings, left, top, 0, super};
}

// The view starts unscrolled with a scroll unit of 1 each way. A test that needs another start,
// such as scrolled to 50, 50 with units 8 and 4, fills SViewInfo itself.
SViewInfo ViewInfo(SInt32 imageWidth, SInt32 imageHeight, SInt16 keepCovering = 0)
{
    return SViewInfo{imageWidth, imageHeight, 0, 0, 1, 1, keepCovering};
}

// A top view that stands in for a window: shown, active and enabled.
std::unique_ptr<LView> MakeRoot(SInt16 width = 400, SInt16 height = 300)
{
    auto root = std::make_unique<LView>(PaneInfo(1, width, height, 0, 0, nullptr), ViewInfo(width, height));
    root->CompleteBuild();
    root->ShowPane();   // without a superview: latent
    return root;
}

// ShowPane on a view without a superview gets no further than latent, and subpanes come on only
// under a superview that is on. This root therefore sets the three states directly, so that panes
// below it can reach triState_On without a window.
class TShownRoot : public LView {
public:
    TShownRoot(SInt16 width, SInt16 height) : LView(PaneInfo(1, width, height, 0, 0, nullptr), ViewInfo(width, height))
    {
        SetVisibleState(triState_On);
        SetActiveState(triState_On);
        SetEnabledStateForTesting(triState_On);
    }
};

struct SFrame {
    SInt32 left, top;
    SInt16 width, height;
};

// The record starts out zeroed and is filled by the pane's two getters. The position is relative
// to the port and not to the superview's image, so scrolling a superview changes it.
SFrame FrameOf(const LPane& pane)
{
    SFrame f{};
    pane.GetFramePosition(f.left, f.top);
    pane.GetFrameDimensions(f.width, f.height);
    return f;
}

// The checks are EXPECTs, so one wrong number does not hide the other three. A failure is reported
// at the lines of this helper; callers that loop over cases need a SCOPED_TRACE to tell which case
// it was.
void ExpectFrame(const LPane& pane, SInt32 left, SInt32 top, SInt16 width, SInt16 height)
{
    const SFrame f = FrameOf(pane);
    EXPECT_EQ(f.left, left);
    EXPECT_EQ(f.top, top);
    EXPECT_EQ(f.width, width);
    EXPECT_EQ(f.height, height);
}

// Taking ints lets the tests write 0xFF without a narrowing error. Each value is cut to its low
// eight bits, so entries must stay between 0 and 255.
std::vector<UInt8> Bytes(std::initializer_list<int> values)
{
    return std::vector<UInt8>(values.begin(), values.end());
}

// --- Stream records ------------------------------------------------------------------

TEST(PaneRecord, ThirtyBytesAreReadBigEndianAndTheSubpaneJoinsTheDefaultView)
{
    TShownRoot root(300, 200);
    // The default view has to be set before the pane is built, because the -1 at the end of the
    // record is resolved to it while the constructor reads the stream.
    gDefaultView = &root;
    std::vector<UInt8> record = Bytes({0x12, 0x34, 0x56, 0x78,   // pane ID
                                       0xFF, 0xFF, 0x00, 0x28,   // width -1, height 40
                                       1, 0,                     // visible, disabled
                                       1, 0, 1, 0,               // bound left and right
                                       0, 0, 0, 10, 0, 0, 0, 20, // left 10, top 20
                                       0xFF, 0xFF, 0xFF, 0xFE,   // user constant -2
                                       0xFF, 0xFF, 0xFF, 0xFF}); // join the default view
    // An ASSERT, because the stream is built over exactly these bytes and nothing after it makes
    // sense with a record of another length: 4+2+2+1+1+4+4+4+4+4 = 30.
    ASSERT_EQ(record.size(), std::size_t(kPaneRecordSize));
    LBufferStream stream(record.data(), SInt32(record.size()));
    auto* pane = new LPane(stream);
    EXPECT_EQ(stream.GetMarker(), kPaneRecordSize);
    EXPECT_EQ(pane->GetPaneID(), 0x12345678);
    EXPECT_EQ(pane->GetSuperView(), &root);
    EXPECT_EQ(pane->GetUserCon(), -2);
    // A negative width takes the superview's and puts the pane at its left edge.
    ExpectFrame(*pane, 0, 20, 300, 40);
    const SBooleanRect b = pane->GetFrameBindings();
    EXPECT_TRUE(b.left && b.right && !b.top && !b.bottom);
    // Although the root is already on, a pane fresh from the stream is only latent. CompleteBuild
    // is the step that takes up the superview's state, and a pane recorded as disabled stays off
    // through it.
    EXPECT_EQ(pane->GetVisibleState(), triState_Latent);
    EXPECT_EQ(pane->GetEnabledState(), triState_Off);
    pane->CompleteBuild();
    EXPECT_EQ(pane->GetVisibleState(), triState_On);
    EXPECT_EQ(pane->GetEnabledState(), triState_Off);
}

TEST(ViewRecord, TwentySixBytesFollowThePaneRecord)
{
    TShownRoot root(300, 200);
    gDefaultView = &root;
    // The pane part describes pane 2, 100 by 50 at 5, 5, unbound and joined to the default view.
    // The view part adds six 4-byte numbers and one 2-byte flag, 26 bytes, which makes 56 in all.
    std::vector<UInt8> record = Bytes({0, 0, 0, 2, 0, 100, 0, 50, 1, 1, 0, 0, 0, 0,
                                       0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0, 0, 3, 0xE8,             // image width 1000
                                       0, 0, 1, 0xF4,             // image height 500
                                       0, 0, 0, 30,               // scrolled 30 across
                                       0, 0, 0, 7,                // and 7 down
                                       0, 0, 0, 0,                // horizontal unit 0 -> 1
                                       0xFF, 0xFF, 0xFF, 0xF6,    // vertical unit -10 -> 1
                                       0, 1});                    // keep covering
    ASSERT_EQ(record.size(), std::size_t(kPaneRecordSize + kViewRecordSize));
    LBufferStream stream(record.data(), SInt32(record.size()));
    auto* view = new LView(stream);
    EXPECT_EQ(stream.GetMarker(), kPaneRecordSize + kViewRecordSize);
    // Reading a view makes it the default view in place of the root, so a subpane record that
    // follows with -1 as its superview joins this view.
    EXPECT_EQ(gDefaultView, view);
    SInt32 w = 0, h = 0;
    view->GetImageDimensions(w, h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 500);
    view->GetScrollPosition(w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 7);
    view->GetScrollUnit(w, h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    view->GetImageLocation(w, h);
    // The image's corner is the frame's corner less the scroll position: 5 - 30 = -25 across and 5
    // - 7 = -2 down.
    EXPECT_EQ(w, 5 - 30);
    EXPECT_EQ(h, 5 - 7);
}

TEST(ViewRecord, FrameStateIsWrittenAndReadBackWithTheSubpanes)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 50, 10, 20, &root), ViewInfo(400, 400));
    new LPane(PaneInfo(3, 8, 9, 1, 2, view));
    // Position and scroll differ in both directions, so a swapped pair of fields would show up in
    // the bytes or after reading back.
    view->ScrollImageTo(15, 25, false);
    std::vector<UInt8> saved(64);
    LBufferStream out(saved.data(), SInt32(saved.size()));
    view->WriteFrameState(out);
    // The view's frame takes 12 bytes (two 2-byte sizes, two 4-byte positions), its image location
    // 8 and the subpane's frame another 12, which is 32 of the 64 bytes provided.
    ASSERT_EQ(out.GetMarker(), 12 + 8 + 12);
    // The last eight bytes are the image location and not the scroll position: 10 - 15 and 20 - 25
    // are both -5, or 0xFFFFFFFB. The subpane's 12 bytes are left to the check after reading back.
    EXPECT_EQ(std::vector<UInt8>(saved.begin(), saved.begin() + 20),
              Bytes({0, 100, 0, 50, 0, 0, 0, 10, 0, 0, 0, 20, 0xFF, 0xFF, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0xFB}));

    // Scroll and size are moved away from the saved values first; otherwise the checks below would
    // pass even if reading did nothing. The saved bytes hold no pane ID, so they are read into the
    // same view with the same subpane.
    view->ScrollImageTo(0, 0, false);
    view->SetFrameDimensions(10, 10, false);
    LBufferStream in(saved.data(), out.GetMarker());
    view->ReadFrameState(in);
    ExpectFrame(*view, 10, 20, 100, 50);
    SInt32 h = 0, v = 0;
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(v, 25);
    // Subpanes are counted from 1. The pane lies at 1, 2 in the image, and the restored image
    // corner is at -5, -5, which puts its frame at -4, -3 in the port.
    ExpectFrame(*view->SubpaneAt(1), 11 - 15, 22 - 25, 8, 9);
}

// --- Geometry ------------------------------------------------------------------------

TEST(PaneGeometry, PortLocalAndImageCoordinatesConvertThroughTheView)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 50, 10, 20, &root), ViewInfo(1000, 1000));
    view->ScrollImageTo(40, 60, false);
    // The image origin lies 40 left of and 60 above the frame's corner.
    SInt32 left = 0, top = 0;
    view->GetImageLocation(left, top);
    EXPECT_EQ(left, -30);
    EXPECT_EQ(top, -40);
    // A subpane's position is given in its superview's image: 100 - 30 = 70 across and 100 - 40 =
    // 60 down in the port.
    auto* pane = new LPane(PaneInfo(3, 5, 5, 100, 100, view));
    ExpectFrame(*pane, 70, 60, 5, 5);

    QDRect local{};
    // Local coordinates are those of the superview's image, so the local frame is back at 100,
    // 100, wherever the view is scrolled.
    ASSERT_TRUE(pane->ComputeLocalFrame(local));
    EXPECT_EQ(local.left, 100);
    EXPECT_EQ(local.top, 100);
    // QDPoint holds the vertical coordinate first: this is 70 across and 60 down, the pane's
    // corner in the port. Converting there and back must return the same point.
    QDPoint p{60, 70};
    pane->PortPointToLocal(p);
    EXPECT_EQ(p.h, 100);
    EXPECT_EQ(p.v, 100);
    pane->LocalPointToPort(p);
    EXPECT_EQ(p.h, 70);
    EXPECT_EQ(p.v, 60);

    const QDPoint fromImage = view->ImagePointToLocal(100, 100);
    EXPECT_EQ(fromImage.h, 100);
    SInt32 ih = 0, iv = 0;
    // The point is vertical 7, horizontal 9, while the image coordinates come back horizontal
    // first; unequal numbers make a mix-up visible.
    view->LocalPointToImage({7, 9}, ih, iv);
    EXPECT_EQ(ih, 9);
    EXPECT_EQ(iv, 7);
    // The frame shows image columns 40 to 139 and rows 60 to 109. Its left and top edges belong to
    // it, so 40, 60 is inside and 39, 60 is not.
    EXPECT_TRUE(view->ImagePointIsInFrame(40, 60));
    EXPECT_FALSE(view->ImagePointIsInFrame(39, 60));
    // The arguments are left, top, right, bottom, with right and bottom exclusive. A rectangle
    // ending at 41 shares column 40 with the frame; one ending at 40 merely touches it.
    EXPECT_TRUE(view->ImageRectIntersectsFrame(0, 0, 41, 61));
    EXPECT_FALSE(view->ImageRectIntersectsFrame(0, 0, 40, 61));
}

TEST(PaneGeometry, PortOriginKeepsOnlyTheLow14BitsBeyond16384)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), ViewInfo(100000, 100000));
    // Origins are 16-bit, so a scroll of 40000 could not be stored as it is. 16384 itself is still
    // kept whole, while 16385 & 0x3FFF is 1; likewise 20000 gives 3616 and 40000 gives 7232.
    const struct {
        SInt32 scroll;
        SInt16 origin;
    } cases[] = {{0, 0}, {16384, 16384}, {16385, 1}, {20000, SInt16(20000 & 0x3FFF)}, {40000, SInt16(40000 & 0x3FFF)}};
    for (const auto& c : cases) {
        view->ScrollImageTo(c.scroll, 0, false);
        QDPoint origin{};
        view->QueryPortOrigin(origin);
        EXPECT_EQ(origin.h, c.origin) << c.scroll;
    }
}

TEST(PaneGeometry, TheRevealedRectangleIsClippedByEverySuperview)
{
    TShownRoot root(300, 200);
    auto* outer = new LView(PaneInfo(2, 100, 100, 250, 150, &root), ViewInfo(100, 100));
    auto* inner = new LView(PaneInfo(3, 100, 100, 20, 20, outer), ViewInfo(100, 100));
    // In the port the inner frame runs from 270, 170 to 370, 270. The outer view cuts that to 350,
    // 250 and the root to 300, 200, so clipping by the direct superview alone would not give this
    // result.
    const QDRect r = inner->GetRevealedRect();
    EXPECT_EQ(r.left, 270);
    EXPECT_EQ(r.top, 170);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 200);
    // A frame beyond 16-bit port coordinates reveals nothing.
    inner->PlaceFrameAt(40000, 0, false);
    EXPECT_TRUE(IsEmptyQDRect(inner->GetRevealedRect()));
    // QDRect lists top, left, bottom, right, so left is 2. On failure the caller's rectangle is
    // not overwritten; only the return value tells that there is no frame.
    QDRect unchanged{1, 2, 3, 4};
    EXPECT_FALSE(inner->ComputePortFrame(unchanged));
    EXPECT_EQ(unchanged.left, 2);
}

TEST(PaneBindings, PanesFollowTheirSuperviewsResize)
{
    // The pane starts at 10, 10 with size 20 by 20, and the view grows by 50 and 25. Bound on both
    // sides the width becomes 20 + 50 = 70; bound on the right alone the left edge moves to 10 +
    // 50 = 60.
    const struct {
        SBooleanRect bindings;
        SInt32 left, top;
        SInt16 width, height;
    } cases[] = {
        {{true, false, true, false}, 10, 10, 70, 20},    // grows across
        {{false, false, true, false}, 60, 10, 20, 20},   // moves across
        {{false, false, false, false}, 10, 10, 20, 20},  // stays
        {{false, true, false, true}, 10, 10, 20, 45},    // grows down
        {{false, false, false, true}, 10, 35, 20, 20},   // moves down
        {{true, true, true, true}, 10, 10, 70, 45},      // grows both ways
    };
    for (const auto& c : cases) {
        // Each case needs fresh panes, because growing the same view again would add to the result
        // of the case before.
        TShownRoot root(300, 200);
        auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), ViewInfo(100, 100));
        auto* pane = new LPane(PaneInfo(3, 20, 20, 10, 10, view, c.bindings));
        view->GrowFrame(50, 25, false);
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        ExpectFrame(*pane, c.left, c.top, c.width, c.height);
    }
}

TEST(PaneBindings, ANestedViewFollowsAndItsSubpanesFollowIt)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), ViewInfo(100, 100));
    auto* inner = new LView(PaneInfo(3, 50, 50, 0, 0, view, {true, true, true, true}), ViewInfo(50, 50));
    auto* pane = new LPane(PaneInfo(4, 10, 10, 30, 30, inner, {false, false, true, true}));
    // The growth passes down two levels: the inner view, bound on all sides, becomes 70 by 60, and
    // its own growth of 20 and 10 then carries the pane from 30, 30 to 50, 40.
    view->GrowFrame(20, 10, false);
    ExpectFrame(*inner, 0, 0, 70, 60);
    ExpectFrame(*pane, 50, 40, 10, 10);
    EXPECT_EQ(inner->GetRevealedRect().right, 70);
}

// --- Scrolling -----------------------------------------------------------------------

TEST(ViewScrolling, ScrollingWithinBoundsStopsAtTheImageEdges)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 200, 100, 0, 0, &root), ViewInfo(1000, 100));
    SInt32 h = 0, v = 0;
    // The furthest scroll is image less frame, 1000 - 200 = 800, so a request for 900 is
    // shortened. The result tells whether anything moved, not whether the whole distance was
    // covered.
    EXPECT_TRUE(view->ScrollImageWithinBounds(900, 0, false));
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 800);
    EXPECT_TRUE(view->ScrollImageWithinBounds(-900, 0, false));
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(view->ScrollImageWithinBounds(-5, 0, false));
    EXPECT_FALSE(view->ScrollImageWithinBounds(0, 5, false));   // no room vertically

    // With an image smaller than the frame the difference is negative. The limit must not turn
    // into a scroll to a negative position, so the view stays put in both directions.
    auto* small = new LView(PaneInfo(3, 200, 100, 0, 0, &root), ViewInfo(50, 50));
    EXPECT_FALSE(small->ScrollImageWithinBounds(10, 10, false));
    EXPECT_FALSE(small->ScrollImageWithinBounds(-10, -10, false));
}

TEST(ViewScrolling, ScrollingTowardAPointOutsideTheFrameGoesOneUnitThatWay)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), SViewInfo{1000, 1000, 50, 50, 8, 4, 0});
    // The cases build on each other and must stay in this order: each expected position is the
    // previous one plus or minus a unit of 8 across or 4 down. In the last, 58 - 8 = 50 and 46 + 4
    // = 50.
    const struct {
        QDPoint local;
        SInt32 h, v;
        bool scrolled;
    } cases[] = {{{75, 75}, 50, 50, false},    // inside: nothing
                 {{75, 150}, 58, 50, true},    // right edge is outside
                 {{49, 75}, 58, 46, true},     // above
                 {{200, 10}, 50, 50, true}};   // left and below at once
    for (const auto& c : cases) {
        SInt32 h = 0, v = 0;
        view->GetScrollPosition(h, v);
        QDPoint local = c.local;
        // Points are given relative to the current local frame.
        QDRect frame{};
        view->ComputeLocalFrame(frame);
        // The points are written for a local frame starting at 50, 50, but that frame moves along
        // with the scrolling. After the second case it starts at 58, so a written 75 becomes 83
        // and keeps its distance from the edge.
        local.h = SInt16(local.h - 50 + frame.left);
        local.v = SInt16(local.v - 50 + frame.top);
        EXPECT_EQ(view->ScrollTowardPoint(local), c.scrolled);
        view->GetScrollPosition(h, v);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(v, c.v);
    }
}

TEST(ViewScrolling, UnboundSubpanesMoveWithTheImageAndBoundOnesStay)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), ViewInfo(500, 500));
    auto* loose = new LPane(PaneInfo(3, 10, 10, 50, 50, view));
    auto* pinned = new LPane(PaneInfo(4, 10, 10, 50, 50, view, {true, false, false, false}));
    view->ScrollImageTo(20, 30, false);
    ExpectFrame(*loose, 30, 20, 10, 10);
    // A left binding holds the pane still across only. Down it is unbound, so it moves from 50 to
    // 20 just as the loose pane does.
    ExpectFrame(*pinned, 50, 20, 10, 10);
}

TEST(ViewScrolling, KeepingTheImageCoveringScrollsBackWhenTheImageShrinks)
{
    for (SInt16 keep : {1, 0}) {
        TShownRoot root(300, 200);
        auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), ViewInfo(500, 500, keep));
        view->ScrollImageTo(400, 400, false);
        // The image now ends before the visible part. With keep covering, the scroll goes back to
        // 300 - 100 = 200 and 450 - 100 = 350; without it the view stays at 400, 400, beyond the
        // image.
        view->SetImageDimensions(300, 450, false);
        SInt32 h = 0, v = 0;
        view->GetScrollPosition(h, v);
        EXPECT_EQ(h, keep == 1 ? 200 : 400);
        EXPECT_EQ(v, keep == 1 ? 350 : 400);
    }
}

TEST(ViewScrolling, PrintSheetsCoverTheImageAndASheetBeyondThemDoesNotScroll)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 50, 0, 0, &root), ViewInfo(250, 50));
    SInt32 across = 0, down = 0;
    view->CountPrintSheets(across, down);
    // A sheet is one frame in size, and a partly filled one counts: 250 / 100 rounds up to 3,
    // while 50 / 50 is exactly 1.
    EXPECT_EQ(across, 3);
    EXPECT_EQ(down, 1);
    // Sheets are numbered from 1, so the third starts at 200. That is past 250 - 100 = 150, where
    // scrolling within bounds would stop: a sheet keeps its full step even if the image ends
    // inside it.
    EXPECT_TRUE(view->ScrollToPrintSheet(3, 1));
    SInt32 h = 0, v = 0;
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 200);
    EXPECT_FALSE(view->ScrollToPrintSheet(4, 1));
    EXPECT_FALSE(view->ScrollToPrintSheet(1, 2));
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 200);
}

// --- States --------------------------------------------------------------------------

TEST(PaneStates, ShowingFollowsTheSuperviewThroughTheLatentState)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), ViewInfo(100, 100));
    auto* pane = new LPane(PaneInfo(3, 10, 10, 0, 0, view));
    view->HidePane();
    pane->HidePane();
    EXPECT_EQ(pane->GetVisibleState(), triState_Off);
    // The pane wants to be shown but its superview is hidden, so it waits as latent. Showing the
    // view then turns it on without another call to the pane.
    pane->ShowPane();
    EXPECT_EQ(pane->GetVisibleState(), triState_Latent);
    view->ShowPane();
    EXPECT_EQ(pane->GetVisibleState(), triState_On);

    // Hiding a superview lowers a pane that is on to latent but leaves one that is off alone. That
    // difference is what keeps the hidden pane hidden when the view is shown again.
    auto* hidden = new LPane(PaneInfo(4, 10, 10, 0, 0, view));
    hidden->HidePane();
    view->HidePane();
    EXPECT_EQ(pane->GetVisibleState(), triState_Latent);
    EXPECT_EQ(hidden->GetVisibleState(), triState_Off);
    view->ShowPane();
    EXPECT_EQ(pane->GetVisibleState(), triState_On);
    EXPECT_EQ(hidden->GetVisibleState(), triState_Off);
}

// Counts the three hooks for leaving a state, which makes visible whether a transition started
// from on or merely from latent.
class THookCounter : public LPane {
public:
    using LPane::LPane;
    void HiddenHook() override { ++hidden; }
    void DeactivatedHook() override { ++deactivated; }
    void DisabledHook() override { ++disabled; }
    int hidden = 0, deactivated = 0, disabled = 0;
};

TEST(PaneStates, LeavingAStateThatWasNotOnRunsNoHook)
{
    TShownRoot root(300, 200);
    auto* view = new LView(PaneInfo(2, 100, 100, 0, 0, &root), ViewInfo(100, 100));
    // The view is completed before the pane exists, so the view is on while the new pane remains
    // latent. Completing it afterwards could turn the pane on too and spoil the first half of the
    // test.
    view->CompleteBuild();
    auto* pane = new THookCounter(PaneInfo(3, 10, 10, 0, 0, view));   // latent
    pane->HidePane();
    pane->DeactivatePane();
    pane->DisablePane();
    EXPECT_EQ(pane->hidden + pane->deactivated + pane->disabled, 0);
    pane->ShowPane();
    pane->ActivatePane();
    pane->EnablePane();
    // This time the states are taken away through the superview. The pane was on in all three, so
    // each hook runs once, and it ends up latent, not off, because it was not itself disabled.
    view->DisablePane();
    view->DeactivatePane();
    view->HidePane();
    EXPECT_EQ(pane->hidden, 1);
    EXPECT_EQ(pane->deactivated, 1);
    EXPECT_EQ(pane->disabled, 1);
    EXPECT_EQ(pane->GetEnabledState(), triState_Latent);
}

// --- Lookups, values, clicks ----------------------------------------------------------------

TEST(PaneLookup, PanesAreFoundDepthFirstInListOrder)
{
    TShownRoot root(300, 200);
    auto* a = new LView(PaneInfo(10, 100, 100, 0, 0, &root), ViewInfo(100, 100));
    auto* b = new LView(PaneInfo(11, 100, 100, 0, 0, a), ViewInfo(100, 100));
    auto* c = new LView(PaneInfo(12, 100, 100, 0, 0, b), ViewInfo(100, 100));
    auto* deep = new LPane(PaneInfo(99, 1, 1, 0, 0, c));
    auto* twinInDeep = new LPane(PaneInfo(7, 1, 1, 0, 0, c));
    // The twin directly under the root is nearer to it but later in its list. The search goes all
    // the way down through the first subpane before trying the next, so the one three views deep
    // wins.
    auto* twinLater = new LPane(PaneInfo(7, 1, 1, 0, 0, &root));
    EXPECT_EQ(root.FindPaneWithID(99), deep);
    EXPECT_EQ(root.FindPaneWithID(7), twinInDeep);
    EXPECT_NE(root.FindPaneWithID(7), twinLater);
    EXPECT_EQ(root.FindPaneWithID(12), c);
    EXPECT_EQ(root.FindPaneWithID(1234), nullptr);
}

TEST(PaneLookup, UnknownIDsAndValuelessPanesAreReported)
{
    TShownRoot root(300, 200);
    new LPane(PaneInfo(5, 1, 1, 0, 0, &root));
    TAssertionRecorder recorder;
    // An unknown ID yields 0 and a report, not a failure, so the calls that follow still run. Pane
    // 5 exists but is a plain LPane, which has no value of its own.
    EXPECT_EQ(root.ValueOfSubpane(6), 0);
    root.SetValueOfSubpane(6, 1);
    Str255 text = {3, 'a', 'b', 'c'};
    root.DescriptorOfSubpane(6, text);
    EXPECT_EQ(text[0], 3);   // left as it was
    root.SetDescriptorOfSubpane(6, text);
    EXPECT_EQ(root.ValueOfSubpane(5), 0);
    root.DescriptorOfSubpane(5, text);
    EXPECT_EQ(text[0], 0);
    // Order and spelling both count. The third and fourth reports come from the descriptor calls,
    // which also speak of values, and the third differs from the first only in a small "for".
    EXPECT_EQ(recorder.Reported(),
              (std::vector<std::string>{"GetValue For Unknown Pane ID", "SetValue for Unknown Pane ID",
                                        "GetValue for Unknown Pane ID", "SetValue for Unknown Pane ID",
                                        "GetValue undefined", "GetDescriptor undefined"}));
}

class TClickCounter : public LPane {
public:
    using LPane::LPane;
    // The click count is a global that changes with later clicks, so it is copied while the click
    // is being handled.
    void HandleClick(const SClickRecord&) override { counts.push_back(gClickCount); }
    std::vector<SInt16> counts;
};

SClickRecord ClickAt(SInt16 h, SInt16 v, UInt32 when)
{
    SClickRecord click{};
    // QDPoint takes the vertical coordinate first, hence the swapped order. The delay stays 0 from
    // the initialisation, which makes this a click to be handled at once.
    click.portPoint = click.localPoint = {v, h};
    click.macEvent.when = when;
    return click;
}

TEST(PaneClicks, NearbyQuickClicksOnOnePaneCountUp)
{
    TShownRoot root(300, 200);
    auto* first = new TClickCounter(PaneInfo(2, 50, 50, 0, 0, &root));
    auto* second = new TClickCounter(PaneInfo(3, 50, 50, 100, 0, &root));
    root.CompleteBuild();
    // Counting depends on the pane clicked last, so whatever an earlier test left behind is
    // cleared before the first click.
    gMouseTrackingPane = nullptr;
    const struct {
        SInt16 h, v;
        UInt32 when;
    } clicks[] = {{10, 10, 1000}, {13, 10, 1001}, {13, 13, 1002}, {110, 10, 1003}, {10, 10, 1004},
                  {15, 10, 1005}, {15, 10, 5000}, {15, 10, 4999}};
    // Three pixels away still counts up (1, 2, 3), five does not. A click on the other pane breaks
    // the series, as does the wait from 1005 to 5000. For the last click a plain unsigned 4999 -
    // 5000 would wrap to 4294967295 and look like a long wait.
    for (const auto& c : clicks) {
        SClickRecord click = ClickAt(c.h, c.v, c.when);
        root.DispatchClick(click);
    }
    // The last click is dated a tick before the one it follows, as rescaled
    // message times can be: it is still the second of a double click.
    EXPECT_EQ(first->counts, (std::vector<SInt16>{1, 2, 3, 1, 1, 1, 2}));
    EXPECT_EQ(second->counts, (std::vector<SInt16>{1}));

    SClickRecord delayed = ClickAt(10, 10, 5001);
    delayed.delay = 1;
    // A click with a delay does not reach HandleClick, so the list keeps its seven entries.
    root.DispatchClick(delayed);
    EXPECT_EQ(first->counts.size(), 7u);
}

TEST(PaneClicks, ADeletedPaneStopsBeingTheTrackingPane)
{
    TShownRoot root(300, 200);
    auto* pane = new TClickCounter(PaneInfo(2, 50, 50, 0, 0, &root));
    root.CompleteBuild();
    SClickRecord click = ClickAt(5, 5, 1);
    root.DispatchClick(click);
    EXPECT_EQ(gMouseTrackingPane, pane);
    // Deleting the pane must clear the global as well as the superview's list; otherwise the next
    // click would be compared with a pane that no longer exists.
    delete pane;
    EXPECT_EQ(gMouseTrackingPane, nullptr);
    EXPECT_EQ(root.CountSubpanes(), 0u);
}

TEST(PaneDrawing, AViewOutsideAnyWindowCannotFocus)
{
    auto root = MakeRoot();
    TAssertionRecorder recorder;
    EXPECT_FALSE(root->FocusForDrawing());
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"Focus View with no GrafPort"});
    LPane loose;
    // Without clearing, the first report would still be in the list and the comparison with a
    // single text would fail.
    recorder.Clear();
    EXPECT_FALSE(loose.FocusForDrawing());
    EXPECT_EQ(recorder.Reported(), std::vector<std::string>{"Focus Pane with no SuperView"});
}

} // namespace
