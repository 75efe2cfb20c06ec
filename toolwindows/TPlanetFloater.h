// The window of the planet floater: the solar-system bodies of the active
// sky view and buttons for the selected one.
#pragma once

#include "toolwindows/TToolFloater.h"

class TDynamicPlanet;

class TPlanetFloater : public TToolFloater {
public:
    static constexpr OSType kClassID = FourCharCode("FlPl");
    static constexpr SInt16 kLayoutID = 1500;

    explicit TPlanetFloater(LStream& stream);
    ~TPlanetFloater() override;

    // The body's row becomes the selected one.
    void SelectPlanetRow(TDynamicPlanet* planet);
    // The id of the body of the selected row; 0 for none.
    // After each drawing of the active sky view: while the floater is
    // shown, its list follows what rose and set.
    void UpdatePlanetList();

protected:
    WindowState* GetWindowState() const override;

private:
    SInt32 fSelectedPlanetID = 0;
};
