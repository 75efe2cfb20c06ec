// What a run-time planet asks of the paths it owns (TPlanetPath, the path of
// a body against the stars or in the local sky). The path class lives on
// its own; these functions are the run-time planet's only way to it, so the
// planet needs no more than the class's name.
#pragma once

#include "astronomy/FixedVectors.h"

class TPlanetPath;
class TSituationModel;

// A new empty path for the situation and its planet layer; nil when it
// cannot be made.
TPlanetPath* NewPlanetPath(TSituationModel* situation);
// Deletes the path; nil does nothing.
void DeletePlanetPath(TPlanetPath* path);
// Appends a point: the direction and the Julian date (UT) it was seen at.
void AddPlanetPathPoint(TPlanetPath* path, const TFixedVector& direction, double julianDate);
// Empties the path.
void ClearPlanetPath(TPlanetPath* path);
