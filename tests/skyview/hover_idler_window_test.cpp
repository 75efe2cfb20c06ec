// The hover idler over a real sky view: the object under a resting mouse
// is sounded once per new sound, and the plug-ins hear what lies there.
#include "sky_window_fixture.h"

#include "skyview/THoverIdler.h"
#include "skyview/TPickHost.h"
#include "support/test_object_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace SkyViewTests {
namespace {

using TestSupport::TTestObject;

class TSoundLog : public TPickHost {
public:
    Boolean AreSoundsOn() const override { return fSoundsOn; }
    Boolean HasSound(SInt16 soundID) const override { return soundID != kMissingSound; }
    void PlaySound(SInt16 soundID) override { fPlayed.push_back(soundID); }
    Boolean IsOnDuty() const override { return true; }
    void SelectPlanetRow(TDynamicPlanet*) override {}

    static constexpr SInt16 kMissingSound = 9999;
    Boolean fSoundsOn = true;
    std::vector<SInt16> fPlayed;
};

// What the plug-ins are told: the object's number, 0 for a bare sky
// position, -1 for nothing.
class TReportLog : public TPickPlugins {
public:
    void AddContextMenuItems(TSelection*, TSituation*, Boolean, LMenu*) override {}
    Boolean OfferContextCommand(TSelection*, TSituation*, Boolean, SInt16, SInt32) override { return false; }
    void ReportObjectUnderMouse(TSelection* object, TSituation* situation) override
    {
        EXPECT_EQ(object == nullptr, situation == nullptr);
        if (object == nullptr)
            fReports.push_back(-1);
        else
            fReports.push_back(object->IsLayerObject() ? object->GetIdentifier() : 0);
    }
    std::vector<SInt32> fReports;
};

constexpr QDPoint kFirst{100, 150};
constexpr QDPoint kSameSound{100, 200};
constexpr QDPoint kOtherSound{160, 150};
constexpr QDPoint kEmpty{60, 60};
// Beyond the rim of the sky disc, in a corner of a wide field.
constexpr QDPoint kOffSky{2, 2};

class HoverIdler : public SkyViewWindow {
protected:
    void SetUp() override
    {
        SkyViewWindow::SetUp();
        fObjects = new TestSupport::TTestObjectLayerHandler;
        MakeSituation({fObjects});
        fScene = OpenView(0.2, 1.0, 100.0);
        Add(1, kFirst, 7001);
        Add(2, kSameSound, 7001);
        Add(3, kOtherSound, 7002);
        gPickHost = &fSounds;
        gPickPlugins = &fReports;
    }
    void TearDown() override
    {
        gPickPlugins = nullptr;
        gPickHost = nullptr;
        SkyViewWindow::TearDown();
    }
    void Add(SInt32 number, QDPoint at, SInt16 sound)
    {
        fObjects->fObjects.push_back(
            TTestObject{number, TestSupport::DirectionAtPoint(*fScene->fProjector, at), 3.0, sound, "Star"});
    }
    // The idler's step with the mouse over the view's point.
    void RestAt(QDPoint local)
    {
        QDPoint point = local;
        fScene->LocalPointToPort(point);
        fScene->PortPointToScreen(point);
        fIdler.IdentifyAt(point);
    }

    TestSupport::TTestObjectLayerHandler* fObjects = nullptr;
    TScene* fScene = nullptr;
    TSoundLog fSounds;
    TReportLog fReports;
    THoverIdler fIdler;
};

TEST_F(HoverIdler, EachNewSoundIsPlayedOnceWhileTheMouseMovesFromStarToStar)
{
    for (QDPoint at : {kFirst, kFirst, kSameSound, kEmpty, kFirst, kOtherSound, kFirst})
        RestAt(at);
    EXPECT_EQ(fSounds.fPlayed, (std::vector<SInt16>{7001, 7002, 7001}));
    // A rest where nothing changed is not told again.
    EXPECT_EQ(fReports.fReports, (std::vector<SInt32>{1, 2, 0, 1, 3, 1}));
}

TEST_F(HoverIdler, SoundsOffAMissingSoundAndSoundZeroAreNotPlayed)
{
    fSounds.fSoundsOn = false;
    RestAt(kFirst);
    fSounds.fSoundsOn = true;
    fObjects->fObjects[2].fSoundID = TSoundLog::kMissingSound;
    RestAt(kOtherSound);
    fObjects->fObjects[1].fSoundID = 0;
    RestAt(kSameSound);
    EXPECT_TRUE(fSounds.fPlayed.empty());
    EXPECT_EQ(fReports.fReports, (std::vector<SInt32>{1, 3, 2}));
}

TEST_F(HoverIdler, OffTheSkyThePluginsHearNothingAndTheLastObjectIsKept)
{
    gFallbackScalePreferences.fAllowZoomOut = true;
    fScene->fProjector->SetScale(40.0);
    fScene->ForceRedraw();
    ASSERT_FALSE(fScene->fProjector->IsOnSky(kOffSky.h, kOffSky.v));
    RestAt(QDPoint{120, 180});   // the middle: empty sky at this scale
    RestAt(kOffSky);
    EXPECT_EQ(fReports.fReports, (std::vector<SInt32>{0, -1}));
    ASSERT_NE(fIdler.GetCurrentObjectForTesting(), nullptr);
    EXPECT_FALSE(fIdler.GetCurrentObjectForTesting()->IsLayerObject());
}

TEST_F(HoverIdler, AChangeOfTheFramesIdentifiesAgainUnderAStillMouse)
{
    RestAt(kFirst);
    RestAt(kFirst);
    fSituation->fTime->SetJulianDate(kJ2000 + 0.5, false);
    RestAt(kFirst);
    EXPECT_EQ(fReports.fReports.size(), 2u);
    // The same sound again is still not played.
    EXPECT_EQ(fSounds.fPlayed, (std::vector<SInt16>{7001}));
}

} // namespace
} // namespace SkyViewTests
