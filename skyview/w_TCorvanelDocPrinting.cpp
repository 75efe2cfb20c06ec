// Printing a sky document: the sky view is lent to a page-sized placeholder
// in a printout, drawn at the printer's resolution, and given back with its
// frame and zoom as they were.
#include "skyview/TCorvanelDoc.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "skyview/SituationCommands.h"
#include "skyview/TScene.h"
#include "skyview/TSkyScroller.h"
#include "toolkit/LSlotView.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDesktop.h"
#include "toolkit/w_LPrintout.h"
#include "toolkit/w_UPrintDialog.h"

#include <string>
#include <utility>

PRINTDLGA* TCorvanelDoc::sPrintRecord = nullptr;
TCorvanelDoc::PrintDialog TCorvanelDoc::sPrintDialogForTesting;
LPrintDevice* TCorvanelDoc::sPrintDeviceForTesting = nullptr;

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr OSType kPlaceholderID = FourCharCode("plac");

Boolean PrintToFitPreferred()
{
    static const TPreferences kDefaults;
    return (gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : kDefaults).fPrintOption;
}

// The flag the projector's zoom limit is read from: the application's
// preferences when it has them, else the projector's fallback.
Boolean* ZoomOutFlag()
{
    if (gViewScaleSource == nullptr)
        return &gFallbackScalePreferences.fAllowZoomOut;
    if (gSituationCommandHost != nullptr)
        return &gSituationCommandHost->GetPreferencesToChange().fAllowZoomOut;
    return nullptr;
}

// Runs the call with zooming out past the standard field allowed, since
// a page of another shape than the screen may need a scale below it.
template <typename Call>
void WithZoomOutAllowed(Call call)
{
    Boolean* flag = ZoomOutFlag();
    const Boolean before = flag != nullptr ? std::exchange(*flag, Boolean(true)) : false;
    call();
    if (flag != nullptr)
        *flag = before;
}

// The factor that fits a frame of (width, height) into the printable area,
// whichever side meets its edge first.
double FitFactor(SInt32 printableWidth, SInt32 printableHeight, SInt16 width, SInt16 height)
{
    double factor = double(printableWidth) / width;
    if (printableHeight < height * factor)
        factor = double(printableHeight) / height;
    return factor;
}

} // namespace

void TCorvanelDoc::SetPrintDialogForTesting(PrintDialog dialog, LPrintDevice* device)
{
    sPrintDialogForTesting = std::move(dialog);
    sPrintDeviceForTesting = device;
}

Boolean TCorvanelDoc::RunPrintDialog()
{
    if (GetWindow() == nullptr)
        return false;
    if (sPrintRecord == nullptr) {
        sPrintRecord = new PRINTDLGA{};
        sPrintRecord->lStructSize = sizeof(PRINTDLGA);
        sPrintRecord->hwndOwner = GetWindow()->GetWin32Window();
        sPrintRecord->Flags = PD_RETURNDC | PD_COLLATE | PD_NOSELECTION;
        sPrintRecord->nCopies = 1;
    }
    // The test's stand-in shows no window, so there is nothing to keep the
    // other windows away from.
    if (sPrintDialogForTesting)
        return sPrintDialogForTesting(*sPrintRecord);
    UDesktop::DisableOtherWindows(nullptr);
    const Boolean chosen = UPrintDialog::Run(*sPrintRecord);
    RestoreFPUControl();
    UDesktop::ReenableWindows();
    return chosen;
}

void TCorvanelDoc::ReleasePrinterDC()
{
    if (sPrintRecord == nullptr || sPrintRecord->hDC == nullptr)
        return;
    DeleteDC(sPrintRecord->hDC);
    sPrintRecord->hDC = nullptr;
}

void TCorvanelDoc::ChoosePrinter()
{
    if (RunPrintDialog())
        ReleasePrinterDC();
}

void TCorvanelDoc::PrintContents()
{
    PrintSkyView();
}

