/*
 * Writes the information lines into a corner of the sky view or under a printed sky, and draws the
 * telescope circle at its centre. Draw measures the font, sets the start position and has the
 * lines written at fLinePosition, which moves on by one line height after each. The location and
 * the time get this layer as their line sink, so their lines take the same path. To find the room
 * needed on paper, PrintInfoLayer runs Draw and takes how far fLinePosition has moved.
 */
#include "layers/TInfoLayer.h"

#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/UAngleFormatting.h"
#include "astronomy/Vectors.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "layers/TLayerCanvas.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "toolbox/TbResources.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UStandardFonts.h"

#include <algorithm>
#include <cmath>

namespace {

// The texts of the information lines.
constexpr SInt16 kInfoTexts = 10035;
constexpr SInt16 kFieldItem = 11;
constexpr SInt16 kRightAscensionItem = 12;
constexpr SInt16 kDeclinationItem = 13;
constexpr SInt16 kPoleArrowItem = 14;
constexpr SInt16 kRAArrowItem = 15;
constexpr SInt16 kFlippedVerticallyItem = 16;
constexpr SInt16 kFlippedHorizontallyItem = 17;
constexpr SInt16 kFlippedBothItem = 18;

// Where the lines start: 5 pixels under the top, 7 inside either side,
// 15 under a printed sky.
constexpr SInt16 kTopInset = 5;
constexpr SInt16 kSideInset = 7;
constexpr SInt16 kPrintedGap = 15;
constexpr double kHalfDiagonal = 0.7071067811865476;
constexpr SInt32 kTelescopeLabelGap = 3;
constexpr double kArrowLines = 1.5;

constexpr RGBColor kBlack{0, 0, 0};

TPreferences Preferences()
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : TPreferences{};
}

void Append(LString255& text, const LString255& more)
{
    text.AppendText(more.AsStringPtr() + 1, more.AsStringPtr()[0]);
}

} // namespace

TInfoLayerHandler::TInfoLayerHandler()
    : TLayerHandler(kNoObjectCode, kInfoOptionsCategory, kInfoSerial, kInfoSerial)
{
    fCurrentOptions = new TInfoOptions;
    fSavedOptions = new TInfoOptions;
}

TLayer* TInfoLayerHandler::MakeLayer(TLayerSituation* situation)
{
    return new TInfoLayer(situation, this);
}

TInfoLayer::TInfoLayer(TLayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler)
{
    // Must be a TInfoOptions, because GetOptions casts fSettings without a check.
    fSettings = new TInfoOptions;
    TbGetIndexedString(fPoleLabel, kInfoTexts, kPoleArrowItem);
    TbGetIndexedString(fRALabel, kInfoTexts, kRAArrowItem);
}

void TInfoLayer::Draw(TLayerCanvas* scene, TScreenEnvironment* /*environment*/, const VRect& /*rect*/,
                      Boolean moving)
{
    SetScene(scene);
    // Cleared before the visibility test, so a hidden layer does not report lines or a circle from
    // an earlier pass.
    fLines.clear();
    fDrewTelescope = false;
    if (!IsVisible(moving))
        return;
    QDRect sky{};
    scene->GetSkyRect(sky);
    fPrinting = scene->fPrinting;
    // The font has to be set before its metrics are read, and StartLines needs fPrinting, fAscent
    // and fLineHeight from here.
    ApplyLabelFont(scene->fPrintScale);
    FontMetrics metrics{};
    gGDI.GetFontMetrics(metrics);
    fAscent = metrics.ascent;
    fLineHeight = SInt16(metrics.ascent + metrics.descent + metrics.leading);
    StartLines(sky);
    // On paper the lines lie under the sky picture, outside its clip.
    const int saved = fPrinting ? gGDI.SaveDeviceContext() : 0;
    // On paper and in the chart view black replaces the colour of the options.
    const Boolean dark = scene->fPrinting || scene->IsChartView();
    gGDI.SetForegroundColor(dark ? kBlack : GetOptions().fColour);
    DrawInfoLines(scene, sky);
    if (fPrinting)
        gGDI.RestoreDeviceContext(saved);
    if (GetOptions().fTelescope)
        DrawTelescope(scene, sky);
}

// The position is a text baseline. With ascent 10 and line height 13, a sky from 0 to 400 starts
// at 0 + 10 + 5 = 15 in an upper corner and at 400 - 13 = 387 in a lower one. Paper is tested
// first, so there a lower corner starts at 400 + 10 + 15 = 425 like an upper one; only left or
// right still counts.
void TInfoLayer::StartLines(const QDRect& sky)
{
    const TInfoOptions& options = GetOptions();
    if (fPrinting)
        fStartPosition = SInt16(sky.bottom + fAscent + kPrintedGap);
    else if (options.IsLowerCorner())
        fStartPosition = SInt16(sky.bottom - fLineHeight);
    else
        fStartPosition = SInt16(sky.top + fAscent + kTopInset);
    fColumn = options.IsRightCorner() ? SInt16(sky.right - kSideInset) : SInt16(sky.left + kSideInset);
    fLinePosition = fStartPosition;
    gGDI.MovePenTo(fColumn, fLinePosition);
}

