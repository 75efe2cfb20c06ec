// The tool windows that show a situation's state, brought up to date after
// the situation changed. Each call does nothing while its window does not
// exist (before the application has built it, and in tests without it).
#pragma once

class TDynamicPlanet;
class TSituation;

void RefreshTimeDisplay(TSituation* situation);
void RefreshElevationButtons();
void RefreshLocationDisplay();
// Only while the planet window is shown.
void RefreshPlanetRow(TDynamicPlanet* planet);
void RefreshPlanetList();
void RefreshDisplayToggles();
