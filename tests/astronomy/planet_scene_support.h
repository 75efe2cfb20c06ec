// A scene for the tests of the run-time planets' drawing: the Sun, a planet
// at 2 AU from the observer with a moon 0.001 AU from it, a planet layer, and
// a stereographic view looking straight at the planet.
#pragma once

#include "astronomy/AstroConstants.h"
#include "layers/PlanetVisibility.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TDynamicPlanet.h"
#include "dynamic_tree_support.h"
#include "layers/TPlanetDrawList.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPlanetLayerHandler.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace PlanetSceneSupport {

using DynamicTreeSupport::NewStoredBody;
using DynamicTreeSupport::TTestSky;
using DynamicTreeSupport::Under;

constexpr SInt32 kPlanetID = 10;
constexpr SInt32 kMoonID = 11;

// A body standing still at perihelion distance q along the ecliptic x axis
// (the equator's x axis) from its parent.
inline TStaticPlanet* NewStillBody(SInt32 id, SInt32 parentID, double radius, double q)
{
    TStaticPlanet* body = NewStoredBody(kPlainPlanetKind, id, parentID, radius);
    body->SetOrbit(new TSmallBodyElements(0, q, 0, 0, 0, kJ2000, 1e-15));
    body->fRecomputeInterval = 0.01;
    return body;
}

class PlanetSceneTest : public ::testing::Test {
protected:
    ~PlanetSceneTest() override { fScene.fProjector = nullptr; }   // the fixture's own
    PlanetSceneTest()
        : fSun(NewStoredBody(kSunPlanetKind, kSunID, 0, 0.00465)),
          fPlanet(Under(fSun.get(), NewStillBody(kPlanetID, kSunID, 0.002, 1))),
          fMoon(Under(fPlanet, NewStillBody(kMoonID, kPlanetID, 1e-6, 0.001)))
    {
        fSky = std::make_unique<TTestSky>(*fSun, kJ2000);
        fSky->Situation()->fPlanetLayer = &fLayer;
        fScene.fSituation = fSky->Situation();
        fScene.SetFrameDimensions(300, 300, false);
        fScene.fProjector = &fProjector;
        const VRect bounds(0, 0, 299, 299);
        gLineClipper.SetLineClip(&bounds);
    }

    TDynamicPlanet& Body(SInt32 id) { return fSky->Body(id); }
    SInt32 Stamp() { return ++fSky->Situation()->fChangeCount; }

    // A new pass: the draw list of the whole tree.
    std::vector<TPlanetBodyDrawItem*> Build(TPlanetDrawList& list, Boolean moving = false)
    {
        AddBodyToDrawList(Body(kSunID), &fScene, fObserver, 0.0, fBox, moving, Stamp(), list);
        list.SortItems();
        std::vector<TPlanetBodyDrawItem*> items;
        for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i)
            items.push_back(static_cast<TPlanetBodyDrawItem*>(list.ItemAt(i)));
        return items;
    }

    std::vector<SInt32> ListedIDs(Boolean moving = false)
    {
        TPlanetDrawList list;
        std::vector<SInt32> ids;
        for (TPlanetBodyDrawItem* item : Build(list, moving))
            ids.push_back(item->fBody->GetID());
        return ids;
    }

    std::unique_ptr<TStaticPlanet> fSun;
    TStaticPlanet* fPlanet;
    TStaticPlanet* fMoon;
    std::unique_ptr<TTestSky> fSky;
    TPlanetLayerHandler fHandler;
    TPlanetLayer fLayer{nullptr, &fHandler};
    TScene fScene;
    // The observer 2 AU from the planet, looking at it along +y of the
    // equator; +x is to the right. The Sun lies 0.46 radian off the view.
    TVector fObserver{1, -2, 0};
    TStereographicProjection fProjector{VPoint{300, 300}, 0.0, kPi / 2, 10000.0, nullptr};
    TPlanetViewBox fBox{150, 150, 0, QDRect{0, 0, 300, 300}};
};

} // namespace PlanetSceneSupport
