// The about box and the files that reach the application by their kind.
#include "app/TXApplication.h"

#include "core/IndUtilitiesSound.h"
#include "core/LFile.h"
#include "core/UDebugging.h"
#include "core/w_LFileDialog.h"
#include "skyview/TCorvanelDoc.h"
#include "skyview/TOptionSet.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolbox/TbResources.h"
#include "toolkit/LControlPane.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"

namespace {

// The first page is the splash's layout; its button leads to the second.
constexpr SInt16 kAboutFirstPage = 3041;
constexpr SInt16 kAboutSecondPage = 3020;
constexpr SInt32 kAboutButton = 900;
constexpr SInt32 kVersionPane = FourCharCode("Vers");
constexpr SInt32 kDismissPane = FourCharCode("Away");
// Shown only while the program starts.
constexpr SInt32 kSplashWaitPane = FourCharCode("Wait");
// What the sound player answers that is no fault: all channels busy, or
// the chosen set has no sound of that number.
constexpr OSErr kSoundMissing = resNotFound;
constexpr OSType kSoundResourceType = FourCharCode("snd ");

} // namespace

void TXApplication::ShowAboutAlert()
{
    if (fCurrentAboutBox == nullptr)
        OpenAboutPage(kAboutFirstPage);
}

void TXApplication::OpenAboutPage(SInt16 layout)
{
    LWindow* box = LWindow::BuildWindowFromResource(layout, this);
    fCurrentAboutBox = box;
    UReanimator::ConnectReceivers(this, box, layout);
    auto* button = dynamic_cast<LControlPane*>(box->FindPaneWithID(kAboutButton));
    SignalIf_(button == nullptr);
    if (button != nullptr)
        button->AddReceiver(this);
    fAboutBoxButton = button;
    LPane* version = box->FindPaneWithID(kVersionPane);
    SignalIf_(version == nullptr);
    if (version != nullptr) {
        Str255 text;
        TbGetIndexedString(text, kProgramNameStrings, kVersionTextItem);
        version->SetDescriptor(text);
    }
    if (layout == kAboutFirstPage) {
        if (LPane* wait = box->FindPaneWithID(kSplashWaitPane))
            wait->HidePane();
        auto* away = dynamic_cast<LControlPane*>(box->FindPaneWithID(kDismissPane));
        SignalIf_(away == nullptr);
        if (away != nullptr)
            away->AddReceiver(this);
    }
    box->ShowPane();
}

void TXApplication::CloseAboutBox()
{
    LWindow* box = fCurrentAboutBox;
    fCurrentAboutBox = nullptr;
    fAboutBoxButton = nullptr;
    box->CloseNow();
}

void TXApplication::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case kDismissPane:
        SignalIf_(fCurrentAboutBox == nullptr);
        if (fCurrentAboutBox != nullptr)
            CloseAboutBox();
        break;
    case kAboutButton: {
        PlaySoundResource(snd_ButtonClick);
        SignalIf_(fCurrentAboutBox == nullptr);
        if (fCurrentAboutBox == nullptr)
            break;
        const SInt32 page = fCurrentAboutBox->GetPaneID();
        CloseAboutBox();
        if (page == kAboutFirstPage)
            OpenAboutPage(kAboutSecondPage);
        break;
    }
    case msg_SenderDestroyed:
        // The box went some other way (the system's close): it is gone.
        if (parameter != nullptr && parameter == fAboutBoxButton) {
            fCurrentAboutBox = nullptr;
            fAboutBoxButton = nullptr;
        }
        break;
    default:
        break;
    }
}

// --- Opening files ---------------------------------------------------------------------

void TXApplication::ChooseDocumentToOpen()
{
    LFileDialog dialog;
    FileSpec spec;
    LString255 title;
    if (dialog.AskOpenFile(spec, title))
        OpenDocumentFile(spec);
}

LDocument* TXApplication::CreateNewDocument()
{
    return new TCorvanelDoc(this);
}

TCorvanelDoc* TXApplication::OpenOrSelectDocument(const FileSpec& spec)
{
    if (TCorvanelDoc* open = TCorvanelDoc::FindDocumentOfFile(spec)) {
        if (LWindow* window = open->GetWindow())
            window->BringToFront();
        return open;
    }
    return new TCorvanelDoc(this, spec);
}

// The options go to the active sky view's situation, else to a new
// document made for them.
void TXApplication::OpenOptionsFile(const FileSpec& spec)
{
    TSituation* target = TScene::sActiveScene != nullptr ? TScene::sActiveScene->fSituation : nullptr;
    if (target == nullptr)
        target = static_cast<TCorvanelDoc*>(CreateNewDocument())->GetSituation();
    if (gOptionSet != nullptr && gOptionSet->LoadOptionsFile(spec))
        gOptionSet->ApplyToSituation(target, false);
}

// A sky document opens (or comes to the front), options go to a sky
// window, a sound set switches the sounds on; the other kinds of the
// program need a sky window only.
void TXApplication::OpenDocumentFile(const FileSpec& spec)
{
    Boolean isDataPart = true;
    const Boolean noDocument = TCorvanelDoc::GetDocumentList().empty();
    switch (FileTypeFromName(spec, isDataPart)) {
    case kDocumentFileType:
        OpenOrSelectDocument(spec);
        break;
    case kOptionsFileType:
        OpenOptionsFile(spec);
        break;
    case kSoundFileType:
        // Only a set that was opened can be heard; switching sounds on
        // without one would fail at every sound.
        if (fSoundRefNum != 0)
            fPreferences.fUseSound = true;
        if (noDocument)
            CreateNewDocument();
        break;
    case kDataFileType:
    case kSceneryFileType:
        if (noDocument)
            CreateNewDocument();
        break;
    default:
        break;
    }
}

// --- Sounds ----------------------------------------------------------------------------

OSErr TXApplication::PlaySoundResource(SInt16 id)
{
    if (!fHasSoundFiles || !fPreferences.fUseSound) {
        fLastSound = 0;
        return noErr;
    }
    SignalIf_(fSoundRefNum == 0);
    const OSErr err = ::PlaySoundResource(id, &fLastSound);
    SignalIf_(err != noErr && err != kNoFreeSoundChannel && err != kSoundMissing);
    return err;
}

Boolean TXApplication::HasSoundResource(SInt16 id) const
{
    return id != 0 && fHasSoundFiles && fPreferences.fUseSound &&
           TbGetResource(kSoundResourceType, id) != nullptr;
}