void TInfoLayer::DrawInfoLines(TLayerCanvas* scene, const QDRect& /*sky*/)
{
    const TInfoOptions& options = GetOptions();
    if (fSituation != nullptr && fSituation->fXLocation != nullptr)
        fSituation->fXLocation->AppendLocationInfo(this, options.fLocationName, options.fLocationPosition,
                                                   options.fLocalDateTime);
    if (fSituation != nullptr && fSituation->fTime != nullptr)
        fSituation->fTime->AppendTimeInfo(this, options.fJulianDate, options.fUniversalDateTime);
    if (options.fAltAz && fProjector != nullptr)
        fProjector->DrawCentreAltAzLine(this);
    if (options.fRADec && fProjector != nullptr)
        DrawRADecLine();
    if (options.fFieldOfView)
        DrawFieldLine(scene);
    if (options.fOrientation && fProjector != nullptr)
        DrawOrientation(scene);
}

void TInfoLayer::DrawInfoLine(ConstStringPtr line)
{
    fLines.emplace_back(reinterpret_cast<const char*>(line + 1), line[0]);
    SInt32 h = fColumn;
    if (GetOptions().IsRightCorner())
        h -= gGDI.MeasureText(line);
    gGDI.MovePenTo(h, fLinePosition);
    gGDI.DrawTextAtPen(line);
    NextInfoLine();
}

void TInfoLayer::NextInfoLine()
{
    const Boolean downwards = fPrinting || !GetOptions().IsLowerCorner();
    fLinePosition = SInt16(fLinePosition + (downwards ? fLineHeight : -fLineHeight));
    gGDI.MovePenTo(fColumn, fLinePosition);
}

void TInfoLayer::DrawRADecLine()
{
    // The written coordinates refer to the equator of J2000, while the arrows of DrawOrientation
    // use the equator of date.
    TFixedVector centre{};
    fProjector->GetCentre(frame_EquatorJ2000, centre);
    const TSphericalVector place{TVector(centre)};
    const TPreferences preferences = Preferences();
    LString255 line(kInfoTexts, kRightAscensionItem);
    LString255 angle;
    FormatRightAscension(place.longitude, angle, preferences.fRAFormat);
    Append(line, angle);
    Append(line, LString255(kInfoTexts, kDeclinationItem));
    FormatDeclination(place.latitude, angle, preferences.fDecFormat);
    Append(line, angle);
    DrawInfoLine(line.AsStringPtr());
}

void TInfoLayer::DrawFieldLine(TLayerCanvas* scene)
{
    double horizontal = 0, vertical = 0;
    scene->GetFieldAngles(horizontal, vertical);
    LString255 line(kInfoTexts, kFieldItem);
    LString255 angle;
    AngleUnitSymbol(horizontal, angle);
    Append(line, angle);
    DrawInfoLine(line.AsStringPtr());
}

