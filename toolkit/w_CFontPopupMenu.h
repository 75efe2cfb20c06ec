// Pop-up menus of fonts and of point sizes. The font pop-up lists the names
// of the installed fonts, which one shared menu collects at start-up, and
// tells its receivers the chosen font by name; the size pop-up selects and
// reports sizes as numbers read from its items.
#pragma once

#include "toolkit/w_LNativePopupMenu.h"

// The ID of the menu the font names were collected into.
extern SInt16 gFontMenuID;

class CFontPopupMenu : public LNativePopupMenu {
public:
    static constexpr OSType kClassID = FourCharCode("CFon");

    // The pop-up menu's record; its menu ID names the shared font menu.
    using LNativePopupMenu::LNativePopupMenu;
    static void* CreateFromStream(LStream* stream);

    // Loads the 'MENU' resource of the ID as the shared font menu and
    // appends the face name of every installed ANSI font family to it, in
    // the order the system gives them. Done once, before any font pop-up is
    // built; a second call is reported and changes nothing.
    static void BuildFontMenu(SInt16 menuID);
    static Handle GetFontMenuForTesting() { return sFontMenu; }

    // Selects the item of exactly that name (bytes compared), else the
    // interface font's item; with neither, reports and leaves the value.
    virtual void SelectFontName(ConstStringPtr name);
    // The drawing layer's number of the selected font; 0 when it is not
    // installed.
    virtual SInt16 GetSelectedFontNumber();
    // Receivers get the selected font's name (a Pascal string), not the
    // item number.
    void SendValueMessage() override;

private:
    static Handle sFontMenu;
};

class CFontSizePopupMenu : public LNativePopupMenu {
public:
    static constexpr OSType kClassID = FourCharCode("CSiz");

    using LNativePopupMenu::LNativePopupMenu;
    static void* CreateFromStream(LStream* stream);

    // Kept so that subclasses find the size operations in their places.
    // Selects the first item whose size is at least the size, else the
    // last item.
    virtual void SelectFontSize(SInt16 size);
    virtual SInt32 GetSelectedFontSize();
};
