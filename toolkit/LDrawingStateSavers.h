// Stack objects that keep a piece of drawing state when they are made and
// put it back when they go. Nested savers put nested states back in the
// reverse order of their making.
#pragma once

#include "core/LString.h"
#include "toolbox/TbDrawingTypes.h"

// The foreground colour of the port and the background colour of the
// drawing layer's DC (black while none is current).
class LSavedColors {
public:
    LSavedColors();
    ~LSavedColors();
    LSavedColors(const LSavedColors&) = delete;
    LSavedColors& operator=(const LSavedColors&) = delete;

private:
    RGBColor mForeColor;
    RGBColor mBackColor;
};

// The colours and the whole pen: location, size, mode and pattern.
class LSavedColorPenState {
public:
    LSavedColorPenState();
    ~LSavedColorPenState();
    LSavedColorPenState(const LSavedColorPenState&) = delete;
    LSavedColorPenState& operator=(const LSavedColorPenState&) = delete;

private:
    LSavedColors mColors;
    PenState mPenState;
};

// Text size, face, mode and the drawing layer's font name. The font number
// is kept but not put back: the layer draws by name.
class LSavedTextState {
public:
    LSavedTextState();
    ~LSavedTextState();
    LSavedTextState(const LSavedTextState&) = delete;
    LSavedTextState& operator=(const LSavedTextState&) = delete;

private:
    SInt16 mFont = 0;
    SInt16 mSize = 0;
    UInt8 mFace = 0;
    SInt16 mMode = 0;
    LString255 mFontName;
};

// A copy of the current port's clip region.
class LSavedClip {
public:
    LSavedClip();
    ~LSavedClip();
    LSavedClip(const LSavedClip&) = delete;
    LSavedClip& operator=(const LSavedClip&) = delete;

private:
    RgnHandle mRegion = nullptr;
};

// Makes a port current and, at the end, puts its origin back and makes the
// port current before it current again.
class LSavedPortOrigin {
public:
    explicit LSavedPortOrigin(PortPtr port);
    ~LSavedPortOrigin();
    LSavedPortOrigin(const LSavedPortOrigin&) = delete;
    LSavedPortOrigin& operator=(const LSavedPortOrigin&) = delete;

private:
    PortPtr mPortBefore;
    QDPoint mOrigin;
};

// Gives the port an empty visible region for a while. The kept region comes
// back moved by the top-left of whatever the temporary region became.
class LSavedVisibleRegion {
public:
    explicit LSavedVisibleRegion(PortPtr port);
    ~LSavedVisibleRegion();
    LSavedVisibleRegion(const LSavedVisibleRegion&) = delete;
    LSavedVisibleRegion& operator=(const LSavedVisibleRegion&) = delete;

private:
    PortPtr mPort;
    RgnHandle mSavedRegion;
};

class LSavedHiddenPen {
public:
    LSavedHiddenPen();
    ~LSavedHiddenPen();
    LSavedHiddenPen(const LSavedHiddenPen&) = delete;
    LSavedHiddenPen& operator=(const LSavedHiddenPen&) = delete;
};

// Locks a relocatable block and, at the end, gives it back its state byte.
class LSavedHandleLock {
public:
    explicit LSavedHandleLock(Handle handle);
    ~LSavedHandleLock();
    LSavedHandleLock(const LSavedHandleLock&) = delete;
    LSavedHandleLock& operator=(const LSavedHandleLock&) = delete;

private:
    Handle mHandle;
    UInt8 mState;
};
