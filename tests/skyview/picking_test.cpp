// Which object a sky view picks under a point: every layer proposes its
// nearest and the brighter of near candidates wins.
#include "skyview/TScene.h"

#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "support/preferences_host.h"
#include "layers/TPreferences.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An object that names its layer and brightness.
class TAnsweredSelection : public TSelection {
public:
    // The layer serial is the only identity this object carries, so GetIdentifier and Equals both
    // rest on it, and two picks from the same layer compare equal.
    TAnsweredSelection(SInt32 serial, double magnitude) : TSelection(7, serial, 0), fMagnitude(magnitude) {}
    TSelection* Clone() const override { return new TAnsweredSelection(*this); }
    void GetPosition(TLayerSituation*, TFixedVector& outPosition, double) override { outPosition = {0, 0, 0}; }
    double GetMagnitude() override { return fMagnitude; }
    SInt32 GetIdentifier() const override { return fLayerSerialNumber; }
    Boolean Equals(const TSelection& other) const override { return other.GetIdentifier() == GetIdentifier(); }

    // A lower number is brighter: in the cases below 2.0 beats 4.0 at equal distance.
    double fMagnitude;
};

// A layer that answers one candidate at a set number of pixels from any
// point; a negative distance answers none, at no distance at all.
class TAnsweringHandler : public TLayerHandler {
public:
    TAnsweringHandler(SInt32 serial, double pixels, double magnitude, Boolean answerNone = false)
        : TLayerHandler(0, 0, serial, serial), fPixels(pixels), fMagnitude(magnitude), fAnswerNone(answerNone)
    {
    }
    // Passing this handler to the layer is what makes the static_cast in FindObjectAt valid.
    TLayer* MakeLayer(TLayerSituation* situation) override { return new TAnsweringLayer(situation, this); }

    double fPixels;
    double fMagnitude;
    // This flag alone decides whether a candidate is returned; the distance is reported either
    // way, so a layer can claim to be near and still hand back nothing.
    Boolean fAnswerNone;

private:
    class TAnsweringLayer : public TLayer {
    public:
        using TLayer::TLayer;
        void Draw(TLayerCanvas*, TScreenEnvironment*, const VRect&, Boolean) override {}
        // The point is ignored, so the answer is the same wherever the view is asked. The caller
        // owns the returned selection.
        TSelection* FindObjectAt(TLayerCanvas* scene, const QDPoint&, SInt32& outDistance) override
        {
            auto* handler = static_cast<TAnsweringHandler*>(fHandler);
            // Picking compares fixed-point angles, not pixels, so the set distance is scaled by
            // the angle of one pixel in this view. The cast drops the fraction of the product.
            outDistance = SInt32(handler->fPixels * scene->fProjector->fFixedPixelAngle);
            return handler->fAnswerNone ? nullptr : new TAnsweredSelection(fSerialNumber, handler->fMagnitude);
        }
    };
};

struct TCandidate {
    SInt32 serial;
    double pixels;
    double magnitude;
};

// The pane is 400 wide and 300 high, which puts its middle at the point PickedSerial asks about.
SPaneInfo DetachedPane()
{
    return SPaneInfo{FourCharCode("SkyV"), 400, 300, true, true, {}, 0, 0, 0, nullptr};
}

// MakeView builds handlers, situation and scene in that order, each resting on the one before, and
// PickedSerial then asks the finished scene. A test that needs unusual handlers fills the same
// three members itself.
class Picking : public testing::Test {
protected:
    // A view of a situation whose layers answer the candidates.
    void MakeView(const std::vector<TCandidate>& candidates)
    {
        // A test may call this repeatedly, so the old scene goes before the situation it points
        // to, and both go before their handler list is replaced.
        fScene.reset();
        fSituation.reset();
        fHandlers = std::make_unique<TLayerHandlerList>();
        for (const TCandidate& c : candidates)
            fHandlers->AddHandler(new TAnsweringHandler(c.serial, c.pixels, c.magnitude), false);
        // The situation's constructor takes no handler list, so the list reaches it through this
        // global, which is set only while the constructor runs.
        gHandlersWithoutApplication = fHandlers.get();
        fSituation = std::make_unique<TSituation>();
        gHandlersWithoutApplication = nullptr;
        fScene = std::make_unique<TScene>(DetachedPane(), SViewInfo{0, 0, 0, 0, 1, 1, 0}, fSituation.get(), 0.0,
                                          0.0, 500.0, false);
    }
    // The serial of the layer whose object is picked at the view's middle;
    // 0 for none.
    SInt32 PickedSerial(SInt16* outPixels = nullptr)
    {
        SInt16 pixels = -1;
        // QDPoint takes the vertical coordinate first. The unique_ptr frees the selection once its
        // serial has been read.
        std::unique_ptr<TSelection> picked(fScene->PickObjectAt(QDPoint{150, 200}, pixels));
        if (outPixels != nullptr)
            *outPixels = pixels;
        return picked != nullptr ? picked->fLayerSerialNumber : 0;
    }

