// The planet floater: the solar-system bodies of the active sky view in a
// list, and six buttons for the selected body: go there, centre, lock on,
// add a body orbiting it, edit (or view) it, and delete it.
#pragma once

#include "toolwindows/TToolFloater.h"

class TDynamicPlanet;
class TPlanetListTable;

class TPlanetFloater : public TToolFloater {
public:
    static constexpr OSType kClassID = FourCharCode("FlPl");
    static constexpr SInt16 kLayoutID = 1500;

    explicit TPlanetFloater(LStream& stream);
    ~TPlanetFloater() override;

    void BuildDone() override;
    void ShownHook() override;
    // The list's selection, the buttons and the change of the active sky
    // view; without a sky view only the last.
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // Hides the floater through the tools floater's toggle; the floater is
    // never deleted while the program runs.
    void RequestClose() override;
    // The list is kept a whole number of rows high.
    void SetContentBounds(const QDRect& bounds) override;

    // The body's row becomes the selected one.
    void SelectPlanetRow(TDynamicPlanet* planet);
    // After a drawing of the active sky view: while the floater is shown,
    // its list follows what rose and set.
    void UpdatePlanetList();
    // The buttons follow the selected body and the open orbit editors.
    void UpdatePlanetButtons();
    // The orbit editor of the body.
    void OpenOrbitEditor(SInt32 planetID);

    TPlanetListTable* GetPlanetList() const { return fPlanetPathList; }

protected:
    WindowState* GetWindowState() const override;

private:
    void ShowActiveSituation();
    void AddPlanet();
    void DeleteSelectedPlanet();
    void InstallToolTips();

    TPlanetListTable* fPlanetPathList = nullptr;
};
