// Selects a GDI object into a device context for the length of one drawing
// call, then puts back the object that was there.
#pragma once

#include <windows.h>

class TGDISelection {
public:
    TGDISelection(HDC dc, HGDIOBJ object) : fDC(dc), fBefore(SelectObject(dc, object)) {}
    ~TGDISelection() { SelectObject(fDC, fBefore); }
    TGDISelection(const TGDISelection&) = delete;
    TGDISelection& operator=(const TGDISelection&) = delete;

private:
    HDC fDC;
    HGDIOBJ fBefore;
};
