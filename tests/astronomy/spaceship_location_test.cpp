// The spaceship location: speed, steering by the held keys, turns and
// movement with the situation's time, and its stored form.
#include "astronomy/EarthFrames.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSpaceShipLocation.h"
#include "core/LBufferStream.h"
#include "core/LString.h"
#include "core/UClassRegistry.h"
#include "situation_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

using namespace SituationTestSupport;

namespace {

using Messages = std::vector<SInt32>;
using Bytes = std::vector<UInt8>;

// Ten steps are the most a rate can hold, so a ship turns at most 1.5 degrees about an axis in one
// call.
constexpr double kStep = 0.002617993877991494;   // 0.15 degrees

TFixedMatrix EclipticFrame()
{
    // Transposing makes the rows of the result the ecliptic's axes, which is how an orientation
    // holds the ship's axes; the movement test reads its heading from row 1.
    TFixedMatrix frame;
    frame.TransposedMatrix(gJ2000EclipticRotation);
    return frame;
}

// Multiplies one step at a time, so rounding builds up as it does in a rate built call by call. A
// single rotation by count times the angle could differ in the last digits and fail SameMatrix. A
// count of 0 gives the identity.
TFixedMatrix Power(const TFixedMatrix& step, int count)
{
    TFixedMatrix result = kIdentityFixedMatrix;
    for (int i = 0; i < count; ++i)
        result.MatrixProduct(result, step);
    return result;
}

class SpaceShip : public testing::Test {
protected:
    // The ship is bound to the situation both by its constructor and by SetLocation before the log
    // is attached. The log is emptied last, so a test sees just the messages its own actions
    // cause.
    void SetUp() override
    {
        fSituation.reset(NewSituation(kJ2000));
        fShip = new TSpaceShipLocation(fSituation.get());
        fSituation->SetLocation(fShip);
        fShip->AddReceiver(&fLog);
        fLog.fMessages.clear();
    }

    // Builds a fresh key map from the listed keys, then steers with that same map for the given
    // number of calls. An empty list means that every key is released, which lets the turn rates
    // decay.
    void Steer(std::initializer_list<int> heldKeys, int calls = 1)
    {
        KeyMap keys = {};
        for (int code : heldKeys)
            PressKey(keys, code);
        for (int i = 0; i < calls; ++i)
            fShip->SteerFromKeys(keys);
    }

    std::unique_ptr<TSituation> fSituation;
    // A plain pointer to the location handed to the situation; the fixture does not delete it.
    TSpaceShipLocation* fShip = nullptr;
    MessageLog fLog;
};

} // namespace

TEST_F(SpaceShip, ANewShipIsAtRestFacingTheEclipticAndListens)
{
    EXPECT_EQ(fShip->GetClassID(), kSpaceShipLocationClassID);
    EXPECT_EQ(fShip->GetKind(), locationKind_SpaceShip);
    EXPECT_EQ(fShip->GetSpeed(), 0.0);
    EXPECT_EQ(fShip->GetTurnCountForTesting(), 0);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(fShip->GetTurnStepsForTesting(axis), 0);
        EXPECT_TRUE(SameMatrix(fShip->GetTurnRateForTesting(axis), kIdentityFixedMatrix));
    }
    EXPECT_TRUE(SameMatrix(fShip->GetOrientation(), EclipticFrame()));
    EXPECT_TRUE(fSituation->HasReceiver(fShip));

    // Its orientation is never rebuilt from outside: the turns keep it.
    fShip->ApplyTurn(TFixedMatrix::RotationMatrix(0.5, kAxisZ));
    // The copy must equal the turned orientation and differ from the ecliptic frame, which shows
    // that copying does not reset the ship to its starting attitude.
    TFixedMatrix copied;
    fShip->CopyOrientationMatrix(copied);
    EXPECT_TRUE(SameMatrix(copied, fShip->GetOrientation()));
    EXPECT_FALSE(SameMatrix(copied, EclipticFrame()));
}

