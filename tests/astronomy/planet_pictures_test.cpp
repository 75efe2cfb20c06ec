// Pictures of stored bodies: which pictures make a body's texture, the
// temporary file of pasted pictures, and the size check of a pasted picture.
#include "assertion_log.h"
#include "support/bitmap_blocks.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LFile.h"
#include "renderer/TTexture.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbHandleInternals.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictureReader.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using AstronomyTestSupport::AssertionLog;

// A body's three pictures are numbered from its map: with map 130, the surface is 5130 and the
// atmosphere 10130.
constexpr SInt16 kMapID = 130;
constexpr SInt16 kSurfaceID = kMapID + 5000;
constexpr SInt16 kAtmosphereID = kMapID + 10000;
constexpr ResType kPICT = FourCharCode("PICT");

// Global because the listener is a plain function; SetUp and the tests set it back to 0 before
// counting.
int sBeeps = 0;

void CountBeep(SInt16)
{
    ++sBeeps;
}

// A picture of width by height pixels: its size word and frame, then the
// end instruction; only the frame matters here.
Handle PictureOfSize(SInt16 width, SInt16 height)
{
    // Big-endian words: the size 12, then top 0, left 0, bottom and right, then the end
    // instruction 0x00FF. A width of 1500 is stored as 5, 220.
    const UInt8 bytes[] = {0, 12, 0, 0, 0, 0, UInt8(height >> 8), UInt8(height),
                           UInt8(width >> 8), UInt8(width), 0x00, 0xFF};
    Handle picture = TbNewHandle(sizeof bytes);
    std::memcpy(*picture, bytes, sizeof bytes);
    return picture;
}

void AddPicture(SInt16 file, SInt16 id, SInt16 width = 200, SInt16 height = 100)
{
    // TbAddResource adds to the current file, so the wanted file is made current for the call and
    // the former one put back afterwards.
    const SInt16 saved = TbCurrentResourceFile();
    TbUseResourceFile(file);
    TbAddResource(PictureOfSize(width, height), kPICT, id, nullptr);
    ASSERT_EQ(TbResError(), noErr);
    TbUseResourceFile(saved);
}

// Every test gets its own temporary folder, so that the temporary picture
// file is made, and removed, there and nowhere else.
class PlanetPicturesTest : public testing::Test {
protected:
    void SetUp() override
    {
        gBodyTextureMaker = MakeBodyTexture;
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // The process number and the counter keep test processes running side by side, and
        // successive tests in one process, out of each other's folders.
        fFolder = std::string(temp) + "corvanel-pictures-" + std::to_string(GetCurrentProcessId()) +
                  "-" + std::to_string(++sCount);
        std::filesystem::create_directories(fFolder);
        // Both variables must be saved before they are pointed at the new folder, or TearDown
        // would restore the test's own values.
        SaveVariable("TMP", fSavedTmp);
        SaveVariable("TEMP", fSavedTemp);
        PointTemporaryFolderAt(fFolder);
        TbSetBeepListenerForTesting(CountBeep);
        sBeeps = 0;
    }

    void TearDown() override
    {
        gBodyTextureMaker = nullptr;
        // The temporary file belongs to the class and not to a body, so it would stay open into
        // the next test. Both files are closed before the folder is removed, since Windows does
        // not normally delete an open file.
        TStaticPlanet::CloseTemporaryPictFileForTesting();
        if (fPictureFile != 0)
            TbCloseResourceFile(fPictureFile);
        TbSetBeepListenerForTesting(nullptr);
        RestoreVariable("TMP", fSavedTmp);
        RestoreVariable("TEMP", fSavedTemp);
        // With an error code remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(fFolder, ignored);
    }

    static void PointTemporaryFolderAt(const std::string& folder)
    {
        // Windows looks at TMP before TEMP when asked for the temporary folder; setting both
        // leaves no way back to the real one.
        SetEnvironmentVariableA("TMP", (folder + "\\").c_str());
        SetEnvironmentVariableA("TEMP", (folder + "\\").c_str());
    }

