// The projector of a sky view: where the view looks, how far it is zoomed
// and where on the view the projection is centred; it carries directions of
// any coordinate frame into the view frame and onto the screen.
//
// The view frame: Z is the projection's tangent direction, X points down the
// screen, Y to the left. A vector with Z >= 0 lies on the near hemisphere.
// Screen points are (row, column), in pixels or in 1/256 pixel.
//
// For now the projection centre is the middle of the view and the tangent
// direction is the view direction itself.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/UGeometry.h"

class TLocalizer;

// Frame kinds: 1 local horizon, 2 galactic, 3 ecliptic of date, 4 equatorial
// J2000, 5 equatorial of date, 6 the orientation frame itself.
enum : UInt8 {
    kLocalFrame = 1,
    kEquatorOfDateFrame = 5,
};

class TProjector {
public:
    // The view size as (rows, columns); the view direction in the
    // orientation frame; the scale in pixels per radian. Without a localizer
    // every frame is the orientation frame.
    TProjector(VPoint viewSize, double latitude, double longitude, double scale,
               TLocalizer* localizer);
    virtual ~TProjector() = default;
    TProjector(const TProjector&) = delete;
    TProjector& operator=(const TProjector&) = delete;

    void SetScale(double scale);
    void SetCentreAngles(double latitude, double longitude);

    // The pixel radius of the projected sky boundary.
    virtual double GetSkyRadius() const = 0;
    // A view-frame vector to a screen point; true on the near side.
    virtual Boolean ProjectLong(const TFixedVector* view, VPoint* out) const = 0;
    // The same in 1/256 pixel.
    virtual Boolean ProjectSubpixel(const TFixedVector* view, VPoint* out) const = 0;

    // A unit vector of frame kind to the screen; the point is written in
    // every case; true on the near side.
    Boolean ProjectToPoint(UInt8 kind, const TFixedVector* vector, VPoint* out);
    Boolean ProjectToSubpixel(UInt8 kind, const TFixedVector* vector, VPoint* out);
    // The rotation from frame kind into the view frame.
    void GetTransform(UInt8 kind, TFixedMatrix& outMatrix);
    // In place: view frame to frame kind, and back.
    void ViewVectorToFrame(UInt8 kind, TFixedVector* vector);
    void FrameVectorToView(UInt8 kind, TFixedVector* vector);
    // A point inside the sky disc goes to its mirror image outside the rim,
    // on the same ray from the projection centre; one outside stays.
    void MirrorBeyondSkyEdge(VPoint* point) const;

    SInt32 fIntScale = 0;
    double fScale = 0.0;
    double fRadiansPerPixel = 0.0;
    VPoint fProjectionCentre{0, 0};
    VPoint fViewSize{0, 0};
    TLocalizer* fLocalizer;

private:
    void RebuildRotation();
    void MakeTransformValid(UInt8 kind);

    double fCentreLatitude;
    double fCentreLongitude;
    TFixedMatrix fRotation;
    TFixedMatrix fTransform;
    UInt8 fTransformKind = 0;
};

// The sky view's standard projection: a first-order stereographic one whose
// near hemisphere fills a disc of 1.5 times the scale.
class TStereographicProjection : public TProjector {
public:
    using TProjector::TProjector;

    double GetSkyRadius() const override { return 1.5 * fScale; }
    Boolean ProjectLong(const TFixedVector* view, VPoint* out) const override;
    Boolean ProjectSubpixel(const TFixedVector* view, VPoint* out) const override;
};
