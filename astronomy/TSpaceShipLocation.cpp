/*
 * Steers and moves a ship along two separate paths: SteerFromKeys turns held keys into turn rates
 * and speed, while msg_TimeChanged makes MoveWithTime shift the position. The two meet in
 * fOrientation, which the turns rewrite and whose row 1 gives the line of travel. Both
 * constructors end in StartAtRest, which joins the ship to the situation's messages and sets the
 * date from which the first move counts.
 */
#include "astronomy/TSpaceShipLocation.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "core/UKeyState.h"
#include "astronomy/TSituationModel.h"

namespace {

// One step of a turn rate: 0.15 degrees.
constexpr double kStepAngle = 0.002617993877991494;
constexpr double kSpeedFactor = 0.06;
// Orthonormalising every turn is wasted while the products are still
// nearly exact; from then on it keeps the drift from growing.
constexpr SInt32 kTurnsBeforeOrthonormalizing = 10;

struct TurnAxis {
    UInt8 raisingKey;
    UInt8 loweringKey;
    TFixedMatrix raisingStep;
    TFixedMatrix loweringStep;
};

// Yaw about z, pitch about x (its raising step turns the other way) and
// roll about y.
const TurnAxis* TurnAxes()
{
    static const TurnAxis axes[3] = {
        {kKeyCodeLeft, kKeyCodeRight, TFixedMatrix::RotationMatrix(kStepAngle, kAxisZ),
         TFixedMatrix::RotationMatrix(-kStepAngle, kAxisZ)},
        {kKeyCodeDown, kKeyCodeUp, TFixedMatrix::RotationMatrix(-kStepAngle, kAxisX),
         TFixedMatrix::RotationMatrix(kStepAngle, kAxisX)},
        {kKeyCodeZ, kKeyCodeA, TFixedMatrix::RotationMatrix(kStepAngle, kAxisY),
         TFixedMatrix::RotationMatrix(-kStepAngle, kAxisY)},
    };
    return axes;
}

void TurnBy(TFixedMatrix& rate, const TFixedMatrix& step)
{
    rate.MatrixProduct(rate, step);
}

} // namespace

TSpaceShipLocation::TSpaceShipLocation(TSituationModel* situation) : TStationaryLocation(situation)
{
    StartAtRest();
}

TSpaceShipLocation::TSpaceShipLocation(LStream* stream, TSituationModel* situation)
    : TStationaryLocation(stream, situation)
{
    StartAtRest();
}

void* TSpaceShipLocation::CreateFromStream(LStream* stream)
{
    return new TSpaceShipLocation(stream, gStreamingSituation);
}

void TSpaceShipLocation::StartAtRest()
{
    fClassID = kSpaceShipLocationClassID;
    fKind = locationKind_SpaceShip;
    for (TFixedMatrix& rate : fRates)
        rate = kIdentityFixedMatrix;
    if (fSituation != nullptr)
        fSituation->AddReceiver(this);
    if (fTime != nullptr)
        fLastDate = fTime->GetJulianDate();
    // Called by its qualified name because this class's own override does nothing; this is what
    // gives the ship its first orientation.
    TStationaryLocation::GetOrientationMatrix();
}

void TSpaceShipLocation::ReceiveMessage(SInt32 message, void* parameter)
{
    if (message == msg_TimeChanged)
        MoveWithTime();
}

void TSpaceShipLocation::AttachToSituation(TSituationModel* situation)
{
    // Left listening, the old situation's clock would move the ship too.
    if (fSituation != nullptr && fSituation != situation)
        fSituation->RemoveReceiver(this);
    TStationaryLocation::AttachToSituation(situation);
    if (situation != nullptr)
        situation->AddReceiver(this);
}

// Empty, so that a request to recompute leaves the steered orientation alone.
void TSpaceShipLocation::GetOrientationMatrix()
{
}

void TSpaceShipLocation::ChangeSpeed(Boolean faster)
{
    if (faster) {
        // Raised to the slowest speed first, since 6 % of nothing would keep a resting ship at
        // rest. From 0 one call gives 6.6846e-06 x 1.06 = 7.0857e-06; one slower call then gives
        // 6.6605e-06, below the limit, and so 0.
        if (fSpeed <= kSlowestShipSpeed)
            fSpeed = kSlowestShipSpeed;
        fSpeed = fSpeed + fSpeed * kSpeedFactor;
        if (fSpeed > kFastestShipSpeed)
            fSpeed = kFastestShipSpeed;
    } else if (fSpeed != 0) {
        fSpeed = fSpeed - fSpeed * kSpeedFactor;
        if (fSpeed < kSlowestShipSpeed)
            fSpeed = 0;
    }
}

void TSpaceShipLocation::SteerAxis(int axis, const KeyMap keys)
{
    const TurnAxis& turn = TurnAxes()[axis];
    TFixedMatrix& rate = fRates[axis];
    SInt32& steps = fSteps[axis];
    // The raising key wins when both are held. An opposing key brakes no faster than letting go:
    // from 10 steps either one leads to 9, but the key carries on past 0 to -10.
    if (IsKeyInMap(turn.raisingKey, keys)) {
        if (steps < kMaxTurnSteps) {
            TurnBy(rate, turn.raisingStep);
            ++steps;
        }
    } else if (IsKeyInMap(turn.loweringKey, keys)) {
        if (steps > -kMaxTurnSteps) {
            TurnBy(rate, turn.loweringStep);
            --steps;
        }
    } else if (steps > 0) {
        TurnBy(rate, turn.loweringStep);
        --steps;
    } else if (steps < 0) {
        TurnBy(rate, turn.raisingStep);
        ++steps;
    } else {
        // At rest the rate is exactly nothing, whatever the steps left.
        rate = kIdentityFixedMatrix;
    }
    // Ten calls with a key held turn by 0.15, 0.30 and so on to 1.5 degrees; the call that brings
    // the count back to 0 turns nothing.
    if (steps != 0)
        ApplyTurn(rate);
}

void TSpaceShipLocation::SteerFromKeys(const KeyMap keys)
{
    for (int axis = 0; axis < 3; ++axis)
        SteerAxis(axis, keys);
    if (IsKeyInMap(kKeyCode1, keys))
        ChangeSpeed(false);
    if (IsKeyInMap(kKeyCode2, keys))
        ChangeSpeed(true);
}

void TSpaceShipLocation::ApplyTurn(const TFixedMatrix& rotation)
{
    fOrientation.MatrixProduct(rotation, fOrientation);
    LocationChanged();
    // The count is raised afterwards, so the twelfth turn is the first to be orthonormalised.
    if (fTurnCount > kTurnsBeforeOrthonormalizing)
        fOrientation.Orthonormalize();
    ++fTurnCount;
}

void TSpaceShipLocation::MoveWithTime()
{
    if (fTime == nullptr)
        return;
    const double date = fTime->GetJulianDate();
    TVector heading = GetHeading();
    // Last date minus new date is negative while time runs forward, which reverses the heading. At
    // 1 AU per hour, one hour later gives a length of -1; time running backwards moves the ship
    // along the heading instead.
    heading.ScaleToLength(fSpeed * ((fLastDate - date) * 24.0));
    fPosition = VectorSum(fPosition, heading);
    fLastDate = date;
    LocationChanged();
}

TVector TSpaceShipLocation::GetHeading() const
{
    return TVector(TFixedVector(fOrientation.m[1][0], fOrientation.m[1][1], fOrientation.m[1][2]));
}
