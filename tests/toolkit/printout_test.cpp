// Printing a content of several sheets into device contexts of the test's
// own: the pages come in the order, range and number of copies asked for,
// each page is one sheet drawn into the device context, and a failing page
// ends the job without leaving the document open.
#include "assertion_recorder.h"

#include "core/w_MacToolbox.h"
#include "toolbox/TbPorts.h"
#include "toolbox/TbRegions.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/w_LPrintout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

std::string SheetName(SInt32 h, SInt32 v)
{
    char name[32];
    std::snprintf(name, sizeof name, "(%d,%d)", int(h), int(v));
    return name;
}

// A content pane of a given number of sheets that notes each sheet it prints
// and fills its frame with a colour of that sheet.
class TSheetsPane : public LPane {
public:
    TSheetsPane(LView* printout, SInt32 across, SInt32 down, TLog& log)
        : LPane(SPaneInfo{1, 200, 100, true, true, {}, 40, 30, 0, printout}), fAcross(across),
          fDown(down), fLog(log)
    {
    }
    void CountPrintSheets(SInt32& across, SInt32& down) override
    {
        across = fAcross;
        down = fDown;
    }
    void PrintContent(SInt32 h, SInt32 v) override
    {
        fLog.push_back(SheetName(h, v));
        QDRect frame{};
        ComputeLocalFrame(frame);
        gGDI.SetForegroundColor(ColourOfSheet(h, v));
        gGDI.FillRectWithPen(frame);
    }
    static RGBColor ColourOfSheet(SInt32 h, SInt32 v)
    {
        return RGBColor{UInt16(h * 0x3000), UInt16(v * 0x3000), 0x8000};
    }

private:
    SInt32 fAcross, fDown;
    TLog& fLog;
};

// Marks the document and pages in the log; a page call may be made to fail,
// and each page's end may look at what was drawn.
class TNotingDevice : public LPrintDevice {
public:
    explicit TNotingDevice(TLog& log) : fLog(log) {}
    int StartDocument(HDC, const DOCINFOA*) override
    {
        fLog.push_back("doc");
        return fStartDocResult;
    }
    int StartPage(HDC) override
    {
        fLog.push_back("page");
        return ++fPages == fFailingPage ? -1 : 1;
    }
    int EndPage(HDC dc) override
    {
        if (fAtPageEnd)
            fAtPageEnd(dc);
        fLog.push_back("end page");
        return 1;
    }
    int EndDocument(HDC) override
    {
        fLog.push_back("end doc");
        return 1;
    }

    int fStartDocResult = 1;
    int fFailingPage = 0;
    std::function<void(HDC)> fAtPageEnd;

private:
    TLog& fLog;
    int fPages = 0;
};

