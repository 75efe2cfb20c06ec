// The application's Window menu: one item per document window, by title.
#include "app/TXApplication.h"

#include "core/LString.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/LWindow.h"

namespace {

LMenu* WindowMenu()
{
    return gMenuBarObject != nullptr ? gMenuBarObject->MenuWithID(kWindowMenuID) : nullptr;
}

LString255 TitleOf(LWindow* window)
{
    Str255 title{};
    window->GetDescriptor(title);
    return LString255(title);
}

} // namespace

void TXApplication::AddToWindowMenu(LWindow* window)
{
    LMenu* menu = WindowMenu();
    if (menu == nullptr || window == nullptr)
        return;
    menu->AddItemAt(TitleOf(window), fNextWindowCommand++, menu->NumberOfItems());
}

SInt16 TXApplication::FindWindowMenuItem(LWindow* window) const
{
    LMenu* menu = WindowMenu();
    if (menu == nullptr || window == nullptr)
        return 0;
    const LString255 title = TitleOf(window);
    for (SInt16 item = SInt16(fWindowMenuBaseCount + 1); item <= menu->NumberOfItems(); ++item) {
        LString255 text;
        menu->GetItemTextAt(item, text);
        if (text == title)
            return item;
    }
    return 0;
}

void TXApplication::RemoveFromWindowMenu(LWindow* window)
{
    if (const SInt16 item = FindWindowMenuItem(window))
        WindowMenu()->DeleteItemAt(item);
}
