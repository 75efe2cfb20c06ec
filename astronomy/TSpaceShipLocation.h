// A spaceship: a stationary location that the user steers with the arrow
// keys (yaw and pitch) and A and Z (roll), speeds up and slows down with 2
// and 1, and that moves with the situation's time. Each held key adds one
// step of 0.15 degrees to the turn rate of its axis, up to ten steps; a
// released key lets the rate decay one step per call back to rest. Every
// turn applies the rate to the orientation.
//
// Units: speed in astronomical units per hour; dates are Julian dates;
// rotations are fixed-point matrices (FixedVectors.h) that act on the
// orientation from the left, so they turn the ship's own axes.
//
// Stream form 'SpLo': that of 'StLo'. Speed, turn rates and orientation
// are not stored: a ship read back is at rest, facing the ecliptic of
// J2000. A clone is a stationary location that keeps the class 'SpLo' and
// kind 3, so that its stored form reads back as a spaceship.
#pragma once

#include "astronomy/TStationaryLocation.h"
#include "toolbox/TbKeys.h"

constexpr OSType kSpaceShipLocationClassID = FourCharCode("SpLo");

// The speed of light in astronomical units per hour.
constexpr double kLightSpeedAUPerHour = 7.214359735740139;
// 1000 km/h and 100 times the speed of light, in AU per hour.
constexpr double kSlowestShipSpeed = 6.6845871240557905e-06;
constexpr double kFastestShipSpeed = 721.4359735740139;
// Steps a turn rate holds at most, either way.
constexpr SInt32 kMaxTurnSteps = 10;

class TSpaceShipLocation : public TStationaryLocation, public LReceiver {
public:
    // At rest at the origin, listening to the situation.
    explicit TSpaceShipLocation(TSituationModel* situation);
    TSpaceShipLocation(LStream* stream, TSituationModel* situation);
    // The class-ID registry's creator of 'SpLo', bound to the situation
    // being read (gStreamingSituation).
    static void* CreateFromStream(LStream* stream);

    // msg_TimeChanged moves the ship.
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // Binds the situation and listens to it instead of the previous one.
    void AttachToSituation(TSituationModel* situation) override;
    // The turns keep the orientation current.
    void GetOrientationMatrix() override;

    // Faster: from at least 1000 km/h, 6 % more, at most 100 c. Slower:
    // 6 % less, and at rest below 1000 km/h.
    void ChangeSpeed(Boolean faster);
    // One call per idle turn with the keys held down.
    void SteerFromKeys(const KeyMap keys);
    // orientation = rotation x orientation; sends msg_LocationChanged.
    void ApplyTurn(const TFixedMatrix& rotation);
    // Moves by speed x hours since the last move, along the negative heading.
    void MoveWithTime();
    // Row 1 of the orientation: the ship's y axis in equatorial coordinates.
    TVector GetHeading() const;

    // Astronomical units per hour.
    double GetSpeed() const { return fSpeed; }
    SInt32 GetTurnCountForTesting() const { return fTurnCount; }
    // 0 yaw, 1 pitch, 2 roll.
    SInt32 GetTurnStepsForTesting(int axis) const { return fSteps[axis]; }
    const TFixedMatrix& GetTurnRateForTesting(int axis) const { return fRates[axis]; }
    const TFixedMatrix& GetOrientation() const { return fOrientation; }

private:
    void StartAtRest();
    void SteerAxis(int axis, const KeyMap keys);

    double fSpeed = 0.0;
    double fLastDate = 0.0;
    SInt32 fTurnCount = 0;
    TFixedMatrix fRates[3];        // yaw, pitch, roll
    SInt32 fSteps[3] = {0, 0, 0};
};