    std::string TemporaryPictPath() const { return fFolder + "\\PelloryPicts"; }

    // The file of built-in pictures: a new resource file in the folder.
    SInt16 OpenPictureFile()
    {
        FileSpec spec;
        MakeFileSpecFromPath(fFolder + "\\Planets.qtr", spec);
        EXPECT_EQ(TbCreateResourceFile(&spec, 0, 0, 0), noErr);
        // Kept in the fixture so that Body can use it and TearDown can close it.
        fPictureFile = TbOpenResourceFile(&spec, 3);
        EXPECT_GT(fPictureFile, 0);
        return fPictureFile;
    }

    SInt16 OpenTemporaryFile()
    {
        TStaticPlanet::OpenTemporaryPictFile();
        // This creates the body if there is none yet, so a test that needs the built-in pictures
        // calls OpenPictureFile first.
        return Body().GetTemporaryPictFileRef();
    }

    TStaticPlanet& Body()
    {
        // Made on first use with the picture file known at that moment. A file opened later does
        // not reach the body by itself.
        if (fBody == nullptr) {
            fBody = std::make_unique<TStaticPlanet>(kPlainPlanetKind, 5, 1);
            fBody->fPictureID = kMapID;
            fBody->fPictureFile = fPictureFile;
        }
        return *fBody;
    }

    std::string fFolder;
    SInt16 fPictureFile = 0;
    std::unique_ptr<TStaticPlanet> fBody;

private:
    static void SaveVariable(const char* name, std::string& out)
    {
        char value[MAX_PATH];
        // Gives 0 when the variable is missing, and the size needed when the buffer is too small.
        // Neither is a usable length, and both are saved as an empty string.
        const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        out = (length > 0 && length < sizeof value) ? std::string(value, length) : std::string();
    }
    static void RestoreVariable(const char* name, const std::string& value)
    {
        // A null value deletes the variable, so one that was not set before the test is unset
        // again.
        SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
    }

    // Counts over all tests of this fixture and those derived from it.
    static inline int sCount = 0;
    std::string fSavedTmp;
    std::string fSavedTemp;
};

TEST_F(PlanetPicturesTest, TextureTakesTheSurfaceBeforeTheMapAndTheAtmosphereBesides)
{
    struct Case {
        bool map, surface, atmosphere;
        // -1 means a texture without that picture.
        SInt16 expectedSurface, expectedAtmosphere;   // 0: no texture at all
    };
    // The surface wins over the map when both exist, the map stands in when there is no surface,
    // and the atmosphere is independent of both. An atmosphere alone is enough for a texture.
    const Case cases[] = {
        {true, true, true, kSurfaceID, kAtmosphereID},
        {true, false, false, kMapID, -1},
        {false, true, false, kSurfaceID, -1},
        {false, false, true, -1, kAtmosphereID},
        {true, false, true, kMapID, kAtmosphereID},
        {false, false, false, 0, 0},
    };
    const SInt16 file = OpenPictureFile();
    SInt16 nextMap = kMapID;
    for (const Case& c : cases) {
        // Each case its own body and its own three ids in the one file.
        const SInt16 map = nextMap++;
        if (c.map)
            AddPicture(file, map);
        if (c.surface)
            AddPicture(file, SInt16(map + 5000));
        if (c.atmosphere)
            AddPicture(file, SInt16(map + 10000));
        TStaticPlanet body(kPlainPlanetKind, 5, 1);
        body.fPictureID = map;
        body.fPictureFile = file;
        body.ReloadTextures();
        SCOPED_TRACE(testing::Message() << "map " << c.map << " surface " << c.surface
                                        << " atmosphere " << c.atmosphere);
        if (c.expectedSurface == 0) {
            EXPECT_EQ(body.GetTexture(), nullptr);
            continue;
        }
        ASSERT_NE(body.GetTexture(), nullptr);
        // The table is written for map 130, so its numbers are shifted to this case's map: the
        // third case has map 132 and expects surface 5130 - 130 + 132 = 5132.
        EXPECT_EQ(body.GetTexture()->GetSurfaceIDForTesting(),
                  c.expectedSurface == -1 ? -1 : SInt16(c.expectedSurface - kMapID + map));
        EXPECT_EQ(body.GetTexture()->GetAtmosphereIDForTesting(),
                  c.expectedAtmosphere == -1 ? -1 : SInt16(c.expectedAtmosphere - kMapID + map));
    }
}

