// The situation's selection: the list of selected sky objects, the latest
// first, and the messages that let its sky views redraw the marks.
#include "skyview/TSituation.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/TPlanetLayer.h"
#include "layers/TSelection.h"
#include "layers/TPreferences.h"
#include "skyview/TScene.h"
#include "layers/TSkyViewHost.h"
#include "skyview/TSkyViewPlugins.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UModalDialogs.h"

#include <algorithm>

namespace {

// Marks drawn while printing or in chart view are black.
constexpr RGBColor kPrintedMarkColour{0, 0, 0};

// A body smaller than this (5 km) has no horizon worth hiding behind.
constexpr double kSmallestHorizonRadius = 3.342293562027895e-08;
// Positions for the horizon test need be no better than a degree.
constexpr double kHorizonTestAccuracy = 0.017453292519943295;

constexpr SInt16 kSituationMessages = 10030;
constexpr SInt16 kUnknownPlanetItem = 15;

void ShowUnknownPlanetMessage()
{
    UModalDialogs::ShowMessageDialog(kSituationMessages, kUnknownPlanetItem, kNoStringItem);
}

RGBColor MarkColour(const TScene* scene)
{
    if (scene->fPrinting || scene->IsChartView() || gSkyViewHost == nullptr)
        return kPrintedMarkColour;
    const UInt16* colour = gSkyViewHost->GetPreferences().fMarkColour;
    return RGBColor{colour[0], colour[1], colour[2]};
}

} // namespace

// Null stands for none and for several alike; CountSelected tells them apart.
TSelection* TSituation::GetSingleSelection() const
{
    if (CountSelected() != 1)
        return nullptr;
    TSelection* selection = fSelectedList->GetSelection(1);
    const Boolean wasFound = selection != nullptr;
    SignalIfNot_(wasFound);
    return selection;
}

Boolean TSituation::HasSelection() const
{
    return CountSelected() > 0;
}

SInt32 TSituation::CountSelected() const
{
    // A missing list counts as empty, so the loops below that run up to this count do not reach
    // into a list that is not there.
    SignalIf_(fSelectedList == NULL);
    return fSelectedList != nullptr ? SInt32(fSelectedList->GetCount()) : 0;
}

TSelectionList* TSituation::CopySelectedList() const
{
    SignalIf_(fSelectedList == NULL);
    return fSelectedList != nullptr ? fSelectedList->CloneAll() : new TSelectionList;
}

Boolean TSituation::IsSelected(const TSelection& selection) const
{
    SignalIf_(fSelectedList == NULL);
    // FindEqual answers a position from 1 up, so 0 means that no equal object is in the list.
    return fSelectedList != nullptr && fSelectedList->FindEqual(selection) != 0;
}

// A bare sky position is never selected: it has no layer to draw or find it.
void TSituation::SelectOnly(TSelection* selection)
{
    SignalIf_(fSelectedList == NULL);
    // Null is let through, since it is how a caller clears the selection. A refused object has not
    // entered the list and stays with the caller.
    if (fSelectedList == nullptr || (selection != nullptr && !selection->IsLayerObject()))
        return;
    // Sent while the old objects are still in the list: after DeleteAll nothing there would tell
    // where their marks were.
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    fSelectedList->DeleteAll();
    if (selection != nullptr) {
        fSelectedList->Append(selection);
        NotifyReceivers(msg_SelectionAdded, nullptr);
    }
    TellPluginsSelection(selection);
}

void TSituation::AddToSelection(TSelection* selection)
{
    SignalIf_(fSelectedList == NULL);
    if (fSelectedList == nullptr || (selection != nullptr && !selection->IsLayerObject()))
        return;
    // An equal object already selected ends the call with no message and keeps its place in the
    // order; the new object is not taken over.
    if (selection != nullptr && fSelectedList->FindEqual(*selection) != 0)
        return;
    if (selection != nullptr) {
        // At the front, so that GetSelection(1) is the latest and DrawSelectionMarkers with
        // firstOnly marks that one. The other marks stay as they are, hence no
        // msg_SelectionMarksChanging.
        fSelectedList->InsertFirst(selection);
        NotifyReceivers(msg_SelectionAdded, nullptr);
    }
    TellPluginsSelection(selection);
}

void TSituation::Deselect(const TSelection& selection)
{
    SignalIf_(fSelectedList == NULL);
    // The position is found before anything is removed, so the argument may be the list's own
    // object; the caller must not use it afterwards, as it is then deleted.
    const ArrayIndexT index = fSelectedList != nullptr ? fSelectedList->FindEqual(selection) : 0;
    if (index == 0)
        return;
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    delete fSelectedList->Remove(index);
}

// Takes over the list, which must be another than the present one, since that is deleted first.
// Null leaves the selection alone.
void TSituation::ReplaceSelectedList(TSelectionList* list)
{
    TSelectionList* inSelectionList = list;
    SignalIf_(inSelectionList == NULL);
    if (inSelectionList == nullptr)
        return;
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    delete fSelectedList;
    fSelectedList = inSelectionList;
    // The first message came with the old list in place, this one comes with the new, so that the
    // marks of both are covered.
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    // Plug-ins hear of an object only if exactly one is selected; for an empty list or several
    // they get null.
    TellPluginsSelection(GetSingleSelection());
}

