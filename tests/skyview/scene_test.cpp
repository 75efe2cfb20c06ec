// The sky view pane outside a window: the projection it starts with and
// replaces, the list of views, and what a change of size keeps.
#include "skyview/TScene.h"

#include "renderer/TProjector.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Notes the messages a sender passes on.
class TMessageLog : public LReceiver {
public:
    // Only the number is kept. Tests compare the whole list, so an extra message or another order
    // fails as well as a missing one.
    void ReceiveMessage(SInt32 message, void*) override { fMessages.push_back(message); }
    std::vector<SInt32> fMessages;
};

SPaneInfo DetachedPane(SInt16 width, SInt16 height)
{
    return SPaneInfo{FourCharCode("SkyV"), width, height, true, true, {}, 0, 0, 0, nullptr};
}

const SViewInfo kPlainImage{0, 0, 0, 0, 1, 1, 0};

class SceneTest : public testing::Test {
protected:
    // The centre is fixed at latitude 0.25 and longitude 1.5. With the default size and scale the
    // view spans 400 / 500 = 0.8 radians across.
    std::unique_ptr<TScene> MakeScene(SInt16 width = 400, SInt16 height = 300, double scale = 500.0)
    {
        return std::make_unique<TScene>(DetachedPane(width, height), kPlainImage, &fSituation, 0.25,
                                        1.5, scale, false);
    }

    // The scenes get a pointer to this situation. They are locals of the tests and go before the
    // fixture's members, so the pointer stays good.
    TSituation fSituation;
};

// Three flips have a projection of their own. 5812, the numbers just outside the range and 0 end
// at the plain 4802.
TEST_F(SceneTest, TheFlipCommandChoosesTheProjectionAViewStartsWith)
{
    const struct {
        SInt32 flip;
        SInt32 projection;
    } cases[] = {
        {5809, 4813}, {5810, 4814}, {5811, 4815}, {5812, 4802}, {5808, 4802}, {5813, 4802}, {0, 4802},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TScene::ProjectionForFlip(c.flip), c.projection) << c.flip;

    // Without an application the preference is no flip.
    auto scene = MakeScene();
    ASSERT_NE(scene->fProjector, nullptr);
    EXPECT_EQ(scene->fFlipCommand, kFlipNoneCommand);
    EXPECT_EQ(scene->fProjector->GetProjectionKind(), kStereographicProjectionKind);
    EXPECT_EQ(scene->fLastScale, 500.0);
    EXPECT_TRUE(scene->fNeedsRedraw);
}

TEST_F(SceneTest, OnlyAnotherKnownProjectionReplacesTheProjector)
{
    auto scene = MakeScene();
    TMessageLog log;
    scene->AddReceiver(&log);
    TProjector* first = scene->fProjector;

    // These three calls ask for a scale of 800 and another centre, yet nothing may come of them:
    // an unknown kind and the kind in use are both ignored without a message.
    scene->SetProjectionKind(4801, 0.0, 0.0, 800.0);    // never built
    scene->SetProjectionKind(4803, 0.0, 0.0, 800.0);
    scene->SetProjectionKind(4802, 0.0, 0.0, 800.0);    // already in use
    EXPECT_EQ(scene->fProjector, first);
    EXPECT_TRUE(log.fMessages.empty());

    scene->SetProjectionKind(4814, 0.25, 1.5, 800.0);
    ASSERT_NE(scene->fProjector, first);
    EXPECT_EQ(scene->fProjector->GetProjectionKind(), 4814);
    EXPECT_TRUE(scene->fProjector->IsFlippedVertically());
    EXPECT_EQ(scene->fProjector->fScale, 800.0);
    // The caller gives centre and scale but no size; the new projector has to take over the 400 by
    // 300 of the view.
    EXPECT_EQ(scene->fProjector->fViewSize.v, 300);
    EXPECT_EQ(scene->fProjector->fViewSize.h, 400);
    EXPECT_EQ(log.fMessages, std::vector<SInt32>{kProjectorReplacedMessage});
    // The view listens to its new projector.
    EXPECT_TRUE(scene->fProjector->HasReceiver(scene.get()));
}

