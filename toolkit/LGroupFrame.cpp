#include "toolkit/LGroupFrame.h"

#include "core/w_MacToolbox.h"
#include "toolbox/TbFonts.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/UTextTraits.h"

#include <algorithm>

LGroupFrame::LGroupFrame(LStream& stream) : LTextPane(stream)
{
    CreateGroupBox();
}

LGroupFrame::~LGroupFrame()
{
    // Nothing may find the pane through its child once it is going.
    if (fWin32Pane != nullptr)
        SetWindowLongPtrA(fWin32Pane, GWLP_USERDATA, 0);
}

void LGroupFrame::CreateGroupBox()
{
    // A child control needs a window to belong to.
    HWND parent = GetWin32Window();
    if (parent == nullptr)
        return;
    const QDRect frame = GroupBoxFrame();
    char title[256] = {};
    std::copy_n(mText.ConstTextPtr(), mText.Length(), title);
    fWin32Pane = CreateWindowExA(WS_EX_TRANSPARENT, "button", title, WS_CHILD | BS_GROUPBOX, frame.left, frame.top,
                                 frame.right - frame.left, frame.bottom - frame.top, parent, nullptr,
                                 gAppInstance, nullptr);
    if (fWin32Pane == nullptr)
        return;
    SetWindowLongPtrA(fWin32Pane, GWLP_USERDATA, LONG_PTR(this));
    SendMessageA(fWin32Pane, WM_SETFONT, WPARAM(UTextTraits::GetTraitsFont(mTextTraitsID)), FALSE);
}

// The frame in port coordinates. Without a title Windows draws the top line
// where a title's middle would be, so the box starts half a line higher to
// keep that line at the pane's top.
QDRect LGroupFrame::GroupBoxFrame()
{
    QDRect frame{};
    if (!ComputePortFrame(frame))
        frame = {0, 0, mHeight, mWidth};
    if (mText.Length() == 0)
        frame.top = SInt16(frame.top - HalfTextLine());
    return frame;
}

SInt16 LGroupFrame::HalfTextLine()
{
    LSavedPortOrigin port(GetQuickDrawPort());
    LSavedTextState text;
    UTextTraits::ApplyTextTraits(mTextTraitsID);
    FontMetrics metrics{};
    TbGetFontMetrics(&metrics);
    return SInt16((metrics.ascent + metrics.descent + metrics.leading) / 2);
}