TEST_F(SpaceShip, SpeedChangesBySixPercentWithinItsLimits)
{
    const double s0 = kSlowestShipSpeed;   // 1000 km/h
    // The rows are applied in order to one ship, so each expected speed depends on the rows before
    // it; adding or moving a row changes those that follow.
    const struct {
        Boolean faster;
        double speed;
    } steps[] = {
        {false, 0.0},                      // at rest it stays so
        {true, 1.06 * s0},                 // from rest: 1000 km/h, then 6 % more
        {true, 1.06 * 1.06 * s0},
        {false, 1.06 * 1.06 * 0.94 * s0},  // still above 1000 km/h
        {false, 0.0},                      // 0.9928 x 1000 km/h: at rest
        {true, 1.06 * s0},
    };
    TSpaceShipLocation ship(nullptr);
    for (const auto& step : steps) {
        ship.ChangeSpeed(step.faster);
        EXPECT_DOUBLE_EQ(ship.GetSpeed(), step.speed) << step.speed;
    }

    // Raising by 6 % from 1000 km/h to 100 times the speed of light takes about 318 calls, and
    // slowing by 6 % back to rest about 299. 400 calls therefore reach either limit with room to
    // spare, and the surplus calls show that the speed stays there.
    TSpaceShipLocation fast(nullptr);
    for (int i = 0; i < 400; ++i)
        fast.ChangeSpeed(true);
    EXPECT_EQ(fast.GetSpeed(), kFastestShipSpeed);   // 100 times the speed of light
    fast.ChangeSpeed(false);
    EXPECT_DOUBLE_EQ(fast.GetSpeed(), 0.94 * kFastestShipSpeed);
    for (int i = 0; i < 400; ++i)
        fast.ChangeSpeed(false);
    EXPECT_EQ(fast.GetSpeed(), 0.0);
}

TEST_F(SpaceShip, AHeldKeyBuildsTheTurnRateUpToTenSteps)
{
    const TFixedMatrix left = TFixedMatrix::RotationMatrix(kStep, kAxisZ);
    const TFixedMatrix right = TFixedMatrix::RotationMatrix(-kStep, kAxisZ);
    // The test keeps its own rate and orientation, multiplied in the same order as the ship's, so
    // that the matrices can be compared after every call and not just at the end.
    TFixedMatrix expectedRate = kIdentityFixedMatrix;
    TFixedMatrix expectedOrientation = fShip->GetOrientation();
    for (int call = 1; call <= 15; ++call) {
        Steer({kKeyCodeLeft});
        // From the eleventh call the step count is full and the rate stays as it is, but the ship
        // goes on turning by it.
        if (call <= 10)
            expectedRate.MatrixProduct(expectedRate, left);
        // The rate is updated before it is applied, so the first call already turns the ship by
        // one step. It stands on the left of the product, which turns the ship about its own axes.
        expectedOrientation.MatrixProduct(expectedRate, expectedOrientation);
        if (call > 11)
            expectedOrientation.Orthonormalize();
        EXPECT_EQ(fShip->GetTurnStepsForTesting(0), std::min(call, 10));
        ASSERT_TRUE(SameMatrix(fShip->GetTurnRateForTesting(0), expectedRate)) << call;
        ASSERT_TRUE(SameMatrix(fShip->GetOrientation(), expectedOrientation)) << call;
    }
    EXPECT_EQ(fShip->GetTurnCountForTesting(), 15);
    // One message for each call that turned the ship; the parentheses make 15 copies of the
    // message.
    EXPECT_EQ(fLog.fMessages, Messages(15, msg_LocationChanged));

    // Released, the rate decays one step per call, turning the ship less
    // each time; the call that finds it at rest makes the rate exactly the
    // identity, and the ship no longer turns.
    for (int call = 1; call <= 10; ++call) {
        Steer({});
        // Undoing a step multiplies by the opposite rotation, so rounding can leave the rate
        // slightly off the identity even at zero steps. That is why the exact identity is expected
        // one call later.
        expectedRate.MatrixProduct(expectedRate, right);
        EXPECT_EQ(fShip->GetTurnStepsForTesting(0), 10 - call);
        EXPECT_TRUE(SameMatrix(fShip->GetTurnRateForTesting(0), expectedRate)) << call;
    }
    // 15 turns while the key was held plus 9 while the rate decayed. The tenth release brings the
    // steps from 1 to 0 and no longer turns the ship.
    EXPECT_EQ(fShip->GetTurnCountForTesting(), 24);
    Steer({});
    EXPECT_TRUE(SameMatrix(fShip->GetTurnRateForTesting(0), kIdentityFixedMatrix));
    Steer({}, 5);
    EXPECT_EQ(fShip->GetTurnCountForTesting(), 24);
    EXPECT_EQ(fShip->GetTurnStepsForTesting(0), 0);
}

