/*
 * Keeps the current port and device and changes the drawing state stored in the current port's
 * record. A port has to be filled by TbInitPortRecord, which makes its two regions and its pen
 * pattern, before the setters can work on it, and TbFreePortRecord releases these again. The
 * setters only store values; the drawing calls read them later from the port. Local and global
 * points are converted with the port rectangle's top-left and the place of the port's window.
 */
#include "toolbox/TbPorts.h"

#include "toolbox/TbMemory.h"
#include "toolbox/TbPortInternals.h"
#include "toolbox/TbRegions.h"

#include <windows.h>

namespace {

// The port is only pointed to, not owned, so it must be freed through TbFreePortRecord or replaced
// here before its record goes away.
PortPtr sCurrentPort = nullptr;
DeviceHandle sCurrentDevice = nullptr;

constexpr Pattern kBlackPattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

void SetPenPatternOf(PortPtr port, const Pattern& pattern)
{
    if (port->pnPixPat != nullptr && *port->pnPixPat != nullptr)
        (**port->pnPixPat).pat1Data = pattern;
}

} // namespace

QDRect TbMainScreenBounds()
{
    return QDRect{0, 0, SInt16(GetSystemMetrics(SM_CYSCREEN)), SInt16(GetSystemMetrics(SM_CXSCREEN))};
}

// The record is cleared without freeing what it held, so a port that is already open must be
// closed first. Clearing also sets pnVis to 0, which counts as shown.
bool TbInitPortRecord(PortPtr port, const QDRect& bounds)
{
    *port = DrawingPort{};
    port->visRgn = TbNewRegion();
    port->clipRgn = TbNewRegion();
    port->pnPixPat = reinterpret_cast<PixPatHandle>(TbNewHandle(sizeof(PixelPattern)));
    // The three results are tested together; those that were not made are nil in the record, and
    // TbFreePortRecord releases the others.
    if (port->visRgn == nullptr || port->clipRgn == nullptr || port->pnPixPat == nullptr) {
        TbFreePortRecord(port);
        return false;
    }
    port->portVersion = kColourPortVersion;
    port->portRect = bounds;
    TbRectToRegion(port->visRgn, &bounds);
    // The widest range that 16-bit coordinates allow, so at first the clip region takes nothing
    // away from the visible region.
    TbSetRegionToRect(port->clipRgn, -32768, -32768, 32767, 32767);
    port->pnSize = QDPoint{1, 1};
    port->pnMode = kModePatternCopy;
    SetPenPatternOf(port, kBlackPattern);
    port->fgColor = kBlack;
    port->bkColor = kWhite;
    port->txMode = kModeSourceOr;
    return true;
}

void TbFreePortRecord(PortPtr port)
{
    if (port == nullptr)
        return;
    // Comes first because it still changes the port's pnVis and must not leave the recording tied
    // to a port that is gone.
    TbStopRecordingInPort(port);
    if (sCurrentPort == port) {
        sCurrentPort = nullptr;
        sCurrentDevice = nullptr;
    }
    TbDisposeRegion(port->visRgn);
    TbDisposeRegion(port->clipRgn);
    TbDisposeHandle(reinterpret_cast<Handle>(port->pnPixPat));
    port->visRgn = port->clipRgn = nullptr;
    port->pnPixPat = nullptr;
}

// When the record cannot be made, another port that was current stays current.
void TbOpenPort(PortPtr port)
{
    if (port != nullptr && TbInitPortRecord(port, TbMainScreenBounds()))
        TbSetPort(port);
}

void TbClosePort(PortPtr port)
{
    TbFreePortRecord(port);
}

// Changes the port alone; the device stays the one last given to TbSetCurrentWorld.
void TbSetPort(PortPtr port)
{
    sCurrentPort = port;
}

PortPtr TbGetCurrentPort()
{
    return sCurrentPort;
}

void TbSetCurrentWorld(PortPtr port, DeviceHandle device)
{
    sCurrentPort = port;
    sCurrentDevice = device;
}

// Either pointer may be nil when the caller does not want that half.
void TbGetCurrentWorld(PortPtr* port, DeviceHandle* device)
{
    if (port != nullptr)
        *port = sCurrentPort;
    if (device != nullptr)
        *device = sCurrentDevice;
}

void TbSetPortOrigin(SInt16 h, SInt16 v)
{
    PortPtr port = sCurrentPort;
    if (port == nullptr)
        return;
    // The shift must be worked out before portRect is overwritten. With portRect at left 0, top 0,
    // right 200, bottom 100, an origin of h 10, v 20 gives dh 10 and dv 20, and the rectangle
    // becomes left 10, top 20, right 210, bottom 120.
    const SInt16 dh = SInt16(h - port->portRect.left);
    const SInt16 dv = SInt16(v - port->portRect.top);
    port->portRect = QDRect{v, h, SInt16(port->portRect.bottom + dv), SInt16(port->portRect.right + dh)};
    TbOffsetRegion(port->visRgn, dh, dv);
    if (port->portPixMap != nullptr && *port->portPixMap != nullptr) {
        QDRect& bounds = (**port->portPixMap).bounds;
        bounds = QDRect{SInt16(bounds.top + dv), SInt16(bounds.left + dh), SInt16(bounds.bottom + dv),
                        SInt16(bounds.right + dh)};
    }
}

// An empty rectangle empties the clip region, so nothing is drawn until a new clip is set.
void TbClipToRect(const QDRect* rect)
{
    if (sCurrentPort != nullptr)
        TbRectToRegion(sCurrentPort->clipRgn, rect);
}

void TbGetClipRegion(RgnHandle region)
{
    if (sCurrentPort != nullptr)
        TbCopyRegion(sCurrentPort->clipRgn, region);
}

