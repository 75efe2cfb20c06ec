#include "app/ProgramClasses.h"

#include "app/CDismissPane.h"
#include "astronomy/OrbitalElements.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TStationaryLocation.h"
#include "core/UClassRegistry.h"
#include "datatools/TFeedbackWindow.h"
#include "layers/TBackgroundLayer.h"
#include "layers/TCometOptionsPanel.h"
// Guide Star Catalog selections.
#include "layers/TGSCSelection.h"
#include "layers/TConstellationLayerHandler.h"
// Constellation selections.
#include "layers/TConstellationSelection.h"
// The coordinate guides and the on-screen information: their records and
// panels.
#include "layers/TGuideOptions.h"
#include "layers/TGuideOptionsPanel.h"
#include "layers/TInfoOptions.h"
#include "layers/TInfoOptionsPanel.h"
// The deep-sky layer's options, their panel and selections.
#include "layers/TMessierOptions.h"
#include "layers/TMessierOptionsPanel.h"
#include "layers/TMessierSelection.h"
// The Milky Way's options and their panel.
#include "layers/TMilkyWayOptions.h"
#include "layers/TMilkyWayOptionsPanel.h"
#include "layers/THorizonOptionsPanel.h"
#include "layers/TSelection.h"
#include "layers/TOption.h"
#include "layers/TOptionsPanel.h"
#include "layers/TPlanetOptionRecords.h"
#include "renderer/w_TSceneryPopup.h"
#include "layers/THorizonOptions.h"
#include "layers/TPlanetOptionsPanel.h"
#include "layers/TPlanetSelection.h"
#include "layers/TSituationSettings.h"
#include "layers/TStarOptions.h"
#include "layers/TStarOptionsPanel.h"
#include "layers/TStarSelection.h"
#include "toolkit/CBevelButton.h"
#include "toolkit/CColorPopup.h"
#include "toolkit/CEditSlider.h"
#include "toolkit/CGroupFrameView.h"
#include "toolkit/CNumberField.h"
#include "toolkit/TGreyTabView.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_CFontPopupMenu.h"
#include "skyview/TMagnitudesDialog.h"
// The constellations' panel and highlight dialog.
#include "layers/TConstellationOptionsPanel.h"
#include "skyview/TConstellationHighlightDialog.h"
#include "toolwindows/ToolWindowClasses.h"
// The Find, Go To and preferences windows.
#include "toolwindows/FindWindowClasses.h"
// Custom catalogues: their options, panel, legend and selections.
#include "layers/TCustomOptions.h"
#include "layers/TCustomOptionsPanel.h"
#include "layers/TCustomSelection.h"
#include "websky/TBookmarkListView.h"
#include "websky/TBookmarksDialog.h"
#include "websky/TEnclosureDialog.h"
#include "websky/TEnclosureEditDialog.h"

