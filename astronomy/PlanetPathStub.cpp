// Stand-ins until the path class exists: no path can be made, so the other
// operations never see one. The orbit flag is shown whenever it is set,
// there being no planet layer whose options could hide orbits yet.
#include "astronomy/PlanetPathLinks.h"
#include "astronomy/TDynamicPlanet.h"

TPlanetPath* NewPlanetPath(TSituation* situation)
{
    return nullptr;
}

void DeletePlanetPath(TPlanetPath* path)
{
}

void AddPlanetPathPoint(TPlanetPath* path, const TFixedVector& direction, double julianDate)
{
}

void ClearPlanetPath(TPlanetPath* path)
{
}

Boolean TDynamicPlanet::IsOrbitVisible()
{
    return fOrbitShown;
}
