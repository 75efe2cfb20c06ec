/*
 * Captures drawing state in constructors and restores it in destructors, so a scope puts it back
 * on return and on exception alike. Values are read from the Toolbox, the current port or gGDI;
 * colours and text settings go back through gGDI, whichever of these they came from.
 */
#include "toolkit/LDrawingStateSavers.h"

#include "toolbox/TbDrawing.h"
#include "toolbox/TbMemory.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

LSavedColors::LSavedColors()
{
    TbGetForeColor(&mForeColor);
    gGDI.GetBackgroundColor(mBackColor);
}

LSavedColors::~LSavedColors()
{
    gGDI.SetForegroundColor(mForeColor);
    gGDI.SetBackgroundColor(mBackColor);
}

LSavedColorPenState::LSavedColorPenState()
{
    TbGetPenState(&mPenState);
}

LSavedColorPenState::~LSavedColorPenState()
{
    TbSetPenState(&mPenState);
    // The DC's raster operation follows the restored mode; otherwise lines
    // drawn after a scope in another mode would go on in that mode.
    gGDI.SetPenTransferMode(mPenState.pnMode);
    // The colours come back next, as mColors goes; that also makes the pen
    // and the brush again.
}

LSavedTextState::LSavedTextState()
{
    // With no current port the zeros from the header stay, and the destructor then sets size, face
    // and mode to zero.
    if (PortPtr port = CurrentDrawingPort()) {
        mFont = port->txFont;
        mSize = port->txSize;
        mFace = port->txFace;
        mMode = port->txMode;
    }
    gGDI.GetCurrentFontName(mFontName);
}

LSavedTextState::~LSavedTextState()
{
    gGDI.SetTextSize(mSize);
    gGDI.SetTextFace(mFace);
    gGDI.SetTextTransferMode(mMode);
    gGDI.SetCurrentFontName(mFontName.AsStringPtr());
}

LSavedClip::LSavedClip() : mRegion(TbNewRegion())
{
    TbGetClipRegion(mRegion);
}

LSavedClip::~LSavedClip()
{
    TbSetClipRegion(mRegion);
    TbDisposeRegion(mRegion);
}

LSavedPortOrigin::LSavedPortOrigin(PortPtr port) : mPortBefore(CurrentDrawingPort()), mOrigin{0, 0}
{
    gGDI.SetCurrentPort(port);
    if (port != nullptr)
        mOrigin = QDPoint{port->portRect.top, port->portRect.left};
}

LSavedPortOrigin::~LSavedPortOrigin()
{
    // The origin call names no port, so it must come before the switch back to the old one.
    TbSetPortOrigin(mOrigin.h, mOrigin.v);
    gGDI.SetCurrentPort(mPortBefore);
}

LSavedVisibleRegion::LSavedVisibleRegion(PortPtr port) : mPort(port), mSavedRegion(port->visRgn)
{
    port->visRgn = TbNewRegion();
}

LSavedVisibleRegion::~LSavedVisibleRegion()
{
    RgnHandle temporary = mPort->visRgn;
    QDPoint topLeft{0, 0};
    if (temporary != nullptr && *temporary != nullptr)
        topLeft = QDPoint{(**temporary).rgnBBox.top, (**temporary).rgnBBox.left};
    TbDisposeRegion(temporary);
    // A temporary region whose box starts at left 20, top 10 moves the kept region by 20 across
    // and 10 down; its corner had to be read before the disposal above.
    TbOffsetRegion(mSavedRegion, topLeft.h, topLeft.v);
    mPort->visRgn = mSavedRegion;
}

LSavedHiddenPen::LSavedHiddenPen()
{
    gGDI.HideDrawingPen();
}

LSavedHiddenPen::~LSavedHiddenPen()
{
    gGDI.ShowDrawingPen();
}

// The state is read before the lock, so a block that was locked already stays locked afterwards.
LSavedHandleLock::LSavedHandleLock(Handle handle) : mHandle(handle), mState(TbGetHandleState(handle))
{
    TbLockHandle(handle);
}

LSavedHandleLock::~LSavedHandleLock()
{
    TbSetHandleState(mHandle, mState);
}
