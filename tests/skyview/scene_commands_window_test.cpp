// The sky view's commands and keys on a view in a real window: the moves
// turn it by a fifteenth of its field (a tenth of that with Alt), the flip
// toggles combine, the keys of the key map turn it and a key typed with Alt
// is never taken, the commands are enabled by the state they need, and a
// run of the same step is one undo step, while a step that cannot be drawn
// leaves nothing to undo.
#include "sky_window_fixture.h"

#include "astronomy/TLocation.h"
#include "core/LUndoer.h"
#include "layers/TSelection.h"
#include "skyview/SceneCommands.h"
#include "stored_test_selection.h"
#include "support/assertion_capture.h"
#include "toolbox/TbEventRecord.h"
#include "toolbox/TbEvents.h"
#include "toolbox/TbKeys.h"
#include "toolbox/TbMenus.h"

#include <cmath>
#include <set>

namespace {

using namespace SkyViewTests;


// The keys a test holds down.
std::set<SInt32> sHeldKeys;
// The high bit marks a held key, as in the Win32 GetKeyState. Read as an SInt16 that value is
// negative, so a caller can test the bit or the sign.
SInt16 HeldKeyState(SInt32 virtualKey)
{
    return sHeldKeys.count(virtualKey) != 0 ? SInt16(0x8000) : SInt16(0);
}
bool ButtonsNotSwapped()
{
    return false;
}
// SetUp installs the address of this object, so it has to live as long as a test runs; a namespace
// constant does.
const TbKeySource kHeldKeys{HeldKeyState, ButtonsNotSwapped};

// The record is zeroed first, so fields that are not set here read as 0. The character alone goes
// into the message, with no key code in the bits above it.
EventRecord KeyEvent(UInt8 character, UInt16 modifiers = 0)
{
    EventRecord event{};
    event.kind = keyDown;
    event.message = character;
    event.modifiers = modifiers;
    return event;
}

// The defaults describe a command nobody answered: a status call that leaves its outputs alone
// reads as disabled and unmarked.
struct SStatus {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
};

// Angles compared to a millionth of a radian, well inside the fixed-point
// centre vector's precision.
constexpr double kAngleTolerance = 1e-6;

// Brings a difference of longitudes into the range from -pi to pi, so that two directions on
// either side of the zero meridian compare as close. A step from 6.27 to 0.01 gives -6.26 plainly,
// but about 0.023 here.
double Wrapped(double angle)
{
    return std::remainder(angle, 2.0 * kPi);
}

// Each test starts from a newly opened view and from a key source under its own control, so which
// keys count as held is decided by sHeldKeys and not by the keyboard of the machine.
class SceneCommands : public SkyViewWindow {
protected:
    void SetUp() override
    {
        // The base fixture is set up first here and torn down last below, so what this class adds
        // lives inside what the base provides.
        SkyViewWindow::SetUp();
        TbSetKeySourceForTesting(&kHeldKeys);
        // Forty degrees across the view.
        fScene = OpenView(0.3, 1.0, kSkyWidth / (40.0 * kRadiansPerDegree));
    }
    void TearDown() override
    {
        // The key source and the set of held keys outlast a single test. A VK_MENU left in the
        // set, as the last test below leaves it, would turn another test's moves into tenths of a
        // step.
        TbSetKeySourceForTesting(nullptr);
        sHeldKeys.clear();
        SkyViewWindow::TearDown();
    }

    // Asks the view itself, whereas CanUndo asks the situation through its dispatch. The name is
    // an output the call requires, and it is dropped here.
    SStatus StatusOf(CommandT command) const
    {
        SStatus status;
        Str255 name{};
        fScene->GetCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
        return status;
    }
    Boolean Command(CommandT command) { return fScene->HandleCommand(command, nullptr); }

    // Returned by value, so a centre taken before a command keeps its numbers while the projector
    // moves on.
    TSphericalVector Centre() const
    {
        TSphericalVector centre;
        fScene->fProjector->GetCentreSpherical(centre);
        return centre;
    }
    // The same centre in local coordinates, where latitude counts from the horizon. The letter
    // keys are checked in these.
    TSphericalVector LocalCentre() const
    {
        TSphericalVector centre;
        fScene->fProjector->GetLocalCentreSpherical(centre);
        return centre;
    }

