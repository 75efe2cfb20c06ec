// Movie recordings of a sky view in the running application, with time
// flowing: every codec at 32 and 16 bits makes a file that our atom reader
// and a player both take, its frames equal to the pixels the window showed
// (saved beside the movie for movie_frames.py, which ctest runs after these
// tests); the control strip's pause, record and stop, a tool change and
// closing the view end or hold a recording as they should; a recording
// without frames and one whose start fails leave no file; the settings
// dialog's choice is kept.
#include "movie_recording.h"
#include "sky_document_fixture.h"

#include "app/TXApplication.h"
#include "astronomy/TTimeFlowHost.h"
#include "layers/TPreferences.h"
#include "renderer/TMovieSettingsDialog.h"
#include "skyview/SceneTools.h"
#include "support/movie_atoms.h"
#include "toolkit/UModalDialogs.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <tuple>

namespace AppProgram {
namespace {

using TestSupport::TMovieReader;

// Not a multiple of the codecs' blocks either way.
constexpr QDRect kMovieRect{40, 30, 157, 233};
constexpr int kFramesRecorded = 5;

bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

class MoviesInApplication : public SkyDocuments {
protected:
    void SetUp() override
    {
        SkyDocuments::SetUp();
        std::tie(fDocument, fWindow) = NewStillDocument("1");
        ASSERT_NE(fWindow, nullptr);
        fSituation = fDocument->GetSituation();
        fScene = dynamic_cast<TSkyWindow*>(fDocument->GetWindow())->GetScene();
        fSavedTool = App().GetPreferencesToKeep()->fCurrentTool;
    }

    void TearDown() override
    {
        TScene::sTrackErrorForTesting = noErr;
        App().GetPreferencesToKeep()->fCurrentTool = fSavedTool;
        SkyDocuments::TearDown();
    }

    // The recording as the movie tool starts it, its file named in the
    // save dialog.
    bool Start(const std::string& file, const QDRect& rect = kMovieRect)
    {
        std::remove(file.c_str());
        TSaveMovieAs answer(FullPath(file));
        fScene->StartMovieRecording(&rect);
        PumpUntilIdle();
        return fScene->fRecording;
    }

    void LetTimeFlow(bool flowing)
    {
        fSituation->fTime->SetTimeStep(2, timeUnit_Minute);
        fSituation->fTime->SetFlowCommand(flowing ? cmd_RunForward : cmd_StopTime, false);
    }

    // Turns until the next frame is recorded, then stops the flow and
    // captures the window: what the frame holds is what the window shows.
    bool NextFrame(OSType format, std::vector<std::uint8_t>* frames, const std::string& shot)
    {
        const SInt32 before = fScene->fMovieMedia->sampleCount;
        LetTimeFlow(true);
        const bool recorded = PumpUntil([&] { return fScene->fMovieMedia->sampleCount > before; });
        LetTimeFlow(false);
        EXPECT_TRUE(recorded);
        EXPECT_EQ(fScene->fMovieMedia->sampleCount, before + 1) << "one frame at a time";
        if (!recorded || frames == nullptr)
            return recorded;
        const TRgbImage image = CaptureToPng(fWindow, shot, format);
        QDPoint corner{kMovieRect.top, kMovieRect.left};
        fScene->LocalPointToPort(corner);
        POINT at{corner.h, corner.v};
        ClientToScreen(fScene->GetWin32Window(), &at);
        ScreenToClient(fWindow, &at);
        for (int y = 0; y < kMovieRect.bottom - kMovieRect.top; ++y)
            for (int x = 0; x < kMovieRect.right - kMovieRect.left; ++x) {
                const TRgbPixel& p = image.At(at.x + x, at.y + y);
                frames->insert(frames->end(), {p.red, p.green, p.blue});
            }
        return true;
    }

    // Turns a button of the control strip on, as its press does.
    void Press(OSType buttonID)
    {
        LPane* button = fScene->FindPaneWithID(buttonID);
        ASSERT_NE(button, nullptr);
        button->SetValue(1);
        PumpUntilIdle();
    }