void TCorvanelDoc::PrintSkyView()
{
    // Shift prints at the page's full size this once; the preference
    // itself is never touched, so no way out of here can lose it.
    const Boolean fitToPage = PrintToFitPreferred() && GetKeyState(VK_SHIFT) >= 0;
    if (!RunPrintDialog())
        return;
    PrintPage(fitToPage);
    ReleasePrinterDC();
}

void TCorvanelDoc::PrintPage(Boolean fitToPage)
{
    auto* scene = dynamic_cast<TScene*>(GetWindow()->FindPaneWithID(kSkyViewPaneID));
    if (scene == nullptr || scene->fProjector == nullptr) {
        SignalString_("!(skyView)");
        return;
    }

    Str255 name;
    GetDocumentName(name);
    const std::string jobName(reinterpret_cast<const char*>(name + 1), name[0]);
    DOCINFOA job{};
    job.cbSize = sizeof job;
    job.lpszDocName = jobName.c_str();

    HDC printerDC = sPrintRecord->hDC;
    const SInt32 printableWidth = GetDeviceCaps(printerDC, HORZRES);
    // The information block is not printed, so the sky takes the page's
    // whole height.
    const SInt32 printableHeight = GetDeviceCaps(printerDC, VERTRES);
    scene->fPrintPenScale = GetDeviceCaps(printerDC, LOGPIXELSX) / kPointsPerInch;
    scene->fPrintScale = scene->fPrintPenScale;

    SInt16 width = 0, height = 0;
    scene->GetFrameDimensions(width, height);
    if (width <= 0 || height <= 0)
        return;
    const double factor = FitFactor(printableWidth, printableHeight, width, height);
    scene->fPrintScale = factor;

    const SInt32 pageWidth = fitToPage ? SInt32(width * factor) : printableWidth;
    const SInt32 pageHeight = fitToPage ? SInt32(height * factor) : printableHeight;
    if (pageWidth > printableWidth)
        SignalString_("placeholder wider than the page");
    if (pageHeight > printableHeight)
        SignalString_("placeholder taller than the page");

    // Taken while the view still has the screen's frame: lending it to the
    // page's placeholder lays the projector out for the page, which clamps
    // the scale to the page's own standard field.
    TProjector* projector = scene->fProjector;
    const double screenScale = projector->fScale;
    const double fieldOfView = projector->fRadiansPerPixel * width;

    auto* printout = new LPrintout(sPrintRecord, &job, 0);
    if (sPrintDeviceForTesting != nullptr)
        printout->SetPrintDeviceForTesting(sPrintDeviceForTesting);
    new LSlotView(SPaneInfo{kPlaceholderID, SInt16(pageWidth), SInt16(pageHeight), true, true, {}, 0, 0, 0, printout},
                  SViewInfo{pageWidth, pageHeight, 0, 0, 1, 1, 0}, 0);
    printout->CompleteBuild();
    auto* placeholder = static_cast<LSlotView*>(printout->FindPaneWithID(kPlaceholderID));
    placeholder->InstallOccupant(scene, 0);

    SInt16 printWidth = 0, printHeight = 0;
    scene->GetFrameDimensions(printWidth, printHeight);
    WithZoomOutAllowed([&] { projector->SetPrintScale(printWidth / fieldOfView, screenScale); });

    HGDIOBJ brushBefore = SelectObject(printerDC, GetStockObject(BLACK_BRUSH));
    gGDI.SetDrawingTarget(nullptr, printerDC);
    gGDI.SuspendQuickDrawLines();
    printout->DoPrint();
    gGDI.ResumeQuickDrawLines();
    gGDI.SetDrawingTarget(nullptr, nullptr);
    SelectObject(printerDC, brushBefore);
    // The placeholder gives the sky view back as it goes.
    delete printout;

    scene->SetFrameDimensions(width, height, false);
    // The placeholder puts the frame back as it was stored, past the
    // frame's growing, so the projector is laid out for the screen here.
    scene->UpdateProjectorSize();
    scene->MoveFrameInSuperFrame(kSkyViewInset, kSkyViewInset, true);
    WithZoomOutAllowed([&] { projector->SetScale(screenScale); });
}
