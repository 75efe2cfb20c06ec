/*
 * Keeps a list of the living models and answers planet look-ups from the tree below fPlanetStore.
 * A model enters the list when constructed and leaves it when destroyed.
 */
#include "astronomy/TSituationModel.h"

#include "astronomy/TDynamicPlanet.h"

#include <algorithm>

TSituationModel* gStreamingSituation = nullptr;
SInt16 gDocumentVersion = kCurrentDocumentVersion;

namespace {

std::vector<TSituationModel*> sModelList;

} // namespace

TSituationModel::TSituationModel()
{
    sModelList.push_back(this);
}

TSituationModel::~TSituationModel()
{
    // The search cannot miss: the constructor put this model in, and copying is deleted.
    sModelList.erase(std::find(sModelList.begin(), sModelList.end(), this));
}

TDynamicPlanet* TSituationModel::GetPlanetByID(SInt32 id) const
{
    return fPlanetStore != nullptr ? fPlanetStore->FindPlanetByID(id) : nullptr;
}

std::vector<TDynamicPlanet*> TSituationModel::CollectPlanets() const
{
    std::vector<TDynamicPlanet*> planets;
    if (fPlanetStore == nullptr)
        return planets;
    std::vector<TPlanetNode*> nodes;
    fPlanetStore->CollectSubtree(nodes);
    planets.reserve(nodes.size());
    // The cast is unchecked, so the tree must hold TDynamicPlanet nodes throughout.
    for (TPlanetNode* node : nodes)
        planets.push_back(static_cast<TDynamicPlanet*>(node));
    return planets;
}

const std::vector<TSituationModel*>& TSituationModel::GetModelList()
{
    return sModelList;
}
