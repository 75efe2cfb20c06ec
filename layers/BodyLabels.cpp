/*
 * Completes a body after its point or disc is drawn: symbol, name, plug-in record, then the
 * draw-time functions. FinishDrawnBody runs these in order, and the record has to be filled before
 * the last step, which takes the body's screen place from it. That record belongs to the layer and
 * is overwritten for each body, so its contents describe only the latest one. Symbol and label
 * each project the body again and drop out on their own if that fails.
 */
#include "layers/BodyLabels.h"

#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "layers/LabelDrawing.h"
#include "layers/ObjectDrawRecord.h"
#include "layers/PlanetVisibility.h"
#include "layers/TDrawTimeMarks.h"
#include "layers/ScreenDepth.h"
#include "layers/TLayerCanvas.h"
#include "layers/TPlanetLayer.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "toolkit/PelloryGDI.h"

#include <cmath>

namespace {

// A moon's label needs its orbit to span this many pixels, once its planet
// is far compared with the orbit.
constexpr SInt32 kLeastLabelledOrbit = 35;
// Nearer than this many orbit radii the pixel test is skipped and the moon may be named: with an
// orbit of 1, a planet at distance 2 passes at once.
constexpr double kFarPlanetOrbits = 2.5;
// The distance field counts ten-thousandths of an AU.
constexpr double kDistanceUnitsPerAU = 10000;

const TOption& OptionsFor(TDynamicPlanet& body, TPlanetLayer& layer)
{
    if (body.GetStaticPlanet()->fBodyType == kCometBodyType)
        return layer.fCometOptions;
    return layer.fPlanetOptions;
}

// Comets depend on one flag, while all other bodies need both the display flag and the names flag.
Boolean WantsLabel(TDynamicPlanet& body, TPlanetLayer& layer)
{
    if (body.GetStaticPlanet()->fBodyType == kCometBodyType)
        return layer.fCometOptions.fAltDisplay;
    return layer.fPlanetOptions.fAltDisplay && layer.fPlanetOptions.fNames;
}

// A moon close to its planet on screen is left unnamed.
Boolean IsOrbitTooSmall(TDynamicPlanet& body, const TLayerCanvas* scene)
{
    // Bodies without a parent, and those circling the Sun, are never held back by this test.
    TDynamicPlanet* parent = body.GetParentBody();
    if (parent == nullptr || parent->GetID() == kSunID)
        return false;
    // Orbit over distance approximates the angle the orbit spans, and the scale turns it into
    // pixels. An orbit of 0.003 seen from distance 1 at scale 10000 gives 30, below 35, so the
    // name is withheld; at scale 20000 it gives 60 and is drawn.
    const double orbit = body.GetSemiMajorAxis();
    const double distance = parent->fDistance;
    return distance > kFarPlanetOrbits * orbit
           && std::trunc(orbit / distance * scene->fProjector->fScale) < kLeastLabelledOrbit;
}

void DrawBodyLabel(TDynamicPlanet& body, TLayerCanvas* scene, TPlanetLayer& layer)
{
    if (!WantsLabel(body, layer) || IsOrbitTooSmall(body, scene))
        return;
    VPoint point{};
    if (!scene->fProjector->ProjectToPoint(kEquatorOfDateFrame, &body.fDirection, &point))
        return;
    const TOption& options = OptionsFor(body, layer);
    const Boolean chart = scene->fPrinting || scene->IsChartView();
    // Below 8 bits of depth the label is white even on a chart. The colour must be set before
    // DrawLabel, which is not given one.
    gGDI.SetForegroundColor(gScreenDepth < 8 ? RGBColor{0xFFFF, 0xFFFF, 0xFFFF}
                                             : chart ? options.fChartColour : options.fColour);
    const SInt32 diameter = BodyPixelRadius(body, *scene->fProjector);
    // Moves the label right to clear the body: a centre at 200 with a diameter of 30 puts it at
    // 215.
    const QDPoint at{SInt16(point.v), SInt16(point.h + diameter / 2)};
    Str255 name;
    body.GetStaticPlanet()->GetPlanetName(name);
    const Boolean arrows = gSkyViewHost != nullptr && gSkyViewHost->GetPreferences().fShowArrows;
    DrawLabel(at, name, arrows ? kLabelMarkArrow : kLabelMarkNone, options.fFontFace, scene->fPrintScale);
}

// The body's colour icon stands left of its point, whatever the body's
// kind, when the planets' symbols are asked for.
void DrawBodySymbol(TDynamicPlanet& body, TLayerCanvas* scene, TPlanetLayer& layer)
{
    // Neither the names flag nor the orbit test applies here, so a moon whose name is withheld can
    // still show its symbol.
    const TPlanetOptionRecord& options = layer.fPlanetOptions;
    if (!options.fAltDisplay || !options.fSymbols)
        return;
    VPoint point{};
    if (!scene->fProjector->ProjectToPoint(kEquatorOfDateFrame, &body.fDirection, &point))
        return;
    DrawPlanetIcon(*body.GetStaticPlanet(), QDPoint{SInt16(point.v), SInt16(point.h)}, scene->fPrintScale);
}

} // namespace