namespace {

// The records of layers that store nothing beyond the common part: the
// class makes the record's identity, the stream its settings.
template <class Record>
void* MakeStoredOption(LStream* stream)
{
    auto* record = new Record;
    TOption stored(stream);
    record->CopyOptions(stored);
    return record;
}

void RegisterToolkitClasses()
{
    RegisterClassCreator(CFontPopupMenu::kClassID, CFontPopupMenu::CreateFromStream);
    // The location editor's scenery pop-up.
    RegisterClassCreator(TSceneryPopup::kClassID, TSceneryPopup::CreateFromStream);
    RegisterClassCreator(CFontSizePopupMenu::kClassID, CFontSizePopupMenu::CreateFromStream);
    RegisterClassCreator(CColorPopup::kClassID, CColorPopup::CreateFromStream);
    RegisterSliderClasses();
    RegisterClassCreator(CCheckBoxGroup::kClassID, CCheckBoxGroup::CreateFromStream);
    RegisterNumberFieldClasses();
    RegisterBevelButtonClasses();
    RegisterFeedbackWindowClass();
    RegisterClassCreator(CDismissPane::kClassID, CDismissPane::CreateFromStream);
    RegisterClassCreator(TOptionsPanel::kClassID, TOptionsPanel::CreateFromStream);
    RegisterClassCreator(TStarOptionsPanel::kClassID, TStarOptionsPanel::CreateFromStream);
    RegisterClassCreator(TCometOptionsPanel::kClassID, TCometOptionsPanel::CreateFromStream);
    RegisterClassCreator(TPlanetOptionsPanel::kClassID, TPlanetOptionsPanel::CreateFromStream);
    // The deep-sky page of the Options dialog.
    RegisterClassCreator(TMessierOptionsPanel::kClassID, TMessierOptionsPanel::CreateFromStream);
    RegisterClassCreator(TMagnitudesDialog::kClassID, TMagnitudesDialog::CreateFromStream);
    // The constellations' options panel and highlight dialog.
    RegisterClassCreator(TConstellationOptionsPanel::kClassID, TConstellationOptionsPanel::CreateFromStream);
    RegisterClassCreator(TConstellationHighlightDialog::kClassID, TConstellationHighlightDialog::CreateFromStream);
    // The coordinate guides' and the on-screen information's panels.
    RegisterClassCreator(TGuideOptionsPanel::kClassID, TGuideOptionsPanel::CreateFromStream);
    RegisterClassCreator(TInfoOptionsPanel::kClassID, TInfoOptionsPanel::CreateFromStream);
    // The Milky Way's panel.
    RegisterClassCreator(TMilkyWayOptionsPanel::kClassID, TMilkyWayOptionsPanel::CreateFromStream);
    // The horizon's panel.
    RegisterClassCreator(THorizonOptionsPanel::kClassID, THorizonOptionsPanel::CreateFromStream);
    // Custom catalogues' options page and its legend.
    RegisterClassCreator(TCustomOptionsPanel::kClassID, TCustomOptionsPanel::CreateFromStream);
    RegisterClassCreator(TLegendPicture::kClassID, TLegendPicture::CreateFromStream);
    // The web sky's settings window, bookmarks dialog with its list, and
    // bookmark editor.
    RegisterClassCreator(TEnclosureDialog::kClassID, TEnclosureDialog::CreateFromStream);
    RegisterClassCreator(TBookmarksDialog::kClassID, TBookmarksDialog::CreateFromStream);
    RegisterClassCreator(TBookmarkListView::kClassID, TBookmarkListView::CreateFromStream);
    RegisterClassCreator(TEnclosureEditDialog::kClassID, TEnclosureEditDialog::CreateFromStream);
}

void RegisterAstronomyClasses()
{
    RegisterLocationClasses();
    RegisterTimeClasses();
    RegisterOrbitalElementClasses();
}

void RegisterOptionClasses()
{
    RegisterOptionClass(kBackgroundOptionsID, CreateBackgroundOptionsStream);
    RegisterOptionClass(kConstellationOptionsID, CreateConstellationOptionsStream);
    RegisterOptionClass(kSituationSettingsClassID, CreateSituationSettingsStream);
    RegisterOptionClass(kPlanetOptionsID, CreatePlanetOptionsStream);
    RegisterOptionClass(kCometOptionsID, CreateCometOptionsStream);
    RegisterOptionClass(kHorizonOptionsID, CreateHorizonOptionsStream);
    RegisterOptionClass(kStarOptionsID, CreateStarOptionsStream);
    // The deep-sky layer's record.
    RegisterOptionClass(kMessierOptionsID, CreateMessierOptionsStream);
    // The coordinate guides' and the on-screen information's records.
    RegisterOptionClass(kInfoOptionsID, CreateInfoOptionsStream);
    RegisterOptionClass(kEclipticGuide.fOptionsID, CreateGuideOptionsStream<TEclipticGuideOptions>);
    RegisterOptionClass(kLocalGuide.fOptionsID, CreateGuideOptionsStream<TLocalGuideOptions>);
    RegisterOptionClass(kGalacticGuide.fOptionsID, CreateGuideOptionsStream<TGalacticGuideOptions>);
    RegisterOptionClass(kEquatorialGuide.fOptionsID, CreateGuideOptionsStream<TEquatorialGuideOptions>);
    // The Milky Way's options; the second Milky Way's are never read back.
    RegisterOptionClass(kMilkyWayOptionsID, CreateMilkyWayOptionsStream);
    // Custom catalogues' records.
    RegisterOptionClass(kCustomOptionsID, CreateCustomOptionsStream);
}

} // namespace

void RegisterProgramClasses()
{
    UReanimator::RegisterFrameworkClasses();
    RegisterGreyTabClasses();
    RegisterToolkitClasses();
    RegisterToolWindowClasses();
    // The Find, Go To and preferences windows.
    RegisterFindWindowClasses();
    RegisterAstronomyClasses();
    RegisterOptionClasses();
    RegisterSelectionClasses();
    RegisterSelectionClass(kPlanetSelectionClassID, CreatePlanetSelectionStream);
    RegisterSelectionClass(kSAOSelectionClassID, CreateSAOSelectionStream);
    // Guide Star Catalog stars kept in documents.
    RegisterSelectionClass(kGSCSelectionClassID, CreateGSCSelectionStream);
    // Deep-sky objects kept in documents.
    RegisterSelectionClass(kMessierSelectionClassID, CreateMessierSelectionStream);
    // Constellations kept in documents.
    RegisterSelectionClass(kConstellationSelectionClassID, CreateConstellationSelectionStream);
    // Custom catalogue objects kept in documents.
    RegisterSelectionClass(kCustomSelectionClassID, CreateCustomSelectionStream);
}
