#include "skyview/WindowState.h"

#include "core/LStream.h"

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
