/*
 * Stores a body's past sky directions in a ring built on LArray. Points are appended until the
 * capacity is reached; from then on each new one overwrites the item at fOldestIndex, which moves
 * on by one and wraps. PointFromOldest undoes the wrapping for readers.
 */
#include "astronomy/TPlanetPath.h"

#include "astronomy/PlanetPathLinks.h"
#include "core/UDebugging.h"
#include "astronomy/TSituationModel.h"

#include <algorithm>
#include <cstdlib>
#include <new>

SInt32 ApproximateDistance(SInt32 ha, SInt32 va, SInt32 hb, SInt32 vb)
{
    // Widened to 64 bits so that far-apart coordinates cannot overflow. For dx 30 and dy 40 the
    // result is 70 - 15 = 55, against a true 50.
    const SInt64 dx = std::llabs(SInt64(hb) - ha);
    const SInt64 dy = std::llabs(SInt64(vb) - va);
    return SInt32(std::min<SInt64>(dx + dy - std::min(dx, dy) / 2, 0x7FFFFFFF));
}

TPlanetPath::TPlanetPath(TSituationModel* situation, UInt32 capacity)
    : LArray(sizeof(TPathPoint)), fCapacity(capacity), fSituation(situation)
{
    if (situation == nullptr) {
        SignalString_("fSituation == NULL");
        return;
    }
    fLayerOptions = situation->GetLayerPlanetOptions();
    if (fLayerOptions == nullptr)
        SignalString_("fPlanetLayer == NULL");
}

void TPlanetPath::AddPathPoint(const TFixedVector& direction, double julianDate)
{
    TPathPoint point;
    point.fDirection = direction;
    point.fJulianDate = julianDate;
    if (GetCount() < fCapacity) {
        InsertItems(1, kArrayIndexLast, &point);
        return;
    }
    // A path of no capacity keeps nothing.
    if (fCapacity == 0)
        return;
    ReplaceItems(1, ArrayIndexT(fOldestIndex + 1), &point);
    fOldestIndex = (fOldestIndex + 1) % fCapacity;
}

void TPlanetPath::ClearPath()
{
    if (GetCount() > 0)
        DeleteItems(SInt32(GetCount()), kArrayIndexFirst);
    fOldestIndex = 0;
}

TPathPoint TPlanetPath::PointFromOldest(UInt32 index) const
{
    TPathPoint point{};
    // The path must not be empty, since the count is the divisor. Items count from 1: with 2000
    // points and fOldestIndex 5, index 0 reads item 6 and index 1999 item 5, the newest.
    CopyItem(ArrayIndexT((fOldestIndex + index) % GetCount() + 1), &point);
    return point;
}

TPlanetPath* NewPlanetPath(TSituationModel* situation)
{
    return new (std::nothrow) TPlanetPath(situation, kPlanetPathCapacity);
}

void DeletePlanetPath(TPlanetPath* path)
{
    delete path;
}

void AddPlanetPathPoint(TPlanetPath* path, const TFixedVector& direction, double julianDate)
{
    path->AddPathPoint(direction, julianDate);
}

void ClearPlanetPath(TPlanetPath* path)
{
    path->ClearPath();
}
