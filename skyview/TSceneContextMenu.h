// The pop-up menu of what can be done with the object under a click in a
// sky view: select or deselect it, select the constellation there, centre
// and zoom on it, its information, the sky from a body, a body's orbit and
// paths, and the plug-ins' own items. A right click shows the menu; a left
// click with a selection tool carries out its first choice (select,
// deselect or select the constellation) without showing it.
//
// The object lives only for the click: its constructor finds the objects,
// builds the menu, shows it or makes the default choice, and carries out
// the chosen command through its own receiver; the caller deletes it at
// once.
#pragma once

#include "core/LSender.h"
#include "toolkit/LControlPane.h"

#include <memory>

class LMenu;
class LString;
class TScene;
class TSelection;

// The menu's texts, and what the control sends.
constexpr SInt16 kContextMenuStrings = 10044;
constexpr SInt32 kContextMenuMessage = FourCharCode("cont");

// The menu's commands.
enum : SInt32 {
    kSelectObjectCommand = 1000,
    kDeselectAllCommand = 1001,
    kCentreObjectCommand = 1003,
    kSelectConstellationCommand = 1004,
    kZoomObjectCommand = 1005,
    kObjectInfoCommand = 1006,
    kShowOrbitCommand = 1007,
    kLocalPathCommand = 1008,
    kCelestialPathCommand = 1009,
    kViewFromBodyCommand = 1010,
};

class TSceneContextMenu : public LReceiver, public LControlPane {
public:
    // The pane record places the (empty) control 10 pixels up and left of
    // the click; the value message is kContextMenuMessage.
    TSceneContextMenu(const SPaneInfo& paneInfo, SInt32 valueMessage, const SClickRecord& click,
                      TScene* scene, Boolean showMenu);
    ~TSceneContextMenu() override;

    // The control's record for a click at the local point.
    static SPaneInfo PaneInfoForClick(QDPoint localPoint);

    // kContextMenuMessage only; the parameter points to the command.
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // Tests answer the command in place of the shown menu (nil: show it).
    static void SetChooserForTesting(SInt32 (*chooser)(LMenu& menu));

    LMenu* GetMenuForTesting() const { return fMenu.get(); }
    TSelection* GetPickedForTesting() const { return fPicked.get(); }
    Boolean GetDefaultDeselectForTesting() const { return fDefaultDeselect; }

private:
    void FindObjects(SInt16 tool);
    void BuildMenu(SInt16 tool, Boolean showMenu);
    void AddItem(const LString& text, SInt32 command);
    void AddSeparator();
    void AddBodyItems();
    void ShowMenu();
    void MakeDefaultChoice(SInt16 tool);
    void SendCommand(SInt32 command);
    void CarryOut(SInt32 command);
    void ChangeSelection(SInt32 command);
    void CentreOn(TSelection* target, SInt16 undoItem, Boolean zoom, Boolean select);
    void ToggleBodyDisplay(SInt32 command);
    void ViewFromBody();
    // The picked object, or the constellation when nothing was picked.
    TSelection* GetTarget() const;

    std::unique_ptr<LMenu> fMenu;
    TScene* fScene;
    std::unique_ptr<TSelection> fPicked;
    std::unique_ptr<TSelection> fConstellation;
    EventRecord fEvent;
    QDPoint fClickPoint;
    Boolean fClickable = false;
    Boolean fDefaultDeselect = false;
    SInt16 fItemCount = 0;
};
