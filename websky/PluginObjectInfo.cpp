/*
 * Turns a selected object, or the centre of a sky view, into the flat records handed to plug-ins.
 * BuildObjectInfo takes the selection's J2000 position, has the situation's localizer turn copies
 * of it into the equatorial frame of date and the local frame, and reads the angles off those
 * vectors. Both builders reverse the local longitude in the same way, so an object's azimuth can
 * be compared with a view's.
 */
#include "websky/PluginObjectInfo.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectors.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/Vectors.h"
#include "layers/TConstellationData.h"
#include "layers/TConstellationLayerHandler.h"
#include "layers/TConstellationSelection.h"
#include "layers/TSelection.h"
#include "renderer/TProjector.h"
#include "skyview/TSituation.h"

#include <cstring>

namespace {

// Leaves outName as it was when there is no constellation data or the index found is out of range;
// BuildObjectInfo has already zeroed it, so the name then stays empty.
void FindConstellationName(TSituation& situation, const TFixedVector& j2000, PluginText& outName)
{
    TLayer* layer = situation.fConstellationLayer;
    auto* handler = layer != nullptr ? dynamic_cast<TConstellationLayerHandler*>(layer->GetHandler()) : nullptr;
    TConstellationData* data = handler != nullptr ? handler->GetConstellationData() : nullptr;
    if (data == nullptr)
        return;
    const UInt8 n = data->FindConstellationAt(j2000);
    if (n >= kConstellationCount)
        return;
    TConstellationSelection constellation(n, data);
    constellation.GetName(outName, &situation);
}

} // namespace

void BuildObjectInfo(TSelection* selection, PluginObjectInfo& record, TSituation* situation)
{
    std::memset(&record, 0, sizeof record);
    if (selection == nullptr || situation == nullptr)
        return;
    TFixedVector j2000{0, 0, 0};
    selection->GetPosition(situation, j2000, 0.0);
    // Without a localizer both copies keep the J2000 direction, and the angles below are then
    // measured in that frame.
    TFixedVector ofDate = j2000;
    TFixedVector local = j2000;
    if (situation->fLocalizer != nullptr) {
        // This call changes ofDate in place, and the next one reads it as its source, so the order
        // matters.
        situation->fLocalizer->J2000ToEquatorialOfDate(ofDate);
        situation->fLocalizer->ConvertBetweenFrames(kEquatorOfDateFrame, kLocalFrame, ofDate, local);
    }
    selection->GetName(record.name, situation);
    selection->GetLabel(record.label, situation);
    record.code = selection->GetCode();
    FindConstellationName(*situation, j2000, record.constellation);
    const TSphericalVector horizon(TVector{local});
    // Azimuth runs against the local longitude: a quarter turn becomes three quarters. Zero is
    // kept apart so that it stays 0 and does not become a full turn.
    record.azimuth = horizon.longitude == 0.0 ? 0.0 : kTwoPi - horizon.longitude;
    record.altitude = horizon.latitude;
    const TSphericalVector equator(TVector{ofDate});
    record.rightAscension = equator.longitude;
    record.declination = equator.latitude;
    selection->GetKindName(record.kindName);
    record.magnitude = selection->GetMagnitude();
    record.angularSize = selection->GetAngularSize();
    record.identifier = selection->GetIdentifier();
    record.layerSerial = selection->fLayerSerialNumber;
    // Plain pointers: the record owns neither object and is of use only while both exist.
    record.selection = selection;
    record.situation = situation;
    record.isLayerObject = selection->IsLayerObject() ? 1 : 0;
}

void BuildViewRecord(TProjector& projector, PluginViewRecord& record)
{
    TSphericalVector centre{};
    projector.GetLocalCentreSpherical(centre);
    record.azimuth = centre.longitude == 0.0 ? 0.0 : kTwoPi - centre.longitude;
    record.altitude = centre.latitude;
    record.scale = projector.fScale;
}
