/*
 * Builds the panel for one kind of location from its layout resource and connects the views inside
 * it. The two Build functions go through BuildPanel and then AttachLocation, which finds the views
 * by pane ID, gives them the location and links them as each other's receivers. The views of a
 * panel share that one location, which the panel does not own, so it has to outlive them.
 */
#include "toolwindows/TLocationPanels.h"

#include "astronomy/TPlanetLocation.h"
#include "astronomy/TStationaryLocation.h"
#include "core/LCommander.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "toolkit/UReanimator.h"
#include "toolwindows/TLocationEditViews.h"
#include "toolwindows/TLocationMapPane.h"
#include "toolwindows/TLocationTable.h"

namespace {

constexpr SInt32 kListPane = FourCharCode("LoLi");
constexpr SInt32 kMapPane = FourCharCode("LoSu");
constexpr SInt32 kEditPane = FourCharCode("LoEd");
constexpr SInt32 kAddButton = FourCharCode("AddN");
constexpr SInt32 kRemoveButton = FourCharCode("Remo");

// Each view hears the others of the panel.
void Link(LSender* from, LReceiver* to)
{
    // One call links one direction, so a pair needs two. A missing view is passed over and the
    // rest are still linked.
    if (from != nullptr && to != nullptr)
        from->AddReceiver(to);
}

template <class Panel>
Panel* BuildPanel(LView* container, SInt16 layout)
{
    if (container == nullptr)
        return nullptr;
    LPane* built = nullptr;
    try {
        built = UReanimator::BuildViewFromResource(layout, container, dynamic_cast<LCommander*>(container));
    } catch (ExceptionCode) {
        SignalString_("fSubView == NULL");
        return nullptr;
    }
    // A view of another class gives null here, just as a null result does, so both are signalled
    // and neither reaches AttachLocation.
    auto* panel = dynamic_cast<Panel*>(built);
    if (panel == nullptr)
        SignalString_("fSubView == NULL");
    return panel;
}

} // namespace

void TPlanetPanel::AttachLocation(TPlanetLocation* location)
{
    fLocation = location;
    fLocationList = dynamic_cast<TPlanetLocationTable*>(FindPaneWithID(kListPane));
    // A missing view is signalled but does not stop the binding of the others.
    if (fLocationList == nullptr)
        SignalString_("fLocationList == NULL");
    else
        fLocationList->AttachLocation(location, FindPaneWithID(kAddButton), FindPaneWithID(kRemoveButton));
    fLocationSurface = dynamic_cast<TLocationMapPane*>(FindPaneWithID(kMapPane));
    if (fLocationSurface == nullptr)
        SignalString_("fLocationSurface == NULL");
    else
        fLocationSurface->AttachLocation(location);
    fLocationEdit = dynamic_cast<TLocationEditView*>(FindPaneWithID(kEditPane));
    if (fLocationEdit == nullptr)
        SignalString_("fLocationEdit == NULL");
    else
        fLocationEdit->AttachLocation(location);
    // Three views, each hearing the other two, make six links. They are made after the views have
    // been given the location, so that no message between them comes before it.
    Link(fLocationEdit, fLocationSurface);
    Link(fLocationList, fLocationSurface);
    Link(fLocationSurface, fLocationEdit);
    Link(fLocationList, fLocationEdit);
    Link(fLocationSurface, fLocationList);
    Link(fLocationEdit, fLocationList);
}

void TPlanetPanel::RefreshPanel()
{
    FocusForDrawing();
    if (fLocationList != nullptr)
        fLocationList->PlanetChanged();
    // The whole map is redrawn because its fill is the body's colour; the map's answer to
    // msg_LocationShown would renew only the places of the old and new ring.
    if (fLocationSurface != nullptr)
        fLocationSurface->InvalidateFrame();
    if (fLocationEdit != nullptr)
        fLocationEdit->RefreshEditView();
}

void TFixedPanel::AttachLocation(TStationaryLocation* location)
{
    fLocation = location;
    // The two views are needed here only for binding, so the panel keeps no pointers to them. If
    // either is missing, the other still gets the location but nothing is linked.
    auto* list = dynamic_cast<TFixedLocationTable*>(FindPaneWithID(kListPane));
    if (list != nullptr)
        list->AttachLocation(location, FindPaneWithID(kAddButton), FindPaneWithID(kRemoveButton));
    auto* position = dynamic_cast<TSpacePositionView*>(FindPaneWithID(kEditPane));
    if (position != nullptr)
        position->AttachLocation(location);
    if (list != nullptr && position != nullptr) {
        Link(list, position);
        Link(position, list);
    }
}

void BuildPlanetLocationPanel(LView* container, TPlanetLocation* location)
{
    if (auto* panel = BuildPanel<TPlanetPanel>(container, kPlanetPanelLayout))
        panel->AttachLocation(location);
}

void BuildFixedLocationPanel(LView* container, TStationaryLocation* location)
{
    if (auto* panel = BuildPanel<TFixedPanel>(container, kFixedPanelLayout))
        panel->AttachLocation(location);
}

void RegisterLocationPanelClasses()
{
    // Has to run before a panel is built, since the layouts name their views by class ID.
    RegisterClassCreator(TPlanetPanel::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TPlanetPanel(*stream)); });
    RegisterClassCreator(TFixedPanel::kClassID,
                         [](LStream* stream) -> void* { return static_cast<LPane*>(new TFixedPanel(*stream)); });
}