TEST_F(PlanetPicturesTest, LookingForPicturesKeepsTheCurrentFileAndLoading)
{
    const SInt16 file = OpenPictureFile();
    AddPicture(file, kMapID);
    // Written and let go, so that the next look-up must load it.
    TbUpdateResourceFile(file);
    TbUseResourceFile(file);
    TbReleaseResource(TbGetResource(kPICT, kMapID));
    ASSERT_EQ(TbResError(), noErr);
    // The look-up has to switch to the body's file to find the picture; 0 is a value that it must
    // put back.
    TbUseResourceFile(0);
    Body().ReloadTextures();
    ASSERT_NE(Body().GetTexture(), nullptr);
    EXPECT_EQ(TbCurrentResourceFile(), 0);
    // Loading is on again: a picture comes back with its contents.
    TbUseResourceFile(file);
    Handle picture = TbGetResource(kPICT, kMapID);
    ASSERT_NE(picture, nullptr);
    // If loading had been left off, the resource would be found but its handle would be empty.
    EXPECT_NE(*picture, nullptr);
}

TEST_F(PlanetPicturesTest, APictureInUseSurvivesTheLookUp)
{
    const SInt16 file = OpenPictureFile();
    AddPicture(file, kSurfaceID);
    // Once written, the picture could be loaded again from disk, so a look-up might release it.
    // The handle taken below stands for another user who still holds it.
    TbUpdateResourceFile(file);
    Handle inUse = TbGetResource(kPICT, kSurfaceID);
    ASSERT_NE(inUse, nullptr);
    Body().ReloadTextures();
    ASSERT_NE(Body().GetTexture(), nullptr);
    EXPECT_TRUE(TbIsLiveHandle(inUse));
    // 12 bytes is the whole of PictureOfSize's picture, so the contents are still there and not
    // just the handle.
    EXPECT_EQ(TbGetHandleSize(inUse), 12);
    // The same handle again shows that the picture was neither released nor loaded a second time.
    EXPECT_EQ(TbGetResource(kPICT, kSurfaceID), inUse);
}

TEST_F(PlanetPicturesTest, ABodyWithoutPictureFileFindsNoPictureOfTheCurrentFile)
{
    // A new user body's picture file is -1; the pictures of whatever file is
    // current are not its own.
    OpenPictureFile();
    AddPicture(fPictureFile, kMapID);
    // Neither value names an open picture file. The picture with the right number must not be
    // found through the current file instead.
    for (SInt16 pictureFile : {SInt16(-1), SInt16(0)}) {
        Body().fPictureFile = pictureFile;
        Body().ReloadTextures();
        EXPECT_EQ(Body().GetTexture(), nullptr) << "picture file " << pictureFile;
    }
}

TEST_F(PlanetPicturesTest, ACopyMakesItsOwnTexture)
{
    OpenPictureFile();
    AddPicture(fPictureFile, kMapID);
    Body().ReloadTextures();
    std::unique_ptr<TStaticPlanet> copy(Body().ClonePlanet());
    ASSERT_NE(copy->GetTexture(), nullptr);
    // The two bodies have separate texture objects made from the same picture number.
    EXPECT_NE(copy->GetTexture(), Body().GetTexture());
    EXPECT_EQ(copy->GetTexture()->GetSurfaceIDForTesting(), kMapID);
}

