/*
 * Fills one shared menu with the names of the installed fonts and lets pop-up panes select from it
 * by name, with a second kind of pop-up that works on numbers read from its item texts.
 * BuildFontMenu creates the menu once and keeps it in a static handle, while the system calls
 * AddFontFamily back for each family. Selections are found by comparing item texts rather than by
 * stored item numbers, since the order of the names depends on the machine.
 */
#include "toolkit/w_CFontPopupMenu.h"

#include "core/UDebugging.h"
#include "toolbox/TbMenus.h"
#include "toolkit/UStandardFonts.h"

#include <windows.h>

#include <cstring>

SInt16 gFontMenuID = 0;
Handle CFontPopupMenu::sFontMenu = nullptr;

namespace {

// Font names may hold characters that the menu calls would read as item
// separators, so each item is appended under a harmless text and renamed.
const unsigned char kPlaceholderItem[] = "\x05Vegan";

int CALLBACK AddFontFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM menuParameter)
{
    Handle menu = reinterpret_cast<Handle>(menuParameter);
    TbAppendMenuItems(menu, kPlaceholderItem);
    Str255 name{};
    const size_t length = strnlen(font->lfFaceName, LF_FACESIZE);
    // The name becomes a Pascal string: "Arial" is stored as the count 5 and then its five
    // letters. The count is at most LF_FACESIZE, so it fits the byte.
    name[0] = UInt8(length);
    std::memcpy(name + 1, font->lfFaceName, length);
    // Items count from 1, so the count is also the number of the item just appended.
    TbSetMenuItemText(menu, TbCountMenuItems(menu), name);
    // A zero here would end the enumeration after this family.
    return 1;
}

bool SameBytes(const LString& a, ConstStringPtr b)
{
    return LString::CompareBytes(a.ConstTextPtr(), b + 1, a.Length(), b[0]) == 0;
}

} // namespace

// --- Fonts --------------------------------------------------------------------------

void* CFontPopupMenu::CreateFromStream(LStream* stream)
{
    // The void pointer carries no type, so it must be cast back to LPane, the type whose address
    // it holds.
    return static_cast<LPane*>(new CFontPopupMenu(*stream));
}

void CFontPopupMenu::BuildFontMenu(SInt16 menuID)
{
    gFontMenuID = menuID;
    if (sFontMenu != nullptr) {
        // Enumerating into the same menu again would list every font twice.
        SignalString_("sFontMenu != NULL");
        return;
    }
    sFontMenu = TbGetMenuResource(menuID);
    if (sFontMenu == nullptr)
        return;
    HDC screen = GetDC(nullptr);
    LOGFONTA wanted{};
    wanted.lfCharSet = ANSI_CHARSET;
    EnumFontFamiliesExA(screen, &wanted, AddFontFamily, reinterpret_cast<LPARAM>(sFontMenu), 0);
    ReleaseDC(nullptr, screen);
}

void CFontPopupMenu::SelectFontName(ConstStringPtr name)
{
    // Zero means not found, as items start at 1. The loop runs to the end, so the last of several
    // equal names wins.
    SInt16 exact = 0, fallback = 0;
    for (SInt16 item = 1; item <= CountPopupItems(); ++item) {
        LString255 text;
        GetPopupItemText(item, text);
        if (SameBytes(text, name))
            exact = item;
        if (SameBytes(text, gInterfaceFontName.AsStringPtr()))
            fallback = item;
    }
    if (exact != 0)
        SetValue(exact);
    else if (fallback != 0)
        SetValue(fallback);
    else
        SignalString_("Can't determine font item");
}

SInt16 CFontPopupMenu::GetSelectedFontNumber()
{
    LString255 text;
    GetPopupItemText(SInt16(GetValue()), text);
    SInt16 number = 0;
    FontNumberForName(text.AsStringPtr(), number);
    return number;
}

void CFontPopupMenu::SendValueMessage()
{
    // A pane whose value message is zero notifies nobody.
    if (mValueMessage == 0)
        return;
    LString255 text;
    GetPopupItemText(SInt16(GetValue()), text);
    NotifyReceivers(mValueMessage, text.AsStringPtr());
}

// --- Sizes --------------------------------------------------------------------------

void* CFontSizePopupMenu::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new CFontSizePopupMenu(*stream));
}

void CFontSizePopupMenu::SelectFontSize(SInt16 size)
{
    const SInt16 count = CountPopupItems();
    for (SInt16 item = 1; item <= count; ++item) {
        LString255 text;
        GetPopupItemText(item, text);
        // With items 9, 10, 12 and 14, a size of 11 selects 12, and 20 runs past the loop to
        // select 14. The items must ascend, or the first match need not be the nearest.
        if (text.AsInt32() >= size) {
            SetValue(item);
            return;
        }
    }
    if (count > 0)
        SetValue(count);
}

SInt32 CFontSizePopupMenu::GetSelectedFontSize()
{
    LString255 text;
    GetPopupItemText(SInt16(GetValue()), text);
    return text.AsInt32();
}
