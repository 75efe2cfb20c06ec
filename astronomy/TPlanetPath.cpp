#include "astronomy/TPlanetPath.h"

#include "astronomy/Calendar.h"
#include "astronomy/DateFormatting.h"
#include "astronomy/PlanetPathLinks.h"
#include "astronomy/TLocation.h"
#include "core/DrawingColours.h"
#include "core/LString.h"
#include "core/UDebugging.h"
#include "astronomy/TPlanetOptions.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "skyview/TScene.h"
#include "astronomy/TSituationModel.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// A mark's label sits this far left of and below its point.
constexpr SInt32 kLabelLeft = 4;
constexpr SInt32 kLabelDown = 3;

} // namespace

SInt32 ApproximateDistance(SInt32 ha, SInt32 va, SInt32 hb, SInt32 vb)
{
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
    CopyItem(ArrayIndexT((fOldestIndex + index) % GetCount() + 1), &point);
    return point;
}

RGBColor TPlanetPath::PathColour(const TScene* scene, Boolean isLocal) const
{
    if (scene->fPrinting)
        return kBlack2;
    const TPlanetOptions& options = *fLayerOptions;
    if (scene->IsChartView())
        return isLocal ? options.fChartLocalPathColour : options.fChartCelestialPathColour;
    return isLocal ? options.fLocalPathColour : options.fCelestialPathColour;
}

void TPlanetPath::DrawPath(TScene* scene, Boolean isLocal)
{
    if (GetCount() < 2 || fLayerOptions == nullptr)
        return;
    gGDI.SetForegroundColor(PathColour(scene, isLocal));
    const TPlanetOptions& options = *fLayerOptions;
    const UInt32 interval = UInt32(std::max<SInt16>(options.fPathStep, 1));
    const UInt8 frame = isLocal ? kLocalFrame : kEquatorOfDateFrame;
    Boolean penDown = false;
    for (UInt32 i = 0; i < GetCount(); ++i) {
        const TPathPoint pathPoint = PointFromOldest(i);
        VPoint point;
        if (!scene->fProjector->ProjectToPoint(frame, &pathPoint.fDirection, &point)) {
            // A far-side point folds back into the view when projected:
            // it lifts the pen and gets no mark.
            penDown = false;
            continue;
        }
        if (penDown)
            gLineClipper.ClippedLineTo(point);
        else
            gLineClipper.SetCurrentPoint(point);
        penDown = true;
        if ((fOldestIndex + i) % interval == 0)
            DrawMark(scene, point, pathPoint);
    }
    gGDI.SetForegroundColor(kBlack2);
}

void TPlanetPath::DrawMark(const TScene* scene, VPoint point, const TPathPoint& pathPoint) const
{
    const VPoint anchor{point.v + kLabelDown, point.h - kLabelLeft};
    if (!gLineClipper.IsInsideLineClip(anchor))
        return;
    const TPlanetOptions& options = *fLayerOptions;
    if (options.fPathMarks) {
        const SInt32 diameter = SInt32(4 * scene->fPrintScale);
        const SInt32 top = point.v - diameter / 2;
        const SInt32 left = point.h - diameter / 2;
        gGDI.PaintEllipse(VRectToQDRect(VRect(top, left, top + diameter, left + diameter)));
    }
    if (options.fPathDates) {
        gGDI.SetTextSize(SInt16(9 * scene->fPrintScale));
        double julianDate = pathPoint.fJulianDate;
        if (fSituation->fXLocation != nullptr)
            fSituation->fXLocation->GetLocalTimeOffset(julianDate);
        CalendarDate date;
        JulianDateToCalendar(julianDate, date);
        LString255 dateText, timeText;
        FormatDateAndTime(date, dateText, timeText, true, false);
        DrawJustifiedString(anchor.h, anchor.v, dateText.AsStringPtr(), 1);
    }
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
