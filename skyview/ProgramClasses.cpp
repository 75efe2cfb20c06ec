/*
 * Registers the creators of the classes the program builds from streams, each under its class ID.
 * One public function runs the groups in turn: framework, grey tabs, toolkit controls, astronomy
 * classes and options. It has to run before anything looks up one of these classes by its ID.
 */
#include "skyview/ProgramClasses.h"

#include "astronomy/OrbitalElements.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TStationaryLocation.h"
#include "core/UClassRegistry.h"
#include "skyview/TOption.h"
#include "skyview/TSituationSettings.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/CEditSlider.h"
#include "toolkit/CGroupFrameView.h"
#include "toolkit/CNumberField.h"
#include "toolkit/TGreyTabView.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_CFontPopupMenu.h"

namespace {

// Single classes are registered here with their ID and creator; sliders, number fields and bevel
// buttons go through a function of their own.
void RegisterToolkitClasses()
{
    RegisterClassCreator(CFontPopupMenu::kClassID, CFontPopupMenu::CreateFromStream);
    RegisterClassCreator(CFontSizePopupMenu::kClassID, CFontSizePopupMenu::CreateFromStream);
    RegisterClassCreator(CColorPopup::kClassID, CColorPopup::CreateFromStream);
    RegisterSliderClasses();
    RegisterClassCreator(CCheckBoxGroup::kClassID, CCheckBoxGroup::CreateFromStream);
    RegisterNumberFieldClasses();
    RegisterBevelButtonClasses();
}

void RegisterAstronomyClasses()
{
    RegisterLocationClasses();
    RegisterTimeClasses();
    RegisterOrbitalElementClasses();
}

// Options are registered through RegisterOptionClass instead of RegisterClassCreator.
void RegisterOptionClasses()
{
    RegisterOptionClass(kSituationSettingsClassID, CreateSituationSettingsStream);
}

} // namespace

void RegisterProgramClasses()
{
    UReanimator::RegisterFrameworkClasses();
    RegisterGreyTabClasses();
    RegisterToolkitClasses();
    RegisterAstronomyClasses();
    RegisterOptionClasses();
}
