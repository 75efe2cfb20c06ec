// The tool windows that show a situation's state, brought up to date after
// the situation changed. The tool windows live above the sky view, so the
// application implements TFloaterRefresher with its real windows and
// installs it in gFloaterRefresher. Each call does nothing without one
// (before the application has built it, and in tests without it) and while
// its window does not exist.
#pragma once

class TDynamicPlanet;
class TSituation;

class TFloaterRefresher {
public:
    virtual ~TFloaterRefresher() = default;

    virtual void RefreshTimeDisplay(TSituation* situation) = 0;
    virtual void RefreshElevationButtons() = 0;
    virtual void RefreshLocationDisplay() = 0;
    // Only while the planet window is shown.
    virtual void RefreshPlanetRow(TDynamicPlanet* planet) = 0;
    virtual void RefreshPlanetList() = 0;
    virtual void RefreshDisplayToggles() = 0;
    // The whole planet window drawn anew, shown or not.
    virtual void RedrawPlanetWindow() = 0;
};

extern TFloaterRefresher* gFloaterRefresher;

void RefreshTimeDisplay(TSituation* situation);
void RefreshElevationButtons();
void RefreshLocationDisplay();
void RefreshPlanetRow(TDynamicPlanet* planet);
void RefreshPlanetList();
void RefreshDisplayToggles();
void RedrawPlanetWindow();
