// The sky view's side of a movie recording: a frame for each pass that
// follows a change, the notice under the recorded rectangle, and the end of
// the recording.
#include "skyview/TScene.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/w_LFileDialog.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UCompression.h"
#include "layers/ScreenDepth.h"
#include "skyview/TMarquee.h"
#include "layers/TSkyViewHost.h"
#include "toolbox/TbGeometry.h"
#include "toolbox/TbResources.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/LGraphicButton.h"
#include "toolkit/LRadioGroup.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UModalDialogs.h"

#include <cmath>

namespace {

// The notice's texts: before the frame count, between it and the seconds,
// after the seconds.
constexpr SInt16 kSceneTextsList = 10006;
constexpr SInt16 kFramesTextItem = 8;
constexpr SInt16 kSecondsTextItem = 9;
constexpr SInt16 kNoticeEndItem = 10;

constexpr SInt16 kNoticeFontSize = 10;
constexpr SInt16 kNoticeTextInset = 5;
constexpr SInt16 kNoticeBaselineInset = 6;
constexpr SInt16 kRightJustified = 1;
// Below this screen depth the grey text would not stand out.
constexpr SInt16 kGreyTextDepth = 4;
constexpr RGBColor kNoticeGrey{0xCAA9, 0xCAA9, 0xCAA9};

// The save dialog's title and suggested name.
constexpr SInt16 kSaveMovieTitleItem = 12;
constexpr SInt16 kMovieNameItem = 13;
constexpr OSType kMovieFileType = FourCharCode("MooV");
constexpr OSType kMovieCreator = FourCharCode("TVOD");

// What went wrong with a recording, with the error's number after it.
constexpr SInt16 kMovieMessagesList = 10181;
constexpr SInt16 kNotStartedItem = 1;
constexpr SInt16 kNotFinishedItem = 2;
constexpr SInt16 kAnotherRecordingItem = 3;
constexpr SInt16 kMovieMessageTitleItem = 4;
// The start refused because another view records with the one compressor.
constexpr ExceptionCode kCompressorBusy = FourCharCode("busy");

// Frames are samples of this many units; the media's time scale is a
// hundred times the frame rate, so that they play at that rate.
constexpr double kUnitsPerFrame = 100.0;

// The control strip: pane ID, left in the notice, width, pictures off and
// on, tool tip.
struct SStripButton {
    SInt32 paneID;
    SInt16 left;
    SInt16 width;
    SInt16 offPicture;
    SInt16 onPicture;
    SInt16 tip;
};
constexpr SInt32 kPauseButton = FourCharCode("QTPa");
constexpr SInt32 kStopButton = FourCharCode("QTSt");
constexpr SInt32 kRecordButton = FourCharCode("QTRe");
constexpr SStripButton kStripButtons[] = {
    {kPauseButton, 3, 15, 8090, 8091, 1},
    {kStopButton, 19, 15, 8020, 8021, 2},
    {kRecordButton, 38, 27, 8100, 8101, 3},
};
constexpr SInt16 kStripButtonHeight = 15;
constexpr SInt16 kStripButtonTop = 2;
constexpr SInt16 kStripToolTips = 3014;

void AppendNumber(LString& text, SInt32 value);

void TellMovieFailure(SInt16 item, ExceptionCode code)
{
    if (gSkyViewHost == nullptr || !gSkyViewHost->IsHostOnDuty())
        return;
    LString255 text(kMovieMessagesList, item);
    if (code != kCompressorBusy) {
        text.AppendText(" (", 2);
        AppendNumber(text, code);
        text.AppendChar(')');
    }
    UModalDialogs::ShowMessageText(kMovieMessagesList, kMovieMessageTitleItem, text.AsStringPtr());
}

Boolean AskMovieFile(FileSpec& outSpec)
{
    LFileDialog dialog;
    dialog.SetFilterForType(kMovieFileType);
    dialog.SetDialogTitle(LString255(kSceneTextsList, kSaveMovieTitleItem).AsStringPtr());
    LString255 title;
    return dialog.AskSaveFile(outSpec, title, LString255(kSceneTextsList, kMovieNameItem).AsStringPtr());
}

Boolean SameRect(const QDRect& a, const QDRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

void AppendItem(LString& text, SInt16 item)
{
    Str255 piece{};
    TbGetIndexedString(piece, kSceneTextsList, item);
    text.AppendText(piece + 1, piece[0]);
}

void AppendNumber(LString& text, SInt32 value)
{
    LString255 number;
    number.AssignNumber(value);
    text.AppendText(number.ConstTextPtr(), number.Length());
}

Boolean Overlap(const QDRect& a, const QDRect& b)
{
    return !IsEmptyQDRect(IntersectQDRects(a, b));
}

// Whether what a pass draws after its frame (the notice and the subpanes)
// stays out of the rectangle. A subpane whose frame cannot be told counts
// as drawing into it.
Boolean OverlaysMiss(const LView& scene, const QDRect& notice, const QDRect& rect)
{
    if (Overlap(notice, rect))
        return false;
    for (ArrayIndexT i = 1; LPane* pane = scene.SubpaneAt(i); ++i) {
        QDRect frame{};
        if (!pane->ComputePortFrame(frame))
            return false;
        scene.PortRectToLocal(frame);
        if (Overlap(frame, rect))
            return false;
    }
    return true;
}

} // namespace

OSErr TScene::RecordFrameIfDue(const QDRect& movieRect)
{
    // Frames follow changes of the sky, not repaints of the window.
    if (!fNeedsRedraw || !fRecording || fRecordingPaused)
        return noErr;
    // Copying the frame here would cost as much as the rest of the pass: it
    // is lent, and copied by the recorder while this pass ends and the next
    // begins, unless what this pass draws after it reaches into it.
    QDRect notice{};
    GetMovieNoticeRect(&notice);
    const Boolean lend = OverlaysMiss(*this, notice, movieRect);
    return fScreenEnvironment->RecordMovieFrame(fMovieMedia, &movieRect, kMovieFrameDuration, lend);
}

void TScene::StopRecordingAfterFailedFrame()
{
    StopMovieRecording();
    if (gSkyViewHost == nullptr || !gSkyViewHost->IsHostOnDuty())
        return;
    fScreenEnvironment->EndDrawing();
    UModalDialogs::ShowMessageDialogWithDetail(kSceneMessagesList, kMovieFrameFailedItem, kNoStringItem,
                                               kNoStringItem);
    fScreenEnvironment->BeginDrawing();
}

OSErr TScene::sTrackErrorForTesting = noErr;

void TScene::StartMovieRecording(const QDRect* rect)
{
    if (fRecording)
        return;
    if (FocusForDrawing())
        fMarquee->StartMarquee(GetQuickDrawPort(), rect);
    FileSpec spec;
    if (!AskMovieFile(spec)) {
        if (FocusForDrawing())
            fMarquee->StepMarquee(true);
        return;
    }
    StartMovieRecordingInto(spec, rect);
}

void TScene::StartMovieRecordingInto(const FileSpec& spec, const QDRect* rect)
{
    if (fRecording)
        return;
    ExceptionCode failure = noErr;
    try {
        BeginMovie(spec, *rect);
    } catch (ExceptionCode code) {
        failure = code != noErr ? code : ExceptionCode(ioErr);
    } catch (...) {
        failure = memFullErr;
    }
    if (failure != noErr) {
        // A start refused for another view's recording made nothing: the
        // compressor is that recording's.
        if (failure != kCompressorBusy)
            ReleaseMovie(false);
        if (SameRect(fMarquee->GetRect(), *rect) && FocusForDrawing())
            fMarquee->StepMarquee(true);
        TellMovieFailure(failure == kCompressorBusy ? kAnotherRecordingItem : kNotStartedItem, failure);
        return;
    }
    if ((fMarquee->GetPort() == nullptr || !SameRect(fMarquee->GetRect(), *rect)) && FocusForDrawing())
        fMarquee->StartMarquee(GetQuickDrawPort(), rect);
    fMovieRect = *rect;
    fRecording = true;
    fRecordingPaused = false;
    try {
        MakeControlStrip();
    } catch (...) {
        // The movie tool and closing the view still stop the recording.
        RemoveControlStrip();
    }
    InvalidateFrame();
}

void TScene::BeginMovie(const FileSpec& spec, const QDRect& rect)
{
    // One compressor serves one recording: another view's stays its own.
    if (UCompression::sSingleInstance != nullptr)
        Throw_(kCompressorBusy);
    auto* compressor = new UCompression;
    // A cancelled first choice records with the defaults.
    if (!UCompression::HasStoredSettings())
        compressor->RequestSettings();
    ThrowIfOSErr_(TbCreateMovieFile(&spec, kMovieCreator, &fMovie));
    const SInt32 width = rect.right - rect.left;
    const SInt32 height = rect.bottom - rect.top;
    ThrowIfOSErr_(sTrackErrorForTesting != noErr ? sTrackErrorForTesting
                                                  : TbNewMovieTrack(fMovie, width << 16, height << 16));
    const auto timeScale = TimeValue(std::lround(kUnitsPerFrame * compressor->GetFrameRate()));
    ThrowIfOSErr_(TbNewTrackMedia(fMovie, timeScale, &fMovieMedia));
}

OSErr TScene::ReleaseMovie(Boolean keepFile)
{
    UCompression* compressor = UCompression::sSingleInstance;
    // The frames still being compressed go into the file first.
    OSErr error = compressor != nullptr ? compressor->FinishFrames() : OSErr(noErr);
    if (fMovie != nullptr) {
        // A movie without a frame would be a file no player opens.
        if (keepFile && !fMovie->sizes.empty()) {
            const OSErr finishError = TbFinishMovieFile(fMovie);
            if (error == noErr)
                error = finishError;
        } else {
            TbAbandonMovieFile(fMovie);
        }
        TbDisposeMovie(fMovie);
    }
    fMovie = nullptr;
    fMovieMedia = nullptr;
    delete compressor;
    return error;
}

void TScene::MakeControlStrip()
{
    QDRect notice{};
    GetMovieNoticeRect(&notice);
    auto* group = new LRadioGroup;
    for (const SStripButton& b : kStripButtons) {
        const SPaneInfo info{b.paneID, b.width, kStripButtonHeight, true, true, {false, false, false, false},
                             notice.left + b.left, notice.top + kStripButtonTop, 0, this};
        auto* button = new LSignalButton(info, b.paneID, kGraphicKind_Picture, b.offPicture, b.onPicture);
        button->InstallToolTip(0, 0, kStripToolTips, b.tip);
        group->AddRadio(button);
        button->AddReceiver(this);
    }
    if (LPane* record = FindPaneWithID(kRecordButton))
        record->SetValue(1);
}

void TScene::RemoveControlStrip()
{
    for (const SStripButton& b : kStripButtons) {
        delete FindPaneWithID(b.paneID);   // it leaves the view and its group itself
    }
}

void TScene::HearControlStrip(SInt32 message, void* parameter)
{
    if (message != kPauseButton && message != kRecordButton && message != kStopButton)
        return;
    if (parameter == nullptr || *static_cast<SInt32*>(parameter) != 1)
        return;
    if (message == kPauseButton)
        fRecordingPaused = true;
    else if (message == kRecordButton)
        fRecordingPaused = false;
    else if (fRecording) {
        // The stop button is still inside its own press: it and its strip
        // go at the view's next idle turn. No frame is added meanwhile.
        fRecordingPaused = true;
        fStopRequested = true;
    }
}

void TScene::StopIfRequested()
{
    if (!fStopRequested)
        return;
    fStopRequested = false;
    StopMovieRecording();
}

// Stopping never throws: the view's destructor stops a recording. What
// fails is reported and everything is released all the same.
void TScene::StopMovieRecording()
{
    if (!fRecording)
        return;
    fRecording = false;
    fRecordingPaused = false;
    fStopRequested = false;
    if (UCompression::sSingleInstance == nullptr)
        SignalString_("!(UCompression::sSingleInstance)");
    const OSErr error = ReleaseMovie(true);
    try {
        RemoveControlStrip();
        if (FocusForDrawing())
            fMarquee->StepMarquee(true);
        InvalidateFrame();
        if (error != noErr)
            TellMovieFailure(kNotFinishedItem, error);
    } catch (...) {
        // The recording has ended and its file is closed; only the screen
        // may lag behind.
    }
}

void TScene::GetMovieNoticeRect(QDRect* outRect) const
{
    *outRect = QDRect{fMovieRect.bottom, SInt16(fMovieRect.left - 1), SInt16(fMovieRect.bottom + kMovieNoticeHeight),
                      SInt16(fMovieRect.right + 1)};
}

void TScene::DrawRecordingNotice()
{
    QDRect notice{};
    GetMovieNoticeRect(&notice);
    LFontSpec font;
    font.UseInterfaceFont();
    font.SetFontSpecSize(kNoticeFontSize);
    font.ApplyScaledFont(1.0);
    DrawBevelBox(notice);
    LString255 text;
    const TbMediaRecord empty;
    const TbMediaRecord& media = fMovieMedia != nullptr ? *fMovieMedia : empty;
    AppendItem(text, kFramesTextItem);
    AppendNumber(text, media.sampleCount);
    AppendItem(text, kSecondsTextItem);
    AppendNumber(text, media.timeScale > 0 ? media.duration / media.timeScale : 0);
    AppendItem(text, kNoticeEndItem);
    gGDI.SetForegroundColor(gScreenDepth > kGreyTextDepth ? kNoticeGrey : RGBColor{0, 0, 0});
    DrawJustifiedString(notice.right - kNoticeTextInset, notice.bottom - kNoticeBaselineInset, text.AsStringPtr(),
                        kRightJustified);
}
