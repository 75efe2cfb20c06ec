// The sky view's side of a movie recording: a frame for each pass that
// follows a change, the notice under the recorded rectangle, and the end of
// the recording.
#include "skyview/TScene.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "renderer/TScreenEnvironment.h"
#include "renderer/UCompression.h"
#include "layers/ScreenDepth.h"
#include "skyview/TMarquee.h"
#include "layers/TSkyViewHost.h"
#include "toolbox/TbResources.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UModalDialogs.h"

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

} // namespace

OSErr TScene::RecordFrameIfDue(const QDRect& movieRect)
{
    // Frames follow changes of the sky, not repaints of the window.
    if (!fNeedsRedraw || !fRecording || fRecordingPaused)
        return noErr;
    return fScreenEnvironment->RecordMovieFrame(fMovieMedia, &movieRect, kMovieFrameDuration);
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

// Only the recording state ends here: the movie file, its track and the
// control strip come with the movie tool that starts a recording.
void TScene::StopMovieRecording()
{
    if (!fRecording)
        return;
    fRecording = false;
    fMovieMedia = nullptr;
    if (UCompression::sSingleInstance == nullptr) {
        SignalString_("!(UCompression::sSingleInstance)");
    } else {
        UCompression::sSingleInstance->EndSequence();
        delete UCompression::sSingleInstance;
    }
    if (FocusForDrawing())
        fMarquee->StepMarquee(true);
    InvalidateFrame();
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
