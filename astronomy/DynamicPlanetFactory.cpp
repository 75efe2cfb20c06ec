// The run-time planets that the stored descriptions make for a situation:
// the class follows the record kind.
#include "astronomy/TDataPlanet.h"
#include "astronomy/TDynamicMoon.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TDynamicSun.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TGalileanMoon.h"
#include "astronomy/TSeriesPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/TSituationModel.h"

namespace {

// The series kinds need a data description; one made from values without
// it moves on its elements instead, reported.
TDynamicPlanet* NewSeriesPlanet(TStaticPlanet& description, TTime* time, TSituationModel* situation)
{
    const SInt32 id = description.GetID();
    const SInt32 parentID = description.GetParentID();
    auto* data = dynamic_cast<TDataPlanet*>(&description);
    if (data == nullptr) {
        SignalString_("series body without series data");
        return new TDynamicPlanet(&description, id, parentID, time, situation);
    }
    switch (description.GetKind()) {
    case kRingedPlanetKind:
        return new TRingedPlanet(data, id, parentID, time, situation);
    case kNinthPlanetKind:
        return new TDynamicPluto(data, id, parentID, time, situation);
    case kLunarPlanetKind:
        return new TDynamicMoon(data, id, parentID, time, situation);
    case kEarthTermPlanetKind:
        if (id == kEarthID)
            return new TDynamicEarth(data, id, parentID, time, situation);
        return new TTermSeriesPlanet(data, id, parentID, time, situation);
    default:
        return new TTermSeriesPlanet(data, id, parentID, time, situation);
    }
}

} // namespace

TDynamicPlanet* TStaticPlanet::NewDynamicPlanet(TTime* time, TSituationModel* situation)
{
    if (IsSeriesKind(fKind))
        return NewSeriesPlanet(*this, time, situation);
    switch (fKind) {
    case kSunPlanetKind:
        return new TDynamicSun(this, fObjectID, fParentID, time, situation);
    case kGalileanMoonKind:
        return new TGalileanMoon(this, fObjectID, fParentID, time, situation);
    default:
        return new TDynamicPlanet(this, fObjectID, fParentID, time, situation);
    }
}

void TStaticPlanet::BuildDynamicTree(std::vector<TDynamicPlanet*>& list, TTime* time,
                                     TSituationModel* situation)
{
    TDynamicPlanet* body = NewDynamicPlanet(time, situation);
    body->fHighlighted = false;
    list.push_back(body);
    for (TPlanetNode* child : fChildren)
        static_cast<TStaticPlanet*>(child)->BuildDynamicTree(list, time, situation);
}

void TStaticPlanet::AddToAllSituations(SInt32 parentID)
{
    for (TSituationModel* situation : TSituationModel::GetModelList()) {
        // A situation without the parent (or without planets) gets nothing
        // rather than a body that no tree would own.
        TDynamicPlanet* parent = situation->GetPlanetByID(parentID);
        if (parent == nullptr)
            continue;
        TDynamicPlanet* body = NewDynamicPlanet(situation->fTime, situation);
        body->SetParent(parent);
        body->AttachSettings();
    }
}
