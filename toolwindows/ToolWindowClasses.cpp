#include "toolwindows/ToolWindowClasses.h"

#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "toolwindows/TInfoWindow.h"
#include "toolwindows/TInfoWindowKinds.h"
#include "toolwindows/TLayerToggle.h"
#include "toolwindows/TPlanetFloater.h"
// The planet floater's list.
#include "toolwindows/TPlanetListTable.h"
#include "toolwindows/TTimeFloater.h"
#include "toolwindows/TTogglerFloater.h"
#include "toolwindows/TToolsFloater.h"
// The controls of the tools floater.
#include "toolwindows/TScreenModeButton.h"
#include "toolwindows/TViewStepButtons.h"
#include "toolwindows/w_TViewPopups.h"
// The Viewing Location dialog.
#include "toolwindows/TLocationDialog.h"
// The orbit editor.
#include "toolwindows/TOrbitEditor.h"

namespace {

template <class T>
void* MakeFromStream(LStream* stream)
{
    return new T(*stream);
}

} // namespace

void RegisterToolWindowClasses()
{
    RegisterClassCreator(TPlanetFloater::kClassID, MakeFromStream<TPlanetFloater>);
    RegisterClassCreator(TToolsFloater::kClassID, MakeFromStream<TToolsFloater>);
    RegisterClassCreator(TTimeFloater::kClassID, MakeFromStream<TTimeFloater>);
    RegisterClassCreator(TTogglerFloater::kClassID, MakeFromStream<TTogglerFloater>);
    RegisterClassCreator(TLayerToggle::kClassID, MakeFromStream<TLayerToggle>);
    // The information windows, and their opening for the selections.
    RegisterInfoWindowClasses();
    InstallInfoWindowHost();
    // The controls of the tools floater.
    RegisterClassCreator(TScreenModeButton::kClassID, MakeFromStream<TScreenModeButton>);
    RegisterClassCreator(TFieldOfViewPopup::kClassID, MakeFromStream<TFieldOfViewPopup>);
    RegisterClassCreator(TElevationPopup::kClassID, MakeFromStream<TElevationPopup>);
    RegisterClassCreator(TElevationButton::kClassID, MakeFromStream<TElevationButton>);
    RegisterClassCreator(TZoomButton::kClassID, MakeFromStream<TZoomButton>);
    // The Viewing Location dialog.
    RegisterLocationDialogClasses();
    // The planet floater's list.
    RegisterClassCreator(TPlanetListTable::kClassID, MakeFromStream<TPlanetListTable>);
    RegisterOrbitEditorClasses();
}
