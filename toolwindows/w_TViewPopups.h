// The field-of-view and elevation readouts of the tools floater. Each shows
// the active sky view's value and opens a pop-up menu of fixed values on a
// click; a choice is one undoable action of the view's situation. The menus
// are resources of the program file, loaded once and destroyed with the
// pane.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"

#include <windows.h>

#include <string>

class TFieldOfViewPopup : public LView, public LReceiver {
public:
    static constexpr OSType kClassID = FourCharCode("FOV ");

    explicit TFieldOfViewPopup(LStream& stream);
    ~TFieldOfViewPopup() override;

    void DrawContent() override;
    void HandleClick(const SClickRecord& click) override;
    void ReceiveMessage(SInt32, void*) override {}

    // Greys the fields wider than the active view may show and names its
    // present field in the last item.
    void PrepareMenu();
    // Sets the field of the item's text; the last item sets nothing.
    void ApplyFieldOfViewItem(SInt16 itemID);

    HMENU GetMenuForTesting() const { return fMenu; }

private:
    HMENU fMenuBar = nullptr;
    HMENU fMenu = nullptr;
    double fHorizontalField = 0;
    double fVerticalField = 0;
};

class TElevationPopup : public LView, public LReceiver {
public:
    static constexpr OSType kClassID = FourCharCode("EleS");

    explicit TElevationPopup(LStream& stream);
    ~TElevationPopup() override;

    void DrawContent() override;
    void HandleClick(const SClickRecord& click) override;
    void ReceiveMessage(SInt32, void*) override {}

    // The menu for the active view's location, its "Hover" item set to the
    // location's state and its last item naming the present elevation;
    // none without an active view.
    HMENU PrepareMenu();
    void ApplyElevationItem(SInt16 itemID);

    HMENU GetPlanetMenuForTesting() const { return fPlanetMenu; }
    HMENU GetFixedMenuForTesting() const { return fFixedMenu; }

private:
    HMENU fPlanetMenuBar = nullptr;
    HMENU fPlanetMenu = nullptr;
    HMENU fFixedMenuBar = nullptr;
    HMENU fFixedMenu = nullptr;
};

// The text of the menu's item at the position; empty (and reported) when it
// has none.
std::string MenuItemText(HMENU menu, int position);
