#include "app/Startup.h"

#include "app/FindHosts.h"

#include "app/ApplicationLifetime.h"
#include "app/ProgramClasses.h"
#include "app/TXApplication.h"
#include "astronomy/HomeLocation.h"
#include "core/LFileStream.h"
#include "core/UDebugging.h"
#include "core/UMemoryMgr.h"
#include "core/UPascalString.h"
#include "core/UProgramExit.h"
#include "core/w_LFileDialog.h"
#include "core/w_MacToolbox.h"
#include "datatools/TConverterCommander.h"
#include "layers/LabelDrawing.h"
#include "layers/MessierTextureMap.h"
#include "renderer/SharedTextures.h"
#include "renderer/TTexture.h"
#include "renderer/TTextureMemoryManager.h"
#include "layers/ScreenDepth.h"
#include "skyview/TSituation.h"
#include "toolbox/Toolbox.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/SkyPalette.h"
#include "toolkit/UDrawingUtils.h"
#include "toolkit/UStandardFonts.h"
#include "toolkit/UDesktop.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_LDesktopDirectory.h"

#include <windows.h>

#include <cstring>
#include <string_view>

namespace {

enum : SInt16 {
    kCommandLineStrings = 10053,
    kBadCommandLineTitle = 22,
    kBadCommandLineMessage = 23,
};

constexpr SInt32 kHeapMasterBlocks = 18;

std::string_view TailText(ConstStringPtr tail)
{
    return std::string_view(reinterpret_cast<const char*>(tail + 1), tail[0]);
}

void ShowMessage(SInt16 list, SInt16 messageItem, SInt16 titleItem, const std::string& detail = {})
{
    std::string message = IndexedString(list, messageItem) + detail;
    std::string title = IndexedString(list, titleItem);
    MessageBoxA(gAppWindow, message.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

// Fills outSpec for an existing file at path; false when there is none.
bool CatalogueSpec(const std::string& path, FileSpec& outSpec)
{
    if (path.empty() || path.size() > 255)
        return false;
    Str255 pascalPath;
    pascalPath[0] = UInt8(path.size());
    path.copy(reinterpret_cast<char*>(pascalPath + 1), path.size());
    return TbMakeFileSpec(0, 0, pascalPath, &outSpec) == noErr;
}

// A folder, or a file that cannot be read, resolves but does not open.
bool OpenForReading(LFileStream& stream)
{
    try {
        stream.OpenDataFile(kFileReadPermission);
        return true;
    } catch (ExceptionCode) {
        return false;
    }
}

} // namespace

std::string CommandLinePath(ConstStringPtr tail)
{
    std::string_view text = TailText(tail);
    size_t first = text.find('"');
    size_t last = text.rfind('"');
    size_t start = first == std::string_view::npos ? 0 : first + 1;
    if (last == std::string_view::npos || last < start)
        return std::string(text.substr(start));
    return std::string(text.substr(start, last - start));
}

bool IsRefusedCommandTail(ConstStringPtr tail)
{
    return tail[0] <= 1 || TailText(tail).find("/p") != std::string_view::npos;
}

void ConvertCommandLineCatalogue(ConstStringPtr tail)
{
    FileSpec spec;
    if (IsRefusedCommandTail(tail) || !CatalogueSpec(CommandLinePath(tail), spec)) {
        ShowMessage(kCommandLineStrings, kBadCommandLineMessage, kBadCommandLineTitle);
        return;
    }
    LFileStream stream(spec);
    if (!OpenForReading(stream)) {
        ShowMessage(kCommandLineStrings, kBadCommandLineMessage, kBadCommandLineTitle);
        return;
    }
    ConvertCustomCatalogue(stream);
    stream.CloseDataFile();
}

namespace {

constexpr SInt16 kSplashLayout = 3041;
constexpr SInt32 kSplashButton = 900;
constexpr SInt32 kSplashVersion = FourCharCode("Vers");
constexpr SInt16 kSplashTextTraits = 133;
constexpr SInt16 kStartupTextTraits = 131;
constexpr SInt16 kLabelFontSize = 9;

} // namespace

LModalDialogHandler* ShowSplash()
{
    // The application installs the window directory when it is made, after
    // the splash; without one already, the routing could not find the
    // splash to draw it.
    LDesktopDirectory::Install();
    auto* handler = new LModalDialogHandler(kSplashLayout, nullptr);
    LWindow* splash = handler->GetDialog();
    SignalIf_(splash == nullptr);
    splashScreen = splash;
    if (splash == nullptr)
        return handler;
    if (LPane* button = splash->FindPaneWithID(kSplashButton))
        button->HidePane();
    LPane* version = splash->FindPaneWithID(kSplashVersion);
    SignalIf_(version == nullptr);
    if (version != nullptr) {
        Str255 text;
        TbGetIndexedString(text, kProgramNameStrings, kVersionTextItem);
        version->SetDescriptor(text);
    }
    splash->ShowPane();
    UpdateWindow(splash->GetWin32Window());
    return handler;
}

void CloseSplash(LModalDialogHandler* handler)
{
    splashScreen = nullptr;
    delete handler;
}

// The splash is built from the data folder's layouts like everything
// after it, so a damaged layout fails here as well as later.
void BuildApplication()
{
    LModalDialogHandler* splash = nullptr;
    try {
        splash = ShowSplash();
        UTextTraits::ApplyTextTraits(kSplashTextTraits);
        gGDI.SetTextFace(0);
        UTextTraits::ApplyTextTraits(kStartupTextTraits);
        gDefaultSuper = nullptr;
        PortPtr port = splashScreen != nullptr ? splashScreen->GetQuickDrawPort() : nullptr;
        gXApplication = new TXApplication(1, port);
    } catch (...) {
        // The object is gone; nothing may reach it while the failure is told.
        gXApplication = nullptr;
        gPlanetHost = nullptr;
        gSituationHost = nullptr;
        gSkyViewHost = nullptr;
        gFloaterRefresher = nullptr;
        gViewScaleSource = nullptr;
        ForgetFindHosts();
        CloseSplash(splash);
        FailStartup(HandledFailureCode());
    }
    CloseSplash(splash);
}

namespace {

// The open and save dialogs are modal to the whole program, as the
// program's own modal windows are: nothing behind them takes a click.
void DisableWindowsForFileDialog()
{
    UDesktop::DisableOtherWindows(nullptr);
}

} // namespace

void TearDown()
{
    LFileDialog::SetModalCalls(nullptr, nullptr);
    DeleteSharedTextures();
    delete gXApplication;
    gXApplication = nullptr;
    // After the application: its situations hold copies, never the home itself.
    DisposeHomeLocation();
    delete gLabelFont;
    gLabelFont = nullptr;
    RunExitActions();
}

void PrepareSharedServices()
{
    PrepareHeap(kHeapMasterBlocks);
    InitDrawingGlobals(gDrawingGlobals);
    ChooseStandardFonts();
    // Before any planet data is read: the bodies make their textures
    // through it.
    gBodyTextureMaker = MakeBodyTexture;
    TTextureMemoryManager::CreateTextureMemoryManager();
    MakeSharedTextures();
    TSituation::InitSettingsStatics();
    gLabelFont = new LFontSpec;
    gLabelFont->SetDefaultFontSpec();
    gLabelFont->SetFontSpecSize(kLabelFontSize);
    MakeMessierTextureMap();
    gScreenDepth = GetScreenDepth();
    gSkyPalette.BuildSkyPalette(kSkyColourTableID);
    RegisterProgramClasses();
    LFileDialog::SetModalCalls(DisableWindowsForFileDialog, UDesktop::ReenableWindows);
}

void AppMain()
{
    gThrowReportMode = reportMode_None;
    gAssertReportMode = reportMode_Break;
    PrepareSharedServices();
    BuildApplication();
    // As the event loop would on starting: the application is the target of
    // the commands its menu bar sends while the command line is handled.
    if (gXApplication != nullptr)
        LCommander::ChangeTarget(gXApplication);

    Str255 tail;
    std::memcpy(tail, gCommandLine, size_t(gCommandLine[0]) + 1);
    ConvertCommandLineCatalogue(tail);
    TearDown();
}
