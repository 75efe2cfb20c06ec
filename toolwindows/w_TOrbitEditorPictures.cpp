// The orbit editor's two pictures of the body, the surface picture and the
// second (atmosphere) picture, through the Windows clipboard. Pasted
// pictures go into the temporary picture file, never into the body's own
// files; the record takes them from there until the bodies are saved.
// While the editor is open they are drafts of its working copy (see
// TStaticPlanet): OK puts them at the body's ids, Cancel drops them.
#include "toolwindows/TOrbitEditor.h"

#include "astronomy/TStaticPlanet.h"
#include "core/UDebugging.h"
#include "skyview/TOrbitScene.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbPictureReader.h"
#include "toolbox/TbPictures.h"
#include "toolbox/TbResources.h"
#include "toolkit/LPicture.h"
#include "toolkit/StPictureWorld.h"
#include "toolwindows/QuestionDialog.h"

#include <windows.h>

#include <utility>

namespace {

constexpr SInt32 kPicture1 = FourCharCode("Pic1");
constexpr SInt32 kPicture2 = FourCharCode("Pic2");
constexpr SInt32 kCopy1 = FourCharCode("Cop1");
constexpr SInt32 kCopy2 = FourCharCode("Cop2");
constexpr SInt32 kPaste1 = FourCharCode("Pas1");
constexpr SInt32 kPaste2 = FourCharCode("Pas2");
constexpr SInt32 kClear1 = FourCharCode("Cle1");
constexpr SInt32 kClear2 = FourCharCode("Cle2");
constexpr SInt16 kEditorTips = 4020;
// The picture number that shows nothing.
constexpr SInt16 kNoPicture = 32767;
// Told when a pasted bitmap is too small or too large to be a texture.
constexpr SInt16 kWrongSizeLayout = 3058;

// Whether 'PICT' id is found in the open resource files, without loading it.
Boolean HasPicture(SInt16 id)
{
    TbSetResourceLoading(false);
    const Boolean found = TbGetPicture(id) != nullptr;
    TbSetResourceLoading(true);
    return found;
}

void Enable(LPane* pane, Boolean enable, const char* missing)
{
    if (pane == nullptr) {
        SignalString_(missing);
        return;
    }
    if ((pane->GetEnabledState() == triState_On) == enable)
        return;
    if (enable)
        pane->EnablePane();
    else
        pane->DisablePane();
}

void Check(bool worked)
{
    if (!worked)
        SignalString_("!(worked)");
}

// The picture drawn into a bitmap the screen can show; nil without one.
HBITMAP DrawPictureIntoBitmap(SInt16 pictureID)
{
    PicHandle picture = TbGetPicture(pictureID);
    if (picture == nullptr || *picture == nullptr)
        return nullptr;
    QDRect frame{};
    if (!ReadPictureFrame(reinterpret_cast<const UInt8*>(*picture), std::size_t(TbGetHandleSize(picture)), frame))
        return nullptr;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    if (width <= 0 || height <= 0)
        return nullptr;
    const QDRect bounds{0, 0, SInt16(height), SInt16(width)};
    StPictureWorld world(bounds);
    if (!world.IsMade())
        return nullptr;
    world.Draw(picture, bounds);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, world.DC(), 0, 0, SRCCOPY);
    SelectObject(memory, before);
    Check(DeleteDC(memory) != 0);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

} // namespace

SInt16 TOrbitEditor::PictureNumber(Boolean surface) const
{
    if (fStaticPlanetNew == nullptr)
        return SInt16(surface ? kSurfacePictureOffset : kAtmospherePictureOffset);
    const SInt16 shown = fStaticPlanetNew->ShownPictureID(surface);
    return shown == TStaticPlanet::kNoDraftPicture ? kNoPicture : shown;
}

void TOrbitEditor::ShowPicture(SInt32 pictureID, SInt16 resourceID)
{
    auto* picture = dynamic_cast<LPicture*>(FindPaneWithID(pictureID));
    if (picture == nullptr) {
        SignalString_("aPicture == NULL");
        return;
    }
    picture->SetPictureResID(resourceID);
    // The picture is drawn scaled to the box, so the image is the box, not
    // the picture's own size.
    SInt16 width = 0;
    SInt16 height = 0;
    picture->GetFrameDimensions(width, height);
    picture->SetImageDimensions(width, height, false);
    picture->InvalidateFrame();
}

