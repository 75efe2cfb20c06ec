// A small layer of made-up sky objects for the tests of picking, the
// context menu and the hover idler: each object has a J2000 direction, a
// magnitude, a sound and a name, and is drawn as a white 3 by 3 dot. An
// object may stand for a solar-system body of the situation instead (by
// its id): it is then picked as that body, where the body is, so that the
// body's own menu items (orbit, paths, the view from it) can be reached.
#pragma once

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocalizer.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerSituation.h"
#include "layers/TPlanetSelection.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "toolkit/PelloryGDI.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace TestSupport {

constexpr OSType kTestObjectClassID = FourCharCode("TObj");
// The layer's serial and order: among the stars.
constexpr SInt32 kTestObjectSerial = 9100;

struct TTestObject {
    SInt32 fNumber;
    TFixedVector fDirection;   // equatorial J2000
    double fMagnitude;
    SInt16 fSoundID;
    std::string fName;
    // A body of the situation's planets when not 0: picked as the body.
    SInt32 fBodyID = 0;
};

class TTestObjectSelection : public TSelection {
public:
    explicit TTestObjectSelection(const TTestObject& object)
        : TSelection(kCustomObjectCode, kTestObjectSerial, kTestObjectSerial), fObject(object)
    {
        fClassID = kTestObjectClassID;
    }
    TSelection* Clone() const override { return new TTestObjectSelection(fObject); }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override { outPosition = fObject.fDirection; }
    double GetMagnitude() override { return fObject.fMagnitude; }
    SInt16 GetSoundID() const override { return fObject.fSoundID; }
    void GetName(StringPtr outName, TLayerSituation*) override
    {
        outName[0] = UInt8(fObject.fName.size());
        std::memcpy(outName + 1, fObject.fName.data(), fObject.fName.size());
    }
    SInt32 GetIdentifier() const override { return fObject.fNumber; }
    Boolean Equals(const TSelection& other) const override
    {
        return other.GetClassID() == kTestObjectClassID && other.GetIdentifier() == fObject.fNumber;
    }

    TTestObject fObject;
};

class TTestObjectLayerHandler : public TLayerHandler {
public:
    TTestObjectLayerHandler() : TLayerHandler(kCustomObjectCode, kDisplayOptionsCategory, kTestObjectSerial, kTestObjectSerial) {}
    TLayer* MakeLayer(TLayerSituation* situation) override;

    std::vector<TTestObject> fObjects;
};

// Objects farther than this from the point are not answered.
constexpr double kTestObjectReachPixels = 8.0;

class TTestObjectLayer : public TLayer {
public:
    using TLayer::TLayer;

    void Draw(TLayerCanvas* scene, TScreenEnvironment*, const VRect&, Boolean) override
    {
        gGDI.ResetPen();
        gGDI.SetForegroundColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
        for (const TTestObject& object : Objects()) {
            VPoint p{};
            if (object.fBodyID == 0 && scene->fProjector->ProjectToPoint(frame_EquatorJ2000, &object.fDirection, &p))
                gGDI.FillRectWithPen(QDRect{SInt16(p.v - 1), SInt16(p.h - 1), SInt16(p.v + 2), SInt16(p.h + 2)});
        }
    }

    // The nearest object; the first of equally near ones.
    TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint& point, SInt32& outDistance) override
    {
        outDistance = kNoHitDistance;
        const TTestObject* nearest = nullptr;
        double nearestPixels = kTestObjectReachPixels;
        for (const TTestObject& object : Objects()) {
            TFixedVector direction = DirectionOf(object);
            VPoint p{};
            if (!scene->fProjector->ProjectToSubpixel(frame_EquatorJ2000, &direction, &p))
                continue;
            const double pixels = std::hypot(p.h / 256.0 - point.h, p.v / 256.0 - point.v);
            if (pixels <= nearestPixels && (nearest == nullptr || pixels < nearestPixels)) {
                nearest = &object;
                nearestPixels = pixels;
            }
        }
        if (nearest == nullptr)
            return nullptr;
        outDistance = SInt32(std::lround(nearestPixels * scene->fProjector->fFixedPixelAngle));
        if (nearest->fBodyID != 0)
            return new TPlanetSelection(*fSituation->GetPlanetByID(nearest->fBodyID));
        return new TTestObjectSelection(*nearest);
    }

private:
    const std::vector<TTestObject>& Objects() const { return static_cast<TTestObjectLayerHandler*>(fHandler)->fObjects; }
    TFixedVector DirectionOf(const TTestObject& object) const
    {
        if (object.fBodyID == 0)
            return object.fDirection;
        TFixedVector position{0, 0, 0};
        TPlanetSelection(*fSituation->GetPlanetByID(object.fBodyID)).GetPosition(fSituation, position, 0.0);
        return position;
    }
};

inline TLayer* TTestObjectLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TTestObjectLayer(situation, this);
}

// The J2000 direction under a point of the view, for placing objects by
// pixels.
inline TFixedVector DirectionAtPoint(TProjector& projector, QDPoint point)
{
    TFixedVector direction{0, 0, 0};
    projector.UnprojectAnyPoint(frame_EquatorJ2000, point, &direction);
    return direction;
}

} // namespace TestSupport
