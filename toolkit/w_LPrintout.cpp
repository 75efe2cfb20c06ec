/*
 * Runs a print job over a borrowed drawing port. DoPrint turns the dialog's record into a first
 * sheet, a last sheet and a copy count; DoPrintJob brackets the document, PrintPages repeats the
 * sheets for each copy, and PrintOnePage brackets each page around the drawing of one sheet. The
 * port is borrowed when the first copy starts and handed back after the last, also when a page
 * fails. Sheet numbers depend on the counts kept by CountPrintSheets, so that has to run first.
 */
#include "toolkit/w_LPrintout.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbRegions.h"
#include "toolkit/PelloryGDI.h"

#include <algorithm>

namespace {

// Wide enough for any content's coordinates; each focus moves its origin.
constexpr QDRect kOpenPortRect{-10000, -10000, 10000, 10000};
// Stands in for the upper limit when the dialog gives no page range; the number of sheets then
// decides.
constexpr SInt32 kLastPossiblePage = 32767;

} // namespace

LPrintout::LPrintout(PRINTDLGA* printRecord, DOCINFOA* documentInfo, SInt32 creatorValue)
    : fDocumentInfo(documentInfo), fCreatorValue(creatorValue)
{
    mVisible = triState_On;
    SetPrintRecord(printRecord);
}

LPrintout::~LPrintout()
{
    // The panes go while this object is still a whole printout, so whatever they ask of it on the
    // way out reaches these overrides and not just the base view's.
    DeleteAllSubpanes();
    GiveBackPrintPort();
    if (fVisibleBefore != nullptr)
        TbDisposeRegion(fVisibleBefore);
}

void LPrintout::SetPrintRecord(PRINTDLGA* inPrintRecord)
{
    SignalIfNot_(inPrintRecord != 0);
    if (inPrintRecord == nullptr)
        return;
    fPrintRecord = inPrintRecord;
    const HDC dc = inPrintRecord->hDC;
    // The printable area in device pixels becomes both frame and image size, so one page shows the
    // whole view without scrolling.
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    SetFrameDimensions(SInt16(width), SInt16(height), false);
    SetImageDimensions(width, height, false);
    PlaceFrameAt(0, 0, false);
}

// --- Passed up from the content ------------------------------------------------------

HWND LPrintout::GetWin32Window()
{
    return fPrintRecord != nullptr ? fPrintRecord->hwndOwner : nullptr;
}

HDC LPrintout::GetWin32DC()
{
    return PrinterDC();
}

HDC LPrintout::PrinterDC() const
{
    return fPrintRecord != nullptr ? fPrintRecord->hDC : nullptr;
}

void LPrintout::SetContentColors(const RGBColor* foreground, const RGBColor* background)
{
    // A null color leaves the one kept before.
    if (foreground != nullptr)
        fForeColor = *foreground;
    if (background != nullptr)
        fBackColor = *background;
}

void LPrintout::ApplyContentColors()
{
    gGDI.SetForegroundColor(fForeColor);
    gGDI.SetBackgroundColor(fBackColor);
}

Boolean LPrintout::SetUpDrawingTarget()
{
    // There is a port only between PreparePrintPort and GiveBackPrintPort; outside a job this
    // answers false.
    const PortPtr port = GetQuickDrawPort();
    if (port != nullptr && port != gGDI.GetCurrentPort())
        gGDI.SetCurrentPort(port);
    return port != nullptr;
}

// --- Sheets --------------------------------------------------------------------------

void LPrintout::CountPrintSheets(SInt32& across, SInt32& down)
{
    across = 1;
    down = 1;
    // The widest and the tallest pane decide independently: panes of 2 by 1 and 1 by 3 sheets give
    // 2 across and 3 down, six pages in all. Both counts stay at least 1, which SheetForPage needs
    // for its divisions.
    ForEachSubpane([&](LPane* pane) {
        SInt32 paneAcross = 1, paneDown = 1;
        pane->CountPrintSheets(paneAcross, paneDown);
        across = std::max(across, paneAcross);
        down = std::max(down, paneDown);
    });
    fSheetsAcross = across;
    fSheetsDown = down;
}

void LPrintout::SheetForPage(SInt32 page, SPrintSheet& sheet)
{
    // With 3 across and 2 down, page 4 gives n = 3. Across first that is h = 3 % 3 + 1 = 1, v = 3
    // / 3 + 1 = 2; column first it is h = 3 / 2 + 1 = 2, v = 3 % 2 + 1 = 2.
    const SInt32 n = page - 1;
    if (fAttributes & printAttr_ColumnFirst) {
        sheet.h = n / fSheetsDown + 1;
        sheet.v = n % fSheetsDown + 1;
    } else {
        sheet.h = n % fSheetsAcross + 1;
        sheet.v = n / fSheetsAcross + 1;
    }
    sheet.page = page;
}

