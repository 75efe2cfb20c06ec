// The whole sky document file: files of the versions documents were written
// in open with the view and the window they were saved with; a written file
// is laid out in order, opens again and is written again byte for byte;
// damaged and foreign files are refused before anything is made of them;
// and a save that fails at any step leaves the old file whole.
#include "option_set_fixture.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TSituationModel.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LBufferStream.h"
#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "core/w_UAtomicFile.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/SkyDocumentFile.h"
#include "skyview/w_SkyDocumentBytes.h"
#include "skyview/TOptionSet.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "support/assertion_capture.h"
#include "support/big_endian_bytes.h"
#include "support/failing_file_steps.h"
#include "stored_test_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;
using TestSupport::AssertionCollector;
using TestSupport::FailingFileSteps;
using SkyViewTests::kTestSelectionClassID;
using SkyViewTests::TTestSelection;

using TestSupport::Append;
using TestSupport::Int32Bytes;

Bytes BytesOf(LHandleStream& stream)
{
    Bytes bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

SPaneInfo DetachedPane()
{
    return SPaneInfo{FourCharCode("SkyV"), 400, 300, true, true, {}, 0, 0, 0, nullptr};
}

const SViewInfo kPlainImage{0, 0, 0, 0, 1, 1, 0};
constexpr WindowState kSavedWindow{40, 60, 440, 700, 1, 0};

// A document as opening reads it: the head, the situation, the view count
// and a view from the first record.
struct SOpened {
    SSkyDocumentHead fHead;
    std::unique_ptr<TSituation> fSituation;
    SInt32 fViewCount = 0;
    std::unique_ptr<TScene> fScene;   // goes before its situation
    SInt32 fEnd = 0;
};

SOpened Open(Bytes bytes)
{
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    SOpened opened;
    opened.fHead = ReadSkyDocumentHead(stream);
    const SInt32 version = opened.fHead.fVersion;
    opened.fSituation = std::make_unique<TSituation>(&stream, version, nullptr);
    opened.fViewCount = ReadSkyDocumentViewCount(stream, version);
    opened.fScene = std::make_unique<TScene>(&stream, version, DetachedPane(), kPlainImage,
                                             opened.fSituation.get(), false);
    opened.fEnd = stream.GetMarker();
    return opened;
}

// The error an open throws; 0 when it opens.
ExceptionCode OpenFailure(const Bytes& bytes)
{
    AssertionCollector quiet(true);
    try {
        Open(bytes);
    } catch (ExceptionCode code) {
        return code;
    }
    return 0;
}

class SkyDocumentFileTest : public OptionSetTest {
protected:
    void SetUp() override
    {
        OptionSetTest::SetUp();
        fOptions = std::make_unique<TOptionSet>(nullptr);
        gOptionSet = fOptions.get();
        RegisterSelectionClass(kTestSelectionClassID, TTestSelection::Create);
        fSituation = std::make_unique<TSituation>();
        fSituation->fTime->SetJulianDate(kJ2000 + 321.5, false);
        fSituation->fLocalizer->SetOrientation(cmd_EquatorialOrientation);
        auto* location = new TStationaryLocation(fSituation.get());
        location->SetPosition(TVector(0.2, -0.7, 0.4));
        fSituation->SetViewingLocation(location);
        fScene = MakeScene(0.3, 1.2);
    }
    void TearDown() override
    {
        fSecondScene.reset();
        fScene.reset();
        fSituation.reset();
        gOptionSet = nullptr;
        fOptions.reset();
        gDocumentVersion = kCurrentDocumentVersion;
        OptionSetTest::TearDown();
    }

    std::unique_ptr<TScene> MakeScene(double latitude, double longitude)
    {
        return std::make_unique<TScene>(DetachedPane(), kPlainImage, fSituation.get(), latitude, longitude,
                                        400 / 0.9, false);
    }

    Bytes SituationBytes(SInt32 version)
    {
        LHandleStream stream;
        fSituation->WriteSituation(&stream, version);
        return BytesOf(stream);
    }
    static Bytes ViewBytes(TScene& scene, SInt32 version)
    {
        LHandleStream stream;
        scene.WriteViewState(&stream, version);
        return BytesOf(stream);
    }
    Bytes TimeAndLocationBytes()
    {
        LHandleStream stream;
        fSituation->fTime->WriteTimeData(&stream);
        fSituation->fXLocation->WriteLocationData(&stream);
        return BytesOf(stream);
    }

    // A file as the program wrote it in that version, of the one view.
    Bytes FileOfVersion(SInt32 version)
    {
        Bytes file = Int32Bytes(version);
        if (version >= kFirstWindowStateVersion) {
            LHandleStream window;
            WriteWindowStateRecord(window, kSavedWindow);
            Append(file, BytesOf(window));
        }
        const Bytes view = ViewBytes(*fScene, version);
        if (version < kFirstViewCountVersion) {
            // The view record lies after the location; the options of the
            // time had a form of their own, left out here.
            Append(file, TimeAndLocationBytes());
            Append(file, view);
            Append(file, Int32Bytes(0));   // nothing selected
            Append(file, Int32Bytes(0));   // no options
            file.push_back(0);             // no body shows its orbit
            return file;
        }
        Append(file, SituationBytes(version));
        Append(file, Int32Bytes(1));
        Append(file, view);
        return file;
    }

    Bytes Saved()
    {
        LHandleStream stream;
        WriteSkyDocument(stream, kSavedWindow, *fSituation, ScenesOfSituation(fSituation.get()));
        return BytesOf(stream);
    }

    std::unique_ptr<TOptionSet> fOptions;
    std::unique_ptr<TSituation> fSituation;
    std::unique_ptr<TScene> fScene;
    std::unique_ptr<TScene> fSecondScene;
};

// The flip is stored nowhere before version 4, as a Boolean (horizontal or
// none) until version 8 and as the command from version 9; only version 20
// files keep the window.
TEST_F(SkyDocumentFileTest, FilesOfEachVersionOpenWithTheirFlipViewAndWindow)
{
    const struct {
        SInt32 version;
        SInt32 savedFlip;
        SInt32 openedFlip;
    } cases[] = {
        {2, kFlipHorizontalCommand, kFlipNoneCommand},
        {3, kFlipHorizontalCommand, kFlipNoneCommand},
        {8, kFlipHorizontalCommand, kFlipHorizontalCommand},
        {8, kFlipBothCommand, kFlipNoneCommand},
        {9, kFlipBothCommand, kFlipBothCommand},
        {20, kFlipVerticalCommand, kFlipVerticalCommand},
    };
    for (const auto& c : cases) {
        fScene->fFlipCommand = c.savedFlip;
        const Bytes file = FileOfVersion(c.version);
        const std::string where = "version " + std::to_string(c.version);
        ASSERT_EQ(OpenFailure(file), 0) << where;
        const SOpened opened = Open(file);
        // A version 2 view is read from inside the situation record, before
        // the selections, options and orbits.
        const SInt32 afterView = c.version < kFirstViewCountVersion ? 4 + 4 + 1 : 0;
        EXPECT_EQ(opened.fEnd, SInt32(file.size()) - afterView) << where;
        EXPECT_EQ(opened.fHead.fVersion, c.version) << where;
        EXPECT_EQ(opened.fViewCount, 1) << where;
        EXPECT_EQ(opened.fScene->fFlipCommand, c.openedFlip) << where;
        EXPECT_NEAR(opened.fScene->fProjector->GetCentreLatitude(), 0.3, 1e-9) << where;
        EXPECT_NEAR(opened.fScene->fProjector->GetCentreLongitude(), 1.2, 1e-9) << where;
        EXPECT_NEAR(opened.fScene->fProjector->fRadiansPerPixel * 400, 0.9, 1e-9) << where;
        EXPECT_EQ(opened.fSituation->fTime->GetJulianDate(), kJ2000 + 321.5) << where;
        EXPECT_EQ(opened.fSituation->fLocalizer->GetOrientation(),
                  c.version >= 4 ? cmd_EquatorialOrientation : cmd_LocalOrientation) << where;
        EXPECT_EQ(opened.fHead.fHasWindowState, c.version >= 20) << where;
        if (opened.fHead.fHasWindowState) {
            const WindowState& window = opened.fHead.fWindowState;
            EXPECT_EQ((std::vector<SInt32>{window.top, window.left, window.bottom, window.right, window.zoomed}),
                      (std::vector<SInt32>{40, 60, 440, 700, 0})) << where;
        }
    }
}

// Every view of the situation is written, in the order they were made; the
// views of other situations are not.
TEST_F(SkyDocumentFileTest, ASaveWritesTheWindowTheSituationAndEveryViewInOrder)
{
    fSecondScene = MakeScene(-0.5, 2.5);
    TSituation other;
    TScene foreign(DetachedPane(), kPlainImage, &other, 0.1, 0.1, 300, false);

    const Bytes saved = Saved();
    Bytes expected = Int32Bytes(kCurrentDocumentVersion);
    Append(expected, {0, 40, 0, 60, 1, 184, 2, 188, 1, 0});
    Append(expected, SituationBytes(kCurrentDocumentVersion));
    Append(expected, Int32Bytes(2));
    Append(expected, ViewBytes(*fScene, kCurrentDocumentVersion));
    Append(expected, ViewBytes(*fSecondScene, kCurrentDocumentVersion));
    EXPECT_EQ(saved, expected);

    const SOpened opened = Open(saved);
    EXPECT_EQ(opened.fViewCount, 2);
    EXPECT_NEAR(opened.fScene->fProjector->GetCentreLatitude(), 0.3, 1e-9) << "the first view is opened";
}

TEST_F(SkyDocumentFileTest, AnOpenedFileIsSavedAgainByteForByte)
{
    fSituation->fSelectedList->Append(new TTestSelection(17));
    fScene->fFlipCommand = kFlipBothCommand;
    const Bytes first = Saved();
    SOpened opened = Open(first);
    LHandleStream again;
    WriteSkyDocument(again, kSavedWindow, *opened.fSituation, {opened.fScene.get()});
    EXPECT_EQ(BytesOf(again), first);
}

TEST_F(SkyDocumentFileTest, AViewlessSituationIsNotSaved)
{
    LHandleStream stream;
    AssertionCollector quiet(true);
    EXPECT_THROW(WriteSkyDocument(stream, kSavedWindow, *fSituation, {}), ExceptionCode);
    EXPECT_EQ(stream.GetLength(), 0) << "nothing that could not be opened again is written";
}

// A file of another version, one cut short anywhere and one that names a
// class the program does not know are refused.
TEST_F(SkyDocumentFileTest, DamagedAndForeignFilesAreRefused)
{
    fSituation->fSelectedList->Append(new TTestSelection(17));
    const Bytes whole = Saved();
    const size_t record = 4 + kWindowStateSize;
    const size_t selection = record + TimeAndLocationBytes().size() + 4 + 4;
    const size_t views = whole.size() - ViewBytes(*fScene, kCurrentDocumentVersion).size() - 4;

    auto withInt32 = [&](size_t at, SInt32 value) {
        Bytes bytes = whole;
        TestSupport::PutInt32(bytes, at, value);
        return bytes;
    };
    auto cut = [&](size_t size) { return Bytes(whole.begin(), whole.begin() + SInt32(size)); };
    const struct {
        const char* name;
        Bytes bytes;
        ExceptionCode code;   // 0: any failure
    } cases[] = {
        {"version 1", withInt32(0, 1), err_FileTooOld},
        {"version 21", withInt32(0, 21), err_FileTooNew},
        {"empty", {}, 0},
        {"cut in the window", cut(9), 0},
        {"cut in the time", cut(record + 6), 0},
        {"cut in the selection", cut(selection + 6), 0},
        {"cut before the view count", cut(views), 0},
        {"cut in the view", cut(whole.size() - 5), 0},
        {"no view", withInt32(views, 0), err_NilPointer},
        {"unknown selection class", withInt32(selection, FourCharCode("Qqqq")), err_UnknownStoredClass},
    };
    ASSERT_EQ(OpenFailure(whole), 0);
    for (const auto& c : cases) {
        const ExceptionCode code = OpenFailure(c.bytes);
        if (c.code != 0)
            EXPECT_EQ(code, c.code) << c.name;
        else
            EXPECT_NE(code, 0) << c.name;
    }
}

// Whatever step of the replacement fails, the old file or the new one is
// there whole, never a mixture or nothing.
TEST_F(SkyDocumentFileTest, ASaveThatFailsAtAnyStepLeavesTheOldFileWhole)
{
    const std::string path = fScratch.Path("Sky.qvf");
    const Bytes oldFile{1, 2, 3, 4, 5};
    const Bytes newFile = Saved();
    int steps = 0;
    {
        fScratch.WriteBytes("Sky.qvf", oldFile);
        FailingFileSteps counting(1000, FailingFileSteps::Mode::once);
        ASSERT_EQ(ReplaceSkyDocumentFile(path, newFile.data(), SInt32(newFile.size())), noErr);
        steps = counting.fCalls;
    }
    ASSERT_EQ(fScratch.ReadBytes("Sky.qvf"), newFile);
    for (auto mode : {FailingFileSteps::Mode::once, FailingFileSteps::Mode::fromThenOn}) {
        for (int failAt = 1; failAt <= steps; ++failAt) {
            fScratch.WriteBytes("Sky.qvf", oldFile);
            OSErr err = noErr;
            {
                FailingFileSteps failing(failAt, mode);
                err = ReplaceSkyDocumentFile(path, newFile.data(), SInt32(newFile.size()));
            }
            const Bytes now = fScratch.ReadBytes("Sky.qvf");
            const std::string where = "step " + std::to_string(failAt);
            EXPECT_EQ(now, err == noErr ? newFile : oldFile) << where;
        }
    }
}

} // namespace

namespace {

// A file being written, by another program or by this one, is not read:
// half written, it would read as damaged.
TEST_F(SkyDocumentFileTest, AFileBeingWrittenIsNotRead)
{
    const std::string path = fScratch.Path("Sky.qvf");
    const Bytes saved = Saved();
    fScratch.WriteBytes("Sky.qvf", saved);
    Bytes read;
    ASSERT_EQ(ReadSkyDocumentBytes(path, read), noErr);
    EXPECT_EQ(read, saved);

    const struct {
        const char* name;
        DWORD share;
    } writers[] = {
        {"a writer that lets others read", FILE_SHARE_READ},
        {"a writer that lets others write", FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const auto& writer : writers) {
        HANDLE held = CreateFileA(path.c_str(), GENERIC_WRITE, writer.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << writer.name;
        read = {1};
        EXPECT_EQ(ReadSkyDocumentBytes(path, read), fBsyErr) << writer.name;
        EXPECT_TRUE(read.empty()) << writer.name;
        CloseHandle(held);
    }
    EXPECT_EQ(ReadSkyDocumentBytes(fScratch.Path("Missing.qvf"), read), fnfErr);
}

} // namespace
