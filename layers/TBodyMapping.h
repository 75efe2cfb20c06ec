// Where the points of a body's surface fall on the screen, for the drawing
// of one body: the textured sphere, the grid over the disc and the outline
// features find their screen points through it, and it answers which
// surface point lies under a screen point.
//
// The body is a sphere turned by its pole matrix (its rotation included),
// seen from the observer at its place in the sky; every point is projected
// through the view's own projector, so that the textured disc lies exactly
// where the body's flat disc would.
#pragma once

#include "astronomy/Vectors.h"
#include "renderer/TTexturedBody.h"

class TDynamicPlanet;
class TLayerCanvas;

class TBodyMapping : public TTexturedBody {
public:
    // The body as computed for the scene's pass; light is the unit
    // direction in which the light falls on it (equator of date), shading
    // the shading option of the textured sphere (1 to 6).
    TBodyMapping(TDynamicPlanet& body, TLayerCanvas* scene, double centuries, const TVector& light, UInt8 shading);

    Boolean ProjectBodyPoint(const TFixedVector& point, VPoint* out) override;
    Boolean UnprojectToBody(const QDPoint& point, TFixedVector* out) override;
    void ProjectBodyPointWithDepth(const TFixedVector& point, VPoint* out, Boolean* facing,
                                   SInt32* lighting) override;

    VPoint GetScreenPosition() const override { return fScreenCentre; }
    SInt32 GetPixelDiameter() const override { return fPixelDiameter; }
    double GetRadius() const override { return fRadius; }
    double GetDistance() const override { return fDistance; }
    UInt8 GetShadingOption() const override { return fShading; }
    SInt16 GetSurfacePictureFile() override;
    SInt16 GetAtmospherePictureFile() override;
    TSkyCanvas* GetSkyView() const override;

    // A body-frame point (radius 0.1) as a unit normal in the equator of
    // date, and back.
    TVector BodyToSky(const TFixedVector& point) const;
    TFixedVector SkyToBody(const TVector& normal) const;

private:
    // The surface point of the unit normal, its subpixel screen point and
    // whether it faces the observer.
    Boolean ProjectNormal(const TVector& normal, VPoint* subpixel, Boolean* facing) const;

    TDynamicPlanet& fBody;
    TLayerCanvas* fScene;
    // Columns: the body's axes in the equator of date.
    double fAxes[3][3];
    // The observer-to-centre vector in body radii.
    TVector fCentre;
    TVector fLight;
    double fRadius;
    double fDistance;
    VPoint fScreenCentre{0, 0};     // pixels
    VPoint fSubpixelCentre{0, 0};   // 1/256 pixel
    SInt32 fPixelDiameter = 0;
    // How much larger than its true size the disc is drawn (the enlarged
    // Moon); its surface points are spread out about the centre as much.
    double fMagnification = 1;
    UInt8 fShading;
};
