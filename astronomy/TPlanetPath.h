// The path of a solar-system body: the sky positions it took over a span of
// time, kept in a ring of at most `capacity` points (the oldest replaced once
// full); renderer/PlanetPathDrawing.h draws it.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LArray.h"
#include "toolbox/TbGeometry.h"

struct TPlanetOptions;
class TSituationModel;

// A unit direction in the path's frame (equator of date for a celestial
// path, local horizon for a local one) and the Julian date of it.
struct TPathPoint {
    TFixedVector fDirection;
    SInt32 fUnused = 0;
    double fJulianDate;
};
static_assert(sizeof(TPathPoint) == 24);

// The points a path made for a body keeps: a few days of positions at the
// pace of an animation, or years of daily steps.
constexpr UInt32 kPlanetPathCapacity = 2000;

class TPlanetPath : public LArray {
public:
    // A situation without a planet layer leaves the path without settings;
    // it then keeps points but draws nothing.
    TPlanetPath(TSituationModel* situation, UInt32 capacity);

    // Appends while there is room, then replaces the oldest point.
    void AddPathPoint(const TFixedVector& direction, double julianDate);
    void ClearPath();
    // The index-th point counted from the oldest (0-based).
    TPathPoint PointFromOldest(UInt32 index) const;

    UInt32 GetOldestIndex() const { return fOldestIndex; }
    UInt32 GetCapacity() const { return fCapacity; }

    // The planet layer's options; nil without a planet layer.
    const TPlanetOptions* GetLayerOptions() const { return fLayerOptions; }
    TSituationModel* GetSituation() const { return fSituation; }

private:

    UInt32 fOldestIndex = 0;
    UInt32 fCapacity;
    // The planet layer's options; nil without a planet layer.
    const TPlanetOptions* fLayerOptions = nullptr;
    TSituationModel* fSituation;
};

// The octagonal distance of two screen points: dx + dy - min(dx, dy) / 2.
SInt32 ApproximateDistance(SInt32 ha, SInt32 va, SInt32 hb, SInt32 vb);
