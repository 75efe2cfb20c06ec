// The projector of a sky view: where the view looks, how far it is zoomed
// and where on the view the projection is centred; it carries directions of
// any coordinate frame into the view frame and onto the screen.
//
// The view frame: Z is the projection's tangent direction, X points down the
// screen, Y to the left. A vector with Z >= 0 lies on the near hemisphere.
// Screen points are (row, column), in pixels or in 1/256 pixel.
//
// The view direction is the direction shown at the middle of the view. The
// projection's tangent direction lands on the projection centre, which in a
// local orientation lies below the middle so that the horizon stays low in
// the view; the tangent direction is offset from the view direction to
// match.
//
// Messages to the view direction's receivers (parameter nil):
// msg_ScaleChanged on every SetScale, msg_ViewDirectionChanged on every
// change of the view direction, msg_ViewDirectionAnnounced in addition when
// the change was made with notify, and msg_OrientationChanged after the
// localizer changed the orientation.
//
// The projections are named by the commands that choose them.
#pragma once

#include "astronomy/FixedVectors.h"
#include "core/LSender.h"
#include "renderer/UDirectionBlock.h"
#include "toolbox/TbGeometry.h"

class TInfoLineSink;
class TLocalizer;
class TScreenEnvironment;
class TSkyCanvas;

enum : SInt32 {
    kStereographicProjectionKind = 4802,
    kFlippedHorizontallyKind = 4813,
    kFlippedVerticallyKind = 4814,
    kFlippedBothWaysKind = 4815,
};

constexpr SInt32 msg_ScaleChanged = 10004;
constexpr SInt32 msg_ViewDirectionChanged = 10005;
constexpr SInt32 msg_ViewDirectionAnnounced = 10010;

// Frame kinds: 1 local horizon, 2 galactic, 3 ecliptic of date, 4 equatorial
// J2000, 5 equatorial of date, 6 the orientation frame itself.
enum : UInt8 {
    kLocalFrame = 1,
    kEquatorJ2000Frame = 4,
    kEquatorOfDateFrame = 5,
    kOrientationFrame = 6,
};

// The largest scale: beyond it a pixel's angle as a 1.31 fraction would be
// below one unit.
constexpr double kLargestScale = 71582788.0;
// SetScale's value for the standard scale.
constexpr double kStandardScale = -1.0;
// The minimum scale per pixel of the larger view dimension of every
// projection the sky view makes.
constexpr double kMinimumScaleFactor = 0.23;

// The texts of the view direction's information line.
constexpr SInt16 kViewInfoStrings = 10035;
constexpr SInt16 kAltitudeInfoItem = 6;
constexpr SInt16 kAzimuthInfoItem = 8;

// The preferences the scale rules follow.
struct TViewScalePreferences {
    double fStandardFieldOfView = 1.75;   // radians across the larger view dimension
    Boolean fAllowZoomOut = false;        // zooming out past the standard field
    SInt16 fAltitudeFormat = 2;
    SInt16 fAzimuthFormat = 5;
};

// Where the user's scale preferences come from: the application implements
// it and installs itself in gViewScaleSource while it exists.
// The projected sky of a view zoomed out far enough to show beyond it.
struct TSkyDisc {
    VPoint centre;
    SInt32 radius;
    // The columns first to end - 1 of the row whose pixel centres lie on
    // the disc; first == end for a row beside it.
    void GetColumns(SInt32 row, SInt32& first, SInt32& end) const;
};

class TViewScaleSource {
public:
    virtual ~TViewScaleSource() = default;
    virtual TViewScalePreferences GetViewScalePreferences() const = 0;
};
extern TViewScaleSource* gViewScaleSource;

// The installed source's preferences; without one (before the application
// is built, and in tests) gFallbackScalePreferences, which tests may change.
TViewScalePreferences GetViewScalePreferences();
extern TViewScalePreferences gFallbackScalePreferences;

// Where a view looks, in its orientation frame.
class TViewDirection : public LSender {
public:
    // The latitude is kept to [-pi/2, pi/2].
    TViewDirection(double latitude, double longitude);

    // The tangent direction of the projection: latitude and longitude in the
    // orientation frame.
    virtual void GetCentreAngles(double* latitude, double* longitude) = 0;

    // The vector is normalised; at a pole the longitude stays. A zero
    // vector changes nothing.
    void SetCentreVector(const TFixedVector* vector, Boolean notify);
    // msg_ViewDirectionChanged, and msg_ViewDirectionAnnounced with notify;
    // the rotation goes stale.
    void NoteCentreChanged(Boolean notify);
    void AnnounceViewDirection();

