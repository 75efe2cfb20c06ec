// A printout: a view the size of the printed page that holds the panes to
// print. It takes the printer's device context from the print dialog's
// record, splits its content into sheets (across, then down, or down, then
// across) and runs the print job: the document, then for every copy every
// sheet as one page.
//
// Before DoPrint the caller makes the drawing layer draw into the record's
// device context with a port current; that port is the printout's port for
// the job and gets its rectangle and visible region back afterwards.
#pragma once

#include "toolkit/LView.h"
#include "toolkit/w_LPrintDevice.h"

#include <commdlg.h>

// Attribute bit: sheets are taken down each column before the next.
constexpr UInt32 printAttr_ColumnFirst = 0x80000000;

// One sheet of the content and the page it is printed on.
struct SPrintSheet {
    SInt32 h;      // 1-based, across
    SInt32 v;      // 1-based, down
    SInt32 page;
};

class LPrintout : public LView {
public:
    LPrintout(PRINTDLGA* printRecord, DOCINFOA* documentInfo, SInt32 creatorValue);
    ~LPrintout() override;

    // LPane operations.
    PortPtr GetQuickDrawPort() override { return fPrintPort; }
    HWND GetWin32Window() override;
    HDC GetWin32DC() override;
    void SetContentColors(const RGBColor* foreground, const RGBColor* background) override;
    void ApplyContentColors() override;
    void CountPrintSheets(SInt32& across, SInt32& down) override;
    Boolean PrintSheet(SInt32 h, SInt32 v, RgnHandle region) override;
    // LView operation.
    Boolean SetUpDrawingTarget() override;

    // Operations added by printouts.
    virtual void DoPrint();
    virtual void DoPrintJob(const SPrintSheet& first, const SPrintSheet& last, SInt16 copies);
    virtual void SheetForPage(SInt32 page, SPrintSheet& sheet);
    virtual void GetPageRange(SPrintSheet& first, SPrintSheet& last, SInt16& copies);
    virtual void PrintPages(const SPrintSheet& first, const SPrintSheet& last, SInt16 copies);

    void SetPrintRecord(PRINTDLGA* printRecord);
    // The device whose calls mark the document and the pages; the printer's
    // unless another is given (not owned).
    void SetPrintDeviceForTesting(LPrintDevice* device) { fDevice = device; }
    void SetAttributesForTesting(UInt32 attributes) { fAttributes = attributes; }
    UInt32 GetAttributes() const { return fAttributes; }

protected:
    // The port of the job, made current, its rectangle opened wide for the
    // content's coordinates; nil when there is none to borrow.
    PortPtr PreparePrintPort();

private:
    HDC PrinterDC() const;
    void PrintOnePage(const SPrintSheet& sheet);
    void CheckPageCall(int result);
    void GiveBackPrintPort();

    UInt32 fAttributes = 0;
    SInt32 fSheetsAcross = 1;
    SInt32 fSheetsDown = 1;
    RGBColor fForeColor{0, 0, 0};
    RGBColor fBackColor{0xFFFF, 0xFFFF, 0xFFFF};
    PRINTDLGA* fPrintRecord = nullptr;    // not owned
    DOCINFOA* fDocumentInfo = nullptr;    // not owned
    SInt32 fCreatorValue = 0;
    PortPtr fPrintPort = nullptr;         // borrowed for the job
    LPrintDevice* fDevice = &LPrintDevice::Printer();
    QDRect fPortRectBefore{};
    RgnHandle fVisibleBefore = nullptr;
};
