// The information window of one sky object: its name, an icon that drags
// the object, the data lines of its kind and, for most kinds, the panel of
// its rise, transit and set times, position and small sky view. Each window
// describes its object for a place and moment of its own, copied from the
// sky view it was opened from, and does not follow that view; dropped times
// and locations move it. There is one window per object.
#pragma once

#include "skyview/TSituationDropTarget.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/LWindow.h"

#include <memory>
#include <vector>

class TLayerCanvas;
class TScene;
class TSelection;
class TSituation;

// Every information window's content opens at this point of the screen.
constexpr SInt16 kInfoWindowLeft = 90;
constexpr SInt16 kInfoWindowTop = 55;
// The light grey of the windows' background.
constexpr UInt16 kInfoWindowGrey = 0xEEEE;

class TInfoWindow : public LWindow {
public:
    static constexpr OSType kClassID = FourCharCode("GetI");

    explicit TInfoWindow(LStream& stream);
    ~TInfoWindow() override;
    TInfoWindow(const TInfoWindow&) = delete;
    TInfoWindow& operator=(const TInfoWindow&) = delete;

    // Fills the freshly built window once; each kind adds its data lines.
    virtual void FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene);

    Boolean IsSameObject(const TSelection& selection) const;
    // Only the window's own object may be dropped on it.
    Boolean AcceptsDroppedSelection(const TSelection* selection) const;
    // Centres the small sky view on the object and follows it.
    void ReceiveDroppedSelection(const TSelection& selection, Boolean zoom);

    TSelection* GetSelection() const { return fSelection.get(); }
    TSituation* GetSituation() const { return fSituation; }
    TScene* GetReceivingScene() const { return fReceivingScene; }

    // The object's window to the front, else a new one; see TInfoWindowHost.
    static void ShowInfoWindow(TSelection& selection, TScene& scene);
    // The windows in the order they were made.
    static const std::vector<TInfoWindow*>& GetInfoWindowList() { return sGetInfoList; }
    // How many opening sounds the windows asked for.
    static SInt32 OpeningSoundsForTesting() { return sOpeningSounds; }

protected:
    // The panel of times, position and small sky view, at the bottom.
    void BuildInfoPanel(TScene& scene);
    // The small sky view that takes dropped objects.
    void SetReceivingScene(TScene* scene);
    // A pane of the layout; nil when the layout lacks it.
    template <class T>
    T* FindPane(OSType paneID)
    {
        return dynamic_cast<T*>(FindPaneWithID(SInt32(paneID)));
    }
    // The caption of the layout, with the text; nothing when it lacks it.
    void SetPaneText(OSType paneID, const std::string& text);

    std::unique_ptr<TSelection> fSelection;
    Boolean fSelectOnFill = false;
    TSituation* fSituation = nullptr;        // a sub-commander of the window
    TSituation* fEventSituation = nullptr;   // the event search moves its time

private:
    class TDropTarget;
    void MakeSituations();
    void AddCentreIcon();
    void AddNameCaption(TScene& scene);

    std::unique_ptr<TDropTarget> fDropTarget;
    TScene* fReceivingScene = nullptr;   // a subpane

    static std::vector<TInfoWindow*> sGetInfoList;
    static SInt32 sOpeningSounds;
};

// The icon that stands for the window's object: dragging it drags the
// object into sky windows and other information windows.
class TCentreIconButton : public CIconBevelButton {
public:
    TCentreIconButton(const SPaneInfo& info, const TSelection* object);
    // A press drags the object; nothing else.
    void DispatchClick(SClickRecord& click) override;

private:
    const TSelection* fObject;   // the window's object, not owned
};

// Installs the windows as the selections' information windows.
void InstallInfoWindowHost();
