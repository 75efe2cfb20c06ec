/*
 * Carries points of one body between its own frame, the equator of date and the screen. The
 * constructor takes the axes, the centre in body radii and the drawn size once, so an instance
 * holds only for the body's place and time in that pass. Drawing goes from body point to unit
 * normal to subpixel point, and finding the surface under a pixel runs the other way. Both
 * directions apply the same magnification, so an enlarged disc answers with the point drawn there.
 */
#include "layers/TBodyMapping.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/PlanetVisibility.h"
#include "layers/TLayerCanvas.h"
#include "renderer/SphereTables.h"
#include "renderer/TProjector.h"

#include <cmath>

namespace {

constexpr double kFixedOne = 2147483647.0;

double Dot(const TVector& a, const TVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

TBodyMapping::TBodyMapping(TDynamicPlanet& body, TLayerCanvas* scene, double centuries, const TVector& light,
                           UInt8 shading)
    : fBody(body), fScene(scene), fLight(light), fRadius(body.GetStaticPlanet()->GetRadius()),
      fDistance(body.fDistance), fShading(shading)
{
    // The matrix must be brought to this time before the copy below, since fAxes is not refreshed
    // later.
    body.UpdatePoleOrientation(centuries);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            fAxes[row][column] = body.fPoleMatrix.m[row][column] / kFixedOne;
    // Measured in radii, the sphere has radius 1, so a unit normal added to the centre is a
    // surface point. A radius of 0 puts the centre at the origin instead of dividing by zero.
    const double toRadii = fRadius > 0 ? 1 / fRadius : 0;
    fCentre = TVector(body.fObserverVector.x * toRadii, body.fObserverVector.y * toRadii,
                      body.fObserverVector.z * toRadii);
    TProjector& projector = *scene->fProjector;
    VPoint centre{};
    if (projector.ProjectToSubpixel(kEquatorOfDateFrame, &body.fDirection, &centre)) {
        fScreenCentre = VPoint{centre.v >> 8, centre.h >> 8};
        fSubpixelCentre = centre;
    }
    fPixelDiameter = BodyPixelRadius(body, projector);
    const double trueDiameter = body.fApparentDiameter * projector.fScale;
    // A disc drawn 60 pixels wide with a true width of 20 gives 3; without a true width the factor
    // stays 1.
    if (trueDiameter > 0)
        fMagnification = BodyPixelSize(body, projector) / trueDiameter;
}

TVector TBodyMapping::BodyToSky(const TFixedVector& point) const
{
    const double s[3] = {double(point.x) / kBodyRadiusFixed, double(point.y) / kBodyRadiusFixed,
                         double(point.z) / kBodyRadiusFixed};
    TVector normal(fAxes[0][0] * s[0] + fAxes[0][1] * s[1] + fAxes[0][2] * s[2],
                   fAxes[1][0] * s[0] + fAxes[1][1] * s[1] + fAxes[1][2] * s[2],
                   fAxes[2][0] * s[0] + fAxes[2][1] * s[1] + fAxes[2][2] * s[2]);
    return normal;
}

TFixedVector TBodyMapping::SkyToBody(const TVector& normal) const
{
    double s[3];
    // The axes are perpendicular unit vectors, so the transposed matrix undoes BodyToSky.
    for (int column = 0; column < 3; ++column)
        s[column] = fAxes[0][column] * normal.x + fAxes[1][column] * normal.y + fAxes[2][column] * normal.z;
    return TFixedVector(SInt32(std::lround(s[0] * kBodyRadiusFixed)), SInt32(std::lround(s[1] * kBodyRadiusFixed)),
                        SInt32(std::lround(s[2] * kBodyRadiusFixed)));
}

Boolean TBodyMapping::ProjectNormal(const TVector& normal, VPoint* subpixel, Boolean* facing) const
{
    // A surface point faces the observer when its normal points back
    // along the line of sight; the limb itself counts as seen.
    const TVector onSurface(fCentre.x + normal.x, fCentre.y + normal.y, fCentre.z + normal.z);
    *facing = Dot(normal, onSurface) <= 0;
    TVector direction = onSurface;
    direction.NormalizeVector();
    const TFixedVector fixed(direction);
    if (!fScene->fProjector->ProjectToSubpixel(kEquatorOfDateFrame, &fixed, subpixel))
        return false;
    // An enlarged disc grows about its centre.
    if (fMagnification != 1) {
        // At a magnification of 3, a point 100 subpixels from the centre moves to 300.
        subpixel->v = fSubpixelCentre.v + SInt32(std::lround((subpixel->v - fSubpixelCentre.v) * fMagnification));
        subpixel->h = fSubpixelCentre.h + SInt32(std::lround((subpixel->h - fSubpixelCentre.h) * fMagnification));
    }
    return true;
}

Boolean TBodyMapping::ProjectBodyPoint(const TFixedVector& point, VPoint* out)
{
    VPoint subpixel{};
    Boolean facing = false;
    const Boolean projected = ProjectNormal(BodyToSky(point), &subpixel, &facing);
    *out = VPoint{subpixel.v >> 8, subpixel.h >> 8};
    // True means hidden or off the projection, the opposite sense to UnprojectToBody, where true
    // means found.
    return !projected || !facing;
}

void TBodyMapping::ProjectBodyPointWithDepth(const TFixedVector& point, VPoint* out, Boolean* facing,
                                             SInt32* lighting)
{
    const TVector normal = BodyToSky(point);
    // The light vector points away from its source, so a normal straight against it gives 1, full
    // light. The clamp keeps rounding from carrying the product out of the range of SInt32.
    const double lit = -Dot(normal, fLight);
    *lighting = SInt32(std::fmax(-1.0, std::fmin(1.0, lit)) * kFixedOne);
    const Boolean projected = ProjectNormal(normal, out, facing);
    if (projected && *facing)
        return;
    // A hidden point goes just beyond the limb, away from the centre, so
    // that the squares it closes end at the edge of the disc.
    *facing = false;
    const double radius = 0.5 * fPixelDiameter;
    const double centreV = fScreenCentre.v * 256.0, centreH = fScreenCentre.h * 256.0;
    double dv = out->v - centreV, dh = out->h - centreH;
    // For a radius of 50 pixels the factor is 51/50, so a point on the limb lands one pixel
    // outside it.
    double factor = (radius + 1) / std::fmax(radius, 1.0);
    if (!projected) {
        // Off the projection altogether: any way out will do.
        dv = normal.x;
        dh = normal.y;
        const double length = std::hypot(dv, dh);
        factor = length > 0 ? (radius + 1) * 256.0 / length : 0;
    }
    out->v = SInt32(centreV + dv * factor);
    out->h = SInt32(centreH + dh * factor);
}

Boolean TBodyMapping::UnprojectToBody(const QDPoint& point, TFixedVector* out)
{
    QDPoint onTrueDisc = point;
    if (fMagnification != 1) {
        const double centreV = fSubpixelCentre.v / 256.0, centreH = fSubpixelCentre.h / 256.0;
        onTrueDisc.v = SInt16(std::lround(centreV + (point.v - centreV) / fMagnification));
        onTrueDisc.h = SInt16(std::lround(centreH + (point.h - centreH) / fMagnification));
    }
    TFixedVector fixed;
    if (!fScene->fProjector->UnprojectPoint(kEquatorOfDateFrame, onTrueDisc, &fixed))
        return false;
    TVector ray(fixed);
    ray.NormalizeVector();
    // The ray's nearest approach to the centre, from the cross product so
    // that a far body loses no precision.
    TVector across;
    across.SetToCrossProduct(ray, fCentre);
    // The square of the distance, in radii, at which the ray passes the centre: above 1 it misses
    // the sphere, at 1 it touches the limb.
    const double missed = Dot(across, across);
    if (missed > 1)
        return false;
    // The smaller root is the near side. With the centre 10 radii straight ahead, t is 10 - 1 = 9
    // and the normal is 9 - 10 = -1 along the ray, back towards the observer.
    const double t = Dot(ray, fCentre) - std::sqrt(1 - missed);
    const TVector normal(t * ray.x - fCentre.x, t * ray.y - fCentre.y, t * ray.z - fCentre.z);
    *out = SkyToBody(normal);
    return true;
}

SInt16 TBodyMapping::GetSurfacePictureFile()
{
    return fBody.GetStaticPlanet()->GetSurfacePictureID();
}

SInt16 TBodyMapping::GetAtmospherePictureFile()
{
    return fBody.GetStaticPlanet()->GetAtmospherePictureID();
}

TSkyCanvas* TBodyMapping::GetSkyView() const
{
    return fScene;
}