void TOrbitEditor::SetUpPictures()
{
    const SInt16 surface = PictureNumber(true);
    const SInt16 base = fStaticPlanetNew != nullptr ? fStaticPlanetNew->fPictureID : 0;
    const SInt16 shown1 = HasPicture(surface) ? surface : HasPicture(base) ? base : kNoPicture;
    const SInt16 shown2 = HasPicture(PictureNumber(false)) ? PictureNumber(false) : kNoPicture;
    ShowPicture(kPicture1, shown1);
    ShowPicture(kPicture2, shown2);
    const struct {
        SInt32 pane;
        SInt16 tip;
        Boolean editing;
    } buttons[] = {{kCopy1, 28, false}, {kCopy2, 28, false}, {kPaste1, 29, true},
                   {kPaste2, 29, true}, {kClear1, 30, true}, {kClear2, 30, true}};
    for (const auto& button : buttons) {
        LPane* pane = FindPaneWithID(button.pane);
        if (pane == nullptr)
            continue;
        pane->InstallToolTip(0, 0, kEditorTips, button.tip);
        if (auto* sender = dynamic_cast<LSender*>(pane))
            sender->AddReceiver(this);
        if (fReadOnly && button.editing)
            pane->HidePane();
    }
    for (const auto& each : {std::pair{kPicture1, SInt16(31)}, std::pair{kPicture2, SInt16(32)}})
        if (LPane* pane = FindPaneWithID(each.first))
            pane->InstallToolTip(0, 0, kEditorTips, each.second);
    Enable(FindPaneWithID(kCopy1), shown1 != kNoPicture, "copy1 == NULL");
    Enable(FindPaneWithID(kClear1), shown1 != kNoPicture, "clear1 == NULL");
    Enable(FindPaneWithID(kCopy2), shown2 != kNoPicture, "copy2 == NULL");
    Enable(FindPaneWithID(kClear2), shown2 != kNoPicture, "clear2 == NULL");
}

void TOrbitEditor::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                                    StringPtr name)
{
    if (fStaticPlanetNew != nullptr) {
        Boolean bitmap = false;
        if (OpenClipboard(nullptr)) {
            bitmap = IsClipboardFormatAvailable(CF_BITMAP) || IsClipboardFormatAvailable(CF_DIB);
            CloseClipboard();
        }
        Enable(FindPaneWithID(kPaste1), bitmap, "paste1 == NULL");
        Enable(FindPaneWithID(kPaste2), bitmap, "paste2 == NULL");
        const Boolean second = HasPicture(PictureNumber(false));
        const Boolean first = HasPicture(PictureNumber(true));
        Enable(FindPaneWithID(kClear2), second, "clear2 == NULL");
        Enable(FindPaneWithID(kCopy2), second, "copy2 == NULL");
        Enable(FindPaneWithID(kClear1), first, "clear1 == NULL");
        Enable(FindPaneWithID(kCopy1), first, "copy1 == NULL");
    }
    LDialogWindow::GetCommandStatus(command, enabled, usesMark, mark, name);
}

void TOrbitEditor::CopyPictureToClipboard(SInt16 pictureID)
{
    HBITMAP bitmap = DrawPictureIntoBitmap(pictureID);
    if (bitmap == nullptr || !OpenClipboard(nullptr)) {
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        TbBeep(1);
        return;
    }
    Check(EmptyClipboard() != 0);
    if (SetClipboardData(CF_BITMAP, bitmap) != bitmap) {
        SignalString_("!(dataHandle == anHBitmap)");
        DeleteObject(bitmap);
    }
    Check(CloseClipboard() != 0);
}

Boolean TOrbitEditor::PastePictureFromClipboard(TStaticPlanet& body, Boolean surface)
{
    if (!OpenClipboard(nullptr))
        return false;
    TStaticPlanet::EPastedBitmap result = TStaticPlanet::EPastedBitmap::unreadable;
    if (HANDLE data = IsClipboardFormatAvailable(CF_DIB) ? GetClipboardData(CF_DIB) : nullptr) {
        if (const void* block = GlobalLock(data)) {
            body.PasteDraftPicture(surface, block, GlobalSize(data), result);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    if (result == TStaticPlanet::EPastedBitmap::wrongSize)
        AskQuestion(kWrongSizeLayout, [](LString&) {});
    return result == TStaticPlanet::EPastedBitmap::stored;
}

// The pasted picture waits as a draft of the working copy: the picture at
// the body's own id is replaced only at OK.
void TOrbitEditor::PastePicture(Boolean surface)
{
    if (fReadOnly || fStaticPlanetNew == nullptr)
        return;
    if (!PastePictureFromClipboard(*fStaticPlanetNew, surface))
        return;
    ShowPicture(surface ? kPicture1 : kPicture2, fStaticPlanetNew->ShownPictureID(surface));
    if (fScene != nullptr)
        fScene->InvalidateFrame();
    // Copy and Clear follow the picture only when the commands are looked
    // at again.
    SetMenusDirty(true);
    NoteEditorChange(false);
}

// Cleared in the working copy only: until OK the body keeps its picture.
void TOrbitEditor::ClearPicture(Boolean surface)
{
    if (fReadOnly || fStaticPlanetNew == nullptr)
        return;
    fStaticPlanetNew->ClearDraftPicture(surface);
    ShowPicture(surface ? kPicture1 : kPicture2, kNoPicture);
    if (fScene != nullptr)
        fScene->InvalidateFrame();
    SetMenusDirty(true);
    NoteEditorChange(false);
}

Boolean TOrbitEditor::ReceivePictureMessage(SInt32 message)
{
    switch (message) {
    case kCopy1:
    case kCopy2:
        if (auto* picture = dynamic_cast<LPicture*>(FindPaneWithID(message == kCopy1 ? kPicture1 : kPicture2)))
            CopyPictureToClipboard(picture->GetPictureResID());
        return true;
    case kPaste1:
    case kPaste2:
        PastePicture(message == kPaste1);
        return true;
    case kClear1:
    case kClear2:
        ClearPicture(message == kClear1);
        return true;
    default:
        return false;
    }
}
