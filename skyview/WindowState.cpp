#include "skyview/WindowState.h"

#include "core/LStream.h"

#include <algorithm>

namespace {

SInt16 Clamped(SInt32 value, SInt16 low, SInt16 high)
{
    return SInt16(std::clamp<SInt32>(value, low, std::max(low, high)));
}

} // namespace

void ClearWindowState(WindowState& state)
{
    state = WindowState{0, 0, 0, 0, 0, 0};
}

void ReadWindowStateRecord(LStream& stream, WindowState& state)
{
    state.top = stream.ReadInt16();
    state.left = stream.ReadInt16();
    state.bottom = stream.ReadInt16();
    state.right = stream.ReadInt16();
    state.valid = stream.ReadUInt8();
    state.zoomed = stream.ReadUInt8();
}

void WriteWindowStateRecord(LStream& stream, const WindowState& state)
{
    stream.WriteInt16(state.top);
    stream.WriteInt16(state.left);
    stream.WriteInt16(state.bottom);
    stream.WriteInt16(state.right);
    stream.WriteUInt8(state.valid);
    stream.WriteUInt8(state.zoomed);
}

Boolean IsWindowCornerOnScreen(const WindowState& state, SInt32 screenHeight, SInt32 screenWidth)
{
    return state.top >= 0 && state.left >= 0 && state.top < screenHeight && state.left < screenWidth;
}

void ClampWindowSize(const WindowState& state, SInt16 minWidth, SInt16 minHeight, SInt16 maxWidth,
                     SInt16 maxHeight, SInt16& outWidth, SInt16& outHeight)
{
    outWidth = Clamped(SInt32(state.right) - state.left, minWidth, maxWidth);
    outHeight = Clamped(SInt32(state.bottom) - state.top, minHeight, maxHeight);
}
