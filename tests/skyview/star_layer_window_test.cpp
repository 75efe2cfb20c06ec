// The star layer in a real sky view: a 40-degree view of Orion on the
// evening of 2000 January 15 shows reddish Betelgeuse and bluish Rigel where
// the view's projector puts their catalogue places, at 32 and 16 bits, with
// names that do not overlap; without star colours Betelgeuse turns white.
//
// The star file is a small one the test writes, unless CORVANEL_STAR_FILE
// names another (the data folder's bright stars) to draw instead.
#include "option_set_fixture.h"
#include "sky_window_fixture.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TSituationHost.h"
#include "core/LUndoer.h"
#include "core/LFileStream.h"
#include "layers/TSAOStarData.h"
#include "layers/TStarLayer.h"
#include "layers/TStarOptions.h"
#include "layers/sao_star_file.h"
#include "skyview/TOptionSet.h"
#include "skyview/TOptionsDialog.h"
#include "toolkit/UModalDialogs.h"
#include "toolbox/TbFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace SkyViewTests {
namespace {

// 2000 January 15, 21 h UT.
constexpr double kOrionEvening = 2451559.375;
constexpr double kDegree = kRadiansPerDegree;

// The expected place of a star, kept apart from the star file so that the drawing is checked
// against it whichever file is used. The angles are in degrees, the unit Place passes on to
// DirectionOf.
struct TStarPlace {
    const char* name;
    double ra, dec;   // J2000, degrees
};
const TStarPlace kBetelgeuse{"Betelgeuse", 88.79292, 7.40694};
const TStarPlace kRigel{"Rigel", 78.63458, -8.20167};

// The sky window with the stars, usable on its own or within another
// fixture.
class StarLayerWindow : public SkyViewWindow {
public:
    // Google Test leaves TestBody pure virtual. This empty body makes the class concrete, so that
    // StarOptionsDialog can hold one as a plain member; TEST_F classes override it.
    void TestBody() override {}
    // SetUp and TearDown are protected, and the test runner calls them only on the running
    // fixture. A holder of this object has to call Start and Stop itself, in pairs.
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    using SkyViewWindow::DrawAndSave;
    using SkyViewWindow::fHandlers;
    using SkyViewWindow::fSituation;

protected:
    void SetUp() override
    {
        SkyViewWindow::SetUp();
        fStars = new TStarLayerHandler;
        fStars->AddStarData(std::make_unique<TSAOStarData>(OpenStarFile()));
        fBackground = new TBackgroundLayerHandler;
        MakeSituation({fBackground, fStars, new TProjectionEdgeLayerHandler});
        fSituation->fTime->SetJulianDate(kOrionEvening, false);
        // With the equator as orientation frame, the angles OrionView gives to OpenView read as
        // declination and right ascension.
        fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
    }

