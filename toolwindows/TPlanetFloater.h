// The window of the planet floater: the solar-system bodies of the active
// sky view and buttons for the selected one.
#pragma once

#include "toolwindows/TToolFloater.h"

class TPlanetFloater : public TToolFloater {
public:
    static constexpr OSType kClassID = FourCharCode("FlPl");
    static constexpr SInt16 kLayoutID = 1500;

    explicit TPlanetFloater(LStream& stream);
    ~TPlanetFloater() override;

    // After each drawing of the active sky view: while the floater is
    // shown, its list follows what rose and set.
    void UpdatePlanetList();

protected:
    WindowState* GetWindowState() const override;
};
