// The situation's selection: the list of selected sky objects, the latest
// first, and the messages that let its sky views redraw the marks.
#include "skyview/TSituation.h"

#include "core/UDebugging.h"
#include "layers/TSelection.h"
#include "skyview/TScene.h"
#include "skyview/TXApplication.h"
#include "toolkit/PelloryGDI.h"
#include "websky/TPluginManager.h"

#include <algorithm>

namespace {

// Marks drawn while printing or in chart view are black.
constexpr RGBColor kPrintedMarkColour{0, 0, 0};

RGBColor MarkColour(const TScene* scene)
{
    if (scene->fPrinting || scene->IsChartView() || gXApplication == nullptr)
        return kPrintedMarkColour;
    const UInt16* colour = gXApplication->fPreferences.fMarkColour;
    return RGBColor{colour[0], colour[1], colour[2]};
}

} // namespace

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
    return fSelectedList != nullptr && fSelectedList->FindEqual(selection) != 0;
}

// A bare sky position is never selected: it has no layer to draw or find it.
void TSituation::SelectOnly(TSelection* selection)
{
    SignalIf_(fSelectedList == NULL);
    if (fSelectedList == nullptr || (selection != nullptr && !selection->IsLayerObject()))
        return;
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
    if (selection != nullptr && fSelectedList->FindEqual(*selection) != 0)
        return;
    if (selection != nullptr) {
        fSelectedList->InsertFirst(selection);
        NotifyReceivers(msg_SelectionAdded, nullptr);
    }
    TellPluginsSelection(selection);
}

void TSituation::Deselect(const TSelection& selection)
{
    SignalIf_(fSelectedList == NULL);
    const ArrayIndexT index = fSelectedList != nullptr ? fSelectedList->FindEqual(selection) : 0;
    if (index == 0)
        return;
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    delete fSelectedList->Remove(index);
}

void TSituation::ReplaceSelectedList(TSelectionList* list)
{
    TSelectionList* inSelectionList = list;
    SignalIf_(inSelectionList == NULL);
    if (inSelectionList == nullptr)
        return;
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    delete fSelectedList;
    fSelectedList = inSelectionList;
    NotifyReceivers(msg_SelectionMarksChanging, nullptr);
    TellPluginsSelection(GetSingleSelection());
}

void TSituation::TellPluginsSelection(TSelection* selection)
{
    if (gPluginManager != nullptr)
        gPluginManager->BroadcastSelection(selection, this);
}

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
        if ((selection->GetDrawingOrder() >= kFirstLabelledLayer) != late)
            continue;
        gGDI.SetForegroundColor(MarkColour(scene));
        selection->DrawMarker(scene, false);
    }
}

// ---------------------------------------------------------------------------
// Planets and the horizon

TDynamicPlanet* TSituation::FindPlanetByName(const LString&) const { return nullptr; }
Boolean TSituation::IsBelowHorizon(TSelection*) const { return false; }
