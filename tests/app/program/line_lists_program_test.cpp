// The line-list command in the running application. Without modifier keys
// a city list becomes the Earth's places in the locations file the
// application holds, but only once every line converted. With Alt or Ctrl
// a dated list becomes saved copies of a sky document, each reopening at
// its line's moment (less the lead a running time takes) and, with Ctrl,
// at the place the Sun's position gives.
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/SavedLocationList.h"
#include "core/TKeyedDataFile.h"
#include "core/w_UFileChooser.h"
#include "datatools/TConverterCommander.h"
#include "datatools/TDatedSeries.h"

#include "toolbox/TbKeys.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace AppProgram {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The modifier key the command finds held: the keyboard's own Alt, pressed
// and let go alone, would open the menu bar.
SInt32 sHeldKey = 0;
SInt16 HeldKeyState(SInt32 virtualKey)
{
    return virtualKey == sHeldKey ? SInt16(0x8000) : SInt16(0);
}
bool ButtonsNotSwapped()
{
    return false;
}
const TbKeySource kHeldKeys{HeldKeyState, ButtonsNotSwapped};

// Answers the open dialogs in turn with the paths given.
class TOpenAnswers : public UFileChooser {
public:
    explicit TOpenAnswers(std::deque<std::string> paths) : fPaths(std::move(paths)), fPrevious(Install(this)) {}
    ~TOpenAnswers() override { Install(fPrevious); }
    bool Choose(OPENFILENAMEA& block, bool, DWORD& outError) override
    {
        outError = 0;
        if (fPaths.empty())
            return false;
        const std::string path = fPaths.front();
        fPaths.pop_front();
        std::strncpy(block.lpstrFile, path.c_str(), block.nMaxFile);
        std::strncpy(block.lpstrFileTitle, path.substr(path.find_last_of('\\') + 1).c_str(), block.nMaxFileTitle);
        return true;
    }
    void TellUser(const char*) override {}

    std::deque<std::string> fPaths;

private:
    UFileChooser* fPrevious;
};

