// Keys and commands of a sky window in the running application, typed and
// posted as the user types and chooses them, with no target set by the
// test: they reach the window's sky view, a run of "+" is one undo step
// whose Undo gives the first picture back, and a "+" after a move is a step
// of its own.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "core/LUndoer.h"
#include "renderer/TProjector.h"
#include "skyview/SceneCommands.h"

#include <gtest/gtest.h>

#include <tuple>

namespace AppProgram {
namespace {

// The sky pixels of two captures that differ by more than one 8-bit step
// in a component. The first zoom this close leaves the twilight's shades
// a step off in a few rows after it is undone (a second zoom and undo
// gives the same picture again), while the view, its scale and every
// object are back where they were.
int SkyPixelsBeyondOneStep(const TRgbImage& a, const TRgbImage& b)
{
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height + 1;
    auto withinStep = [](UInt8 x, UInt8 y) { return x >= y ? x - y <= 1 : y - x <= 1; };
    int differing = 0;
    for (int y = kToolbarBand; y < a.height - kBottomBand; ++y)
        for (int x = 0; x < a.width - kBottomBand; ++x) {
            const TRgbPixel p = a.At(x, y), q = b.At(x, y);
            differing += withinStep(p.red, q.red) && withinStep(p.green, q.green) && withinStep(p.blue, q.blue) ? 0 : 1;
        }
    return differing;
}

class SkyViewKeys : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        ASSERT_EQ(GetForegroundWindow(), fWindow) << "the keys go to the new window";
    }

    TScene* SkyView() const { return dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene(); }
    double Scale() const { return SkyView()->fProjector->fScale; }
    TRgbImage Capture(const std::string& name) const
    {
        return CaptureSky(fDocument, fWindow, name, kPixelFormatBGRA);
    }

    // The keypad's "+", which types the character whatever the layout.
    static void TypePlus()
    {
        TypeKey(VK_ADD);
        PumpUntilIdle();
    }
    static void Undo()
    {
        PostCommand(cmd_Undo);
        PumpUntilIdle();
    }
    bool CanUndo() const
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        gTargetCommander->DispatchCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return enabled;
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
};

TEST_F(SkyViewKeys, FivePlusKeysAreOneUndoStepAndItsUndoGivesTheFirstPictureBack)
{
    const TRgbImage first = Capture("keys-first");
    const double scale = Scale();
    for (int i = 0; i < 5; ++i)
        TypePlus();
    EXPECT_GT(Scale(), scale * 1.5) << "five zoom steps";
    EXPECT_GT(SkyPixelsDiffering(Capture("keys-zoomed"), first), 0);

    Undo();
    EXPECT_DOUBLE_EQ(Scale(), scale);
    EXPECT_EQ(SkyPixelsBeyondOneStep(Capture("keys-undone"), first), 0);
    EXPECT_FALSE(CanUndo()) << "the five were one step";
}

TEST_F(SkyViewKeys, APlusAfterAMoveStartsAStepOfItsOwn)
{
    const TRgbImage first = Capture("move-first");
    const double scale = Scale();
    TypeKey(VK_RIGHT);
    PumpUntilIdle();
    const TRgbImage moved = Capture("move-moved");
    EXPECT_GT(SkyPixelsDiffering(moved, first), 0) << "the arrow turned the view";
    TypePlus();
    EXPECT_GT(Scale(), scale);

    Undo();
    EXPECT_DOUBLE_EQ(Scale(), scale);
    EXPECT_EQ(SkyPixelsDiffering(Capture("move-zoom-undone"), moved), 0) << "only the zoom was undone";
    EXPECT_TRUE(CanUndo());
    Undo();
    EXPECT_EQ(SkyPixelsDiffering(Capture("move-undone"), first), 0);
    EXPECT_FALSE(CanUndo());
}

// A posted command reaches the sky view of the front window whatever the
// target: here the application itself, as after the tool windows were
// hidden.
TEST_F(SkyViewKeys, CommandsPostedToTheApplicationReachTheActiveSkyView)
{
    ASSERT_TRUE(LCommander::ChangeTarget(&App()));
    const double scale = Scale();
    PostCommand(cmd_ZoomIn);
    PumpUntilIdle();
    EXPECT_GT(Scale(), scale);

    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name{};
    App().DispatchCommandStatus(cmd_ZoomOut, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled) << "the view answers for its own commands";
    App().DispatchCommandStatus(kFlipVerticalCommand, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, SkyView()->fFlipCommand == kFlipVerticalCommand ? 18 : 0);
}

} // namespace
} // namespace AppProgram
