// The panels of the Viewing Location dialog, one per kind of location,
// built inside the dialog by the location's CreateEditPanel: a place on a
// body shows its saved places, its map and its fields ('PaPl', layout
// 2001); a point fixed in space or a space ship shows its saved points and
// its position ('PaFi', layout 2002). Each panel links its views so that a
// change in one is shown by the others.
#pragma once

#include "toolkit/LView.h"

class LCommander;
class TLocationEditView;
class TLocationMapPane;
class TPlanetLocation;
class TPlanetLocationTable;
class TStationaryLocation;

// The panel's pane ID in either layout, by which the dialog finds it.
constexpr SInt32 kLocationPanelID = FourCharCode("LoPa");
constexpr SInt16 kPlanetPanelLayout = 2001;
constexpr SInt16 kFixedPanelLayout = 2002;

class TLocationPanel : public LView {
public:
    using LView::LView;
};

class TPlanetPanel : public TLocationPanel {
public:
    static constexpr OSType kClassID = FourCharCode("PaPl");

    using TLocationPanel::TLocationPanel;

    void AttachLocation(TPlanetLocation* location);
    // After the location moved to another body.
    void RefreshPanel();

private:
    TPlanetLocation* fLocation = nullptr;               // not owned
    TPlanetLocationTable* fLocationList = nullptr;
    TLocationMapPane* fLocationSurface = nullptr;
    TLocationEditView* fLocationEdit = nullptr;
};

class TFixedPanel : public TLocationPanel {
public:
    static constexpr OSType kClassID = FourCharCode("PaFi");

    using TLocationPanel::TLocationPanel;

    void AttachLocation(TStationaryLocation* location);

private:
    TStationaryLocation* fLocation = nullptr;   // not owned
};

// Builds the panel of the location's kind into the container (the dialog,
// which is also its commander) and binds it.
void BuildPlanetLocationPanel(LView* container, TPlanetLocation* location);
void BuildFixedLocationPanel(LView* container, TStationaryLocation* location);

void RegisterLocationPanelClasses();