    void GetCentreVector(TFixedVector& outVector) const { outVector = fCentre; }
    void GetCentreSpherical(TSphericalVector& outSpherical) const { outSpherical = fCentreSpherical; }
    double GetCentreLatitude() const { return fCentreSpherical.latitude; }
    double GetCentreLongitude() const { return fCentreSpherical.longitude; }
    // From the orientation frame into the view frame.
    void GetRotation(TFixedMatrix& outRotation);

protected:
    void SetCentreFromSpherical();
    void RebuildRotation();

    TFixedVector fCentre;
    TSphericalVector fCentreSpherical;
    Boolean fRotationStale = true;
    TFixedMatrix fRotation;
};

class TProjector : public LReceiver, public TViewDirection {
public:
    // The view size as (rows, columns); the view direction in the
    // orientation frame; the scale in pixels per radian (kStandardScale for
    // the standard one); the minimum scale per pixel of the larger view
    // dimension. Without a localizer every frame is the orientation frame
    // and the orientation is not local.
    TProjector(VPoint viewSize, double latitude, double longitude, double scale,
               TLocalizer* localizer, double minScaleFactor = kMinimumScaleFactor);
    ~TProjector() override;
    TProjector(const TProjector&) = delete;
    TProjector& operator=(const TProjector&) = delete;

    // From the localizer: rebuilt frames, and an orientation change, across
    // which the view keeps looking at the same stars.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    virtual SInt32 GetProjectionKind() const = 0;
    virtual Boolean IsFlippedHorizontally() const { return false; }
    virtual Boolean IsFlippedVertically() const { return false; }
    // The view direction in frame kind.
    virtual void GetCentre(UInt8 kind, TFixedVector& outCentre);
    virtual void CentreOnVector(UInt8 kind, const TFixedVector* vector, Boolean notify);
    virtual void SetCentreLatitude(UInt8 kind, double latitude, Boolean notify);
    virtual void SetCentreLongitude(UInt8 kind, double longitude, Boolean notify);
    virtual void SetCentreSpherical(UInt8 kind, const TSphericalVector* spherical, Boolean notify);
    // The pixel radius of the projected sky boundary.
    virtual double GetSkyRadius() const = 0;
    virtual Boolean UsesLocalLayout();
    // Whether the projection centre is the middle of the view, then the
    // layout for the current view direction.
    virtual void UpdateLayout();
    // The tangent direction (see the top of this file).
    void GetCentreAngles(double* latitude, double* longitude) override;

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
    // Each view-frame direction of the block as ProjectLong, ProjectQD and
    // ProjectSubpixel project it.
    virtual void ProjectLongBlock(const UDirectionBlock& view, UProjectedBlock& out) const;
    virtual void ProjectQDBlock(const UDirectionBlock& view, UProjectedBlock& out) const;
    virtual void ProjectSubpixelBlock(const UDirectionBlock& view, UProjectedBlock& out) const;
    // A screen point back to a near-side view-frame unit vector; a point off
    // the sky gives a best effort.
    virtual void Unproject(const QDPoint* point, TFixedVector* out) const = 0;
    // The same for a point on the sky only; out is left alone otherwise.
    virtual Boolean UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const = 0;
    // Paints the part of the view rectangle (the pane's local coordinates)
    // that lies outside the projected sky: straight into the pixels of an
    // environment that is a 16- or 32-bit drawing target, else through the
    // drawing layer (environment nil allowed).
    virtual void FillOutsideProjection(TSkyCanvas* scene, TScreenEnvironment* environment,
                                       const QDRect* view) = 0;
    // While the view shows beyond the sky, true with the disc of the sky:
    // the pixels FillOutsideProjection leaves. False while every pixel is
    // sky.
    virtual Boolean GetBoundedSky(TSkyDisc& disc) const = 0;

    // The size (rows, columns) and the projection centre for a view
    // direction at the latitude; the frame transform must be rebuilt.
    void SetLayout(const VPoint* size, double latitude);
    // The projection centre's row for a view of the height looking at the
    // latitude.
    SInt32 ComputeCentreRow(SInt32 height, double latitude) const;

