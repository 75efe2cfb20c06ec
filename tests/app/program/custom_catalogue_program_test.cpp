// The sample custom catalogue ("Bright Stars", converted by the build as
// the program's main job converts it, and put into the test copy of the
// data folder) in the running application: the Orion view of the star
// tests with the catalogue shown and the star layer hidden. Its stars
// stand within a pixel of where an independent ephemeris library
// (tools/make_custom_place_reference.py) puts them, in their symbol's
// pattern and colour, named; a hit test at a star's pixel answers that
// star; a document holding the star selected reopens with it selected, and
// one whose catalogue is not loaded is refused. The catalogue's own
// resources ("Bright Stars.ssd.qtr", from data/samples/bright-stars.r) give
// its brightest stars their symbol picture in the sky and its Options page
// its legend.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TPlanetLocation.h"
#include "astronomy/Vectors.h"
#include "core/LCommander.h"
#include "core/UPascalString.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TCustomCatalogueData.h"
#include "layers/TCustomLayer.h"
#include "layers/TCustomLayerHandler.h"
#include "layers/TCustomOptions.h"
#include "layers/TCustomOptionsPanel.h"
#include "layers/TCustomSelection.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TPlanetLayer.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/SituationCommands.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TOptionsDialog.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSkyWindow.h"
#include "support/assertion_capture.h"
#include "support/file_bytes.h"
#include "toolbox/TbByteOrder.h"
#include "toolkit/TGreyTabView.h"
#include "toolkit/UModalDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

using Bytes = std::vector<UInt8>;
using TestSupport::ReadFileBytes;
using TestSupport::WriteFileBytes;

constexpr double kFieldWidth = 40 * kRadiansPerDegree;

struct TCataloguePlace {
    SInt32 hr;
    double altitude, azimuth;   // radians; azimuth from the north through the east
};
// Betelgeuse, Bellatrix, the belt, Rigel and Saiph.
constexpr TCataloguePlace kPlaces[] = {
#include "custom_place_reference.inc"
};

TVector LocalDirection(const TCataloguePlace& place)
{
    const double c = std::cos(place.altitude);
    return TVector(c * std::cos(place.azimuth), -c * std::sin(place.azimuth), std::sin(place.altitude));
}

bool IsNear(const TRgbPixel& p, const TRgbPixel& colour, int tolerance)
{
    return std::abs(p.red - colour.red) <= tolerance && std::abs(p.green - colour.green) <= tolerance &&
           std::abs(p.blue - colour.blue) <= tolerance;
}

bool ColourWithin(const TRgbImage& image, int h, int v, int reach, const TRgbPixel& colour)
{
    for (int y = v - reach; y <= v + reach; ++y)
        for (int x = h - reach; x <= h + reach; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && IsNear(image.At(x, y), colour, 6))
                return true;
    return false;
}

TCustomLayerHandler* BrightStarsHandler()
{
    TLayerHandlerList* handlers = GetApplicationHandlerList();
    for (ArrayIndexT index = 1; handlers != nullptr && index <= ArrayIndexT(handlers->GetCount()); ++index) {
        auto* handler = dynamic_cast<TCustomLayerHandler*>(handlers->HandlerAt(index));
        Str255 name;
        if (handler != nullptr && (handler->GetLayerName(name), PascalToStdString(name) == "Bright Stars"))
            return handler;
    }
    return nullptr;
}

// The picture of symbol 9 and the legend draw it in this colour.
constexpr TRgbPixel kPictureMagenta{0xFF, 0x33, 0xFF};
constexpr SInt32 kSiriusHR = 2491;

