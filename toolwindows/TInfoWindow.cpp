#include "toolwindows/TInfoWindow.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "astronomy/TTimeFlowHost.h"
#include "core/LStream.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "layers/TInfoWindowHost.h"
#include "layers/TPreferences.h"
#include "layers/TSelection.h"
#include "layers/TSkyViewHost.h"
#include "skyview/FloaterRefresh.h"
#include "skyview/TOptionSet.h"
#include "skyview/TReadoutPanes.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "skyview/TSituationDropTarget.h"
#include "toolkit/CColorCaption.h"
#include "toolkit/LDocApplication.h"
#include "toolkit/LDragTask.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_DragDrop.h"
#include "toolwindows/InfoDataLines.h"
#include "toolwindows/TInfoPanel.h"

#include <algorithm>
#include <memory>

std::vector<TInfoWindow*> TInfoWindow::sGetInfoList;
SInt32 TInfoWindow::sOpeningSounds = 0;

namespace {

constexpr SInt16 kCentreIcon = 7701;
constexpr SInt16 kOpeningSound = 9060;
constexpr SInt16 kNameTraits = 137;
constexpr SInt16 kTitleItem = 15;
constexpr SInt16 kCentreIconTip = 1;
constexpr const RGBColor kGrey{kInfoWindowGrey, kInfoWindowGrey, kInfoWindowGrey};

void PlayInterfaceSound(SInt16 sound)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(sound);
}

// The layers of the situations take the options an information window
// starts with. The application's option records carry them there, and are
// given back what they held, so that the user's options and the situations
// made later are untouched.
void GiveInfoDefaults(TSituation* first, TSituation* second)
{
    if (gOptionSet == nullptr)
        return;
    const std::unique_ptr<LStream> saved = gOptionSet->MakeSnapshot();
    gOptionSet->SetInfoDefaultsOfCurrent();
    for (TSituation* situation : {first, second}) {
        gOptionSet->ApplyToSituation(situation, false);
        situation->SetChanged(false);
    }
    gOptionSet->ReadCurrentOptions(saved.get(), kOptionsFileVersion);
}

} // namespace

// --- The drops -----------------------------------------------------------------------

class TInfoWindow::TDropTarget : public TSituationDropTarget {
public:
    TDropTarget(TInfoWindow* window, TSituation* situation)
        : TSituationDropTarget(window, situation), fWindow(window)
    {
    }

protected:
    // Times and locations as any sky window takes them; objects only when
    // they are the window's own.
    Boolean AcceptsDrop(DragReference drag) override
    {
        const void* item = nullptr;
        switch (ChooseDropAction(drag, fSituation, HasReceivingScene(), item)) {
        case EDropAction::kCentre:
            return fWindow->AcceptsDroppedSelection(static_cast<const TSelection*>(item));
        case EDropAction::kNone:
            return false;
        default:
            return true;
        }
    }

    void HandleDrop(DragReference drag) override
    {
        const void* item = nullptr;
        const Boolean alt = (drag->GetDropKeys() & MK_ALT) != 0;
        switch (ChooseDropAction(drag, fSituation, HasReceivingScene(), item)) {
        case EDropAction::kTime:
            TakeTime(item);
            // An event time of an information window also brings its object.
            if (const auto* event = dynamic_cast<const TEventTimePane*>(static_cast<const TReadoutPane*>(item)))
                if (event->GetObject() != nullptr)
                    fWindow->ReceiveDroppedSelection(*event->GetObject(), alt);
            break;
        case EDropAction::kLocation:
            // The window has no view of its own whose direction a location
            // with Alt could copy: it takes the location alone.
            TakeLocation(item, false);
            break;
        case EDropAction::kCentre:
            if (fWindow->AcceptsDroppedSelection(static_cast<const TSelection*>(item)))
                fWindow->ReceiveDroppedSelection(*static_cast<const TSelection*>(item), alt);
            break;
        case EDropAction::kNone:
            break;
        }
    }

private:
    TInfoWindow* fWindow;
};

// --- The window ----------------------------------------------------------------------

TInfoWindow::TInfoWindow(LStream& stream) : LWindow(stream)
{
    SetContentColors(nullptr, &kGrey);
    sGetInfoList.push_back(this);
    QDRect content = ContentRectOnScreen();
    const SInt16 width = SInt16(content.right - content.left);
    const SInt16 height = SInt16(content.bottom - content.top);
    content = QDRect{kInfoWindowTop, kInfoWindowLeft, SInt16(kInfoWindowTop + height),
                     SInt16(kInfoWindowLeft + width)};
    SetContentBounds(content);
    MakeSituations();
    fDropTarget = std::make_unique<TDropTarget>(this, fSituation);
}