    // Scales beyond kLargestScale are lowered to it, scales below the
    // minimum raised to it; kStandardScale gives the standard scale as it
    // is. A scale that is not a number, or below one pixel per radian (an
    // empty view has no minimum of its own), becomes one pixel per radian,
    // so that a pixel's angle is always finite.
    void SetScale(double scale);
    // The printer page's own scale, then SetScale(screenScale).
    void SetPrintScale(double screenScale, double printScale);
    // The larger view dimension over the standard field of view.
    double GetStandardScale() const;
    // The standard scale, or kMinimumScaleFactor of the larger view
    // dimension while zooming out past it is allowed.
    double GetMinimumScale() const;
    // Into [minimum, kLargestScale]; true when the scale changed.
    Boolean ClampScale(double* scale) const;
    // For the scale, in hundredths of a magnitude (about 5.19 magnitudes at
    // the standard field of the reference view).
    SInt16 GetAutoMagnitudeLimit(Boolean printing);
    // The view direction in the local horizon frame.
    void GetLocalCentreSpherical(TSphericalVector& outSpherical);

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
    // An orientation-frame vector to the screen, and a point on the sky back
    // to the orientation frame.
    Boolean ProjectOrientationVector(const TFixedVector* vector, VPoint* out);
    Boolean UnprojectPointToOrientation(QDPoint point, TFixedVector* out);
    // Lines of frame kind through the global line clipper; a far-side point
    // is pushed to a corner of the clip so that it never folds back into
    // the view. Both answer the near-side flag.
    Boolean ProjectMoveTo(UInt8 kind, const TFixedVector* vector);
    Boolean ProjectLineTo(UInt8 kind, const TFixedVector* vector);
    // A point inside the sky disc goes to its mirror image outside the rim,
    // on the same ray from the projection centre; one outside stays.
    void MirrorBeyondSkyEdge(VPoint* point) const;
    // "altitude ... azimuth" of the view direction as an information line.
    void DrawCentreAltAzLine(TInfoLineSink* infoLayer);

    // Whether the orientation is local; without a localizer it is not.
    Boolean IsLocalOrientation() const;

    Boolean fMagnitudeLimitStale = true;
    SInt16 fAutoMagnitudeLimit = 0;
    SInt32 fIntScale = 0;
    double fScale = 0.0;
    double fRadiansPerPixel = 0.0;
    double fPrintRadiansPerPixel = 0.0;
    // The angle of one pixel as a 1.31 fraction.
    SInt32 fFixedPixelAngle = 0;
    double fMinScaleFactor;
    Boolean fLocalLayout = true;
    Boolean fCentredLayout = false;
    // The view direction in equatorial J2000 across an orientation change.
    TFixedVector fSavedCentre{0, 0, 0};
    VPoint fProjectionCentre{0, 0};
    VPoint fViewSize{0, 0};
    TLocalizer* fLocalizer;   // not owned

private:
    Boolean IsOrientationFrame(UInt8 kind) const;
    // The view direction as angles of frame kind.
    TSphericalVector CentreSphericalIn(UInt8 kind);
    static SInt16 ComputeMagnitudeLimit(double radiansPerPixel);
    // A line's end on the screen, a far-side one pushed out of the view.
    Boolean ProjectLineEnd(UInt8 kind, const TFixedVector* vector, VPoint& outPoint);
    // The tangent latitude for a view of the height.
    double TangentLatitude(SInt32 height, double latitude) const;
    void MakeTransformValid(UInt8 kind);
    void ConvertToFrame(UInt8 kind, TFixedVector& vector) const;
    void ConvertToView(UInt8 kind, TFixedVector& vector) const;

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
    void ProjectLongBlock(const UDirectionBlock& view, UProjectedBlock& out) const override;
    void ProjectQDBlock(const UDirectionBlock& view, UProjectedBlock& out) const override;
    void ProjectSubpixelBlock(const UDirectionBlock& view, UProjectedBlock& out) const override;
    void Unproject(const QDPoint* point, TFixedVector* out) const override;
    Boolean UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const override;
    // The view outside the disc in very dark red; while printing a grey
    // band just outside the disc and the disc's outline instead.
    void FillOutsideProjection(TSkyCanvas* scene, TScreenEnvironment* environment,
                               const QDRect* view) override;
    Boolean GetBoundedSky(TSkyDisc& disc) const override;

protected:
    void FillOutsideDirectly(TScreenEnvironment& environment, const QDRect& view, const TSkyDisc& disc) const;
    // Unproject on a 32-bit point, so that a mirrored point cannot wrap.
    void UnprojectPixel(VPoint pixel, TFixedVector* out) const;

private:
    // The subpixel arithmetic's scale, and the shift of x and y that keeps
    // the largest scales within 31 bits.
    SInt32 SubpixelScale(int& outShift) const;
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
    void ProjectLongBlock(const UDirectionBlock& view, UProjectedBlock& out) const override;
    void ProjectQDBlock(const UDirectionBlock& view, UProjectedBlock& out) const override;
    void ProjectSubpixelBlock(const UDirectionBlock& view, UProjectedBlock& out) const override;
    void Unproject(const QDPoint* point, TFixedVector* out) const override;
    Boolean UnprojectIfOnSky(const QDPoint* point, TFixedVector* out) const override;

private:
    // Mirrors the first count points of the block, as Mirrored does.
    void MirrorBlock(UProjectedBlock& block, size_t count, int shift) const;
    // Mirrors a point given in units of 1/(1 << shift) pixel.
    VPoint Mirrored(VPoint point, int shift) const;

    SInt32 fProjectionKind;
    Boolean fHFlipped;
    Boolean fVFlipped;
};