TEST_F(SceneTest, TheListOfViewsGoesWithTheLastView)
{
    // The list is shared by the views of the whole program and exists only while there is one.
    // This check also fails if an earlier test left a view behind.
    ASSERT_EQ(TScene::sSceneList, nullptr);
    TScene::RefreshAllScenes();   // nothing to do, nothing breaks
    QDPoint local{7, 7};
    EXPECT_EQ(TScene::FindSceneAtPoint(QDPoint{10, 10}, local), nullptr);

    auto first = MakeScene();
    auto second = MakeScene();
    ASSERT_NE(TScene::sSceneList, nullptr);
    EXPECT_EQ(*TScene::sSceneList, (std::vector<TScene*>{first.get(), second.get()}));
    // A view starts out wanting a redraw, so both flags are cleared first; otherwise the checks
    // below would pass without RefreshAllScenes.
    first->fNeedsRedraw = second->fNeedsRedraw = false;
    TScene::RefreshAllScenes();
    EXPECT_TRUE(first->fNeedsRedraw);
    EXPECT_TRUE(second->fNeedsRedraw);

    first.reset();
    EXPECT_EQ(*TScene::sSceneList, std::vector<TScene*>{second.get()});
    second.reset();
    EXPECT_EQ(TScene::sSceneList, nullptr);
}

TEST_F(SceneTest, GrowingKeepsTheScaleSoTheFieldOfViewChanges)
{
    auto scene = MakeScene(400, 300, 500.0);
    double wide = 0, high = 0;
    scene->GetFieldAngles(wide, high);
    // Cleared so that the check at the end can tell that growing did not ask for a redraw.
    scene->fNeedsRedraw = false;
    TMessageLog log;
    scene->AddReceiver(&log);

    // The changes are added to the size: 400 + 200 = 600 and 300 + 100 = 400. At the same scale
    // the angles grow with the sides, by 600 / 400 = 1.5 across and 400 / 300 = 4/3 down.
    scene->GrowFrame(200, 100, false);
    EXPECT_EQ(scene->fProjector->fScale, 500.0);
    EXPECT_EQ(scene->fProjector->fViewSize.h, 600);
    EXPECT_EQ(scene->fProjector->fViewSize.v, 400);
    double grownWide = 0, grownHigh = 0;
    scene->GetFieldAngles(grownWide, grownHigh);
    EXPECT_DOUBLE_EQ(grownWide, wide * 1.5);
    EXPECT_DOUBLE_EQ(grownHigh, high * 4.0 / 3.0);
    EXPECT_FALSE(scene->fNeedsRedraw);   // left as it was
    EXPECT_EQ(log.fMessages, std::vector<SInt32>{kSceneFrameGrewMessage});
}

// At a scale of 50 the width of 400 would be 8 radians, which must stop at pi. A width of 0 at a
// scale of 0 is the case of 0 / 0: a NaN fails both comparisons, so it cannot slip through.
TEST_F(SceneTest, FieldAnglesStopAtHalfATurnAndStayFiniteForAnEmptyView)
{
    const struct {
        SInt16 width, height;
        double scale;
    } cases[] = {{400, 300, 50.0}, {0, 0, 500.0}, {0, 300, 0.0}, {1, 1, 1e-9}};
    for (const auto& c : cases) {
        auto scene = MakeScene(c.width, c.height, c.scale);
        // The starting value lies outside the accepted range, so an angle that is never written
        // fails too.
        double wide = -1, high = -1;
        scene->GetFieldAngles(wide, high);
        EXPECT_TRUE(wide >= 0 && wide <= 3.141592653589793) << c.width << " " << c.scale;
        EXPECT_TRUE(high >= 0 && high <= 3.141592653589793) << c.height << " " << c.scale;
    }
}

TEST_F(SceneTest, MessagesOfTheSituationAndProjectorAskForARedraw)
{
    auto scene = MakeScene();
    for (SInt32 message : {10000, 10002, 10004, 10005, 10014, 10200, SInt32(FourCharCode("Moon"))}) {
        scene->fNeedsRedraw = false;
        scene->ReceiveMessage(message, nullptr);
        EXPECT_TRUE(scene->fNeedsRedraw) << message;
    }
    // Counted after the loop, which already sent 10004 once, so the difference is that of one
    // message.
    const SInt32 changes = fSituation.fChangeCount;
    scene->ReceiveMessage(10004, nullptr);
    EXPECT_EQ(fSituation.fChangeCount, changes + 1);   // only a new scale counts as a change
    scene->fNeedsRedraw = false;
    scene->ReceiveMessage(10003, nullptr);
    EXPECT_FALSE(scene->fNeedsRedraw);
}

} // namespace