TEST_F(SpaceShip, EachAxisHasItsKeysAndItsSteps)
{
    // Raising a step count does not always mean a positive rotation: on axis 1 the raising key,
    // Down, turns by a negative angle about X.
    const struct {
        int axis;
        int raisingKey, loweringKey;
        TFixedMatrix raisingStep, loweringStep;
    } axes[] = {
        {0, kKeyCodeLeft, kKeyCodeRight, TFixedMatrix::RotationMatrix(kStep, kAxisZ),
         TFixedMatrix::RotationMatrix(-kStep, kAxisZ)},
        {1, kKeyCodeDown, kKeyCodeUp, TFixedMatrix::RotationMatrix(-kStep, kAxisX),
         TFixedMatrix::RotationMatrix(kStep, kAxisX)},
        {2, kKeyCodeZ, kKeyCodeA, TFixedMatrix::RotationMatrix(kStep, kAxisY),
         TFixedMatrix::RotationMatrix(-kStep, kAxisY)},
    };
    for (const auto& a : axes) {
        TSpaceShipLocation ship(nullptr);
        KeyMap raise = {}, lower = {}, both = {};
        PressKey(raise, a.raisingKey);
        PressKey(lower, a.loweringKey);
        PressKey(both, a.raisingKey);
        PressKey(both, a.loweringKey);

        ship.SteerFromKeys(raise);
        ship.SteerFromKeys(raise);
        EXPECT_EQ(ship.GetTurnStepsForTesting(a.axis), 2);
        EXPECT_TRUE(SameMatrix(ship.GetTurnRateForTesting(a.axis), Power(a.raisingStep, 2)));
        // Two steps become three: with both keys held the lowering key is ignored, so the two
        // neither cancel nor let the rate decay.
        ship.SteerFromKeys(both);   // the raising key wins
        EXPECT_EQ(ship.GetTurnStepsForTesting(a.axis), 3);

        TSpaceShipLocation other(nullptr);
        // Twelve calls are two more than the limit, so the count must stop at -10 and the rate at
        // ten lowering steps.
        for (int i = 0; i < 12; ++i)
            other.SteerFromKeys(lower);
        EXPECT_EQ(other.GetTurnStepsForTesting(a.axis), -10);
        EXPECT_TRUE(SameMatrix(other.GetTurnRateForTesting(a.axis), Power(a.loweringStep, 10)));
        for (int axis = 0; axis < 3; ++axis) {
            if (axis != a.axis) {
                EXPECT_EQ(other.GetTurnStepsForTesting(axis), 0);
            }
        }
        KeyMap none = {};
        // Ten calls bring the count from -10 to 0, and the eleventh replaces the rounded rate by
        // the exact identity.
        for (int i = 0; i < 11; ++i)
            other.SteerFromKeys(none);
        EXPECT_EQ(other.GetTurnStepsForTesting(a.axis), 0);
        EXPECT_TRUE(SameMatrix(other.GetTurnRateForTesting(a.axis), kIdentityFixedMatrix));
    }
}

