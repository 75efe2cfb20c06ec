// The adaptive drawing of one body's orbit for one drawing pass: a ring of
// points around the ellipse, refined where the projected curve bends or
// runs long, shaded from its nearest to its farthest part, with markers at
// the nodes and the perihelion when the orbit is large on the screen.
#pragma once

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/Vectors.h"
#include "renderer/UOrbitOutline.h"
#include "toolbox/TbGeometry.h"

class TOrbitPoint;
class TProjector;
class TSkyCanvas;
struct TPlanetOptions;

class TOrbitDrawer : public TBodyDrawingState {
public:
    // Refinement stops after this many steps or beyond this many points.
    static constexpr int kMostRefinementSteps = 2000;
    static constexpr SInt32 kMostPoints = 250;

    // The highlight colour is the body's; dark draws everything black (for
    // printing and chart view).
    TOrbitDrawer(const OrbitFigure& figure, TProjector& projector, const TSkyCanvas& scene,
                 const TPlanetOptions& options, RGBColor highlight, Boolean large,
                 SInt32 markerSize, Boolean dark);
    ~TOrbitDrawer() override;
    TOrbitDrawer(const TOrbitDrawer&) = delete;
    TOrbitDrawer& operator=(const TOrbitDrawer&) = delete;

    // Half 1 is the far half, 2 the near half; nothing when failed.
    void DrawOrbitHalf(SInt16 half) const;

    Boolean IsFailed() const { return fFailed; }
    Boolean IsLarge() const { return fLarge; }
    SInt32 CountPoints() const { return fCount; }
    const TOrbitPoint* FirstPoint() const { return fFirst; }

    // Fills in where the point lies, seen from the observer and on the screen.
    void PlacePoint(TOrbitPoint& point) const;

    SInt32 fMarkerSize;
    VRect fViewRect;   // the view's sky rectangle grown by 50 pixels

private:
    void AddPoint(TOrbitPoint* point);
    Boolean AddNewPoint(double anomaly, SInt16 kind = 0);
    void DeleteRing();
    void AddViewLinePoints(TProjector& projector);
    void FindHalfBoundaryAnomalies();
    // The anomalies where the line P + tD (orbit-plane x and y) meets the
    // ellipse, by increasing t; false when it does not meet it.
    Boolean LineCrossings(double px, double py, double dx, double dy, double outAnomalies[2]) const;
    void AddMarkerPoints(const TPlanetOptions& options, const ElementRecord& elements);
    void RefineOrbitPoints();
    void ShadePoints(RGBColor highlight, SInt32 dimming, Boolean dark);
    // The first point after p whose screen point differs from p's; nil
    // when the ring cannot be walked.
    TOrbitPoint* NextDistinct(TOrbitPoint* p) const;
    Boolean MayBeVisible(const TOrbitPoint& a, const TOrbitPoint& b) const;
    // Inserts what the pair of segments needs; false when it needs nothing.
    Boolean RefinePair(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p3);
    Boolean InsertTurningPoint(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p3, SInt32 la, SInt32 lb);
    const TOrbitPoint* FindKind(SInt16 kind) const;

    double fA, fB, fE;
    double fCentreDistance;
    TVector fCentre;
    TMatrix fRotation;   // orbit plane to the equator of date
    TProjector& fProjector;
    double fPixelsPerRadian;
    double fViewRadius;
    double fSkyRadius;
    Boolean fLarge;
    VPoint fViewCentre;
    TOrbitPoint* fFirst = nullptr;
    SInt32 fCount = 0;
    Boolean fFailed = false;
};
