/*
 * Draws a body's path from its oldest point to its newest, projecting each point and joining
 * neighbours through the shared line clipper. Points that cannot be projected break the line. At
 * regular steps a point also gets a dot, a date or both, as the planet options ask.
 */
#include "renderer/PlanetPathDrawing.h"

#include "astronomy/Calendar.h"
#include "astronomy/DateFormatting.h"
#include "astronomy/TLocation.h"
#include "astronomy/TPlanetOptions.h"
#include "astronomy/TPlanetPath.h"
#include "astronomy/TSituationModel.h"
#include "core/DrawingColours.h"
#include "core/LString.h"
#include "renderer/TLineClipper.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <algorithm>

namespace {

// A mark's label sits this far left of and below its point.
constexpr SInt32 kLabelLeft = 4;
constexpr SInt32 kLabelDown = 3;

RGBColor PathColour(const TPlanetPath& path, const TSkyCanvas* scene, Boolean isLocal)
{
    // Printing comes first and ignores the options; after that the kind of view and then the frame
    // pick one of four colours.
    if (scene->fPrinting)
        return kBlack2;
    const TPlanetOptions& options = *path.GetLayerOptions();
    if (scene->IsChartView())
        return isLocal ? options.fChartLocalPathColour : options.fChartCelestialPathColour;
    return isLocal ? options.fLocalPathColour : options.fCelestialPathColour;
}

void DrawMark(const TPlanetPath& path, const TSkyCanvas* scene, VPoint point, const TPathPoint& pathPoint)
{
    const VPoint anchor{point.v + kLabelDown, point.h - kLabelLeft};
    // The label's anchor decides for the dot as well: when it lies outside the clip, neither is
    // drawn.
    if (!gLineClipper.IsInsideLineClip(anchor))
        return;
    const TPlanetOptions& options = *path.GetLayerOptions();
    if (options.fPathMarks) {
        const SInt32 diameter = SInt32(4 * scene->fPrintScale);
        const SInt32 top = point.v - diameter / 2;
        const SInt32 left = point.h - diameter / 2;
        gGDI.PaintEllipse(VRectToQDRect(VRect(top, left, top + diameter, left + diameter)));
    }
    if (options.fPathDates) {
        gGDI.SetTextSize(SInt16(9 * scene->fPrintScale));
        double julianDate = pathPoint.fJulianDate;
        if (path.GetSituation()->fXLocation != nullptr)
            path.GetSituation()->fXLocation->GetLocalTimeOffset(julianDate);
        CalendarDate date;
        JulianDateToCalendar(julianDate, date);
        LString255 dateText, timeText;
        FormatDateAndTime(date, dateText, timeText, true, false);
        DrawJustifiedString(anchor.h, anchor.v, dateText.AsStringPtr(), 1);
    }
}

} // namespace

void DrawPlanetPath(const TPlanetPath& path, TSkyCanvas* scene, Boolean isLocal)
{
    // The options are checked here because PathColour and DrawMark use them without a test of
    // their own.
    if (path.GetCount() < 2 || path.GetLayerOptions() == nullptr)
        return;
    gGDI.SetForegroundColor(PathColour(path, scene, isLocal));
    const TPlanetOptions& options = *path.GetLayerOptions();
    // A step of 0 or less becomes 1; the modulo below would otherwise divide by zero.
    const UInt32 interval = UInt32(std::max<SInt16>(options.fPathStep, 1));
    const UInt8 frame = isLocal ? kLocalFrame : kEquatorOfDateFrame;
    Boolean penDown = false;
    for (UInt32 i = 0; i < path.GetCount(); ++i) {
        const TPathPoint pathPoint = path.PointFromOldest(i);
        VPoint point;
        if (!scene->fProjector->ProjectToPoint(frame, &pathPoint.fDirection, &point)) {
            // A far-side point folds back into the view when projected:
            // it lifts the pen and gets no mark.
            penDown = false;
            continue;
        }
        // After a gap the point just becomes the new start, so no line bridges the hidden stretch.
        if (penDown)
            gLineClipper.ClippedLineTo(point);
        else
            gLineClipper.SetCurrentPoint(point);
        penDown = true;
        // Counted from the oldest index rather than from i, so marks stay with their points. With
        // interval 5 and oldest index 3, i = 2 and 7 are marked; once a point drops off and the
        // index is 4, the same points are i = 1 and 6 and keep their marks.
        if ((path.GetOldestIndex() + i) % interval == 0)
            DrawMark(path, scene, point, pathPoint);
    }
    // Back to black, so that later drawing does not take on the path's colour.
    gGDI.SetForegroundColor(kBlack2);
}