void TSituation::TellPluginsSelection(TSelection* selection)
{
    if (gSkyViewPlugins != nullptr)
        gSkyViewPlugins->BroadcastSelection(selection, this);
}

// The null pointer left behind makes the methods above treat the selection as empty.
void TSituation::DeleteSelectedList()
{
    delete fSelectedList;
    fSelectedList = nullptr;
}

// ---------------------------------------------------------------------------
// Marks

void TSituation::DrawSelectionMarkers(TScene* scene, Boolean firstOnly)
{
    SignalIf_(fSelectedList == NULL);
    // With three objects selected firstOnly gives min(1, 3) = 1, with none min(1, 0) = 0, so an
    // empty list needs no case of its own.
    const SInt32 count = firstOnly ? std::min<SInt32>(1, CountSelected()) : CountSelected();
    for (ArrayIndexT i = 1; i <= count; ++i)
        fSelectedList->GetSelection(i)->DrawMarker(scene, true);
}

void TSituation::DrawEarlySelectionMarks(TScene* scene)
{
    DrawSelectionMarks(scene, false);
}

void TSituation::DrawLateSelectionMarks(TScene* scene)
{
    DrawSelectionMarks(scene, true);
}

// The marks of objects in the labelled layers go on top of those layers.
void TSituation::DrawSelectionMarks(TScene* scene, Boolean late)
{
    SignalIf_(fSelectedList == NULL);
    for (ArrayIndexT i = 1; i <= CountSelected(); ++i) {
        TSelection* selection = fSelectedList->GetSelection(i);
        // An object whose order is kFirstLabelledLayer or higher belongs to the late pass, a lower
        // one to the early pass, so the two passes together mark it once.
        if ((selection->GetDrawingOrder() >= kFirstLabelledLayer) != late)
            continue;
        gGDI.SetForegroundColor(MarkColour(scene));
        selection->DrawMarker(scene, false);
    }
}

// ---------------------------------------------------------------------------
// Planets and the horizon

TDynamicPlanet* TSituation::FindPlanetByName(const LString& name) const
{
    // The search runs to the end, so of several bodies with the same name the last is the answer.
    // A miss answers with the Earth's body, which the result alone does not tell from a search for
    // the Earth.
    TDynamicPlanet* found = nullptr;
    for (TDynamicPlanet* planet : CollectPlanets()) {
        LString255 planetName;
        if (planet->GetStaticPlanet() == nullptr)
            continue;
        planet->GetStaticPlanet()->GetPlanetName(planetName);
        if (name.CompareTo(planetName) == 0)
            found = planet;
    }
    if (found != nullptr)
        return found;
    if (gSkyViewHost != nullptr && gSkyViewHost->IsHostOnDuty())
        ShowUnknownPlanetMessage();
    return GetPlanetByID(kEarthID);
}

Boolean TSituation::IsBelowHorizon(TSelection* selection)
{
    TDynamicPlanet* ground = fXLocation != nullptr && fXLocation->GetKind() == locationKind_Planet
                                 ? fXLocation->GetPlanet()
                                 : nullptr;
    // ShowsGroundHorizon also makes sure of fLocalizer, which is used below without a test of its
    // own.
    if (ground == nullptr || !ShowsGroundHorizon())
        return false;
    // A planet selection's identifier is its body's id: the ground one
    // stands on is never below its own horizon.
    if (selection->IsPlanetSelection() && selection->GetIdentifier() == ground->GetID())
        return false;
    // The radius is in astronomical units: 5 km / 149,597,870.7 km is the limit's 3.34e-08. A body
    // of exactly that size still counts as too small.
    const TBodyDescription* description = ground->GetDescription();
    if (description == nullptr || description->GetRadius() <= kSmallestHorizonRadius)
        return false;
    TFixedVector position(0, 0, 0);
    selection->GetPosition(this, position, kHorizonTestAccuracy);
    TFixedVector local(0, 0, 0);
    // In the local frame z is the height over the level plane, so the test needs no azimuth. An
    // object exactly at the dip does not count as below.
    fLocalizer->ConvertBetweenFrames(frame_EquatorJ2000, frame_Local, position, local);
    return local.z < ground->GetHorizonDip();
}

// Only a shown, filled ground in the local orientation hides anything.
Boolean TSituation::ShowsGroundHorizon()
{
    if (fPlanetLayer == nullptr || fLocalizer == nullptr)
        return false;
    const THorizonOptions& horizon = *fPlanetLayer->GetHorizonOptions();
    return fPlanetLayer->GetPlanetOptions()->fShown && horizon.fShown &&
           horizon.fHorizonStyle == kHorizonFilled && fLocalizer->IsLocalOrientation();
}