class LineLists : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        CreateDirectoryA(FullPath(kFolder).c_str(), nullptr);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(FullPath(kFolder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do
                DeleteFileA(FullPath(kFolder + "\\" + found.cFileName).c_str());
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
    }

    static std::string PathIn(const std::string& name) { return FullPath(kFolder + "\\" + name); }

    static void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream(PathIn(name), std::ios::binary) << text;
    }

    static bool Exists(const std::string& name)
    {
        return GetFileAttributesA(PathIn(name).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Runs the line-list command with the modifier held (0: none), the open
    // dialogs answered in turn; answers the text of the message that ends
    // it, whose title is given.
    static std::string RunLineList(WORD modifier, std::deque<std::string> answers, const std::string& title)
    {
        TOpenAnswers chooser(std::move(answers));
        std::string text;
        TInModalLoop script([&] { return TakeMessageText(title, text); });
        sHeldKey = modifier;
        TbSetKeySourceForTesting(&kHeldKeys);
        PostCommand(cmd_ConvertLineList);
        PumpUntil([&] { return script.StepDone(); });
        TbSetKeySourceForTesting(nullptr);
        sHeldKey = 0;
        PumpUntilIdle();
        EXPECT_TRUE(script.StepDone()) << "no message titled " << title;
        return text;
    }

    static std::vector<std::string> EarthPlaces()
    {
        std::vector<std::string> names;
        TKeyedDataFile* file = App().GetLocationsFileForTesting();
        SInt32 offset = 0, length = 0;
        LStream* stream = file != nullptr ? file->FindDatum(kLocationListDatumCode, kEarthLocationListID, offset, length)
                                          : nullptr;
        if (stream == nullptr)
            return names;
        if (length == kUnknownDatumLength)
            length = stream->GetLength() - offset;
        stream->MoveMarker(offset, kStreamFromStart);
        std::vector<TCityRecord> records;
        std::string why;
        if (ReadCityList(*stream, length, records, why))
            for (const TCityRecord& record : records)
                names.push_back(record.name);
        return names;
    }

    inline static const std::string kFolder = "line-lists";
};

TEST_F(LineLists, ACityListWithABadLineKeepsTheEarthsPlaces)
{
    const std::string europe = "Europe                                     0              0       0      0";
    const std::string lisbon = "    Lisbon                        38.716667         -9.133333       0      0";
    const std::string porto = "    Porto                             41.15          -8.61    zero      0";
    WriteText("good.txt", europe + "\r\n" + lisbon);
    WriteText("bad.txt", europe + "\r\n" + porto + "\r\n" + lisbon + "\r\n");

    EXPECT_EQ(RunLineList(0, {PathIn("good.txt")}, "City List Converted"),
              "The Earth's saved places are now the 2 entries of the city list.");
    EXPECT_EQ(EarthPlaces(), (std::vector<std::string>{"Europe", "Lisbon"}));

    const std::string message = RunLineList(0, {PathIn("bad.txt")}, "City List Not Converted");
    EXPECT_EQ(message.rfind("Line 2: the time-zone offset \"zero\"", 0), 0u) << message;
    EXPECT_EQ(EarthPlaces(), (std::vector<std::string>{"Europe", "Lisbon"}));
}

// One list for every series: a line whose month is none of the twelve in
// the middle, and a last line without its end.
TEST_F(LineLists, DatedListsSaveCopiesThatReopenAtTheirMoments)
{
    const std::string list = "// eclipse season\r\n2000 Jan 01  00:00\r\n2000 Foo 01  06:00 bad\r\n2000 Jan 01  12:00 noon";
    const struct {
        WORD modifier;
        bool running;
        double lead;   // days before the line's moment
    } cases[] = {
        {VK_MENU, false, 0.0},
        {VK_MENU, true, kDatedCopyLead},
        {VK_CONTROL, false, 0.0},
        {VK_CONTROL, true, kDatedPlaceLead},
    };
    // The Sun's declination and the longitude under it from the
    // low-accuracy solar formulas and the mean sidereal time: the place
    // lies at that longitude, at the latitude opposite the Sun's, 35
    // degrees further from the equator.
    const struct {
        const char* name;
        double julianDate;
        double latitude;
        double longitude;
    } copies[] = {
        {"2000 Jan 01  00h00m.qvf", 2451544.5, 23.0712 + 35.0, -179.2377},
        {"2000 Jan 01  12h00mnoon.qvf", 2451545.0, 23.0325 + 35.0, 0.8217},
    };
    WriteText("dates.txt", list);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modifier == VK_MENU ? "Alt" : "Ctrl") + (c.running ? ", running" : ", stopped"));
        for (const auto& copy : copies)
            DeleteFileA(PathIn(copy.name).c_str());
        auto [document, window] = NewStillDocument("1");
        ASSERT_NE(document, nullptr);
        auto* home = dynamic_cast<TPlanetLocation*>(document->GetSituation()->fXLocation);
        ASSERT_NE(home, nullptr);
        home->SetLatitude(-10 * kDegree);
        home->SetLongitude(20 * kDegree, false);
        const FileSpec base = SpecOf(kFolder + "\\Base.qvf");
        document->SaveToFile(base, kAnyFileType);
        if (c.running)
            document->GetSituation()->fTime->SetFlowCommand(cmd_RunForward, false);

        const std::string message =
            RunLineList(c.modifier, {PathIn("dates.txt"), PathIn("Base.qvf")}, "Dated Documents");
        EXPECT_EQ(message, "Dated copies saved: 2. Skipped, their month being none of Jan to Dec: line 3.");
        EXPECT_FALSE(Exists("2000 Foo 01  06h00mbad.qvf"));

        for (const auto& copy : copies) {
            SCOPED_TRACE(copy.name);
            ASSERT_TRUE(Exists(copy.name));
            const FileSpec spec = SpecOf(kFolder + "\\" + copy.name);
            App().OpenDocumentFile(spec);
            TCorvanelDoc* reopened = TCorvanelDoc::FindDocumentOfFile(spec);
            ASSERT_NE(reopened, nullptr);
            TSituation* situation = reopened->GetSituation();
            EXPECT_NEAR(situation->fTime->GetJulianDate(), copy.julianDate - c.lead, 1e-7);
            auto* place = dynamic_cast<TPlanetLocation*>(situation->fXLocation);
            ASSERT_NE(place, nullptr);
            TSphericalVector surface{0, 0, 0};
            place->GetSurfaceCoordinates(surface);
            if (c.modifier == VK_CONTROL) {
                EXPECT_NEAR(surface.latitude / kDegree, copy.latitude, 0.5);
                EXPECT_NEAR(surface.longitude / kDegree, copy.longitude, 0.5);
            } else {
                EXPECT_NEAR(surface.latitude / kDegree, -10.0, 1e-9);
                EXPECT_NEAR(surface.longitude / kDegree, 20.0, 1e-9);
            }
        }
        for (TCorvanelDoc* open : std::vector<TCorvanelDoc*>(TCorvanelDoc::GetDocumentList()))
            delete open;
        PumpUntilIdle();
    }
}

} // namespace
} // namespace AppProgram
