// The active sky view: the one the menus, the tool windows and the
// plug-ins follow.
#include "skyview/TScene.h"

#include "core/LSender.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSkyViewPlugins.h"
#include "toolkit/LMenu.h"
#include "toolkit/LMenuBar.h"
#include "toolkit/LWindow.h"

namespace {

constexpr CommandT kOptionsCommand = 4500;
constexpr CommandT kMagnitudesCommand = 4502;
constexpr SInt16 kOptionsTexts = 10040;
// The items' texts with a sky view active, and with none (the defaults).
constexpr SInt16 kOptionsItemText = 11;
constexpr SInt16 kDefaultOptionsItemText = 12;
constexpr SInt16 kMagnitudesItemText = 13;
constexpr SInt16 kDefaultMagnitudesItemText = 14;

// Sets the text of the menu item that carries the command, found through the menu bar. Without a
// menu bar it quietly does nothing; a menu that cannot be found is reported and the text stays.
void RenameCommandItem(CommandT command, SInt16 textItem)
{
    if (gMenuBarObject == nullptr)
        return;
    SInt16 menuID = 0, item = 0;
    HMENU menuH = nullptr;
    gMenuBarObject->LocateCommand(command, menuID, menuH, item);
    LMenu* menuWithItem = gMenuBarObject->MenuWithID(menuID);
    if (menuWithItem == nullptr) {
        SignalString_("menuWithItem == NULL");
        return;
    }
    LString255 text;
    text.LoadIndexedString(kOptionsTexts, textItem);
    menuWithItem->SetItemTextAt(item, text);
}

void TellToolWindows()
{
    for (EToolWindow kind : {EToolWindow::kTools, EToolWindow::kTime, EToolWindow::kPlanets, EToolWindow::kToggles}) {
        // The cast gives null for a window that is absent or is no receiver, and such a kind is
        // skipped. The message carries no scene, so a receiver has to look up the active one
        // itself.
        if (auto* receiver = dynamic_cast<LReceiver*>(gSkyViewHost->GetToolWindow(kind)))
            receiver->ReceiveMessage(msg_ActiveSceneChanged, nullptr);
    }
}

} // namespace

void SetActiveScene(TScene* scene)
{
    // Without the application there are no menus, tool windows or
    // plug-ins to tell.
    if (gSkyViewHost == nullptr) {
        // On this path a repeated call with the same scene notes its activation again, unlike
        // below.
        TScene::sActiveScene = scene;
        if (scene != nullptr)
            scene->NoteActivation();
        return;
    }
    if (scene == TScene::sActiveScene)
        return;
    // True only when going between no scene and some scene. From none to a scene the items get
    // texts 11 and 13, back to none 12 and 14; from one scene to another the texts already fit.
    if ((scene == nullptr) != (TScene::sActiveScene == nullptr)) {
        RenameCommandItem(kOptionsCommand, scene == nullptr ? kDefaultOptionsItemText : kOptionsItemText);
        RenameCommandItem(kMagnitudesCommand, scene == nullptr ? kDefaultMagnitudesItemText : kMagnitudesItemText);
    }
    // Set before anyone is told, so that a tool window asking for the active scene during the
    // message finds the new one.
    TScene::sActiveScene = scene;
    TellToolWindows();
    if (scene != nullptr)
        scene->NoteActivation();
    if (gSkyViewPlugins != nullptr)
        gSkyViewPlugins->BroadcastSceneChange(scene);
}