// The printing caller's part: a memory image as the printer's device
// context, the drawing layer drawing into it with a port of its own.
class Printout : public testing::Test {
protected:
    void SetUp() override
    {
        // As the start-up shell keeps it, for the job to restore.
        fSavedControlBefore = gSavedFPUControl;
        gSavedFPUControl = SaveFPUControl();
        fDC = CreateCompatibleDC(nullptr);
        BITMAPINFO info{{sizeof(BITMAPINFOHEADER), 1280, -1024, 1, 32, BI_RGB}};
        void* bits = nullptr;
        fBitmap = CreateDIBSection(fDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        fBitmapBefore = SelectObject(fDC, fBitmap);
        fRecord.lStructSize = sizeof fRecord;
        fRecord.hDC = fDC;
        fRecord.nCopies = 1;
        fPortBefore = gGDI.GetCurrentPort();
        gGDI.OpenDrawingPort(&fPort);
        gGDI.SetDrawingTarget(nullptr, fDC);
    }
    void TearDown() override
    {
        gGDI.SetDrawingTarget(nullptr, nullptr);
        gGDI.SetCurrentPort(fPortBefore);
        TbClosePort(&fPort);
        SelectObject(fDC, fBitmapBefore);
        DeleteObject(fBitmap);
        DeleteDC(fDC);
        gSavedFPUControl = fSavedControlBefore;
    }

    // Prints a content of across by down sheets; the log of the job.
    TLog Print(SInt32 across, SInt32 down, UInt32 attributes = 0)
    {
        TLog log;
        TNotingDevice device(log);
        device.fStartDocResult = fStartDocResult;
        device.fFailingPage = fFailingPage;
        device.fAtPageEnd = fAtPageEnd;
        DOCINFOA job{sizeof job, "Printout test"};
        LPrintout printout(&fRecord, &job, 0);
        printout.SetAttributesForTesting(attributes);
        printout.SetPrintDeviceForTesting(&device);
        new TSheetsPane(&printout, across, down, log);
        printout.CompleteBuild();
        printout.DoPrint();
        return log;
    }
    // The sheets of a log, without the page marks.
    static TLog SheetsOf(const TLog& log)
    {
        TLog sheets;
        for (const std::string& entry : log) {
            if (entry[0] == '(')
                sheets.push_back(entry);
        }
        return sheets;
    }
    void PrintPageRange(WORD from, WORD to)
    {
        fRecord.Flags = PD_PAGENUMS;
        fRecord.nFromPage = from;
        fRecord.nToPage = to;
    }

    HDC fDC = nullptr;
    HBITMAP fBitmap = nullptr;
    HGDIOBJ fBitmapBefore = nullptr;
    PRINTDLGA fRecord{};
    DrawingPort fPort{};
    PortPtr fPortBefore = nullptr;
    int fStartDocResult = 1;
    int fFailingPage = 0;
    std::function<void(HDC)> fAtPageEnd;
    FPUControl fSavedControlBefore{};
    TAssertionRecorder fReports;
};

TEST_F(Printout, IsThePrintableSizeOfTheDevice)
{
    LPrintout printout(&fRecord, nullptr, 0);
    SInt16 width = 0, height = 0;
    printout.GetFrameDimensions(width, height);
    EXPECT_EQ(width, GetDeviceCaps(fDC, HORZRES));
    EXPECT_EQ(height, GetDeviceCaps(fDC, VERTRES));
    EXPECT_EQ(printout.GetWin32DC(), fDC);
    EXPECT_TRUE(printout.IsShownOnScreen());
}

TEST_F(Printout, TakesSheetsAcrossFirstOrDownFirst)
{
    // Two sheets across, three down.
    EXPECT_EQ(Print(2, 3), (TLog{"doc", "page", "(1,1)", "end page", "page", "(2,1)", "end page",
                                 "page", "(1,2)", "end page", "page", "(2,2)", "end page", "page",
                                 "(1,3)", "end page", "page", "(2,3)", "end page", "end doc"}));
    EXPECT_EQ(SheetsOf(Print(2, 3, printAttr_ColumnFirst)),
              (TLog{"(1,1)", "(1,2)", "(1,3)", "(2,1)", "(2,2)", "(2,3)"}));
}

TEST_F(Printout, PrintsThePagesAskedForWithinTheContent)
{
    const struct {
        const char* what;
        DWORD flags;
        WORD from, to;
        TLog sheets;
    } cases[] = {
        {"all pages", 0, 3, 4, {"(1,1)", "(2,1)", "(1,2)", "(2,2)", "(1,3)", "(2,3)"}},
        {"pages 0 to 0", PD_PAGENUMS, 0, 0, {"(1,1)"}},
        {"pages 2 to 4", PD_PAGENUMS, 2, 4, {"(2,1)", "(1,2)", "(2,2)"}},
        {"pages 5 to 99", PD_PAGENUMS, 5, 99, {"(1,3)", "(2,3)"}},
        {"pages 9 to 12", PD_PAGENUMS, 9, 12, {"(2,3)"}},
    };
    for (const auto& c : cases) {
        fRecord.Flags = c.flags;
        fRecord.nFromPage = c.from;
        fRecord.nToPage = c.to;
        EXPECT_EQ(SheetsOf(Print(2, 3)), c.sheets) << c.what;
    }
}

TEST_F(Printout, PrintsEachCopyWholeBeforeTheNext)
{
    PrintPageRange(1, 2);
    fRecord.nCopies = 3;
    const TLog log = Print(3, 1);
    EXPECT_EQ(SheetsOf(log), (TLog{"(1,1)", "(2,1)", "(1,1)", "(2,1)", "(1,1)", "(2,1)"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "doc"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end doc"), 1);
}

TEST_F(Printout, EachPageIsItsSheetDrawnIntoTheDeviceContext)
{
    // The pane's frame at (40, 30) in the page, inside a margin of one.
    TLog seen;
    fAtPageEnd = [&](HDC dc) {
        const COLORREF pixel = GetPixel(dc, 41, 31);
        const COLORREF beside = GetPixel(dc, 39, 31);
        seen.push_back(std::to_string(GetRValue(pixel)) + "," + std::to_string(GetGValue(pixel)) +
                       (beside == pixel ? " everywhere" : ""));
    };
    fRecord.nCopies = 2;
    Print(2, 1);
    auto shade = [](SInt32 h, SInt32 v) {
        const RGBColor c = TSheetsPane::ColourOfSheet(h, v);
        return std::to_string(c.red >> 8) + "," + std::to_string(c.green >> 8);
    };
    EXPECT_EQ(seen, (TLog{shade(1, 1), shade(2, 1), shade(1, 1), shade(2, 1)}));
}

TEST_F(Printout, TheBorrowedPortComesBackAsItWas)
{
    const QDRect rectBefore = fPort.portRect;
    Print(2, 2);
    EXPECT_EQ(fPort.portRect.top, rectBefore.top);
    EXPECT_EQ(fPort.portRect.left, rectBefore.left);
    EXPECT_EQ(fPort.portRect.bottom, rectBefore.bottom);
    EXPECT_EQ(fPort.portRect.right, rectBefore.right);
    EXPECT_EQ(gGDI.GetCurrentPort(), &fPort);
    EXPECT_TRUE(fReports.Reported().empty());
}

TEST_F(Printout, AJobThatCannotStartPrintsNothing)
{
    for (int refusal : {0, -1}) {
        fStartDocResult = refusal;
        EXPECT_EQ(Print(2, 2), TLog{"doc"}) << refusal;
    }
}

TEST_F(Printout, APageThatFailsEndsTheJobButNotTheDocument)
{
    TAssertionRecorder quiet(true);
    fFailingPage = 3;
    EXPECT_EQ(Print(2, 2), (TLog{"doc", "page", "(1,1)", "end page", "page", "(2,1)", "end page",
                                 "page", "end doc"}));
}

TEST_F(Printout, WithoutARecordItKeepsItsDefaultSizeAndSaysSo)
{
    LPrintout printout(nullptr, nullptr, 0);
    SInt16 width = -1, height = -1;
    printout.GetFrameDimensions(width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(fReports.Count("!(inPrintRecord != 0)"), 1u);
}

} // namespace