TEST_F(SpaceShip, OneAndTwoChangeTheSpeedInTheSameCall)
{
    Steer({kKeyCode2});
    EXPECT_DOUBLE_EQ(fShip->GetSpeed(), 1.06 * kSlowestShipSpeed);
    // This second call keeps the next one clear of the lower limit. From 1.06 times the slowest
    // speed, slowing would give 0.9964 and stop the ship; from 1.1236 it gives 1.0562 and the ship
    // keeps moving.
    Steer({kKeyCode2});
    Steer({kKeyCode1, kKeyCode2});   // slower, then faster
    EXPECT_DOUBLE_EQ(fShip->GetSpeed(), 1.06 * 1.06 * 0.94 * 1.06 * kSlowestShipSpeed);
    // In units of the slowest speed, 1.1196 falls to 1.0524, then to 0.9892, which is below 1 and
    // so becomes rest.
    Steer({kKeyCode1}, 2);
    EXPECT_EQ(fShip->GetSpeed(), 0.0);
    // The speed keys neither count as turns nor send a message that the location changed.
    EXPECT_EQ(fShip->GetTurnCountForTesting(), 0);
    EXPECT_TRUE(fLog.fMessages.empty());
}

// From the twelfth turn on (eleven turns applied before it) every turn
// orthonormalises the orientation.
TEST_F(SpaceShip, TurnsOrthonormaliseAfterTheEleventh)
{
    const TFixedMatrix turn = TFixedMatrix::RotationMatrix(0.3, kAxisX);
    TFixedMatrix expected = fShip->GetOrientation();
    for (int i = 1; i <= 14; ++i) {
        fShip->ApplyTurn(turn);
        expected.MatrixProduct(turn, expected);
        // A normalised copy is made on each pass, while expected itself stays unnormalised through
        // the eleventh turn, so rounding errors gather in it as in the ship.
        TFixedMatrix normalised = expected;
        normalised.Orthonormalize();
        if (i <= 11) {
            ASSERT_TRUE(SameMatrix(fShip->GetOrientation(), expected)) << i;
            if (i == 11) {
                EXPECT_FALSE(SameMatrix(expected, normalised));   // the test can tell
            }
        } else {
            ASSERT_TRUE(SameMatrix(fShip->GetOrientation(), normalised)) << i;
            // Later turns start from the normalised matrix, so it has to be carried into the next
            // product.
            expected = normalised;
        }
        EXPECT_EQ(fShip->GetTurnCountForTesting(), i);
    }
    EXPECT_EQ(fLog.fMessages, Messages(14, msg_LocationChanged));
}

TEST_F(SpaceShip, ItMovesAlongTheNegativeHeadingAsTimeRuns)
{
    // 200 raises give about 0.77 AU per hour, so a day's journey is some 18 AU, far larger than
    // the tolerances below.
    for (int i = 0; i < 200; ++i)
        fShip->ChangeSpeed(true);
    const double speed = fShip->GetSpeed();   // AU per hour
    const TVector heading = fShip->GetHeading();
    // Row 1 of the ecliptic frame: the ecliptic's y axis in equatorial
    // coordinates.
    EXPECT_NEAR(heading.y, 1970277559 / 2147483647.0, 1e-15);
    EXPECT_NEAR(heading.z, 854220320 / 2147483647.0, 1e-15);

    fShip->SetPosition(TVector(1, 1, 1));
    fLog.fMessages.clear();
    fSituation->fTime->SetJulianDate(kJ2000 + 1.0, false);   // 10002 through the situation
    // The heading comes from a rounded matrix row and may not have length exactly 1; dividing by
    // its length makes moved times the heading a vector of speed times 24 hours.
    const double moved = speed * 24 / heading.VectorLength();
    EXPECT_NEAR(fShip->GetPosition().x, 1 - moved * heading.x, 1e-9);
    EXPECT_NEAR(fShip->GetPosition().y, 1 - moved * heading.y, 1e-9 * moved);
    EXPECT_NEAR(fShip->GetPosition().z, 1 - moved * heading.z, 1e-9 * moved);
    EXPECT_EQ(fLog.fMessages, Messages{msg_LocationChanged});

    // Back in time, back to where it was.
    fSituation->fTime->SetJulianDate(kJ2000, false);
    EXPECT_NEAR(fShip->GetPosition().x, 1, 1e-9);
    EXPECT_NEAR(fShip->GetPosition().y, 1, 1e-9 * moved);
    EXPECT_NEAR(fShip->GetPosition().z, 1, 1e-9 * moved);
}

