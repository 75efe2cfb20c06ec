// The views that edit the Viewing Location dialog's copy of a location: a
// place on a body (latitude, longitude, elevation, hovering, time zone,
// daylight saving, scenery) and a point fixed in space (ecliptic x, y, z
// and the same point as distance, latitude and longitude). Each hears its
// fields and controls (msg_LocationFieldsChanged) and the sibling views of
// its panel (msg_LocationShown), and tells those siblings when it changed
// the location.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"

class TPlanetLocation;
class TStationaryLocation;

class TLocationEditView : public LView, public LReceiver, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("LoEd");

    explicit TLocationEditView(LStream& stream) : LView(stream) {}

    void BuildDone() override;
    void AttachLocation(TPlanetLocation* location);
    void ShowTimeZoneBox();
    // With redraw set the view draws itself at once.
    void ShowLocationFields(Boolean redraw);
    void ApplyLocationFields();
    // After the location moved to another body.
    void RefreshEditView();
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    void ShowAngle(SInt32 degreesID, SInt32 minutesID, SInt32 sideID, double angle);
    // False when the angle's panes are missing.
    Boolean ReadAngle(SInt32 degreesID, SInt32 minutesID, SInt32 sideID, double& outAngle);
    void ShowHovering(double elevation);
    void FlipSide(SInt32 sideID);

    TPlanetLocation* fPlanetLocation = nullptr;   // not owned
    // What the fields read as just after they were shown: while they still
    // read so, the location keeps its own exact values.
    double fShownLongitude = 0.0;
    double fShownLatitude = 0.0;
    double fShownElevation = 0.0;
};

class TSpacePositionView : public LView, public LReceiver, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("LoHe");

    explicit TSpacePositionView(LStream& stream) : LView(stream) {}

    void BuildDone() override;
    void AttachLocation(TStationaryLocation* location);
    void ShowPosition();
    void ApplyPosition();
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TStationaryLocation* fLocation = nullptr;   // not owned
};

void RegisterLocationEditViewClasses();
