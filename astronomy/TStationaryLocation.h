// A viewing location at a fixed point in space, and the spaceship that
// moves from it (TSpaceShipLocation.h). Its local frame is the ecliptic of
// J2000, whatever the date.
//
// Units: the position in astronomical units, in the mean equatorial frame of
// the planets' positions; elevations in metres, measured from the origin
// (the Sun's centre), kMetresPerAU to the astronomical unit.
//
// Stream form 'StLo' (big-endian, after the class ID): the name (32 bytes),
// then x, y and z as IEEE doubles.
#pragma once

#include "astronomy/AstroConstants.h"
#include "astronomy/TLocation.h"

constexpr OSType kStationaryLocationClassID = FourCharCode("StLo");

// The farthest a stationary location may stand from the origin: 700 AU.
constexpr double kMaxStationaryElevation = 1.04718509462e14;

class TStationaryLocation : public TLocation {
public:
    // At the origin.
    explicit TStationaryLocation(TSituationModel* situation);
    TStationaryLocation(const TStationaryLocation& original, TSituationModel* situation);
    // Reads the name and the position that follow the class ID.
    TStationaryLocation(LStream* stream, TSituationModel* situation);
    // The class-ID registry's creator of 'StLo', bound to the situation
    // being read (gStreamingSituation).
    static void* CreateFromStream(LStream* stream);

    void ReadLocationData(LStream* stream) override;
    void WriteLocationData(LStream* stream) const override;
    TLocation* CloneLocation(TSituationModel* situation) const override;
    void GetObserverPosition(TVector& outPosition, double accuracy) override;
    // Appends item 7 of string list 10035, then the name.
    void GetTitleText(LString& ioText) override;
    void CreateEditPanel(LView* container) override;
    // Kept between GetMinElevation and 700 AU (a value that is not a
    // number counts as the minimum); the direction of the position is kept,
    // and a location at the origin moves up the z axis. Sends
    // msg_ElevationChanged.
    void SetElevation(double metres) override;
    double GetElevation() const override;
    // One line: the title, and the coordinates labelled by items 3 to 5 of
    // string list 10022, each with 10 significant digits. The time flag is
    // not used.
    void AppendLocationInfo(TInfoLineSink* layer, Boolean title, Boolean coordinates,
                            Boolean time) override;
    // The ecliptic of J2000.
    void GetOrientationMatrix() override;

    // Both store the position, then LocationChanged. The ecliptic one is
    // turned by the obliquity of the situation's date; an unbound location
    // has none, and the call is reported and ignored.
    void SetPosition(const TVector& position);
    void SetEclipticPosition(const TVector& position);
    const TVector& GetPosition() const { return fPosition; }

protected:
    void ReadPosition(LStream* stream);

    TVector fPosition{0, 0, 0};
};

// Enters the creators of 'StLo', 'SpLo' and 'PlLo' into the class-ID registry
// ('none' has none).
void RegisterLocationClasses();