TEST_F(SpaceShip, OneAUPerHourForADayIsTwentyFourAU)
{
    // 1 AU/h is not a speed the keys reach exactly; go near it and scale.
    while (fShip->GetSpeed() < 1.0)
        fShip->ChangeSpeed(true);
    const double speed = fShip->GetSpeed();
    fShip->SetPosition(TVector(0, 0, 0));
    fSituation->fTime->SetJulianDate(kJ2000 + 1.0, false);
    EXPECT_NEAR(fShip->GetPosition().VectorLength(), 24 * speed, 1e-12 * speed);
    EXPECT_LT(DotProduct(fShip->GetPosition(), fShip->GetHeading()), 0);
}

TEST_F(SpaceShip, AShipReadBackIsAtRestFacingTheEcliptic)
{
    fShip->SetLocationName(LString255("Voyager"));
    fShip->SetPosition(TVector(3, -4, 5));
    // Three calls leave the ship both moving and turning, so the checks on the object read back
    // would notice any motion that had been stored.
    Steer({kKeyCodeLeft, kKeyCodeUp, kKeyCodeA, kKeyCode2}, 3);
    ASSERT_NE(fShip->GetSpeed(), 0.0);

    const Bytes stored = StoredForm(*fShip);
    ASSERT_EQ(stored.size(), 60u);
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), (Bytes{'S', 'p', 'L', 'o'}));

    // The classes must be registered before MakeObjectByClassID can find one by its ID.
    RegisterLocationClasses();
    // Reading starts after the four ID bytes, because the ID is passed to MakeObjectByClassID
    // separately.
    LBufferStream in(const_cast<UInt8*>(stored.data()) + 4, SInt32(stored.size() - 4));
    // The object being read takes its situation from this global, which is how it comes to listen
    // to fSituation. It is cleared again before the first assertion, so a failure cannot leave it
    // set for later tests.
    gStreamingSituation = fSituation.get();
    std::unique_ptr<TSpaceShipLocation> read(
        static_cast<TSpaceShipLocation*>(MakeObjectByClassID(kSpaceShipLocationClassID, &in)));
    gStreamingSituation = nullptr;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetSpeed(), 0.0);
    EXPECT_EQ(read->GetTurnStepsForTesting(0), 0);
    EXPECT_TRUE(SameMatrix(read->GetOrientation(), EclipticFrame()));
    EXPECT_TRUE(fSituation->HasReceiver(read.get()));
    // Equal bytes, although one ship moves and the other rests, show that speed and turn rates are
    // no part of the stored form.
    EXPECT_EQ(StoredForm(*read), stored);

    // A clone is a stationary location that keeps the spaceship's class, so
    // that what it stores reads back as a spaceship.
    const std::unique_ptr<TLocation> clone(fShip->CloneLocation(nullptr));
    // A class ID or kind of a spaceship is thus no proof of the C++ type; casting a clone to
    // TSpaceShipLocation on that ground would be wrong.
    EXPECT_EQ(dynamic_cast<TSpaceShipLocation*>(clone.get()), nullptr);
    EXPECT_EQ(clone->GetClassID(), kSpaceShipLocationClassID);
    EXPECT_EQ(clone->GetKind(), locationKind_SpaceShip);
    EXPECT_EQ(StoredForm(*clone), stored);
}

TEST_F(SpaceShip, ABoundShipListensToItsSituationOnly)
{
    const std::unique_ptr<TSituation> other(NewSituation(kJ2000 + 10));
    TSpaceShipLocation ship(fSituation.get());
    // The ship needs a speed, or it would stay put even if it still heard the old clock.
    ship.ChangeSpeed(true);
    ship.AttachToSituation(other.get());
    EXPECT_TRUE(other->HasReceiver(&ship));
    EXPECT_FALSE(fSituation->HasReceiver(&ship));

    // The old situation's clock no longer moves it.
    const TVector before = ship.GetPosition();
    fSituation->fTime->SetJulianDate(kJ2000 + 100, false);
    EXPECT_EQ(ship.GetPosition().VectorLength(), before.VectorLength());
}
