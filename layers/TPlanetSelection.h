// A solar-system body picked in a sky view, found by Find, kept in a
// selection list or stored in a sky document: 'PSel'. It names the body by
// its id only and looks the body up again for every question, in the
// stored tree or among a situation's run-time bodies.
//
// Stream form behind the selection record: the id as one signed byte in
// documents of version 2 and older, else as an int32.
#pragma once

#include "layers/TSelection.h"

class TDynamicPlanet;
class TStaticPlanet;

constexpr OSType kPlanetSelectionClassID = FourCharCode("PSel");
// The last document version that stores the id in one byte.
constexpr SInt32 kLastByteIDVersion = 2;

class TPlanetSelection : public TSelection {
public:
    explicit TPlanetSelection(TDynamicPlanet& body);
    TPlanetSelection(const TPlanetSelection& other);
    // Throws err_NilPointer, after the throw report, when the planet data
    // hold no body of the id read: such a document cannot be read.
    explicit TPlanetSelection(LStream* stream);

    TSelection* Clone() const override;
    void Write(LStream* stream) const override;
    // The body's projected point, right of it by half its pixel radius.
    Boolean GetScreenPoint(TLayerCanvas* scene, QDPoint& outPoint) override;
    // The unit direction to the body, J2000 equatorial, fixed point.
    void GetPosition(TLayerSituation* situation, TFixedVector& outPosition, double parameter) override;
    void GetName(StringPtr outName, TLayerSituation* situation) override;
    // The code plus one; 0 stays 0.
    SInt16 GetCode() const override;
    Boolean IsPlanetSelection() const override;
    SInt32 GetIdentifier() const override;
    Boolean Equals(const TSelection& other) const override;

    // The stored body of the id; nil, reported, when the planet data lack it.
    TStaticPlanet* GetStaticPlanet() const;
    // The situation's run-time body of the id; nil, reported, when absent.
    TDynamicPlanet* GetDynamicPlanet(TLayerSituation* situation) const;

    SInt32 fPlanetID;
};

void* CreatePlanetSelectionStream(LStream* stream);
