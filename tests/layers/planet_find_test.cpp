// Find among the solar-system bodies: the planet layer walks the
// situation's bodies in tree order (the Sun, a planet, its moon) from the
// body after its last match, skips hidden bodies, and answers only when
// the Find window's chosen kind takes in the planets.
#include "astronomy/planet_scene_support.h"
#include "layers_fixture.h"
#include "layers/TFindRequest.h"
#include "layers/TPlanetSelection.h"
#include "skyview/TSituation.h"
#include "support/menu_handle.h"
#include "support/fake_find_request.h"
#include "toolbox/TbMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using PlanetSceneSupport::kMoonID;
using PlanetSceneSupport::kPlanetID;

constexpr SInt16 kPlanetsItem = 4;

using TestSupport::TFakeFindRequest;

class PlanetFind : public PlanetSceneSupport::PlanetSceneTest {
protected:
    PlanetFind()
    {
        fSun->SetPlanetName(LString255("Sun").AsStringPtr());
        fPlanet->SetPlanetName(LString255("Ardent").AsStringPtr());
        fMoon->SetPlanetName(LString255("Ardent I").AsStringPtr());
        fHandler.fFindMenuItem = kPlanetsItem;
    }

    // The ids the layer answers, call after call; 0 for none.
    std::vector<SInt32> Answers(TFindRequest& request, int calls)
    {
        std::vector<SInt32> ids;
        for (int call = 0; call < calls; ++call) {
            std::unique_ptr<TSelection> found(fFinder.FindNext(request));
            ids.push_back(found != nullptr ? found->GetIdentifier() : 0);
            if (found != nullptr)
                EXPECT_EQ(found->GetClassID(), kPlanetSelectionClassID);
        }
        return ids;
    }

    TPlanetLayer fFinder{fSky->Situation(), &fHandler};
};

TEST_F(PlanetFind, MatchesComeInTreeOrderAndTheSearchStartsOverAfterTheLastBody)
{
    TFakeFindRequest request("ARD", kFindAllKindsItem);
    fFinder.ResetSearch();
    // The moon is the last body: after it one call answers none, the next
    // starts again at the first body.
    EXPECT_EQ(Answers(request, 5), (std::vector<SInt32>{kPlanetID, kMoonID, 0, kPlanetID, kMoonID}));
}

TEST_F(PlanetFind, AfterAMatchBeforeTheLastBodyTheSearchStaysExhaustedUntilReset)
{
    TFakeFindRequest request("SUN", kFindAllKindsItem);
    fFinder.ResetSearch();
    EXPECT_EQ(Answers(request, 3), (std::vector<SInt32>{kSunID, 0, 0}));
    fFinder.ResetSearch();
    EXPECT_EQ(Answers(request, 1), (std::vector<SInt32>{kSunID}));
}

TEST_F(PlanetFind, HiddenBodiesAndOtherKindsAreNotFound)
{
    fPlanet->fHidden = true;
    TFakeFindRequest planets("ARD", kPlanetsItem);
    fFinder.ResetSearch();
    EXPECT_EQ(Answers(planets, 1), (std::vector<SInt32>{kMoonID}));

    TFakeFindRequest stars("ARD", kPlanetsItem + 1);
    fFinder.ResetSearch();
    EXPECT_EQ(Answers(stars, 1), (std::vector<SInt32>{0}));
    // A handler missing from the kind pop-up is never searched.
    fHandler.fFindMenuItem = -1;
    TFakeFindRequest all("ARD", kFindAllKindsItem);
    EXPECT_EQ(Answers(all, 1), (std::vector<SInt32>{0}));
}

TEST_F(PlanetFind, ThePlanetsJoinTheKindPopupUnderTheirName)
{
    LayerTests::DataFolderResources names;
    Handle menu = TestSupport::MenuHandle("Kinds", {"All", "Stars", "Deep Sky"});
    fHandler.AppendToFindMenu(menu);
    EXPECT_EQ(fHandler.fFindMenuItem, 4);
    EXPECT_EQ(TbCountMenuItems(menu), 4);
    Str255 text{};
    TbGetMenuItemText(menu, 4, text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Planets");
    TbDisposeHandle(menu);
}

} // namespace