// The flip state, then an arrow towards the celestial pole and one along
// falling right ascension, so that a turned or mirrored view still shows
// which way the sky runs.
void TInfoLayer::DrawOrientation(TLayerCanvas* scene)
{
    const Boolean vertical = fProjector->IsFlippedVertically();
    const Boolean horizontal = fProjector->IsFlippedHorizontally();
    if (vertical || horizontal) {
        const SInt16 item = vertical ? (horizontal ? kFlippedBothItem : kFlippedVerticallyItem)
                                     : kFlippedHorizontallyItem;
        DrawInfoLine(LString255(kInfoTexts, item).AsStringPtr());
    }
    const double pixels = kArrowLines * fLineHeight;
    // fScale is in pixels per radian, so this is the angle that covers the arrow's length at the
    // view centre: 18 pixels at a scale of 1000 are 0.018 radians.
    const double angle = pixels / fProjector->fScale;
    const Boolean downwards = fPrinting || !GetOptions().IsLowerCorner();
    QDPoint base{};
    // With a line height of 12 the arrows start 18 pixels on from the current line and 24 in from
    // the column. The position then moves on by 24, so PrintInfoLayer counts the room of the
    // arrows as well.
    base.v = SInt16(fLinePosition + (downwards ? pixels : -pixels));
    base.h = SInt16(fColumn + (GetOptions().IsRightCorner() ? -2 * fLineHeight : 2 * fLineHeight));
    fLinePosition = SInt16(fLinePosition + (downwards ? 2 * fLineHeight : -2 * fLineHeight));

    TFixedVector centre{};
    fProjector->GetCentre(frame_EquatorOfDate, centre);
    const TSphericalVector place{TVector(centre)};
    // Circles of equal declination shrink towards the pole, so the step in right ascension is
    // divided by the cosine of the declination: at 60 degrees 0.018 becomes about 0.036. Taking
    // off 0.001 leaves a divisor of about 0.001 at the pole itself instead of zero.
    const TSphericalVector raTip{place.longitude - angle / std::cos(std::fabs(place.latitude) - 0.001),
                                 place.latitude, 1.0};
    // Held at the pole, since a larger latitude would lie past it; close to the pole the arrow
    // gets shorter.
    const TSphericalVector poleTip{place.longitude, std::min(place.latitude + angle, kHalfPi), 1.0};
    VPoint centrePoint{}, raPoint{}, polePoint{};
    const TFixedVector raVector(TVector{raTip}), poleVector(TVector{poleTip});
    fProjector->ProjectToPoint(frame_EquatorOfDate, &centre, &centrePoint);
    fProjector->ProjectToPoint(frame_EquatorOfDate, &raVector, &raPoint);
    fProjector->ProjectToPoint(frame_EquatorOfDate, &poleVector, &polePoint);
    gGDI.SetCurrentFontName(gInterfaceFontName.AsStringPtr());
    gGDI.SetTextSize(SInt16(GetOptions().fFontFace->GetFontSpecSize() * scene->fPrintScale));
    DrawArrow(base, centrePoint, raPoint, fRALabel);
    DrawArrow(base, centrePoint, polePoint, fPoleLabel);
    gGDI.MovePenTo(fColumn, fLinePosition);
}

void TInfoLayer::DrawArrow(const QDPoint& base, const VPoint& centre, const VPoint& tip, ConstStringPtr label)
{
    gGDI.MovePenTo(base.h, base.v);
    // Only the difference of the two projected points is used, so the arrow keeps the direction it
    // has at the view centre although it is drawn elsewhere.
    gGDI.DrawLineBy(tip.h - centre.h, tip.v - centre.v);
    gGDI.DrawTextAtPen(label);
}

void TInfoLayer::DrawTelescope(TLayerCanvas* scene, const QDRect& sky)
{
    const TInfoOptions& options = GetOptions();
    // At a scale of 1000 the default size of 0.122 radians gives a diameter of 122 pixels and a
    // radius of 61.
    const SInt32 diameter = SInt32(fProjector->fScale * options.fTelescopeSize);
    const SInt32 width = sky.right - sky.left, height = sky.bottom - sky.top;
    // A circle that big has no arc left in the view.
    if (diameter >= width + height)
        return;
    const SInt32 h = sky.left + width / 2, v = sky.top + height / 2, r = diameter / 2;
    const Boolean dark = scene->fPrinting || scene->IsChartView();
    // Set again, because on paper Draw has restored the device context and with it dropped the
    // colour of the lines.
    gGDI.SetForegroundColor(dark ? kBlack : options.fColour);
    gGDI.OutlineEllipse(QDRect{SInt16(v - r), SInt16(h - r), SInt16(v + r), SInt16(h + r)});
    fDrewTelescope = true;
    if (!options.fTelescopeLabel)
        return;
    LString255 size;
    AngleUnitSymbol(options.fTelescopeSize, size);
    // DrawOrientation may have left the interface font set, so the label font is chosen anew.
    ApplyLabelFont(scene->fPrintScale);
    // Puts the label just outside the circle at its upper right, at 45 degrees: a radius of 61
    // gives 43 + 3 = 46 pixels each way.
    const SInt32 offset = SInt32(r * kHalfDiagonal) + kTelescopeLabelGap;
    gGDI.MovePenTo(h + offset, v - offset);
    gGDI.DrawTextAtPen(size.AsStringPtr());
}

SInt32 TInfoLayer::PrintInfoLayer(TLayerCanvas* scene)
{
    SetScene(scene);
    // Tested here as well, because a hidden Draw returns before it sets the positions, and the
    // difference below would then come from an earlier pass.
    if (!IsVisible(false))
        return 0;
    // Nothing of the measuring pass may reach the page.
    const int saved = gGDI.GetCurrentDC() != nullptr ? gGDI.SaveDeviceContext() : 0;
    const Boolean onDevice = saved != 0;
    if (onDevice)
        gGDI.ClipToRect(QDRect{0, 0, 0, 0});
    QDRect sky{};
    scene->GetSkyRect(sky);
    Draw(scene, nullptr, VRect{sky.top, sky.left, sky.bottom, sky.right}, false);
    if (onDevice)
        gGDI.RestoreDeviceContext(saved);
    return std::abs(fLinePosition - fStartPosition);
}
