// The program's single menu bar: every submenu of the Win32 main menu,
// wrapped in an LMenu and kept in a list, so that menus are found by ID and
// commands by menu and item, and the event dispatcher can walk every item to
// refresh its state. Win32 itself tracks menu clicks and accelerators turn
// keys into commands, so the bar resolves neither.
#pragma once

#include "toolkit/LMenu.h"

struct EventRecord;

// The Window menu: the application lists its windows there, plug-ins their
// own windows.
constexpr SInt16 kWindowMenuID = 10;

class LMenuBar {
public:
    // Wraps the submenus of gWindowsMenuBar, depth first, numbering them
    // from 0.
    LMenuBar();
    LMenuBar(const LMenuBar&) = delete;
    LMenuBar& operator=(const LMenuBar&) = delete;
    virtual ~LMenuBar();

    virtual CommandT MenuCommandSelection(const EventRecord& mouseEvent);
    virtual Boolean CouldBeKeyCommand(const EventRecord& keyEvent);
    virtual CommandT FindKeyCommand(const EventRecord& keyEvent);

    // Puts the menu at the head of the list, then wraps and installs the
    // submenus of its items that have no wrapper yet, depth first.
    void InstallMenu(LMenu* menu);
    // Takes the menu out of the list and its item out of its parent menu;
    // the wrapper and its Win32 menu then belong to the caller.
    void DetachMenu(LMenu* menu);

    LMenu* MenuWithID(SInt16 menuID) const;
    // The first menu of the list that has an item for the command; all zero
    // when none has.
    void LocateCommand(CommandT command, SInt16& menuID, HMENU& menuH, SInt16& item) const;
    // A nil cursor starts at the head of the list.
    Boolean StepToNextMenu(LMenu*& menu) const;
    // Walks every item of every menu: an HMENU cursor of nil starts at the
    // first item of the head of the list.
    Boolean StepToNextCommand(SInt16& item, HMENU& menuH, LMenu*& menu, CommandT& command) const;


private:
    void WrapSubmenus(HMENU parent);
    LMenu* MenuWithHandle(HMENU menuH) const;
    void Unlink(LMenu* menu);
    void RemoveFromParent(LMenu* menu);

    HMENU mMainMenuH;
    LMenu* mMenuList = nullptr;
};

extern LMenuBar* gMenuBarObject;
