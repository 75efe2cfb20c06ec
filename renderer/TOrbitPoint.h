// The points of an adaptive orbit drawing: a ring of anomalies placed where
// the projected curve needs them, each knowing its place on the screen, and
// the marker points (nodes and perihelion) that draw a small sign there.
#pragma once

#include "toolbox/TbGeometry.h"

class TOrbitDrawer;

enum : SInt16 {
    kPlainOrbitPoint = 0,
    // Where the orbit passes from the far half behind the parent to the
    // near half, and back.
    kNearHalfStart = 1,
    kNearHalfEnd = 2,
};

class TOrbitPoint {
public:
    // The point at eccentric anomaly E (radians), placed by the drawer.
    TOrbitPoint(TOrbitDrawer& drawer, double anomaly, SInt16 kind = kPlainOrbitPoint);
    virtual ~TOrbitPoint() = default;
    TOrbitPoint(const TOrbitPoint&) = delete;
    TOrbitPoint& operator=(const TOrbitPoint&) = delete;

    // Nothing for a plain point.
    virtual void DrawMarker(const TOrbitDrawer& drawer) const {}

    double fAnomaly;
    double fCosAnomaly;
    double fDistance = 0;        // from the observer, AU
    SInt32 fPixelDistance = 0;   // from the view centre
    VPoint fScreen{0, 0};
    VPoint fSubpixel{0, 0};      // 1/256 pixel
    TOrbitPoint* fNext = nullptr;
    // The neighbours this point was last tested with by the refinement.
    const TOrbitPoint* fTestedBefore = nullptr;
    const TOrbitPoint* fTestedAfter = nullptr;
    SInt16 fKind;
    Boolean fNear = false;
    Boolean fDrawable = false;
    RGBColor fColour{0xFFFF, 0xFFFF, 0xFFFF};

protected:
    // The corners of the marker triangle: the point, the point offset
    // sideways by the marker size, and the point two sizes ahead along the
    // orbit. False when the marker is not drawn.
    Boolean MarkerTriangle(const TOrbitDrawer& drawer, VPoint outCorners[3]) const;
};

// A filled triangle.
class TAscendingNodePoint : public TOrbitPoint {
public:
    using TOrbitPoint::TOrbitPoint;
    void DrawMarker(const TOrbitDrawer& drawer) const override;
};

// An outlined triangle.
class TDescendingNodePoint : public TOrbitPoint {
public:
    using TOrbitPoint::TOrbitPoint;
    void DrawMarker(const TOrbitDrawer& drawer) const override;
};

// A thick tick across the orbit.
class TPerihelionPoint : public TOrbitPoint {
public:
    using TOrbitPoint::TOrbitPoint;
    void DrawMarker(const TOrbitDrawer& drawer) const override;
};