TInfoWindow::~TInfoWindow()
{
    // The target may be the small sky view or a situation of this window:
    // it goes to the window's super commander before they are gone, so that
    // the program's commands still find a target.
    for (LCommander* target = LCommander::GetTarget(); target != nullptr; target = target->GetSuperCommander()) {
        if (target == this) {
            LCommander::ChangeTarget(GetSuperCommander());
            break;
        }
    }
    if (gSkyViewHost != nullptr)
        gSkyViewHost->RemoveFromWindowMenu(this);
    fDropTarget.reset();
    const auto at = std::find(sGetInfoList.begin(), sGetInfoList.end(), this);
    if (at == sGetInfoList.end())
        SignalString_("sGetInfoList == NULL");
    else
        sGetInfoList.erase(at);
    // The panes go with the window, before the object they describe.
    DeleteAllSubpanes();
    fSelection.reset();
}

// Each situation belongs to the window, which frees it with its other
// sub-commanders. The window's time stands still, a day a step.
void TInfoWindow::MakeSituations()
{
    fSituation = new TSituation(this);
    fSituation->fTime->SetFlowCommand(cmd_StopTime, false);
    fSituation->fTime->SetTimeStep(1, timeUnit_Day);
    fEventSituation = new TSituation(this);
    GiveInfoDefaults(fSituation, fEventSituation);
    for (TSituation* situation : {fSituation, fEventSituation})
        if (situation->fPlanetStore != nullptr)
            situation->fPlanetStore->HideAllOrbits();
}

void TInfoWindow::FillInfoWindow(const TSelection& selection, Boolean selectOnFill, TScene& scene)
{
    fSelectOnFill = selectOnFill;
    fSelection.reset(selection.Clone());
    AddCentreIcon();
    AddNameCaption(scene);
    fSelection->SetLayerShown(fSituation, true);
    if (selectOnFill)
        fSituation->SelectOnly(fSelection->Clone());
    TSituation* source = scene.fSituation;
    if (source != nullptr && source->fXLocation != nullptr)
        fSituation->SetViewingLocation(source->fXLocation->CloneLocation(fSituation));
    RefreshElevationButtons();
    if (source != nullptr)
        fSituation->fTime->SetJulianDate(source->fTime->GetJulianDate(), false);
    fSituation->SetChanged(false);
}

void TInfoWindow::AddCentreIcon()
{
    auto* button = new TCentreIconButton(
        SPaneInfo{SInt32(FourCharCode("Cntr")), 16, 16, true, true, {false, false, false, false}, 17, 14, 0, this},
        fSelection.get());
    button->CompleteBuild();
    button->InstallToolTip(8, 8, kInfoToolTipList, kCentreIconTip);
    button->EnablePane();
}

// The object's name as the source view names it, and the window's title.
void TInfoWindow::AddNameCaption(TScene& scene)
{
    Str255 name{};
    fSelection->GetName(name, scene.fSituation);
    SInt32 width = 0;
    if (FocusForDrawing()) {
        UTextTraits::ApplyTextTraits(kNameTraits);
        width = gGDI.MeasureText(name);
    } else {
        width = name[0] * 12;
    }
    auto* caption = new CColorCaption(
        SPaneInfo{SInt32(FourCharCode("Name")), SInt16(width + 2), 26, true, true, {false, false, false, false}, 42,
                  10, 0, this},
        name, kNameTraits, &kGrey);
    caption->AddAddOn(new LEraseBackgroundAddOn(true));
    LString255 title;
    title.LoadIndexedString(kInfoTextStrings, kTitleItem);
    const std::string titleText = PascalToStdString(name) + PascalToStdString(title.AsStringPtr());
    Str255 pascalTitle{};
    StdStringToPascal(titleText, pascalTitle);
    SetDescriptor(pascalTitle);
    if (gSkyViewHost != nullptr)
        gSkyViewHost->AddToWindowMenu(this);
}

void TInfoWindow::SetPaneText(OSType paneID, const std::string& text)
{
    LPane* pane = FindPaneWithID(SInt32(paneID));
    if (pane == nullptr)
        return;
    Str255 pascalText{};
    StdStringToPascal(text, pascalText);
    pane->SetDescriptor(pascalText);
}

Boolean TInfoWindow::IsSameObject(const TSelection& selection) const
{
    return fSelection != nullptr && fSelection->Equals(selection);
}

Boolean TInfoWindow::AcceptsDroppedSelection(const TSelection* selection) const
{
    return fReceivingScene != nullptr && selection != nullptr && IsSameObject(*selection);
}