TEST_F(PlanetPicturesTest, TemporaryFileIsCreatedWhenMissingAndKeptWhenPresent)
{
    ASSERT_FALSE(std::filesystem::exists(TemporaryPictPath()));
    const SInt16 ref = OpenTemporaryFile();
    ASSERT_GT(ref, 0);
    EXPECT_TRUE(std::filesystem::exists(TemporaryPictPath()));
    EXPECT_EQ(OpenTemporaryFile(), ref);   // once open, it stays the one file
    AddPicture(ref, kSurfaceID);
    // No explicit update is made after adding the picture, so closing the file has to write it.
    TStaticPlanet::CloseTemporaryPictFileForTesting();

    // Opened again, the file is not made afresh: the pasted picture is there.
    const SInt16 again = OpenTemporaryFile();
    TbUseResourceFile(again);
    // Searches this one file only, so a picture of the same number in another open file could not
    // satisfy the test.
    EXPECT_NE(TbGetResourceInCurrentFile(kPICT, kSurfaceID), nullptr);
}

TEST_F(PlanetPicturesTest, PastedPictureSizesWithinLimitsAreAccepted)
{
    struct Case {
        SInt16 width, height;
        bool accepted;
    };
    // Both sides must be from 25 to 1500 pixels, limits included. The rows try each limit and its
    // neighbour outside for width and height separately.
    const Case cases[] = {
        {24, 600, false}, {25, 1500, true}, {1500, 25, true}, {600, 24, false},
        {1501, 100, false}, {100, 1501, false}, {0, 0, false}, {200, 100, true},
    };
    const SInt16 ref = OpenTemporaryFile();
    SInt16 id = 2000;
    for (const Case& c : cases) {
        AddPicture(ref, id, c.width, c.height);
        sBeeps = 0;
        EXPECT_EQ(TStaticPlanet::CheckPastedPicture(id), c.accepted) << c.width << " x " << c.height;
        // A refusal beeps twice and an accepted picture not at all, which is why the count
        // restarts for each row.
        EXPECT_EQ(sBeeps, c.accepted ? 0 : 2) << c.width << " x " << c.height;
        ++id;
    }
}

TEST_F(PlanetPicturesTest, MissingOrDamagedPastedPictureIsRefusedWithTwoBeeps)
{
    // Before the temporary file is open there is nothing to check.
    EXPECT_FALSE(TStaticPlanet::CheckPastedPicture(kSurfaceID));
    EXPECT_EQ(sBeeps, 2);

    const SInt16 ref = OpenTemporaryFile();
    // The file is open now but lacks the picture. Making 0 current first lets the test see that
    // the check restores it.
    TbUseResourceFile(0);
    sBeeps = 0;
    EXPECT_FALSE(TStaticPlanet::CheckPastedPicture(kSurfaceID));
    EXPECT_EQ(sBeeps, 2);
    EXPECT_EQ(TbCurrentResourceFile(), 0);

    // Too short to hold a frame.
    TbUseResourceFile(ref);
    // The size word and the frame need 10 bytes, so 6 bytes end inside the frame.
    TbAddResource(TbNewHandle(6), kPICT, kSurfaceID, nullptr);
    sBeeps = 0;
    EXPECT_FALSE(TStaticPlanet::CheckPastedPicture(kSurfaceID));
    EXPECT_EQ(sBeeps, 2);
}

TEST_F(PlanetPicturesTest, PastedSurfaceComesFromTheTemporaryFile)
{
    OpenPictureFile();
    AddPicture(fPictureFile, kMapID);
    Body().ReloadTextures();
    ASSERT_NE(Body().GetTexture(), nullptr);
    EXPECT_EQ(Body().GetTexture()->GetSurfaceIDForTesting(), kMapID);

    // Opened only after the first texture was made from the map, so the change to surface 5130
    // below comes from the paste.
    const SInt16 temporary = OpenTemporaryFile();
    AddPicture(temporary, kSurfaceID);
    Body().PasteSurfacePicture();
    EXPECT_TRUE(Body().fSurfacePasted);
    EXPECT_TRUE(Body().fPicturesChanged);
    // These three methods return the reference of the file that holds the picture, not a picture
    // number: only the pasted surface moves to the temporary file.
    EXPECT_EQ(Body().GetSurfacePictureID(), temporary);
    EXPECT_EQ(Body().GetMapPictureID(), fPictureFile);
    EXPECT_EQ(Body().GetAtmospherePictureID(), fPictureFile);
    ASSERT_NE(Body().GetTexture(), nullptr);
    EXPECT_EQ(Body().GetTexture()->GetSurfaceIDForTesting(), kSurfaceID);
    EXPECT_EQ(Body().GetTexture()->GetAtmosphereIDForTesting(), -1);
    EXPECT_EQ(sBeeps, 0);
}

