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
//
// The projections are named by the commands that choose them.
#pragma once

#include "astronomy/FixedVectors.h"
#include "astronomy/UGeometry.h"

class TLocalizer;

enum : SInt32 {
    kStereographicProjectionKind = 4802,
    kFlippedHorizontallyKind = 4813,
    kFlippedVerticallyKind = 4814,
    kFlippedBothWaysKind = 4815,
};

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

    // Scales beyond 71582788 pixels per radian are lowered to it; a scale
    // below one pixel per radian (an empty view has no minimum of its own)
    // is raised to one, so that a pixel's angle is always finite.
    void SetScale(double scale);
    void SetCentreAngles(double latitude, double longitude);

    virtual SInt32 GetProjectionKind() const = 0;
    virtual Boolean IsFlippedHorizontally() const { return false; }
    virtual Boolean IsFlippedVertically() const { return false; }
    // The pixel radius of the projected sky boundary.
    virtual double GetSkyRadius() const = 0;

    // The operations below work in the view frame and in view pixels.
    // Whether the pixel at column h, row v lies on the projected sky.
    virtual Boolean IsOnSky(SInt32 h, SInt32 v) const = 0;
    // A view-frame vector to a screen point, limited to +-32767; true on the
    // near side.
    virtual Boolean ProjectQD(const TFixedVector* view, QDPoint* out) const = 0;
    // A view-frame vector to a screen point; true on the near side.
    virtual Boolean ProjectLong(const TFixedVector* view, VPoint* out) const = 0;
    // The same in 1/256 pixel.
    virtual Boolean ProjectSubpixel(const TFixedVector* view, VPoint* out) const = 0;
    // A screen point back to a near-side view-frame unit vector; a point off
    // the sky gives a best effort.
    virtual void Unproject(const QDPoint* point, TFixedVector* out) const = 0;
    // The same for a point on the sky only; out is left alone otherwise.
    virtual Boolean UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const = 0;

    // A unit vector of frame kind to the screen; the point is written in
    // every case; true on the near side.
    Boolean ProjectToPoint(UInt8 kind, const TFixedVector* vector, VPoint* out);
    Boolean ProjectToSubpixel(UInt8 kind, const TFixedVector* vector, VPoint* out);
    Boolean ProjectToQDPoint(UInt8 kind, const TFixedVector* vector, QDPoint* out);
    // A screen point on the sky back to a unit vector of frame kind; false
    // (out untouched) when the point is off the sky.
    Boolean UnprojectPoint(UInt8 kind, QDPoint point, TFixedVector* out);
    // The same for any point, on the sky or not.
    void UnprojectAnyPoint(UInt8 kind, QDPoint point, TFixedVector* out);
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

    SInt32 GetProjectionKind() const override { return kStereographicProjectionKind; }
    double GetSkyRadius() const override { return 1.5 * fScale; }
    Boolean IsOnSky(SInt32 h, SInt32 v) const override;
    Boolean ProjectQD(const TFixedVector* view, QDPoint* out) const override;
    Boolean ProjectLong(const TFixedVector* view, VPoint* out) const override;
    Boolean ProjectSubpixel(const TFixedVector* view, VPoint* out) const override;
    void Unproject(const QDPoint* point, TFixedVector* out) const override;
    Boolean UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const override;

protected:
    // Unproject on a 32-bit point, so that a mirrored point cannot wrap.
    void UnprojectPixel(VPoint pixel, TFixedVector* out) const;

private:
    TFixedVector FirstUnprojectGuess(VPoint pixel) const;
    void RefineUnprojectGuess(TFixedVector& guess, VPoint target, VPoint reached) const;
};

// The stereographic projection mirrored about the projection centre:
// columns for a horizontal flip, rows for a vertical one. Screen points are
// mirrored back before the stereographic arithmetic runs on them.
class TFlippedProjection : public TStereographicProjection {
public:
    // The projection kind is one of the three flipping commands; any other
    // is reported and behaves as the stereographic projection.
    TFlippedProjection(VPoint viewSize, double latitude, double longitude, double scale,
                       TLocalizer* localizer, SInt32 projectionKind);

    SInt32 GetProjectionKind() const override { return fProjectionKind; }
    Boolean IsFlippedHorizontally() const override { return fHFlipped; }
    Boolean IsFlippedVertically() const override { return fVFlipped; }
    Boolean IsOnSky(SInt32 h, SInt32 v) const override;
    Boolean ProjectQD(const TFixedVector* view, QDPoint* out) const override;
    Boolean ProjectLong(const TFixedVector* view, VPoint* out) const override;
    Boolean ProjectSubpixel(const TFixedVector* view, VPoint* out) const override;
    void Unproject(const QDPoint* point, TFixedVector* out) const override;
    Boolean UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const override;

private:
    // Mirrors a point given in units of 1/(1 << shift) pixel.
    VPoint Mirrored(VPoint point, int shift) const;

    SInt32 fProjectionKind;
    Boolean fHFlipped;
    Boolean fVFlipped;
};