// The small sky goes to the object exactly, zooms only with Alt, slews as
// the user's pan choice says and selects as the window's filling did.
void TInfoWindow::ReceiveDroppedSelection(const TSelection& selection, Boolean alt)
{
    if (fReceivingScene == nullptr)
        return;
    const Boolean pan = gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fPanToObjects;
    // The view works on a copy: the dropped object stays its source's.
    std::unique_ptr<TSelection> object(selection.Clone());
    fReceivingScene->CentreOnObject(object.get(), kCentreDropUndoItem, true, alt, pan, fSelectOnFill, true);
}

void TInfoWindow::SetReceivingScene(TScene* scene)
{
    fReceivingScene = scene;
    if (fDropTarget != nullptr)
        fDropTarget->SetReceivingScene(scene);
}

void TInfoWindow::BuildInfoPanel(TScene& scene)
{
    QDRect frame{};
    ComputePortFrame(frame);
    auto* panel = new TInfoPanel(
        SPaneInfo{SInt32(TInfoPanel::kPaneID), TInfoPanel::kWidth, TInfoPanel::kHeight, true, true,
                  {true, true, true, true}, 8, frame.bottom - 180, 0, this},
        SViewInfo{0, 0, 0, 0, 1, 1, 0}, *fSelection, fSituation, fEventSituation, scene);
    SetReceivingScene(panel->GetSkyView());
    panel->CompleteBuild();
}

// --- Opening -------------------------------------------------------------------------

void TInfoWindow::ShowInfoWindow(TSelection& selection, TScene& scene)
{
    for (TInfoWindow* window : sGetInfoList) {
        if (window->IsSameObject(selection)) {
            window->BringToFront();
            return;
        }
    }
    // Centring and locking inside the new window make no sound.
    TPreferences* preferences = gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr;
    const Boolean useSound = preferences != nullptr && preferences->fUseSound;
    if (preferences != nullptr)
        preferences->fUseSound = false;
    LWindow* made = selection.OpenInfoWindow(&scene);
    if (preferences != nullptr)
        preferences->fUseSound = useSound;
    if (made == nullptr)
        return;
    made->ShowPane();
    made->BringToFront();
    ++sOpeningSounds;
    PlayInterfaceSound(kOpeningSound);
    made->DrawInRegion(nullptr);
}

// --- The centre icon -----------------------------------------------------------------

TCentreIconButton::TCentreIconButton(const SPaneInfo& info, const TSelection* object)
    : CIconBevelButton(info, SInt32(FourCharCode("Cntr")), 0, 0, kCentreIcon), fObject(object)
{
}

void TCentreIconButton::DispatchClick(SClickRecord& click)
{
    if (fObject == nullptr)
        return;
    FocusForDrawing();
    LDragTask drag(&click.macEvent, kDragItemSkyObject, fObject);
}

// --- The host ------------------------------------------------------------------------

namespace {

// The windows belong to the application, up the view's chain; the
// commanders above it take no window's commands.
LCommander* ApplicationOf(LCommander* commander)
{
    LCommander* top = commander;
    for (; commander != nullptr; commander = commander->GetSuperCommander()) {
        if (dynamic_cast<LDocApplication*>(commander) != nullptr)
            return commander;
        top = commander;
    }
    return top;
}

class TInfoWindowOpener : public TInfoWindowHost {
public:
    void ShowInfoWindow(TSelection& selection, TLayerCanvas* canvas) override
    {
        if (auto* scene = dynamic_cast<TScene*>(canvas))
            TInfoWindow::ShowInfoWindow(selection, *scene);
    }

    LWindow* OpenInfoWindow(SInt16 layoutID, TSelection& selection, TLayerCanvas* canvas) override
    {
        auto* scene = dynamic_cast<TScene*>(canvas);
        if (scene == nullptr)
            return nullptr;
        // The window's situations and views take the default super commander
        // while they are made; the commanders made after the window must not
        // find one of them there, gone with the window when it closes.
        LCommander* const defaultSuper = gDefaultSuper;
        LWindow* built = LWindow::BuildWindowFromResource(layoutID, ApplicationOf(scene));
        auto* window = dynamic_cast<TInfoWindow*>(built);
        if (window == nullptr) {
            delete built;
            gDefaultSuper = defaultSuper;
            return nullptr;
        }
        window->FillInfoWindow(selection, true, *scene);
        gDefaultSuper = defaultSuper;
        return window;
    }
};

TInfoWindowOpener sOpener;

} // namespace

void InstallInfoWindowHost()
{
    gInfoWindowHost = &sOpener;
}