TEST_F(PlanetPicturesTest, RefusedPasteChangesNothing)
{
    OpenPictureFile();
    const SInt16 temporary = OpenTemporaryFile();
    // The width of 1600 is over the limit of 1500, while the height of 800 is within it.
    AddPicture(temporary, kAtmosphereID, 1600, 800);
    Body().PasteAtmospherePicture();
    // The check comes before any change, so neither the flags nor the texture are touched.
    EXPECT_FALSE(Body().fAtmospherePasted);
    EXPECT_FALSE(Body().fPicturesChanged);
    EXPECT_EQ(Body().GetTexture(), nullptr);
    EXPECT_EQ(sBeeps, 2);

    // Marking takes it without the check.
    Body().MarkAtmospherePasted();
    EXPECT_TRUE(Body().fAtmospherePasted);
    EXPECT_TRUE(Body().fPicturesChanged);
    ASSERT_NE(Body().GetTexture(), nullptr);
    EXPECT_EQ(Body().GetTexture()->GetAtmosphereIDForTesting(), kAtmosphereID);
}

TEST_F(PlanetPicturesTest, WithoutTemporaryFileThePictureFileIsUsed)
{
    // A temporary folder that does not exist: the file cannot be made.
    PointTemporaryFolderAt(fFolder + "\\missing");
    AssertionLog log(true);
    // A number that serves only to be recognised in the answer; no file is opened under it.
    Body().fPictureFile = 9;
    // Set directly, without a paste, to get a body that claims a pasted surface while no temporary
    // file can be made. The getter reports this and falls back to the picture file.
    Body().fSurfacePasted = true;
    EXPECT_EQ(Body().GetSurfacePictureID(), 9);
    EXPECT_EQ(log.Count("Hey we have pasted a pict but have no temporary file?!"), 1u);
}

// A pasted bitmap: its picture in the temporary file, what that picture
// draws, and the answer of the paste.
class PastedBitmapTest : public PlanetPicturesTest {
protected:
    static TStaticPlanet::EPastedBitmap Paste(SInt16 id, const std::vector<UInt8>& block)
    {
        return TStaticPlanet::StorePastedBitmap(id, block.data(), block.size());
    }

    // The temporary file's picture id drawn into an image; empty when the
    // file or the picture is missing.
    TPictureImage StoredImage(SInt16 id)
    {
        TPictureImage drawn;
        // Asks only for a file that is already open, so looking at the result does not create the
        // file.
        const SInt16 file = TStaticPlanet::GetOpenTemporaryPictFileRef();
        if (file <= 0)
            return drawn;
        const SInt16 saved = TbCurrentResourceFile();
        TbUseResourceFile(file);
        Handle picture = TbGetResourceInCurrentFile(kPICT, id);
        TbUseResourceFile(saved);
        if (picture == nullptr)
            return drawn;
        // Takes the drawn image from the picture and ignores all other drawing. If there were
        // several images, the last would be kept.
        struct Collector : TPictureCanvas {
            void ClipToRect(const QDRect&) override {}
            void DrawLine(QDPoint, QDPoint, const TPictureState&) override {}
            void DrawRect(EShapeVerb, const QDRect&, const TPictureState&) override {}
            void DrawOval(EShapeVerb, const QDRect&, const TPictureState&) override {}
            void DrawTextRun(QDPoint, const std::string&, const TPictureState&) override {}
            void DrawImage(const TPictureImage& image, const QDRect&) override { fImage = image; }
            TPictureImage fImage;
        } canvas;
        ReadPicture(reinterpret_cast<const UInt8*>(*picture), std::size_t(TbGetHandleSize(picture)), canvas);
        return canvas.fImage;
    }
};

