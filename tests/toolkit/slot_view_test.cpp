// Slot views: occupants aligned by the flags, and given back exactly as they
// were.
#include "core/UClassRegistry.h"
#include "toolkit/LSlotView.h"
#include "toolkit/UReanimator.h"

#include "support/open_test_layouts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Moves panes into a slot view and out again, and checks their frames, superviews and scroll
// positions at both ends. The fixture builds a small tree in memory: a pane starts in the home
// view, is installed in the slot under some flags, and must come back with its old frame when it
// is removed, replaced or outlives the slot. The last test loads its slot from a resource instead,
// to show that the default alignment is read from the record.
constexpr SInt16 kCentringSlotLayout = 1710;

SPaneInfo PaneInfo(SInt32 id, SInt16 width, SInt16 height, SInt32 left, SInt32 top, LView* super)
{
    return SPaneInfo{id, width, height, true, true, {}, left, top, 0, super};
}

SViewInfo ViewInfo(SInt32 imageWidth, SInt32 imageHeight)
{
    return SViewInfo{imageWidth, imageHeight, 0, 0, 1, 1, 0};
}

struct SFrame {
    SInt32 left, top;
    SInt16 width, height;
    bool operator==(const SFrame&) const = default;
};

SFrame FrameOf(const LPane& pane)
{
    SFrame f{};
    pane.GetFramePosition(f.left, f.top);
    pane.GetFrameDimensions(f.width, f.height);
    return f;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SFrame.
void PrintTo(const SFrame& f, std::ostream* out)
{
    *out << "(" << f.left << ", " << f.top << ") " << f.width << " x " << f.height;
}

// A root at (0, 0) holding a slot of 120 x 80 at (10, 10) and, beside it, a
// home view at (200, 0) for the occupants.
class SlotView : public ::testing::Test {
protected:
    LView fRoot{PaneInfo(1, 400, 300, 0, 0, nullptr), ViewInfo(400, 300)};
    LView* fHome = new LView(PaneInfo(2, 150, 150, 200, 0, &fRoot), ViewInfo(150, 150));
    // Left and top are what kSlotDefaultAlignment comes to in the fixture's tests.
    LSlotView* fSlot = new LSlotView(PaneInfo(3, 120, 80, 10, 10, &fRoot), ViewInfo(120, 80), kSlotLeft | kSlotTop);
    // Needs fHome built first. (5, 6) counts from fHome at (200, 0), so the frame reads back as
    // (205, 6).
    LPane* fPane = new LPane(PaneInfo(4, 40, 20, 5, 6, fHome));
};

TEST_F(SlotView, TheFlagsPlaceOrStretchTheOccupant)
{
    struct Case {
        SInt16 flags;
        SFrame frame;
    };
    const Case cases[] = {
        {kSlotCentredH | kSlotCentredV, {10 + 40, 10 + 30, 40, 20}},
        {kSlotStretchH | kSlotStretchV, {10, 10, 120, 80}},
        {kSlotRight | kSlotBottom, {10 + 80, 10 + 60, 40, 20}},
        {kSlotRight | kSlotStretchV, {10 + 80, 10, 40, 80}},
        {kSlotStretchH | kSlotCentredV, {10, 10 + 30, 120, 20}},
        {kSlotDefaultAlignment, {10, 10, 40, 20}},
    };
    // One pane serves all the cases, so a frame not restored by RemoveOccupant would spoil the
    // next one: after the stretch to 120 x 80, right and bottom alignment expects 40 x 20 again.
    // Centring adds (120 - 40) / 2 = 40 and (80 - 20) / 2 = 30 to the slot's corner.
    for (const Case& c : cases) {
        fSlot->InstallOccupant(fPane, c.flags);
        EXPECT_EQ(fPane->GetSuperView(), fSlot) << c.flags;
        EXPECT_EQ(FrameOf(*fPane), c.frame) << "flags " << c.flags;
        EXPECT_EQ(fSlot->RemoveOccupant(), fPane);
    }
}

TEST_F(SlotView, RemovingGivesBackTheFrameSuperviewAndImagePosition)
{
    auto* view = new LView(PaneInfo(5, 60, 50, 7, 9, fHome), ViewInfo(500, 400));
    // A position other than (0, 0) lets the later check notice a lost scroll offset.
    view->ScrollImageTo(30, 40, false);
    const SFrame before = FrameOf(*view);

    fSlot->InstallOccupant(view, kSlotStretchH | kSlotStretchV);
    fSlot->InstallOccupant(fPane, kSlotDefaultAlignment);   // gives the view back first
    EXPECT_EQ(view->GetSuperView(), fHome);
    EXPECT_EQ(FrameOf(*view), before);
    SInt32 h = 0, v = 0;
    view->GetScrollPosition(h, v);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(v, 40);

    EXPECT_EQ(fSlot->RemoveOccupant(), fPane);
    EXPECT_EQ(FrameOf(*fPane), (SFrame{205, 6, 40, 20}));
    EXPECT_EQ(fSlot->RemoveOccupant(), nullptr) << "nothing left to give back";
}

TEST_F(SlotView, DestroyingTheSlotGivesTheOccupantBack)
{
    fSlot->InstallOccupant(fPane, kSlotStretchH | kSlotStretchV);
    delete fSlot;
    EXPECT_EQ(fPane->GetSuperView(), fHome);
    EXPECT_EQ(FrameOf(*fPane), (SFrame{205, 6, 40, 20}));
}

TEST(SlotViewRecord, TheDefaultAlignmentFollowsTheViewRecord)
{
    const SInt16 file = TestSupport::OpenTestLayouts();
    ASSERT_GT(file, 0);
    RegisterClassCreator(kClassID_SlotView, [](LStream* stream) -> void* { return new LSlotView(*stream); });
    LView root(PaneInfo(1, 400, 300, 0, 0, nullptr), ViewInfo(400, 300));
    gDefaultView = &root;
    auto* slot = static_cast<LSlotView*>(UReanimator::LoadObjectResource(kResType_PPob, kCentringSlotLayout));
    // Closed before the assertion, which on failure leaves the test at once and would leave the
    // file open.
    TbCloseResourceFile(file);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(FrameOf(*slot), (SFrame{10, 10, 120, 80}));

    auto* pane = new LPane(PaneInfo(4, 40, 20, 0, 0, &root));
    slot->InstallOccupant(pane, kSlotDefaultAlignment);
    EXPECT_EQ(FrameOf(*pane), (SFrame{10 + 40, 10 + 30, 40, 20})) << "centred both ways";
}

} // namespace