// The pixels are copied, so the caller keeps its region and may change or dispose of it
// afterwards.
void TbSetClipRegion(RgnHandle region)
{
    if (sCurrentPort != nullptr)
        TbCopyRegion(region, sCurrentPort->clipRgn);
}

void TbSetPenSize(SInt16 width, SInt16 height)
{
    // QDPoint holds v before h, hence the height first.
    if (sCurrentPort != nullptr)
        sCurrentPort->pnSize = QDPoint{height, width};
}

void TbSetPenMode(SInt16 mode)
{
    if (sCurrentPort != nullptr)
        sCurrentPort->pnMode = mode;
}

void TbSetPenPattern(const Pattern* pattern)
{
    if (sCurrentPort != nullptr && pattern != nullptr)
        SetPenPatternOf(sCurrentPort, *pattern);
}

void TbResetPen()
{
    if (sCurrentPort == nullptr)
        return;
    sCurrentPort->pnSize = QDPoint{1, 1};
    sCurrentPort->pnMode = kModePatternCopy;
    SetPenPatternOf(sCurrentPort, kBlackPattern);
}

// Visibility is a count, not a flag: the pen is hidden below 0, so two calls here need two of
// TbShowPen.
void TbHidePen()
{
    if (sCurrentPort != nullptr)
        --sCurrentPort->pnVis;
}

// The count may rise above 0; at 1, a single TbHidePen still leaves the pen shown.
void TbShowPen()
{
    if (sCurrentPort != nullptr)
        ++sCurrentPort->pnVis;
}

void TbGetPenState(PenState* state)
{
    if (sCurrentPort == nullptr) {
        *state = PenState{QDPoint{0, 0}, QDPoint{1, 1}, kModePatternCopy, kBlackPattern};
        return;
    }
    state->pnLoc = sCurrentPort->pnLoc;
    state->pnSize = sCurrentPort->pnSize;
    state->pnMode = sCurrentPort->pnMode;
    // Black stands when the port has no pixel pattern to read from.
    state->pnPat = kBlackPattern;
    if (sCurrentPort->pnPixPat != nullptr && *sCurrentPort->pnPixPat != nullptr)
        state->pnPat = (**sCurrentPort->pnPixPat).pat1Data;
}

// Visibility is not part of the state, so hiding and showing must be balanced separately.
void TbSetPenState(const PenState* state)
{
    if (sCurrentPort == nullptr)
        return;
    sCurrentPort->pnLoc = state->pnLoc;
    sCurrentPort->pnSize = state->pnSize;
    sCurrentPort->pnMode = state->pnMode;
    SetPenPatternOf(sCurrentPort, state->pnPat);
}

// The arguments are added to the pen location, not stored as the new one; from h 5, a dh of 3
// leads to h 8. Nothing is drawn or recorded in an open polygon.
void TbMoveTo(SInt16 dh, SInt16 dv)
{
    if (sCurrentPort == nullptr)
        return;
    sCurrentPort->pnLoc.h = SInt16(sCurrentPort->pnLoc.h + dh);
    sCurrentPort->pnLoc.v = SInt16(sCurrentPort->pnLoc.v + dv);
}

void TbGetPenLocation(QDPoint* location)
{
    *location = sCurrentPort != nullptr ? sCurrentPort->pnLoc : QDPoint{0, 0};
}

void TbSetForeColor(const RGBColor* colour)
{
    if (sCurrentPort != nullptr)
        sCurrentPort->fgColor = *colour;
}

void TbSetBackColor(const RGBColor* colour)
{
    if (sCurrentPort != nullptr)
        sCurrentPort->bkColor = *colour;
}

void TbGetForeColor(RGBColor* colour)
{
    *colour = sCurrentPort != nullptr ? sCurrentPort->fgColor : kBlack;
}

void TbGetBackColorForTesting(RGBColor* colour)
{
    *colour = sCurrentPort != nullptr ? sCurrentPort->bkColor : kWhite;
}

void TbSetTextFontForTesting(SInt16 font)
{
    if (sCurrentPort != nullptr)
        sCurrentPort->txFont = font;
}

void TbSetTextSize(SInt16 size)
{
    if (sCurrentPort != nullptr)
        sCurrentPort->txSize = size;
}

void TbSetTextMode(SInt16 mode)
{
    if (sCurrentPort != nullptr)
        sCurrentPort->txMode = mode;
}

void TbSetTextStyle(UInt8 face)
{
    if (sCurrentPort != nullptr)
        sCurrentPort->txFace = face;
}

namespace {

// Where the port's origin pixel lies on the screen.
POINT ScreenPlaceOf(PortPtr port)
{
    // Stays (0, 0) for a port without a window.
    POINT place{0, 0};
    if (port->nativeWindow != nullptr)
        ClientToScreen(reinterpret_cast<HWND>(port->nativeWindow), &place);
    return place;
}

} // namespace

// With portRect.left 10 and the client area at screen x 300, local h 15 becomes 15 - 10 + 300 =
// 305.
void TbLocalToGlobal(QDPoint* point)
{
    if (sCurrentPort == nullptr)
        return;
    const POINT place = ScreenPlaceOf(sCurrentPort);
    point->h = SInt16(point->h - sCurrentPort->portRect.left + place.x);
    point->v = SInt16(point->v - sCurrentPort->portRect.top + place.y);
}

// The reverse of TbLocalToGlobal: 305 + 10 - 300 = 15.
void TbGlobalToLocal(QDPoint* point)
{
    if (sCurrentPort == nullptr)
        return;
    const POINT place = ScreenPlaceOf(sCurrentPort);
    point->h = SInt16(point->h + sCurrentPort->portRect.left - place.x);
    point->v = SInt16(point->v + sCurrentPort->portRect.top - place.y);
}