// Places the icon with its right edge a gap left of the point and centred on it vertically. With a
// scaled side of 16 and gap of 4, a point at h 100, v 50 gives left 80, right 96, top 42, bottom
// 58. Left and bottom are derived from the opposite edges, so an odd side keeps the icon square.
void DrawPlanetIcon(const TStaticPlanet& body, QDPoint at, double scale)
{
    const SInt16 side = SInt16(std::trunc(kPlanetIconSide * scale));
    const SInt16 gap = SInt16(std::trunc(kPlanetIconGap * scale));
    QDRect square{};
    square.right = SInt16(at.h - gap);
    square.left = SInt16(square.right - side);
    square.top = SInt16(at.v - side / 2);
    square.bottom = SInt16(square.top + side);
    gGDI.DrawColorIcon(body.fColourIconID, square);
}

void FinishDrawnBody(TDynamicPlanet& body, TLayerCanvas* scene, TPlanetLayer& layer)
{
    DrawBodySymbol(body, scene, layer);
    DrawBodyLabel(body, scene, layer);
    // Filled even when no draw-time marks are active, as the return below comes after it.
    FillPluginDrawRecord(body, scene, layer.GetSerialNumber(), layer.fDrawRecord);
    if (!AreDrawTimeMarksActive())
        return;
    QDRect sky{};
    scene->GetSkyRect(sky);
    const TObjectDrawRecord& record = layer.fDrawRecord;
    // The bottom and right edges lie outside, so a body exactly on them does not run the
    // functions.
    if (record.fV >= sky.top && record.fV < sky.bottom && record.fH >= sky.left && record.fH < sky.right)
        gDrawTimeMarks->RunDrawTimeFuncs(layer.fDrawRecord);
}

void FillPluginDrawRecord(TDynamicPlanet& body, TLayerCanvas* scene, SInt32 layerSerial, TObjectDrawRecord& record)
{
    TProjector& projector = *scene->fProjector;
    // Works on a copy, since both calls change the vector in place and the body's own direction
    // must stay in the equator of date. The view serves as the step between the two frames, so the
    // order of the calls matters.
    TFixedVector direction = body.fDirection;
    projector.FrameVectorToView(kEquatorOfDateFrame, &direction);
    projector.ViewVectorToFrame(kEquatorJ2000Frame, &direction);
    record.fDirection[0] = direction.x;
    record.fDirection[1] = direction.y;
    record.fDirection[2] = direction.z;
    record.fIdentifier = record.fNumber = body.GetID();
    record.fLayerSerial = layerSerial;
    record.fCode = SInt32(kPlanetDrawRecordCode);
    record.fValue = body.GetStaticPlanet()->fBodyType;
    record.fMagnitude = body.ComputeMagnitude();
    // Fractions of a unit are cut off: 1.5 AU is stored as 15000, and anything under 0.0001 AU as
    // 0.
    record.fValues[2] = SInt32(std::trunc(body.fDistance * kDistanceUnitsPerAU));
    VPoint point{};
    projector.ProjectToPoint(kEquatorOfDateFrame, &body.fDirection, &point);
    record.fV = SInt16(point.v);
    record.fH = SInt16(point.h);
}