using BitmapBlocks::Format;
using BitmapBlocks::MakeBitmap;
using BitmapBlocks::PlacePixels;
using EPasted = TStaticPlanet::EPastedBitmap;

TEST_F(PastedBitmapTest, BitmapsWithinTheLimitsAreStoredWithEveryRowAndColumn)
{
    // The sizes include the limits 25 and 1500 in both directions, and the formats differ in
    // depth, row order and masks. All must give back the same pixels.
    const struct {
        const char* name;
        Format format;
        SInt32 width, height;
    } cases[] = {
        {"24-bit 100 x 80", Format{}, 100, 80},
        {"24-bit 25 x 1500", Format{}, 25, 1500},
        {"32-bit top-down 1500 x 25", BitmapBlocks::Depth(32, true), 1500, 25},
        {"32-bit masks 40 x 30", BitmapBlocks::Masked(32, 0x0000FF00, 0x00FF0000, 0xFF000000), 40, 30},
    };
    SInt16 id = kSurfaceID;
    for (const auto& c : cases) {
        const std::vector<UInt32> pixels = PlacePixels(c.width, c.height);
        // The temporary file has not been opened by the test; storing the first bitmap opens it.
        EXPECT_EQ(Paste(id, MakeBitmap(c.format, c.width, c.height, pixels)), EPasted::stored) << c.name;
        const TPictureImage stored = StoredImage(id);
        EXPECT_EQ(stored.width, c.width) << c.name;
        EXPECT_EQ(stored.height, c.height) << c.name;
        EXPECT_TRUE(stored.pixels == pixels) << c.name;
        // The size check of a pasted picture agrees.
        EXPECT_TRUE(TStaticPlanet::CheckPastedPicture(id)) << c.name;
        ++id;
    }
    EXPECT_EQ(sBeeps, 0);
}

TEST_F(PastedBitmapTest, RefusedBitmapsLeaveThePictureThereAsItWas)
{
    // This picture of 30 by 40 is what every refusal below must leave in place under the same
    // number.
    ASSERT_EQ(Paste(kSurfaceID, MakeBitmap(Format{}, 30, 40, PlacePixels(30, 40))), EPasted::stored);
    Format rle = BitmapBlocks::Depth(8);
    // Only the declared compression makes this block unreadable, since its size of 30 by 30 is
    // within the limits.
    rle.compression = BitmapBlocks::kRunLength8;
    std::vector<UInt8> truncated = MakeBitmap(Format{}, 50, 50, PlacePixels(50, 50));
    // Ten bytes short, so the last row of pixels is incomplete although the header still announces
    // 50 rows.
    truncated.resize(truncated.size() - 10);
    const struct {
        const char* name;
        std::vector<UInt8> block;
        EPasted expected;
    } cases[] = {
        {"24 x 400", MakeBitmap(Format{}, 24, 400, PlacePixels(24, 400)), EPasted::wrongSize},
        {"400 x 24", MakeBitmap(Format{}, 400, 24, PlacePixels(400, 24)), EPasted::wrongSize},
        {"1501 x 30", MakeBitmap(Format{}, 1501, 30, PlacePixels(1501, 30)), EPasted::wrongSize},
        {"run lengths", MakeBitmap(rle, 30, 30, PlacePixels(30, 30)), EPasted::unreadable},
        {"truncated", truncated, EPasted::unreadable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Paste(kSurfaceID, c.block), c.expected) << c.name;
        // Read back after each row, so a refusal that removed or replaced the picture is tied to
        // the case that did it.
        const TPictureImage stored = StoredImage(kSurfaceID);
        EXPECT_EQ(stored.width, 30) << c.name;
        EXPECT_EQ(stored.height, 40) << c.name;
    }
}

