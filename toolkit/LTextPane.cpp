/*
 * Keeps a pane's text as a Pascal string and serves it as a number or as a descriptor. Both
 * setters store the new text first and then call TextChanged, which hands it to a native child if
 * there is one and invalidates the frame.
 */
#include "toolkit/LTextPane.h"

#include "core/LStream.h"
#include "toolkit/UTextTraits.h"

#include <algorithm>

LTextPane::LTextPane(const SPaneInfo& info, ConstStringPtr text, SInt16 traitsID)
    : LPane(info), mText(text), mTextTraitsID(traitsID)
{
}

LTextPane::LTextPane(LStream& stream) : LPane(stream)
{
    Str255 text{};
    stream.ReadPascalString(text);
    mText.Assign(text);
    mTextTraitsID = stream.ReadInt16();
}

SInt32 LTextPane::GetValue() const
{
    return mText.AsInt32();
}

void LTextPane::SetValue(SInt32 value)
{
    mText.AssignNumber(value);
    TextChanged();
}

StringPtr LTextPane::GetDescriptor(Str255 descriptor) const
{
    // Byte 0 takes the length and the characters follow from index 1, with no terminator.
    descriptor[0] = mText.Length();
    std::copy_n(mText.ConstTextPtr(), mText.Length(), descriptor + 1);
    return descriptor;
}

void LTextPane::SetDescriptor(ConstStringPtr descriptor)
{
    mText.Assign(descriptor);
    TextChanged();
}

void LTextPane::SetTextTraitsID(SInt16 traitsID)
{
    mTextTraitsID = traitsID;
    if (fWin32Pane != nullptr)
        SendMessageA(fWin32Pane, WM_SETFONT, WPARAM(UTextTraits::GetTraitsFont(traitsID)), TRUE);
}

// A native child shows the text itself; a drawn pane draws it again.
void LTextPane::TextChanged()
{
    if (fWin32Pane != nullptr) {
        // The zeroed buffer has room for 255 characters and the zero byte that WM_SETTEXT needs.
        char text[256] = {};
        std::copy_n(mText.ConstTextPtr(), mText.Length(), text);
        SendMessageA(fWin32Pane, WM_SETTEXT, 0, LPARAM(text));
    }
    InvalidateFrame();
}