    TCorvanelDoc* fDocument = nullptr;
    HWND fWindow = nullptr;
    TSituation* fSituation = nullptr;
    TScene* fScene = nullptr;
    UInt8 fSavedTool = 0;
};

struct SCodecCase {
    OSType codec;
    const char* name;
    double framesPerSecond;
    // Largest difference of a decoded component from the shown one, and
    // of the mean difference, that the player check allows.
    int tolerance;
    double meanTolerance;
};
constexpr SCodecCase kCodecCases[] = {
    {kRawCodec, "raw", 15, 0, 0},
    {kAnimationCodec, "rle", 24, 0, 0},
    // JPEG keeps 8 by 8 blocks of detail and halves the colour: a star's
    // pixel may lose much, the picture as a whole little.
    {kPhotoJpegCodec, "jpeg", 10, 128, 1.0},
};

TEST_F(MoviesInApplication, EachCodecAtEachDepthRecordsTheFramesTheViewShowed)
{
    std::ofstream manifest("movies.txt");
    for (const SCodecCase& c : kCodecCases) {
        for (OSType format : kDepths) {
            const std::string name = std::string("sky-") + c.name + "-" + DepthText(format);
            SMovieSettings settings;
            settings.codec = c.codec;
            settings.framesPerSecond = c.framesPerSecond;
            settings.quality = 90;
            settings.keyFrameInterval = 3;
            KeepMovieSettings(settings);
            fScene->fScreenEnvironment->SetRequestedFormat(format);
            fScene->ForceRedraw();
            PumpUntilIdle();
            ASSERT_TRUE(Start(name + ".mov")) << name;
            std::vector<std::uint8_t> frames;
            for (int i = 0; i < kFramesRecorded; ++i)
                ASSERT_TRUE(NextFrame(format, &frames, name + "-" + std::to_string(i) + ".png")) << name;
            fScene->StopMovieRecording();
            EXPECT_FALSE(fScene->fRecording);

            const TMovieReader reader(name + ".mov");
            const auto& s = reader.Summary();
            EXPECT_TRUE(s.problems.empty()) << name << ": " << ::testing::PrintToString(s.problems);
            EXPECT_EQ(s.sizes.size(), std::size_t(kFramesRecorded)) << name;
            EXPECT_EQ(s.mediaTimeScale, std::uint32_t(std::lround(100 * c.framesPerSecond))) << name;
            EXPECT_EQ(s.mediaDuration, std::uint32_t(100 * kFramesRecorded)) << name;
            EXPECT_EQ(s.frameWidth, kMovieRect.right - kMovieRect.left) << name;
            EXPECT_EQ(s.frameHeight, kMovieRect.bottom - kMovieRect.top) << name;
            EXPECT_EQ(s.trackWidth >> 16, std::uint32_t(kMovieRect.right - kMovieRect.left)) << name;
            EXPECT_EQ(TbBigEndian::ReadU32(s.codec.data()), c.codec) << name;
            // Animation starts again every third frame; the others stand alone.
            if (c.codec == kAnimationCodec)
                EXPECT_EQ(s.keyFrames, (std::vector<std::uint32_t>{1, 4})) << name;
            else
                EXPECT_FALSE(s.hasSyncTable) << name;

            std::ofstream(name + ".rgb", std::ios::binary)
                .write(reinterpret_cast<const char*>(frames.data()), std::streamsize(frames.size()));
            manifest << name << ".mov " << kMovieRect.right - kMovieRect.left << " "
                     << kMovieRect.bottom - kMovieRect.top << " " << kFramesRecorded << " " << c.framesPerSecond
                     << " " << c.tolerance << " " << c.meanTolerance << "\n";
        }
    }
    fScene->fScreenEnvironment->SetRequestedFormat(kPixelFormatBGRA);
}

TEST_F(MoviesInApplication, PauseHoldsTheFramesRecordResumesAndStopClosesTheFile)
{
    KeepMovieSettings(SMovieSettings{});
    ASSERT_TRUE(Start("strip.mov"));
    ASSERT_NE(fScene->FindPaneWithID(FourCharCode("QTRe")), nullptr);
    EXPECT_EQ(fScene->FindPaneWithID(FourCharCode("QTRe"))->GetValue(), 1);
    ASSERT_TRUE(NextFrame(kPixelFormatBGRA, nullptr, ""));

    Press(FourCharCode("QTPa"));
    EXPECT_TRUE(fScene->fRecordingPaused);
    // The sky goes on changing and being drawn; no frame is added.
    for (int i = 0; i < 3; ++i) {
        fSituation->fTime->StepForward(fSituation);
        fScene->ForceRedraw();
        fScene->DrawNow();
        PumpUntilIdle();
    }
    EXPECT_EQ(fScene->fMovieMedia->sampleCount, 1);

    Press(FourCharCode("QTRe"));
    EXPECT_FALSE(fScene->fRecordingPaused);
    ASSERT_TRUE(NextFrame(kPixelFormatBGRA, nullptr, ""));

    Press(FourCharCode("QTSt"));
    EXPECT_TRUE(PumpUntil([&] { return !fScene->fRecording; }));
    for (OSType pane : {FourCharCode("QTPa"), FourCharCode("QTSt"), FourCharCode("QTRe")})
        EXPECT_EQ(fScene->FindPaneWithID(pane), nullptr);
    EXPECT_EQ(UCompression::sSingleInstance, nullptr);
    const auto s = TMovieReader("strip.mov").Summary();
    EXPECT_TRUE(s.problems.empty()) << ::testing::PrintToString(s.problems);
    EXPECT_EQ(s.sizes.size(), 2u);
}

TEST_F(MoviesInApplication, AnotherToolsClickOrClosingTheViewEndsTheRecordingWithItsFrames)
{
    KeepMovieSettings(SMovieSettings{});
    ASSERT_TRUE(Start("tool.mov"));
    ASSERT_TRUE(NextFrame(kPixelFormatBGRA, nullptr, ""));
    App().GetPreferencesToKeep()->fCurrentTool = kPictureTool;
    QDPoint inside{20, 300};
    fScene->LocalPointToPort(inside);
    POINT at{inside.h, inside.v};
    ClientToScreen(fScene->GetWin32Window(), &at);
    ScreenToClient(fWindow, &at);
    ClickAt(fWindow, at);
    PumpUntilIdle();
    EXPECT_FALSE(fScene->fRecording);
    EXPECT_EQ(TMovieReader("tool.mov").Summary().sizes.size(), 1u);

    App().GetPreferencesToKeep()->fCurrentTool = kArrowTool;
    ASSERT_TRUE(Start("closed.mov"));
    ASSERT_TRUE(NextFrame(kPixelFormatBGRA, nullptr, ""));
    ASSERT_TRUE(NextFrame(kPixelFormatBGRA, nullptr, ""));
    delete fDocument;
    fDocument = nullptr;
    PumpUntilIdle();
    EXPECT_EQ(UCompression::sSingleInstance, nullptr);
    const auto s = TMovieReader("closed.mov").Summary();
    EXPECT_TRUE(s.problems.empty()) << ::testing::PrintToString(s.problems);
    EXPECT_EQ(s.sizes.size(), 2u);
}

TEST_F(MoviesInApplication, ARecordingWithoutFramesOrAFailedStartLeavesNoFile)
{
    KeepMovieSettings(SMovieSettings{});
    ASSERT_TRUE(Start("empty.mov"));
    EXPECT_TRUE(FileExists("empty.mov"));
    fScene->StopMovieRecording();
    EXPECT_FALSE(FileExists("empty.mov"));

    // The file exists when the track fails: it goes, with all else made,
    // and the user is told.
    TScene::sTrackErrorForTesting = dskFulErr;
    std::string message;
    {
        TInModalLoop answer([&] {
            LWindow* dialog = ShownModal();
            if (dialog == nullptr)
                return false;
            if (LPane* caption = dialog->FindPaneWithID(kDialogMessagePaneID)) {
                Str255 text;
                caption->GetDescriptor(text);
                message.assign(reinterpret_cast<const char*>(text + 1), text[0]);
            }
            PostMessageA(dialog->GetWin32Window(), WM_CLOSE, 0, 0);
            return true;
        });
        EXPECT_FALSE(Start("failed.mov"));
    }
    EXPECT_FALSE(FileExists("failed.mov"));
    EXPECT_EQ(UCompression::sSingleInstance, nullptr);
    EXPECT_EQ(fScene->fMovieMedia, nullptr);
    EXPECT_EQ(fScene->FindPaneWithID(FourCharCode("QTSt")), nullptr);
    EXPECT_NE(message.find("could not be started"), std::string::npos) << message;
    EXPECT_NE(message.find("-34"), std::string::npos) << message;

    // Nothing is left that would keep the next recording from starting.
    TScene::sTrackErrorForTesting = noErr;
    ASSERT_TRUE(Start("after.mov"));
    ASSERT_TRUE(NextFrame(kPixelFormatBGRA, nullptr, ""));
    fScene->StopMovieRecording();
    EXPECT_EQ(TMovieReader("after.mov").Summary().sizes.size(), 1u);
}

TEST_F(MoviesInApplication, TheSettingsCommandKeepsWhatItsDialogChose)
{
    KeepMovieSettings(SMovieSettings{});
    const struct {
        const char* button;
        bool kept;
    } answers[] = {{"Cancel", false}, {"OK", true}};
    for (const auto& a : answers) {
        {
            TInModalLoop script([&] {
                LWindow* dialog = ShownModal();
                if (dialog == nullptr)
                    return false;
                dialog->FindPaneWithID(FourCharCode("CJpg"))->SetValue(1);
                dialog->FindPaneWithID(FourCharCode("Rate"))->SetValue(25);
                dialog->FindPaneWithID(FourCharCode("Qual"))->SetValue(60);
                HWND press = FindWindowExA(dialog->GetWin32Window(), nullptr, "Button", a.button);
                if (press == nullptr)
                    return false;
                SendMessageA(press, BM_CLICK, 0, 0);
                return true;
            });
            PostCommand(6125);
            PumpUntil([&] { return script.StepDone(); });
        }
        PumpUntilIdle();
        UCompression compressor;
        const SMovieSettings& kept = compressor.GetSettings();
        EXPECT_EQ(kept.codec == kPhotoJpegCodec, a.kept) << a.button;
        EXPECT_EQ(kept.framesPerSecond == 25, a.kept) << a.button;
        EXPECT_EQ(kept.quality == 60, a.kept) << a.button;
    }
}

} // namespace
} // namespace AppProgram