    // The steps a view makes are kept by the situation, so both the question and the undoing go
    // there.
    bool CanUndo() const
    {
        Boolean enabled = false, usesMark = false;
        UInt16 mark = 0;
        Str255 name{};
        fSituation->DispatchCommandStatus(cmd_Undo, enabled, usesMark, mark, name);
        return enabled;
    }
    void Undo()
    {
        SInt32 parameter = 0;
        fSituation->DispatchCommand(cmd_Undo, &parameter);
    }

    // The view's drawing passes report that no layer carries the labels.
    TestSupport::AssertionCollector fReports;
    // Borrowed as far as this class goes: its TearDown does not delete the view.
    TScene* fScene = nullptr;
};

// Each case compares the centre just before a command with the centre just after it, so the cases
// run on from one another without returning to the start. A move to the right lowers the
// longitude, and a move up raises the latitude.
TEST_F(SceneCommands, MovesTurnTheViewByAFifteenthOfItsFieldAndATenthOfThatWithAlt)
{
    const double field = 40.0 * kRadiansPerDegree;
    // The scale is in pixels per radian and holds both ways, so the angle across the height is the
    // field times height over width. Vertical steps are fractions of this angle, not of the 40
    // degrees.
    const double tall = kSkyHeight * field / kSkyWidth;
    const struct {
        CommandT command;
        bool alt;
        double dLatitude, dLongitude;
    } cases[] = {
        {cmd_MoveRight, false, 0, -field / 15},         // about 2.67 degrees
        {cmd_MoveRight, true, 0, -field / 150},         // about 0.27 degrees
        {cmd_MoveLeft, false, 0, field / 15},
        {cmd_MoveLeft, true, 0, field / 150},
        {cmd_MoveUp, false, tall / 15, 0},
        {cmd_MoveDown, false, -tall / 15, 0},
        {cmd_MoveDown, true, -tall / 150, 0},
    };
    for (const auto& c : cases) {
        // Without this, Alt from one case would still be held in the next one and shrink its step
        // to a tenth.
        sHeldKeys.clear();
        if (c.alt)
            sHeldKeys.insert(VK_MENU);
        const TSphericalVector before = Centre();
        EXPECT_TRUE(Command(c.command)) << c.command;
        const TSphericalVector after = Centre();
        EXPECT_NEAR(after.latitude - before.latitude, c.dLatitude, kAngleTolerance) << c.command << " alt " << c.alt;
        EXPECT_NEAR(Wrapped(after.longitude - before.longitude), c.dLongitude, kAngleTolerance)
            << c.command << " alt " << c.alt;
    }
}

// A toggle changes its own half and leaves the other: vertical with the horizontal toggle becomes
// both, and both with the same toggle goes back to vertical. The table takes each toggle through
// the four flips.
TEST_F(SceneCommands, FlipTogglesCombineTheHalvesOfTheFlipInForce)
{
    const struct {
        SInt32 from;
        CommandT toggle;
        SInt32 to;
        SInt32 projection;
    } cases[] = {
        {kFlipVerticalCommand, cmd_ToggleHorizontalFlip, kFlipBothCommand, kFlippedBothWaysKind},
        {kFlipBothCommand, cmd_ToggleHorizontalFlip, kFlipVerticalCommand, kFlippedVerticallyKind},
        {kFlipNoneCommand, cmd_ToggleHorizontalFlip, kFlipHorizontalCommand, kFlippedHorizontallyKind},
        {kFlipHorizontalCommand, cmd_ToggleHorizontalFlip, kFlipNoneCommand, kStereographicProjectionKind},
        {kFlipHorizontalCommand, cmd_ToggleVerticalFlip, kFlipBothCommand, kFlippedBothWaysKind},
        {kFlipVerticalCommand, cmd_ToggleVerticalFlip, kFlipNoneCommand, kStereographicProjectionKind},
        {kFlipBothCommand, cmd_ToggleVerticalFlip, kFlipHorizontalCommand, kFlippedHorizontallyKind},
        {kFlipNoneCommand, cmd_ToggleVerticalFlip, kFlipVerticalCommand, kFlippedVerticallyKind},
    };
    for (const auto& c : cases) {
        // The case starts from a flip chosen by its own command. If that fails, the rest of the
        // case means nothing, hence the ASSERT.
        ASSERT_TRUE(Command(c.from));
        const TSphericalVector centre = Centre();
        // A change of projection replaces the projector, so the scale is copied as a number and
        // later read through fScene again, not through a kept pointer.
        const double scale = fScene->fProjector->fScale;
        EXPECT_TRUE(Command(c.toggle));
        EXPECT_EQ(fScene->fFlipCommand, c.to) << c.from << " " << c.toggle;
        EXPECT_EQ(fScene->fProjector->GetProjectionKind(), c.projection) << c.from << " " << c.toggle;
        EXPECT_NEAR(Centre().latitude, centre.latitude, kAngleTolerance);
        EXPECT_NEAR(Wrapped(Centre().longitude - centre.longitude), 0.0, kAngleTolerance);
        EXPECT_DOUBLE_EQ(fScene->fProjector->fScale, scale);
        // The marks: the chosen flip, and each toggle on the halves it holds.
        for (SInt32 flip = kFlipHorizontalCommand; flip <= kFlipNoneCommand; ++flip)
            EXPECT_EQ(StatusOf(flip).mark, flip == c.to ? kCheckMark : 0) << flip;
        // The flip both ways holds both halves, so it checks both toggles, while among the four
        // flip commands in the loop above only the chosen one is checked.
        const bool horizontal = c.to == kFlipHorizontalCommand || c.to == kFlipBothCommand;
        const bool vertical = c.to == kFlipVerticalCommand || c.to == kFlipBothCommand;
        EXPECT_EQ(StatusOf(cmd_ToggleHorizontalFlip).mark, horizontal ? kCheckMark : 0) << c.to;
        EXPECT_EQ(StatusOf(cmd_ToggleVerticalFlip).mark, vertical ? kCheckMark : 0) << c.to;
    }
}

// Each letter looks where its command does: the local centre goes to 25
// degrees above that point of the horizon, or just short of the zenith.
TEST_F(SceneCommands, TheLettersLookAboutTheHorizonAndAtTheZenith)
{
    // East lies at 1.5 pi and west at 0.5 pi, so the local longitude grows from north through
    // west. The last 'n' follows 'W', so the view really has to turn back to north.
    const struct {
        UInt8 key;
        double longitude, latitude;
    } cases[] = {
        {'N', 0, 25 * kRadiansPerDegree},           {'s', kPi, 25 * kRadiansPerDegree},
        {'e', 1.5 * kPi, 25 * kRadiansPerDegree},   {'W', 0.5 * kPi, 25 * kRadiansPerDegree},
        {'n', 0, 25 * kRadiansPerDegree},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(fScene->HandleKey(KeyEvent(c.key))) << c.key;
        const TSphericalVector centre = LocalCentre();
        EXPECT_NEAR(centre.latitude, c.latitude, 1e-4) << c.key;
        EXPECT_NEAR(Wrapped(centre.longitude - c.longitude), 0.0, 1e-4) << c.key;
    }
    // Taken after the loop, whose last key left the view facing north; looking up must keep that
    // direction.
    const double longitude = LocalCentre().longitude;
    EXPECT_TRUE(fScene->HandleKey(KeyEvent('z')));
    // Just short of the zenith the longitude still has a meaning, but a tiny error of the centre
    // becomes a large one in longitude, so the next check allows 1e-3.
    EXPECT_GT(LocalCentre().latitude, 0.5 * kPi - 1e-4);
    EXPECT_NEAR(Wrapped(LocalCentre().longitude - longitude), 0.0, 1e-3) << "the zenith keeps the direction";
}

TEST_F(SceneCommands, KeysTypedWithAltAreNeverTaken)
{
    const UInt8 keys[] = {'Z', 'z', 'N', 'n', 'S', 's', 'E', 'e', 'W', 'w', 0x1C, 0x1D, 0x1E, 0x1F, '-', '+', '='};
    const TSphericalVector centre = Centre();
    const double scale = fScene->fProjector->fScale;
    for (UInt8 key : keys) {
        // Alt arrives here as cmdKey and optionKey together in the event's modifiers. The set of
        // held keys stays empty, so the refusal has to come from the event.
        EXPECT_FALSE(fScene->HandleKey(KeyEvent(key, cmdKey | optionKey))) << int(key);
        EXPECT_NEAR(Centre().latitude, centre.latitude, kAngleTolerance) << int(key);
        EXPECT_NEAR(Wrapped(Centre().longitude - centre.longitude), 0.0, kAngleTolerance) << int(key);
        EXPECT_DOUBLE_EQ(fScene->fProjector->fScale, scale) << int(key);
    }
    // A refused key must not leave a step behind either, not even one that changes nothing.
    EXPECT_FALSE(CanUndo());
    // Shift and Control leave the keys to the view.
    EXPECT_TRUE(fScene->HandleKey(KeyEvent('+', shiftKey)));
    EXPECT_TRUE(fScene->HandleKey(KeyEvent(0x1D, controlKey)));
    EXPECT_TRUE(CanUndo());
}


// Five zooms in a row make one step. The move ends that run, so the zoom after it starts another
// step although it is of the earlier kind. That makes three steps to undo for seven keys.
TEST_F(SceneCommands, ARunOfTheSameStepIsOneUndoStepAndAnotherKindStartsANewOne)
{
    const double scale = fScene->fProjector->fScale;
    const TSphericalVector centre = Centre();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(fScene->HandleKey(KeyEvent('+')));
    const double zoomed = fScene->fProjector->fScale;
    // Five steps passing 1.5 times the scale means more than 8 percent a step on average, so the
    // keys did zoom and the undo below has something to take back.
    EXPECT_GT(zoomed, scale * 1.5);
    EXPECT_TRUE(fScene->HandleKey(KeyEvent(0x1D)));   // a move
    EXPECT_TRUE(fScene->HandleKey(KeyEvent('=')));    // and a zoom again

    Undo();
    EXPECT_DOUBLE_EQ(fScene->fProjector->fScale, zoomed) << "the last zoom alone";
    Undo();
    EXPECT_NEAR(Wrapped(Centre().longitude - centre.longitude), 0.0, kAngleTolerance) << "the move";
    EXPECT_DOUBLE_EQ(fScene->fProjector->fScale, zoomed);
    Undo();
    EXPECT_DOUBLE_EQ(fScene->fProjector->fScale, scale) << "the five zooms at once";
    EXPECT_FALSE(CanUndo());
}

// Elevation steps are at least a metre and coalesce as well.
TEST_F(SceneCommands, ElevationStepsRiseAtLeastAMetreAsOneUndoStep)
{
    // At half a metre a step in proportion to the height would hardly show. The start is read back
    // from the location, so the checks hold whatever SetElevation made of 0.5: from 0.5 the raises
    // must reach 1.5 and then 2.5.
    TLocation* location = fSituation->fXLocation;
    location->SetElevation(0.5);
    const double start = location->GetElevation();
    ASSERT_TRUE(Command(cmd_RaiseElevation));
    EXPECT_GE(location->GetElevation(), start + 1.0);
    ASSERT_TRUE(Command(cmd_RaiseElevation));
    EXPECT_GE(location->GetElevation(), start + 2.0);
    Undo();
    // One undo goes back over both raises, and nothing is left after it.
    EXPECT_DOUBLE_EQ(location->GetElevation(), start);
    EXPECT_FALSE(CanUndo());
}

// A view whose frame lies outside its window cannot be drawn: a move then
// changes nothing and leaves no empty step to undo.
TEST_F(SceneCommands, AMoveThatCannotBeDrawnLeavesNothingToUndo)
{
    fScene->PlaceFrameAt(2000, 2000, false);
    const TSphericalVector centre = Centre();
    EXPECT_FALSE(Command(cmd_MoveRight));
    EXPECT_NEAR(Wrapped(Centre().longitude - centre.longitude), 0.0, kAngleTolerance);
    EXPECT_FALSE(CanUndo());
    // A run of moves is joined through this code. Left at 'SCRO', it would let the next move count
    // as part of a step that was not kept.
    EXPECT_TRUE(fSituation->fRepeatActionCode != FourCharCode("SCRO")) << "the next move makes its own step";
}

// Get Info accepts one and three objects but not four, centring and locking need exactly one, and
// Select None takes whatever is there. A bare sky point counts for Select None alone.
TEST_F(SceneCommands, SelectionCommandsAreEnabledByWhatIsSelected)
{
    using SkyViewTests::TTestSelection;
    const struct {
        int objects;
        bool spaceOnly;
        bool getInfo, centre, selectNone;
    } cases[] = {
        {0, false, false, false, false}, {1, false, true, true, true}, {3, false, true, false, true},
        {4, false, false, false, true},  {1, true, false, false, true},
    };
    for (const auto& c : cases) {
        // The list and its entries are handed to the situation by ReplaceSelectedList and not
        // deleted here.
        auto* list = new TSelectionList;
        for (int i = 0; i < c.objects; ++i) {
            if (c.spaceOnly)
                list->Append(new TSpaceSelection(UnitFixed(0.1 * i, 0.2)));
            else
                list->Append(new TTestSelection(i + 1));
        }
        fSituation->ReplaceSelectedList(list);
        EXPECT_EQ(StatusOf(cmd_GetInfo).enabled, c.getInfo) << c.objects << " space " << c.spaceOnly;
        EXPECT_EQ(StatusOf(cmd_CentreSelection).enabled, c.centre) << c.objects << " space " << c.spaceOnly;
        EXPECT_EQ(StatusOf(cmd_LockOnSelection).enabled, c.centre) << c.objects << " space " << c.spaceOnly;
        EXPECT_EQ(StatusOf(cmd_SelectNone).enabled, c.selectNone) << c.objects << " space " << c.spaceOnly;
    }
    // Select None empties the list as one undo step.
    ASSERT_TRUE(Command(cmd_SelectNone));
    // The last case of the table is still in force, so it is a single bare sky point that is
    // cleared and then brought back by the undo.
    EXPECT_FALSE(fSituation->HasSelection());
    Undo();
    EXPECT_TRUE(fSituation->HasSelection());
}

TEST_F(SceneCommands, ZoomAndElevationCommandsStopAtTheirLimits)
{
    // The scale is set on the projector directly, so the limit is met exactly and not only as near
    // as zoom steps would come.
    fScene->fProjector->SetScale(kLargestScale);
    EXPECT_FALSE(StatusOf(cmd_ZoomIn).enabled);
    EXPECT_TRUE(StatusOf(cmd_ZoomOut).enabled);
    fScene->fProjector->SetScale(fScene->fProjector->GetMinimumScale());
    EXPECT_TRUE(StatusOf(cmd_ZoomIn).enabled);
    EXPECT_FALSE(StatusOf(cmd_ZoomOut).enabled);

    TLocation* location = fSituation->fXLocation;
    location->SetElevation(location->GetMinElevation());
    EXPECT_FALSE(StatusOf(cmd_LowerElevation).enabled);
    EXPECT_TRUE(StatusOf(cmd_RaiseElevation).enabled);
    // Alt jumps to the highest elevation, where raising stops.
    sHeldKeys.insert(VK_MENU);
    ASSERT_TRUE(Command(cmd_RaiseElevation));
    EXPECT_FALSE(StatusOf(cmd_RaiseElevation).enabled) << location->GetElevation();
    EXPECT_TRUE(StatusOf(cmd_LowerElevation).enabled);
}

} // namespace
