// The calls that mark a print job's document and pages on a device context.
// A printer takes GDI's own calls; a device context that is no printer's (a
// metafile, a memory image) refuses them, so whoever prints into one gives
// a device of its own that marks the pages itself.
#pragma once

#include <windows.h>

class LPrintDevice {
public:
    virtual ~LPrintDevice() = default;

    // Each answers as the GDI call of the same name: above 0 (StartDoc) or
    // not below 0 (the others) for success.
    virtual int StartDocument(HDC dc, const DOCINFOA* info) { return StartDocA(dc, info); }
    virtual int StartPage(HDC dc) { return ::StartPage(dc); }
    virtual int EndPage(HDC dc) { return ::EndPage(dc); }
    virtual int EndDocument(HDC dc) { return EndDoc(dc); }

    // The device of every real printer.
    static LPrintDevice& Printer();
};