TEST_F(PastedBitmapTest, PastingTheSameNumberAgainReplacesThePictureAndClearRemovesIt)
{
    // Opened first so that it is the current file, which both pastes must leave current.
    const SInt16 file = OpenTemporaryFile();
    ASSERT_EQ(Paste(kAtmosphereID, MakeBitmap(Format{}, 30, 40, PlacePixels(30, 40))), EPasted::stored);
    ASSERT_EQ(Paste(kAtmosphereID, MakeBitmap(Format{}, 60, 50, PlacePixels(60, 50))), EPasted::stored);
    EXPECT_EQ(StoredImage(kAtmosphereID).width, 60);
    EXPECT_EQ(TbCurrentResourceFile(), file) << "the current file is restored";

    // Written to disk: the file opened afresh still holds the second picture.
    TStaticPlanet::CloseTemporaryPictFileForTesting();
    OpenTemporaryFile();
    EXPECT_EQ(StoredImage(kAtmosphereID).height, 50);

    // The deletion must also reach the disk, which is why the file is closed and opened again
    // before the last look. A width of 0 is the empty image of StoredImage.
    TStaticPlanet::DeleteTemporaryPicture(kAtmosphereID);
    EXPECT_EQ(StoredImage(kAtmosphereID).width, 0);
    TStaticPlanet::DeleteTemporaryPicture(kAtmosphereID);   // nothing left to remove
    TStaticPlanet::CloseTemporaryPictFileForTesting();
    OpenTemporaryFile();
    EXPECT_EQ(StoredImage(kAtmosphereID).width, 0);
}

TEST_F(PastedBitmapTest, PastedBitmapBecomesTheBodysSurface)
{
    OpenPictureFile();
    ASSERT_EQ(Paste(kSurfaceID, MakeBitmap(Format{}, 64, 32, PlacePixels(64, 32))), EPasted::stored);
    // The stored bitmap passes the same size check as any pasted picture, so the body takes it
    // without a beep.
    Body().PasteSurfacePicture();
    EXPECT_TRUE(Body().fSurfacePasted);
    ASSERT_NE(Body().GetTexture(), nullptr);
    EXPECT_EQ(Body().GetTexture()->GetSurfaceIDForTesting(), kSurfaceID);
    EXPECT_EQ(sBeeps, 0);
}

TEST_F(PastedBitmapTest, WithoutATemporaryFolderNothingIsStoredAndTheFailureIsReported)
{
    PointTemporaryFolderAt(fFolder + "\\missing");
    AssertionLog log(true);
    // The bitmap itself is acceptable at 30 by 40, so the answer is due to the missing folder
    // alone.
    EXPECT_EQ(Paste(kSurfaceID, MakeBitmap(Format{}, 30, 40, PlacePixels(30, 40))), EPasted::notStored);
    EXPECT_EQ(log.Count("No temporary folder for the pasted picture; nothing was pasted"), 1u);
    // The failed attempt leaves no file open, and -1 says so.
    EXPECT_EQ(TStaticPlanet::GetOpenTemporaryPictFileRef(), -1);
}

TEST(TextureTest, RemembersItsPicturesAndReportsHavingNone)
{
    AssertionLog log;
    // An undefined number is allowed for one of the two pictures and reads back as -1.
    TTexture surfaceOnly(5130, refNum_Undefined);
    EXPECT_EQ(surfaceOnly.GetSurfaceIDForTesting(), 5130);
    EXPECT_EQ(surfaceOnly.GetAtmosphereIDForTesting(), -1);
    EXPECT_EQ(log.Count(), 0u);
    // The constructor itself checks that at least one picture is given, so making the object is
    // enough for the report.
    TTexture neither(refNum_Undefined, refNum_Undefined);
    EXPECT_EQ(log.Count("!(fSurfaceID != refNum_Undefined || fAtmosphereID != refNum_Undefined)"), 1u);
}

} // namespace
