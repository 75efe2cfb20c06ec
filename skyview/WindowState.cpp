/*
 * Clears, reads, writes and checks the record of a window's place. Reading and writing run through
 * one template, so both follow the same field order.
 */
#include "skyview/WindowState.h"

#include "core/UStreamFields.h"

#include <algorithm>

namespace {

SInt16 Clamped(SInt32 value, SInt16 low, SInt16 high)
{
    // std::clamp needs low <= high, so the upper limit is raised first: limits 200 and 100 give
    // 200.
    return SInt16(std::clamp<SInt32>(value, low, std::max(low, high)));
}

// The stored record, ten bytes, in file order.
template <typename Fields, typename State>
void StoredFields(Fields& fields, State& state)
{
    // The order of these calls is the file format; moving one would misread records already
    // stored.
    fields.Short(state.top);
    fields.Short(state.left);
    fields.Short(state.bottom);
    fields.Short(state.right);
    fields.Byte(state.valid);
    fields.Byte(state.zoomed);
}

} // namespace

void ClearWindowState(WindowState& state)
{
    state = WindowState{0, 0, 0, 0, 0, 0};
}

void ReadWindowStateRecord(LStream& stream, WindowState& state)
{
    UStreamFieldReader fields(stream);
    StoredFields(fields, state);
}

void WriteWindowStateRecord(LStream& stream, const WindowState& state)
{
    UStreamFieldWriter fields(stream);
    StoredFields(fields, state);
}

Boolean IsWindowCornerOnScreen(const WindowState& state, SInt32 screenHeight, SInt32 screenWidth)
{
    return state.top >= 0 && state.left >= 0 && state.top < screenHeight && state.left < screenWidth;
}

void ClampWindowSize(const WindowState& state, SInt16 minWidth, SInt16 minHeight, SInt16 maxWidth,
                     SInt16 maxHeight, SInt16& outWidth, SInt16& outHeight)
{
    // The size is clamped before it is narrowed: right 30000 and left -10000 make 40000, too much
    // for an SInt16.
    outWidth = Clamped(SInt32(state.right) - state.left, minWidth, maxWidth);
    outHeight = Clamped(SInt32(state.bottom) - state.top, minHeight, maxHeight);
}