    std::unique_ptr<LFileStream> OpenStarFile()
    {
        std::string path;
        // A variable that is set wins even when its value is empty; only an unset one makes the
        // test write its own two-star file, in the working directory.
        if (const char* given = std::getenv("CORVANEL_STAR_FILE")) {
            path = given;
        } else {
            StarTests::TSAOFileBuilder builder;
            builder.Add(StarTests::Betelgeuse());
            builder.Add(StarTests::Rigel());
            const StarTests::FileBytes bytes = builder.Build();
            path = "orion_stars.ssd";
            // The stream is a temporary, destroyed at the end of this statement. That flushes and
            // closes the file before it is opened for reading below; a named stream would still
            // hold it open there.
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        FileSpec spec;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return a file.
        EXPECT_EQ(MakeFileSpecFromPath(path, spec), noErr) << path;
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFile(kFileReadPermission);
        return file;
    }

public:
    // The cast is unchecked and callers use the result at once, so the situation must hold a
    // TStarLayer under kStarSerial.
    TStarLayer* StarLayer() const { return static_cast<TStarLayer*>(fSituation->FindLayerBySerial(kStarSerial)); }

    // A 40-degree view centred between the two stars.
    TScene* OrionView()
    {
        TScene* scene = OpenView(0.0, 83.0 * kDegree, 300.0);
        // 361 pixels over 40 degrees (0.698 radian) is about 517 pixels per radian, which replaces
        // the 300 the view was opened with.
        scene->fProjector->SetScale(kSkyWidth / (40.0 * kDegree));
        return scene;
    }

    // Where the view's projector puts the catalogue place, in pixels.
    void Place(TScene* scene, const TStarPlace& star, double& outH, double& outV)
    {
        const TFixedVector direction = StarTests::DirectionOf(star.ra, star.dec);
        VPoint point{};
        // If the projection fails, ASSERT leaves only this method: the test goes on, with outH and
        // outV as the caller had them.
        ASSERT_TRUE(scene->fProjector->ProjectToSubpixel(4, &direction, &point));
        // The projected point counts in 1/256 pixel: 46208 becomes 180.5.
        outH = point.h / 256.0;
        outV = point.v / 256.0;
    }

    // The brightest pixel within a pixel of the place.
    TestSupport::TRgbPixel StarPixel(const TestSupport::TRgbImage& image, double h, double v)
    {
        // Starting from black means that a place wholly outside the image gives black, which fails
        // the brightness checks instead of reading past the pixels.
        TestSupport::TRgbPixel best{0, 0, 0};
        for (int dv = -1; dv <= 1; ++dv) {
            for (int dh = -1; dh <= 1; ++dh) {
                // The place is cut to a whole pixel first: 180.5 searches columns 179 to 181. The
                // margin absorbs rounding between the projector and the drawn star.
                const int x = int(h) + dh, y = int(v) + dv;
                if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                    continue;
                const TestSupport::TRgbPixel p = image.At(x, y);
                if (p.red + p.green + p.blue > best.red + best.green + best.blue)
                    best = p;
            }
        }
        return best;
    }

    TStarLayerHandler* fStars = nullptr;
};

TEST_F(StarLayerWindow, OrionShowsReddishBetelgeuseAndBluishRigelNamedInTheirPlaces)
{
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565}) {
        const std::string bits = format == kPixelFormatBGRA ? "32" : "16";
        SCOPED_TRACE(bits + " bits");
        TScene* scene = OrionView();
        StarLayer()->GetStarOptions()->fAltDisplay = true;
        StarLayer()->GetStarOptions()->fStarColours = true;
        scene->fScreenEnvironment->SetRequestedFormat(format);
        const TestSupport::TRgbImage image = DrawAndSave(scene, "orion_" + bits);
        double h = 0, v = 0;
        Place(scene, kBetelgeuse, h, v);
        const TestSupport::TRgbPixel red = StarPixel(image, h, v);
        // The sum of the channels can reach 765. Asking for over 300 rules out dark sky, where
        // comparing red with blue would say nothing about the star.
        EXPECT_GT(red.red + red.green + red.blue, 300) << "Betelgeuse is drawn at " << h << "," << v;
        EXPECT_GT(red.red, red.blue) << PixelText(red);
        Place(scene, kRigel, h, v);
        const TestSupport::TRgbPixel blue = StarPixel(image, h, v);
        EXPECT_GT(blue.red + blue.green + blue.blue, 300) << "Rigel is drawn at " << h << "," << v;
        EXPECT_GT(blue.blue, blue.red) << PixelText(blue);

        const TStarNameList* names = StarLayer()->GetNameList();
        ASSERT_NE(names, nullptr);
        // At least two, not exactly two, since a star file given from outside may name more.
        EXPECT_GE(names->GetCount(), 2);
        for (const TStarNameNode& a : names->GetNodes()) {
            for (const TStarNameNode& b : names->GetNodes()) {
                // A name without a place on the screen has kUnplacedLabel as its top, so its
                // rectangle means nothing and is left out, as is a label compared with itself.
                if (&a == &b || a.label.top == kUnplacedLabel || b.label.top == kUnplacedLabel)
                    continue;
                EXPECT_TRUE(IsEmptyQDRect(IntersectQDRects(a.label, b.label))) << a.name << " meets " << b.name;
            }
        }

        // Without star colours Betelgeuse is white.
        StarLayer()->GetStarOptions()->fStarColours = false;
        const TestSupport::TRgbImage white = DrawAndSave(scene, "orion_white_" + bits);
        // h and v hold Rigel's place by now, so Betelgeuse's has to be found again.
        Place(scene, kBetelgeuse, h, v);
        const TestSupport::TRgbPixel neutral = StarPixel(white, h, v);
        // A 16-bit pixel keeps 5 bits of red and blue but 6 of green, so even a grey may read back
        // with slightly unequal channels. 200, 204, 206 passes as neutral; 220, 200, 180 does not.
        EXPECT_NEAR(neutral.red, neutral.blue, 8) << PixelText(neutral);
        EXPECT_NEAR(neutral.green, neutral.blue, 8) << PixelText(neutral);
        StarLayer()->GetStarOptions()->fStarColours = true;
        const TestSupport::TRgbImage again = DrawAndSave(scene, "orion_again_" + bits);
        // No tolerance here: anything left over from the white drawing would show as a differing
        // pixel.
        EXPECT_EQ(again.pixels, image.pixels) << "colours back, the same picture";
    }
}

