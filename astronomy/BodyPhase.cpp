#include "astronomy/BodyPhase.h"

#include "astronomy/TDynamicPlanet.h"

#include <algorithm>

namespace {

// The Sun's own "Sun vector": a tiny step along the line of sight, so that
// its disc is lit from the front.
constexpr double kSunSelfDistance = 1e-9;

TVector UnitOrPole(TVector vector)
{
    vector.NormalizeVector();
    return vector;
}

} // namespace

TPhaseGeometry ComputePhaseGeometry(TDynamicPlanet& body, SInt16 phaseMode)
{
    const TVector towardsBody = UnitOrPole(body.fObserverVector);
    if (body.GetID() == kSunID)
        return {TVector(0, 0, kSunSelfDistance), kSunSelfDistance, 1.0, towardsBody};
    TPhaseGeometry geometry{};
    body.GetSunVector(geometry.fSunVector);
    geometry.fSunDistance = std::max(geometry.fSunVector.VectorLength(), kSunSelfDistance);
    const double scale = geometry.fSunDistance * std::max(body.fDistance, kSunSelfDistance);
    geometry.fCosPhase =
        std::clamp(DotProduct(geometry.fSunVector, body.fObserverVector) / scale, -1.0, 1.0);
    geometry.fLight = phaseMode == kObserverLightPhaseMode ? towardsBody : UnitOrPole(geometry.fSunVector);
    return geometry;
}
