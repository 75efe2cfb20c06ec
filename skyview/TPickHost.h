// What picking, the context menu and the hover idler need of the program
// around the sky view: its sounds and the planets floater. The application
// implements TPickHost and installs itself in gPickHost while it exists;
// without a host nothing is heard and no floater follows.
//
// The plug-ins take part through TPickPlugins: they add items to the
// context menu, may carry out a chosen command in place of the view, hear
// what lies under a resting mouse, and may take what is dropped on a view. The plug-in manager installs
// itself in gPickPlugins; without one the view acts alone.
#pragma once

#include "toolbox/ToolboxTypes.h"
#include "toolkit/LDragAndDrop.h"

class LMenu;
class TScene;
class TDynamicPlanet;
class TSelection;
class TSituation;

class TPickHost {
public:
    virtual ~TPickHost() = default;

    // Sound files exist and the user has sounds on.
    virtual Boolean AreSoundsOn() const = 0;
    // Whether the sound would be heard.
    virtual Boolean HasSound(SInt16 soundID) const = 0;
    virtual void PlaySound(SInt16 soundID) = 0;
    // True while a user is at the program.
    virtual Boolean IsOnDuty() const = 0;
    // The planets floater shows the body's row; nothing while it is closed.
    virtual void SelectPlanetRow(TDynamicPlanet* body) = 0;
};

extern TPickHost* gPickHost;

class TPickPlugins {
public:
    virtual ~TPickPlugins() = default;

    // Items of their own after the view's, for the object under the click
    // (nil allowed) and whether that object is selected.
    virtual void AddContextMenuItems(TSelection* object, TSituation* situation,
                                     Boolean objectSelected, LMenu* menu) = 0;
    // A chosen command at its item position; true when a plug-in carried
    // it out, so that the view does nothing more.
    virtual Boolean OfferContextCommand(TSelection* target, TSituation* situation,
                                        Boolean targetSelected, SInt16 itemIndex,
                                        SInt32 command) = 0;
    // What lies under a resting mouse over a sky view; nil and nil off the
    // sky.
    virtual void ReportObjectUnderMouse(TSelection* object, TSituation* situation) = 0;
    // Something dragged over the view, the mouse at the local point: whether
    // a plug-in accepts it or takes it.
    virtual void OfferDragAcceptance(DragReference drag, TScene* scene, QDPoint local, Boolean& outAccept,
                                     Boolean& outTake)
    {
        outAccept = false;
        outTake = false;
    }
    // Something was dropped on the view over the object (nil: none).
    virtual void BroadcastDrop(DragReference drag, TSituation* situation, TSelection* object) {}
};

extern TPickPlugins* gPickPlugins;