// The Options dialog's star panel: clearing star colours and OK whitens
// Betelgeuse, and one Undo gives the coloured picture back.
class StarOptionsDialog : public OptionSetTest {
protected:
    // The option set is built on the sky's handlers, so the sky has to start first.
    void SetUp() override
    {
        OptionSetTest::SetUp();
        fSky.Start();
        fOptions = std::make_unique<TOptionSet>(fSky.fHandlers.get());
        gOptionSet = fOptions.get();
    }
    // The reverse of SetUp: the global pointer is cleared before its object goes, and the option
    // set goes before the handlers it was given.
    void TearDown() override
    {
        gOptionSet = nullptr;
        fOptions.reset();
        fSky.Stop();
        OptionSetTest::TearDown();
    }

    // A member, not a second base class: both fixtures derive from testing::Test, and a test can
    // have only one such base.
    StarLayerWindow fSky;
    std::unique_ptr<TOptionSet> fOptions;
};

TEST_F(StarOptionsDialog, ClearingStarColoursWhitensBetelgeuseAndUndoRestoresThePicture)
{
    for (OSType format : {kPixelFormatBGRA, kPixelFormatL565}) {
        const std::string bits = format == kPixelFormatBGRA ? "32" : "16";
        SCOPED_TRACE(bits + " bits");
        TScene* scene = fSky.OrionView();
        scene->fScreenEnvironment->SetRequestedFormat(format);
        const TestSupport::TRgbImage before = fSky.DrawAndSave(scene, "star_options_before_" + bits);
        double h = 0, v = 0;
        fSky.Place(scene, kBetelgeuse, h, v);
        const TestSupport::TRgbPixel red = fSky.StarPixel(before, h, v);
        // The margin matches the tolerance of the neutral check below. Without it, red 200 and
        // blue 195 would pass as both reddish and white.
        EXPECT_GT(red.red, red.blue + 8) << PixelText(red);

        TOptionsDialog* dialog = OpenOptionsDialog(fSky.fSituation.get(), kStarOptionsID, false);
        ASSERT_NE(dialog, nullptr);
        LPane* panel = dialog->GetPanelForTesting();
        ASSERT_NE(panel, nullptr);
        LPane* colours = panel->FindPaneWithID(FourCharCode("SCol"));
        ASSERT_NE(colours, nullptr) << "the star panel has its colour box";
        // The box has to show the option as it stands. In the 16-bit round this also depends on
        // the Undo that ended the 32-bit round.
        EXPECT_EQ(colours->GetValue(), 1);
        colours->SetValue(0);
        // The OK button's message is sent straight to the dialog, so no mouse click is needed.
        dialog->ReceiveMessage(kDialogOKButtonID, nullptr);
        EXPECT_FALSE(fSky.StarLayer()->GetStarOptions()->fStarColours);

        const TestSupport::TRgbImage white = fSky.DrawAndSave(scene, "star_options_white_" + bits);
        // The view has not moved since Place was called, so h and v still hold.
        const TestSupport::TRgbPixel neutral = fSky.StarPixel(white, h, v);
        EXPECT_NEAR(neutral.red, neutral.blue, 8) << PixelText(neutral);
        EXPECT_NEAR(neutral.green, neutral.blue, 8) << PixelText(neutral);

        // A single Undo has to bring back both the option and, pixel for pixel, the first picture.
        fSky.fSituation->DispatchCommand(cmd_Undo, nullptr);
        EXPECT_TRUE(fSky.StarLayer()->GetStarOptions()->fStarColours);
        EXPECT_EQ(fSky.DrawAndSave(scene, "star_options_undone_" + bits).pixels, before.pixels);
    }
}

} // namespace
} // namespace SkyViewTests