    // Members are destroyed in reverse order of declaration, so the scene goes first and the
    // handlers last; keep this order.
    std::unique_ptr<TLayerHandlerList> fHandlers;
    std::unique_ptr<TSituation> fSituation;
    std::unique_ptr<TScene> fScene;
};

TEST_F(Picking, NearCandidatesGoToTheBrighterAndAClearlyNearerOneWinsWhateverItsBrightness)
{
    // The outcomes follow from a reach of six pixels and a band of two. With the best at 6 pixels,
    // a candidate at 0 is more than 2 nearer and wins though fainter. With the best at 1, one at
    // 3.5 lies outside the band and loses though brighter. With 3 against 2 the gap is inside the
    // band, so the brighter stays. The object at 8 is out of reach and never becomes the best,
    // which leaves the one at 5 free to win.
    const struct {
        const char* what;
        std::vector<TCandidate> candidates;
        SInt32 picked;
    } cases[] = {
        {"equal distance: the brighter", {{9000, 3, 4.0}, {9100, 3, 2.0}}, 9100},
        {"equal distance, the brighter first", {{9000, 3, 2.0}, {9100, 3, 4.0}}, 9000},
        {"equal magnitude: the first found", {{9000, 3, 2.0}, {9100, 3, 2.0}}, 9000},
        {"equal magnitude, the second a pixel nearer", {{9000, 4, 2.0}, {9100, 3, 2.0}}, 9000},
        {"three tolerance units nearer, two magnitudes fainter", {{9000, 6, 2.0}, {9100, 0, 4.0}}, 9100},
        {"inside the tolerance band and fainter", {{9000, 3, 2.0}, {9100, 2, 4.0}}, 9000},
        {"brighter but beyond the band", {{9000, 1, 4.0}, {9100, 3.5, 2.0}}, 9000},
        {"beyond six pixels", {{9000, 6.5, 2.0}}, 0},
        {"a far bright one does not hide a near faint one", {{9000, 8, -1.0}, {9100, 5, 6.0}}, 9100},
        {"constellations are never picked", {{kConstellationSerial, 0, -5.0}}, 0},
        {"constellations beside a star", {{kConstellationSerial, 0, -5.0}, {9000, 4, 6.0}}, 9000},
    };
    for (const auto& c : cases) {
        MakeView(c.candidates);
        EXPECT_EQ(PickedSerial(), c.picked) << c.what;
    }
}

TEST_F(Picking, TheToleranceIsTwoPixelsAndTheDistanceComesBackInPixels)
{
    MakeView({{9000, 5, 2.0}});
    SInt16 pixels = -1;
    EXPECT_EQ(PickedSerial(&pixels), 9000);
    // Truncated from the fixed-point product: a whole pixel may read one less.
    EXPECT_NEAR(pixels, 5, 1);
    const SInt32 pixel = fScene->fProjector->fFixedPixelAngle;
    EXPECT_EQ(fScene->fPickTolerance, 2 * pixel);

    // The band's edges, on the candidate's side.
    const SInt32 best = 10 * pixel;
    // Both edges are strict. With the best at 10 pixels, a brighter candidate at exactly 12 loses
    // and wins one fixed-point unit closer; a fainter one at exactly 8 loses and wins one unit
    // closer still. The arguments are the best's distance and magnitude, then the candidate's.
    EXPECT_FALSE(fScene->IsBetterPick(best, 300, best + 2 * pixel, 100));
    EXPECT_TRUE(fScene->IsBetterPick(best, 300, best + 2 * pixel - 1, 100));
    EXPECT_FALSE(fScene->IsBetterPick(best, 300, best - 2 * pixel, 500));
    EXPECT_TRUE(fScene->IsBetterPick(best, 300, best - 2 * pixel - 1, 500));
    // No best yet: anything nearer than nothing wins, without overflowing.
    EXPECT_TRUE(fScene->IsBetterPick(kNoHitDistance, 0x7FFF, best, 100));
}