int CountNearIn(const TRgbImage& image, const QDRect& box, const TRgbPixel& colour, int tolerance)
{
    int count = 0;
    for (int y = std::max<int>(box.top, 0); y < std::min<int>(box.bottom, image.height); ++y)
        for (int x = std::max<int>(box.left, 0); x < std::min<int>(box.right, image.width); ++x)
            count += IsNear(image.At(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

class CustomCatalogueInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        fHandler = BrightStarsHandler();
        ASSERT_NE(fHandler, nullptr) << "no \"Bright Stars\" catalogue in the data folder";
        // Looking at the belt, the whole figure in view.
        TVector centre(0, 0, 0);
        for (const TCataloguePlace& place : kPlaces) {
            const TVector d = LocalDirection(place);
            centre = TVector(centre.x + d.x, centre.y + d.y, centre.z + d.z);
        }
        const TOrionEvening view = OpenOrionEvening(centre, kFieldWidth);
        ASSERT_NE(view.scene, nullptr);
        fDocument = view.document;
        fWindow = view.window;
        fSituation = view.situation;
        fScene = view.scene;
        static_cast<TBackgroundOptions*>(fSituation->FindLayerBySerial(kBackgroundSerial)->fSettings)->ClearDaylight();
        fSituation->FindLayerBySerial(kStarSerial)->fSettings->HideOption();
        fLayer = dynamic_cast<TCustomLayer*>(fSituation->FindLayerBySerial(fHandler->GetSerialNumber()));
        ASSERT_NE(fLayer, nullptr);
        fLayer->fSettings->ShowOption();
        fLayer->fSettings->fAltDisplay = true;
        fScene->ForceRedraw();
        PumpUntilIdle();
    }

    // Where the view puts the place, in the capture's pixels and in the
    // view's own.
    void Expected(const TCataloguePlace& place, double& outH, double& outV, QDPoint& outLocal)
    {
        VPoint point{};
        const TFixedVector direction(LocalDirection(place));
        ASSERT_TRUE(fScene->fProjector->ProjectToSubpixel(frame_Local, &direction, &point));
        outLocal = QDPoint{SInt16(point.v >> 8), SInt16(point.h >> 8)};
        QDPoint origin{0, 0};
        fScene->LocalPointToPort(origin);
        outH = point.h / 256.0 + origin.h;
        outV = point.v / 256.0 + origin.v;
    }

    TRgbPixel SymbolColour(UInt8 symbol) const
    {
        const RGBColor& colour = fLayer->GetData()->GetSymbolColour(symbol);
        return TRgbPixel{UInt8(colour.red >> 8), UInt8(colour.green >> 8), UInt8(colour.blue >> 8)};
    }

    // The record of the catalogue's object of that number.
    bool FindRecord(SInt32 number, TCustomRecord& outRecord) const
    {
        TCustomCatalogueData* data = fLayer->GetData();
        SInt32 size = 0;
        for (SInt32 column = 0; column < data->GetColumns(); ++column)
            for (SInt32 row = 0; row < data->GetRows(); ++row) {
                const UInt8* records = data->LoadCellRecords(column, row, size);
                for (SInt32 i = 0; records != nullptr && i < size / kCustomRecordSize; ++i)
                    if (CustomRecord::Number(records + i * kCustomRecordSize) == number) {
                        std::copy(records + i * kCustomRecordSize, records + (i + 1) * kCustomRecordSize,
                                  outRecord.begin());
                        return true;
                    }
            }
        return false;
    }

    TCustomLayerHandler* fHandler = nullptr;
    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
    TCustomLayer* fLayer = nullptr;
};

TEST_F(CustomCatalogueInApplication, StarsStandInTheirSymbolsAndColoursWhereTheEphemerisPutsThemNamed)
{
    const TRgbImage image = CaptureSky(fDocument, fWindow, "custom-orion", kPixelFormatBGRA);
    const TRgbPixel colour = SymbolColour(0);
    for (const TCataloguePlace& place : kPlaces) {
        SCOPED_TRACE("HR " + std::to_string(place.hr));
        double h = 0, v = 0;
        QDPoint local{};
        Expected(place, h, v, local);
        // Every pixel of symbol 0's diagonal cross within a pixel.
        const TSymbolPattern pattern = SymbolPattern(0);
        for (SInt32 i = 0; i < pattern.count; ++i)
            EXPECT_TRUE(ColourWithin(image, int(std::floor(h)) + pattern.pixels[i].dh,
                                     int(std::floor(v)) + pattern.pixels[i].dv, 1, colour))
                << "pattern pixel " << i;
    }
    // The brightest are named, in the names' colour beside them.
    const TStarNameList* names = fLayer->GetNameList();
    ASSERT_NE(names, nullptr);
    std::vector<std::string> listed;
    for (const TStarNameNode& node : names->GetNodes())
        listed.push_back(node.name);
    for (const char* name : {"Alp Ori", "Bet Ori", "Gam Ori"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
    const RGBColor& text = fLayer->fSettings->fColour;
    const TRgbPixel nameColour{UInt8(text.red >> 8), UInt8(text.green >> 8), UInt8(text.blue >> 8)};
    double h = 0, v = 0;
    QDPoint local{};
    Expected(kPlaces[0], h, v, local);
    EXPECT_TRUE(ColourWithin(image, int(h), int(v), 40, nameColour)) << "Betelgeuse's name";
}

TEST_F(CustomCatalogueInApplication, AHitAtAStarsPixelAnswersThatStar)
{
    for (const TCataloguePlace& place : kPlaces) {
        // Zeta Ori's companion (HR 1949) shares its pixel.
        if (place.hr == 1948)
            continue;
        double h = 0, v = 0;
        QDPoint local{};
        Expected(place, h, v, local);
        SInt32 distance = kNoHitDistance;
        std::unique_ptr<TSelection> hit(fLayer->FindObjectAt(fScene, local, distance));
        auto* custom = dynamic_cast<TCustomSelection*>(hit.get());
        ASSERT_NE(custom, nullptr) << place.hr;
        EXPECT_EQ(CustomRecord::Number(custom->GetRecord().data()), place.hr);
        EXPECT_LT(distance, kNoHitDistance);
    }
    // Far from every star of the catalogue: nothing.
    SInt32 distance = 0;
    EXPECT_EQ(std::unique_ptr<TSelection>(fLayer->FindObjectAt(fScene, QDPoint{5, 5}, distance)), nullptr);
}

TEST_F(CustomCatalogueInApplication, ADocumentKeepsItsSelectedStarOrIsRefusedWithoutTheCatalogue)
{
    double h = 0, v = 0;
    QDPoint local{};
    Expected(kPlaces[0], h, v, local);
    SInt32 distance = kNoHitDistance;
    TSelection* hit = fLayer->FindObjectAt(fScene, local, distance);
    ASSERT_NE(hit, nullptr);
    fSituation->SelectOnly(hit);
    NewStillDocument("2");   // so that closing the first does not quit
    const FileSpec spec = SpecOf("Betelgeuse.qvf");
    fDocument->SaveToFile(spec, kAnyFileType);
    const Bytes saved = ReadFileBytes(FullPath("Betelgeuse.qvf"));
    fDocument->CloseWithConfirm();
    PumpUntilIdle();

    App().OpenDocumentFile(spec);
    ASSERT_NE(WaitForWindow("Betelgeuse.qvf"), nullptr);
    TCorvanelDoc* reopened = TCorvanelDoc::FindDocumentOfFile(spec);
    ASSERT_NE(reopened, nullptr);
    auto* selected = dynamic_cast<TCustomSelection*>(reopened->GetSituation()->GetSingleSelection());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(CustomRecord::Number(selected->GetRecord().data()), 2061);

    // The same document naming a catalogue this start did not load.
    Bytes gone = saved;
    const auto at = std::search(gone.begin(), gone.end(), std::begin("USel"), std::end("USel") - 1);
    ASSERT_NE(at, gone.end());
    const size_t serialAt = size_t(at - gone.begin()) + 4 + 2;
    ASSERT_EQ(SInt32(TbBigEndian::ReadS32(&gone[serialAt])), fHandler->GetSerialNumber());
    TbBigEndian::WriteS32(&gone[serialAt], fHandler->GetSerialNumber() ^ 0x00010000);
    WriteFileBytes(FullPath("Gone.qvf"), gone);
    // The document opens; the object it cannot show is reported and left
    // out rather than kept without its catalogue.
    App().OpenDocumentFile(SpecOf("Gone.qvf"));
    ASSERT_NE(WaitForWindow("Gone.qvf"), nullptr);
    TCorvanelDoc* gonePlace = TCorvanelDoc::FindDocumentOfFile(SpecOf("Gone.qvf"));
    ASSERT_NE(gonePlace, nullptr);
    EXPECT_FALSE(gonePlace->GetSituation()->HasSelection());
    std::vector<std::string>& reports = TestSupport::AssertionCollector::Collected();
    EXPECT_NE(std::find_if(reports.begin(), reports.end(),
                           [](const std::string& r) { return r.find("custom catalogue is not loaded") != std::string::npos; }),
              reports.end());
    reports.clear();
}

TEST_F(CustomCatalogueInApplication, TheBrightestStarsAreDrawnWithTheCataloguesOwnPicture)
{
    TCustomRecord sirius{};
    ASSERT_TRUE(FindRecord(kSiriusHR, sirius));
    ASSERT_EQ(CustomRecord::Symbol(sirius.data()), 9);
    const TFixedVector direction = CustomRecord::Position(sirius.data());
    AimView(fScene, direction, 20 * kRadiansPerDegree);
    PumpUntilIdle();
    const TRgbImage image = CaptureSky(fDocument, fWindow, "custom-picture-symbol", kPixelFormatBGRA);
    VPoint point{};
    ASSERT_TRUE(fScene->fProjector->ProjectToSubpixel(kEquatorJ2000Frame, &direction, &point));
    QDPoint origin{0, 0};
    fScene->LocalPointToPort(origin);
    const int h = int(point.h >> 8) + origin.h, v = int(point.v >> 8) + origin.v;
    // The 15-pixel ring and its middle, at its own size, centred on the
    // star; nothing of it farther out, and no pattern of symbol 9 mod 8
    // (a ring of single pixels in symbol 1's colour) in its place.
    const int aroundStar = CountNearIn(image, QDRect{SInt16(v - 8), SInt16(h - 8), SInt16(v + 9), SInt16(h + 9)},
                                 kPictureMagenta, 40);
    EXPECT_GE(aroundStar, 30) << "at " << h << ", " << v;
    EXPECT_EQ(CountNear(image, kPictureMagenta, 40), aroundStar);
    EXPECT_TRUE(IsNear(image.At(h, v), kPictureMagenta, 40));
}

// The Options dialog on the catalogue's page: its legend, the picture of
// its own resources, in place of the tabs.
TEST_F(CustomCatalogueInApplication, ItsOptionsPageShowsTheLegendFromItsOwnResources)
{
    ASSERT_TRUE(LCommander::ChangeTarget(fScene));
    PostCommand(cmd_OptionsDialog);
    TOptionsDialog* dialog = nullptr;
    PumpUntil([&] {
        for (LWindow* window : LWindow::WindowList())
            if ((dialog = dynamic_cast<TOptionsDialog*>(window)) != nullptr && window->IsShownOnScreen())
                return true;
        return false;
    });
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetPopupForTesting()->SelectRecord(fHandler->GetSerialNumber(), true));
    PumpUntilIdle();
    auto* legend = dynamic_cast<TLegendPicture*>(dialog->FindPaneWithID(FourCharCode("Lege")));
    auto* tabs = dynamic_cast<TGreyTabView*>(dialog->FindPaneWithID(FourCharCode("LeTa")));
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(legend->IsShownOnScreen());
    EXPECT_FALSE(tabs->IsShownOnScreen());
    QDRect frame{};
    ASSERT_TRUE(legend->ComputePortFrame(frame));
    const TRgbImage image = CaptureToPng(dialog->GetWin32Window(), "custom-legend.png");
    // Drawn from 'PICT' 16000: black, symbol 0's cross in its colour, the
    // picture symbol's ring, white names.
    EXPECT_GT(CountNearIn(image, frame, TRgbPixel{0, 0, 0}, 8), (frame.bottom - frame.top) * (frame.right - frame.left) / 2);
    EXPECT_GE(CountNearIn(image, frame, SymbolColour(0), 8), 5);
    EXPECT_GE(CountNearIn(image, frame, kPictureMagenta, 40), 30);
    EXPECT_GE(CountNearIn(image, frame, TRgbPixel{0xFF, 0xFF, 0xFF}, 40), 20);
    // The ring sits at the picture's own place in the frame.
    const int ringH = frame.left + 15 * (frame.right - frame.left) / 180;
    const int ringV = frame.top + 47 * (frame.bottom - frame.top) / 104;
    EXPECT_TRUE(IsNear(image.At(ringH, ringV), kPictureMagenta, 40)) << ringH << ", " << ringV;
    LPane* cancel = dialog->FindPaneWithID(kDialogCancelButtonID);
    ASSERT_NE(cancel, nullptr);
    RECT client{};
    GetClientRect(cancel->GetWin32Pane(), &client);
    ClickAt(cancel->GetWin32Pane(), POINT{client.right / 2, client.bottom / 2});
    PumpUntilIdle();
}

} // namespace
} // namespace AppProgram
