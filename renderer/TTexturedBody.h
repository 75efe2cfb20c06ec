// What a textured sphere needs of the body it is wrapped round, supplied by
// the body drawing: the body's own projection of its surface points (its
// orientation, the viewer's direction and the Sun's light), where it lies
// on the screen and how large it is, how it is shaded, and where its
// pictures are.
//
// Body-frame points are 1.31 vectors of a sphere of radius 0.1
// (kBodyRadiusFixed).
#pragma once

#include "astronomy/FixedVectors.h"
#include "toolbox/TbGeometry.h"

class TSkyCanvas;

class TTexturedBody {
public:
    virtual ~TTexturedBody() = default;

    // The point's screen position in pixels; true when the body hides it.
    virtual Boolean ProjectBodyPoint(const TFixedVector& point, VPoint* out) = 0;
    // The point of the body's sphere under a screen point; false off the
    // body.
    virtual Boolean UnprojectToBody(const QDPoint& point, TFixedVector* out) = 0;
    // The point's screen position in 1/256 pixel, whether it faces the
    // viewer, and its lighting (1.31; negative where the Sun does not reach).
    virtual void ProjectBodyPointWithDepth(const TFixedVector& point, VPoint* out, Boolean* facing,
                                           SInt32* lighting) = 0;

    // The body's centre on the screen, in pixels, and its diameter there.
    virtual VPoint GetScreenPosition() const = 0;
    virtual SInt32 GetPixelDiameter() const = 0;
    // The body's radius and its distance from the viewer, in one unit.
    virtual double GetRadius() const = 0;
    virtual double GetDistance() const = 0;
    // The shading option of the body's display settings, 1 to 6: plain,
    // lit side only (2, 3), one brightness per triangle (4), shaded between
    // corners (5, 6).
    virtual UInt8 GetShadingOption() const = 0;
    // The resource files holding the surface and the atmosphere pictures.
    virtual SInt16 GetSurfacePictureFile() = 0;
    virtual SInt16 GetAtmospherePictureFile() = 0;
    // The sky view the body is drawn in.
    virtual TSkyCanvas* GetSkyView() const = 0;
};