TEST_F(Picking, ALayerThatAnswersNoneWithinReachIsReportedAndPassedOver)
{
    // Built by hand because MakeView cannot ask for a layer that answers none. The fixture is new
    // for each test, so there is no earlier scene or situation to release first.
    fHandlers = std::make_unique<TLayerHandlerList>();
    // At 2 pixels and magnitude 1.0 this layer would beat the other on both counts if it returned
    // an object.
    fHandlers->AddHandler(new TAnsweringHandler(9000, 2, 1.0, true), false);
    fHandlers->AddHandler(new TAnsweringHandler(9100, 4, 3.0), false);
    gHandlersWithoutApplication = fHandlers.get();
    fSituation = std::make_unique<TSituation>();
    gHandlersWithoutApplication = nullptr;
    fScene = std::make_unique<TScene>(DetachedPane(), SViewInfo{0, 0, 0, 0, 1, 1, 0}, fSituation.get(), 0.0, 0.0,
                                      500.0, false);
    // Created after the scene, so the single report expected below comes from the pick and not
    // from the setup.
    TestSupport::AssertionCollector reports;
    EXPECT_EQ(PickedSerial(), 9100);
    ASSERT_EQ(reports.Reported().size(), 1u);
    EXPECT_NE(reports.Reported()[0].find("contenderSelection == NULL"), std::string::npos);
}

TEST_F(Picking, AnObjectWithoutAMagnitudeCountsAsTheFaintest)
{
    // Equal distances leave brightness to decide. The object without a magnitude comes first, so
    // it would be kept if the two counted as equal.
    MakeView({{9000, 3, kNoSelectionValue}, {9100, 3, 25.0}});
    EXPECT_EQ(PickedSerial(), 9100);
}

// ---------------------------------------------------------------------------
// Keys held with a selection tool's click

// The user's preferences, kept by the host.
class TKeepingHost : public TestSupport::TPreferencesHost {
public:
    // Hands out the host's own record, so the test can read what the scene wrote into it.
    TPreferences* GetPreferencesToKeep() override { return &fPreferences; }
};

// The keys of these characters are held; nothing else is.
std::string sHeldCharacters;
int sBeeps = 0;

// Stands in for the system's key query: a set high bit means the key is down. VkKeyScanA puts the
// virtual key in its low byte and the shift state in the high one, hence the mask.
SInt16 HeldKeyState(SInt32 virtualKey)
{
    for (char c : sHeldCharacters)
        if ((VkKeyScanA(c) & 0xFF) == virtualKey)
            return SInt16(0x8000);
    return 0;
}
bool NotSwapped() { return false; }
void CountBeep(SInt16) { ++sBeeps; }

TEST_F(Picking, AWithZOrMSetsTheHomeViewOrTheStandardFieldInsteadOfTheClick)
{
    MakeView({{9000, 1, 2.0}});
    TKeepingHost host;
    gSkyViewHost = &host;
    const TbKeySource keys{HeldKeyState, NotSwapped};
    TbSetKeySourceForTesting(&keys);
    TbSetBeepListenerForTesting(CountBeep);
    // Each case starts again from this copy, so a home or field stored by one case cannot satisfy
    // the next. The cases that expect no change need these starting values to differ from the
    // view's centre and field.
    const TPreferences start = host.fPreferences;
    double across = 0, down = 0;
    fScene->GetFieldAngles(across, down);

    const struct {
        const char* held;
        bool taken;
        bool home;
        bool field;
    } cases[] = {
        {"", false, false, false}, {"a", false, false, false}, {"z", false, false, false},
        {"m", false, false, false}, {"az", true, true, false}, {"am", true, false, true},
    };
    for (const auto& c : cases) {
        host.fPreferences = start;
        sHeldCharacters = c.held;
        sBeeps = 0;
        EXPECT_EQ(bool(fScene->TakeHomeViewKeys()), c.taken) << c.held;
        EXPECT_EQ(sBeeps, c.taken ? 1 : 0) << c.held;
        // Latitude and longitude must both match for the home to count as set. The "am" case
        // expects them not to, as it stores only the field.
        EXPECT_EQ(host.fPreferences.fHomeLatitude == fScene->fProjector->GetCentreLatitude()
                      && host.fPreferences.fHomeLongitude == fScene->fProjector->GetCentreLongitude(),
                  c.home)
            << c.held;
        EXPECT_EQ(host.fPreferences.fStandardFieldOfView == across, c.field) << c.held;
    }
    // The host and the key source are locals of this test, so the globals must let go of them
    // before it returns. The checks above are EXPECTs, which do not leave the test early and skip
    // this.
    TbSetBeepListenerForTesting(nullptr);
    TbSetKeySourceForTesting(nullptr);
    gSkyViewHost = nullptr;
}

} // namespace