void LPrintout::GetPageRange(SPrintSheet& first, SPrintSheet& last, SInt16& copies)
{
    SInt32 from = 1, to = kLastPossiblePage;
    if (fPrintRecord != nullptr && (fPrintRecord->Flags & PD_PAGENUMS) != 0) {
        from = std::max<SInt32>(fPrintRecord->nFromPage, 1);
        to = std::max<SInt32>(fPrintRecord->nToPage, 1);
    }
    copies = fPrintRecord != nullptr ? SInt16(fPrintRecord->nCopies) : 1;
    SInt32 across = 1, down = 1;
    CountPrintSheets(across, down);
    // Of six sheets, a range of 2 to 4 gives exactly that, and 2 to 9 ends at 6. A start beyond
    // the last page is brought down to it, so first never lies after last.
    const SInt32 lastPage = std::min(across * down, to);
    SheetForPage(lastPage, last);
    SheetForPage(std::min(lastPage, from), first);
}

// --- The job -------------------------------------------------------------------------

void LPrintout::DoPrint()
{
    SPrintSheet first{}, last{};
    SInt16 copies = 0;
    GetPageRange(first, last, copies);
    DoPrintJob(first, last, copies);
}

void LPrintout::DoPrintJob(const SPrintSheet& first, const SPrintSheet& last, SInt16 copies)
{
    // The document is ended only if it was started. PrintPages keeps page failures to itself, so
    // EndDocument is still reached after one.
    if (fDevice->StartDocument(PrinterDC(), fDocumentInfo) > 0) {
        RestoreFPUControl();
        PrintPages(first, last, copies);
        fDevice->EndDocument(PrinterDC());
    }
    RestoreFPUControl();
}

void LPrintout::PrintPages(const SPrintSheet& first, const SPrintSheet& last, SInt16 copies)
{
    try {
        // A copy runs through all its sheets before the next begins, so the copies come out
        // collated. A count of 0 prints no pages.
        for (SInt16 copy = 1; copy <= copies; ++copy) {
            if (PreparePrintPort() == nullptr)
                continue;
            DropDrawingFocus(nullptr);
            for (SPrintSheet sheet = first; sheet.page <= last.page;
                 SheetForPage(sheet.page + 1, sheet))
                PrintOnePage(sheet);
        }
    } catch (ExceptionCode) {
        // Reported where it was thrown; the rest of the job is dropped and
        // the document still ends.
    }
    // Reached after a failure too. The focus is dropped while the port is still ours, so no pane
    // stays focused on a port that has been given back.
    DropDrawingFocus(nullptr);
    GiveBackPrintPort();
}

void LPrintout::PrintOnePage(const SPrintSheet& sheet)
{
    // A failure here throws out to PrintPages, skipping the drawing and EndPage for this sheet.
    CheckPageCall(fDevice->StartPage(PrinterDC()));
    if (fPrintPort != nullptr) {
        const QDRect& r = fPrintPort->portRect;
        // Opens the visible region to the widened port rectangle again for each page, so that a
        // clip left over from the window or the previous page cuts nothing off.
        TbSetRegionToRect(fPrintPort->visRgn, r.left, r.top, r.right, r.bottom);
        PrintSheet(sheet.h, sheet.v, nullptr);
    }
    CheckPageCall(fDevice->EndPage(PrinterDC()));
}

void LPrintout::CheckPageCall(int result)
{
    RestoreFPUControl();
    ThrowIf_(result < 0);
}

Boolean LPrintout::PrintSheet(SInt32 h, SInt32 v, RgnHandle region)
{
    // The printout's own content goes down first and the subpanes draw over it.
    FocusForDrawing();
    PrintContent(h, v);
    ForEachSubpane([=](LPane* pane) { pane->PrintSheet(h, v, region); });
    return true;
}

// --- The borrowed port ---------------------------------------------------------------

PortPtr LPrintout::PreparePrintPort()
{
    // Rectangle and region are saved only when the port is first borrowed. Saving again on the
    // second copy would record the opened rectangle as the one to restore.
    if (fPrintPort == nullptr) {
        fPrintPort = gGDI.GetCurrentPort();
        if (fPrintPort == nullptr)
            return nullptr;
        fPortRectBefore = fPrintPort->portRect;
        if (fVisibleBefore == nullptr)
            fVisibleBefore = TbNewRegion();
        TbCopyRegion(fPrintPort->visRgn, fVisibleBefore);
    }
    // Every copy starts from the same port, so that all copies come out alike.
    gGDI.SetCurrentPort(fPrintPort);
    fPrintPort->portRect = kOpenPortRect;
    return fPrintPort;
}

void LPrintout::GiveBackPrintPort()
{
    // Both PrintPages and the destructor call this; the second call finds no port and does
    // nothing.
    if (fPrintPort == nullptr)
        return;
    fPrintPort->portRect = fPortRectBefore;
    TbCopyRegion(fVisibleBefore, fPrintPort->visRgn);
    fPrintPort = nullptr;
}
