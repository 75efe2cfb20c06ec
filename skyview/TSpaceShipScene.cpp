/*
 * Shows the sky from a ship's cockpit and lets held keys steer the ship. On a loop turn IdleTick
 * lets TScene do its timed work first, then, if this scene has the keyboard, reads the key state
 * once for both the display's red and the steering. Drawing has two parts: DrawFeetAndBorder blits
 * the cockpit pictures, and EndSceneDrawing adds the head-up display before TScene finishes. The
 * display colour links keys and drawing. The scene is in the loop queue while active and in the
 * idle queue while inactive.
 */
#include "skyview/TSpaceShipScene.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TLocalizer.h"
#include "astronomy/TSpaceShipLocation.h"
#include "astronomy/UAngleFormatting.h"
#include "astronomy/Vectors.h"
#include "core/LString.h"
#include "core/UDecimal.h"
#include "core/UKeyState.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "renderer/TProjector.h"
#include "renderer/UPixelDimming.h"
#include "skyview/TSituation.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/LWindow.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UDrawingUtils.h"

#include <cmath>

namespace {

// Where the view looks when it is made: 0.15 rad above the ecliptic,
// towards longitude 3 pi / 2.
constexpr double kStartingLatitude = 0.15;
constexpr double kStartingLongitude = 3 * kPi / 2;

// Mac key codes of the brightness keys.
constexpr SInt16 kDimKeyCode = 43;       // ','
constexpr SInt16 kBrightenKeyCode = 47;  // '.'
// From here on a step up would pass the brightest red.
constexpr UInt16 kLastFullStepUp = 0xFEEE;
// Below this a step down would pass the dimmest red.
constexpr UInt16 kLastFullStepDown = 0x1222;

// One AU per hour is about 41,555 km/s, so this factor turns the ship's speed into the figure
// shown in the box.
constexpr double kKilometresPerSecondPerAUPerHour = kKilometresPerAU / 3600;
constexpr SInt16 kDistancePrecision = 6;
constexpr SInt16 kDisplayFontSize = 9;
// DrawJustifiedString: texts that end at the point, and that start there.
constexpr SInt16 kRightJustified = 1;
constexpr SInt16 kLeftJustified = 0;
const RGBColor kLightSpeedColour{0, 0xFFFF, 0};

// The texts of the display (string list 4577).
constexpr SInt16 kDisplayTexts = 4577;
constexpr SInt16 kFasterThanLightItem = 1;
constexpr SInt16 kLongitudeItem = 2;
constexpr SInt16 kLatitudeItem = 3;

// The layout around the centre c of the sky: the brackets' half width and
// half height, the speed box, and the gap of right-aligned texts.
constexpr SInt32 kBracketHalfWidth = 95;
constexpr SInt32 kBracketHalfHeight = 68;
constexpr SInt32 kBracketArm = 10;
constexpr SInt32 kBoxLeft = -195, kBoxRight = -113, kBoxTop = -68, kBoxBottom = -52;
constexpr SInt32 kTextInset = 3;
constexpr SInt32 kBaselineAboveBoxBottom = 4;
// The pitch scale: 4 pixels a degree, a label every 10 degrees, 17
// degrees above the heading at the top.
constexpr double kPitchAboveTop = 17;
// 17 degrees at 4 pixels are 68 pixels, the brackets' half height, which puts the heading's own
// latitude level with the centre. Change these three values together.
constexpr SInt32 kPitchPixelsPerDegree = 4;
constexpr SInt32 kPitchLabelStep = 10;
constexpr SInt32 kPitchTickLeft = 101;
constexpr SInt32 kPitchTickLength = 5;
// The heading scale: 3 pixels a degree, a label every 20 degrees, the
// left end 22.67 degrees before the heading.
constexpr double kHeadingLeftOfCentre = 22.666666666666664;
constexpr SInt32 kHeadingPixelsPerDegree = 3;
constexpr SInt32 kHeadingLabelStep = 20;
constexpr SInt32 kHeadingLeft = -105, kHeadingRight = 94, kHeadingBaseline = 82;

// The real-time interval at 0 for one scope: the view's clock follows the
// system time at every turn. The preferences are saved at shut-down, so
// the interval must come back however the scope is left.
class StZeroRealTimeInterval {
public:
    StZeroRealTimeInterval()
        : fPreferences(gSkyViewHost != nullptr ? gSkyViewHost->GetPreferencesToKeep() : nullptr)
    {
        if (fPreferences == nullptr)
            return;
        fSaved = fPreferences->fRealTimeInterval;
        fPreferences->fRealTimeInterval = 0;
    }
    ~StZeroRealTimeInterval()
    {
        if (fPreferences != nullptr)
            fPreferences->fRealTimeInterval = fSaved;
    }
    StZeroRealTimeInterval(const StZeroRealTimeInterval&) = delete;
    StZeroRealTimeInterval& operator=(const StZeroRealTimeInterval&) = delete;

private:
    TPreferences* fPreferences;
    UInt32 fSaved = 0;
};

void DrawText(SInt32 h, SInt32 v, const LString& text, SInt16 justification)
{
    DrawJustifiedString(h, v, LString255(text).AsStringPtr(), justification);
}

LString255 FixedText(double value, SInt16 decimals)
{
    LString255 text;
    text.AssignFormattedDouble(value, decimalStyle_Fixed, decimals);
    return text;
}

// An item of the display's texts, then the angle in degrees with three
// decimals and the degree sign.
LString255 AngleLine(SInt16 item, double degrees)
{
    LString255 line(kDisplayTexts, item);
    const LString255 number = FixedText(degrees, 3);
    line.AppendText(number.ConstTextPtr(), number.Length());
    const LString255 sign = DegreeSign();
    line.AppendText(sign.ConstTextPtr(), sign.Length());
    return line;
}

// A heading between 0 and 360 degrees.
SInt32 WrappedHeading(SInt32 degrees)
{
    // The remainder of a negative number is negative in C++, hence the added turn: -40 stays -40,
    // then becomes 320; 380 becomes 20, then 380, then 20 again.
    return ((degrees % 360) + 360) % 360;
}

} // namespace

TSpaceShipScene::TSpaceShipScene(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, TSituation* situation)
    : TScene(paneInfo, viewInfo, situation, kStartingLatitude, kStartingLongitude, kStandardScale, true)
{
    LeaveIdleQueue();
    JoinLoopQueue();
}

TSpaceShipScene::~TSpaceShipScene()
{
    LeaveLoopQueue();
}

void TSpaceShipScene::FollowSuperFrameResize(SInt32 dw, SInt32 dh, Boolean refresh)
{
    ShiftFrame(dw / 2, dh / 2, refresh);
}

void TSpaceShipScene::ActivatedHook()
{
    LeaveIdleQueue();
    JoinLoopQueue();
    TScene::ActivatedHook();
}

void TSpaceShipScene::DeactivatedHook()
{
    // The loop queue is left before the idle queue is joined, so the scene is not served by both.
    // The hook called at the end is LView's, past any version in TScene.
    LeaveLoopQueue();
    JoinIdleQueue();
    LView::DeactivatedHook();
}

Boolean TSpaceShipScene::HandleKey(const EventRecord& /*event*/)
{
    return false;
}

void TSpaceShipScene::NoteActivation()
{
    if (gSkyViewHost != nullptr)
        gSkyViewHost->SetHostIdleSleep(0);
}

TSpaceShipLocation* TSpaceShipScene::GetShip() const
{
    // The cast gives null for a null location as well as for one that is not a ship, so callers
    // need to test just the result.
    return fSituation != nullptr ? dynamic_cast<TSpaceShipLocation*>(fSituation->fXLocation) : nullptr;
}

// --- Every loop turn ---------------------------------------------------------------

void TSpaceShipScene::IdleTick(const EventRecord& event)
{
    {
        // The inner block ends the guard before the keyboard is read: the saved interval is back
        // in the preferences as soon as TScene's work is done, whether or not the early return
        // follows.
        StZeroRealTimeInterval realTime;
        TScene::IdleTick(event);
    }
    // The keyboard state is the whole system's: keys typed into another
    // window are not the pilot's.
    if (!TakesKeyboard())
        return;
    KeyMap keys{};
    TbGetKeyMap(keys);
    // Held keys are polled, so a key held for ten turns makes ten steps. At the ends of the range
    // the colour stays as it is and no redraw is asked for.
    if (StepDisplayBrightness(keys))
        ForceRedraw();
    if (TSpaceShipLocation* ship = GetShip())
        ship->SteerFromKeys(keys);
}

Boolean TSpaceShipScene::TakesKeyboard()
{
    LWindow* window = GetContainingWindow();
    return sActiveScene == this && window != nullptr && window->IsActiveAndShown();
}

Boolean TSpaceShipScene::StepDisplayBrightness(const KeyMap keys)
{
    // The limits are tested before the step because the red has 16 bits: 0xFFF8 plus 0x111 would
    // wrap to 0x0109. From 0x8888 the 112th step up gives 0xFFF8, and the next is cut to 0xFFFF.
    // With both keys held, dimming wins.
    const UInt16 before = fDisplayColour.red;
    if (IsKeyInMap(kDimKeyCode, keys))
        fDisplayColour.red = before < kLastFullStepDown ? kDimmestDisplayRed : UInt16(before - kDisplayRedStep);
    else if (IsKeyInMap(kBrightenKeyCode, keys))
        fDisplayColour.red = before >= kLastFullStepUp ? kBrightestDisplayRed : UInt16(before + kDisplayRedStep);
    return fDisplayColour.red != before;
}

UInt16 TSpaceShipScene::BrightRed(UInt16 displayRed)
{
    // 0x8888 becomes 0x9999. Above 0xEEEE the sum would not fit in 16 bits, so the result stays at
    // 0xFFFF.
    constexpr UInt16 kBrighterBy = 0x1111;
    return displayRed >= kBrightestDisplayRed - kBrighterBy ? kBrightestDisplayRed
                                                            : UInt16(displayRed + kBrighterBy);
}

// --- The cockpit -------------------------------------------------------------------

void TSpaceShipScene::DrawFeetAndBorder(const QDRect& /*rect*/)
{
    // The pictures are written straight into the pixels of an offscreen buffer, so nothing is
    // drawn when printing or when the target is not offscreen.
    if (fSituation == nullptr || !fSituation->fSituationSettings.fFeetShown || fPrinting
        || !fScreenEnvironment->IsOffscreen())
        return;
    const UInt32 key = fScreenEnvironment->ColourToPixel(RGBColor{0, 0, 0});
    QDRect sky{};
    GetSkyRect(sky);
    DrawCockpitPicture(fTopLeft, kCockpitTopLeftPicture, sky, key);
    DrawCockpitPicture(fTopRight, kCockpitTopRightPicture, sky, key);
    DrawCockpitPicture(fConsole, kCockpitConsolePicture, sky, key);
}

// Black in a picture lets the sky show through.
void TSpaceShipScene::DrawCockpitPicture(TPictTexture& texture, SInt16 pictureID, const QDRect& sky, UInt32 key)
{
    TScreenEnvironment& target = *fScreenEnvironment;
    // The lock spans loading and blitting, and both ways out must undo it, the failed load
    // included.
    target.LockForDirectAccess();
    if (!texture.LoadPicture(kPictureResourceType, pictureID, kTextureLevelFull, &target, kAnyResourceFile)) {
        target.UnlockDirectAccess();
        return;
    }
    QDRect frame = texture.GetPictureFrame();
    const SInt32 width = frame.right - frame.left, height = frame.bottom - frame.top;
    // QDPoint takes the vertical coordinate first. The top left picture keeps this corner, the top
    // right one ends at the sky's right edge, and the console stands on the bottom edge in the
    // middle: 400 pixels wide in a sky from 0 to 640, it starts at 120.
    QDPoint at{sky.top, sky.left};
    if (pictureID == kCockpitTopRightPicture)
        at = QDPoint{0, SInt16(sky.right - width)};
    else if (pictureID == kCockpitConsolePicture)
        at = QDPoint{SInt16(sky.bottom - height), SInt16((sky.right - sky.left - width) / 2)};
    TransparentBlit(target.GetPixMap(), target.fBaseAddress, at, texture.GetTexturePixMap(),
                    texture.GetTextureBase(), &frame, key, 0x10000);
    texture.ReleasePicture();
    target.UnlockDirectAccess();
}

// --- The head-up display -----------------------------------------------------------

void TSpaceShipScene::EndSceneDrawing()
{
    // Drawn before TScene ends the drawing, the display lies over what the scene has drawn so far.
    if (!fPrinting)
        DrawHeadUpDisplay();
    TScene::EndSceneDrawing();
}

void TSpaceShipScene::DrawHeadUpDisplay()
{
    TSpaceShipLocation* ship = GetShip();
    if (ship == nullptr)
        return;
    LFontSpec font;
    font.UseInterfaceFont();
    font.SetFontSpecSize(kDisplayFontSize);
    font.ApplyScaledFont(1.0);
    gGDI.ResetPen();
    QDRect sky{};
    GetSkyRect(sky);
    const SInt32 cx = sky.left + (sky.right - sky.left) / 2, cy = sky.top + (sky.bottom - sky.top) / 2;

    gGDI.SetForegroundColor(fDisplayColour);
    // The pen goes outwards by one arm, down 136 pixels and back in, which leaves the bracket open
    // towards the centre; the right one mirrors it.
    gGDI.MovePenTo(cx - kBracketHalfWidth, cy - kBracketHalfHeight);
    gGDI.DrawLineBy(-kBracketArm, 0);
    gGDI.DrawLineBy(0, 2 * kBracketHalfHeight);
    gGDI.DrawLineBy(kBracketArm, 0);
    gGDI.MovePenTo(cx + kBracketHalfWidth, cy - kBracketHalfHeight);
    gGDI.DrawLineBy(kBracketArm, 0);
    gGDI.DrawLineBy(0, 2 * kBracketHalfHeight);
    gGDI.DrawLineBy(-kBracketArm, 0);
    const QDRect box{SInt16(cy + kBoxTop), SInt16(cx + kBoxLeft), SInt16(cy + kBoxBottom), SInt16(cx + kBoxRight)};
    gGDI.OutlineRect(box);

    DrawSpeedBox(*ship, box);
    DrawPosition(*ship, box);

    TVector heading = ship->GetHeading();
    if (fSituation->fLocalizer != nullptr)
        fSituation->fLocalizer->EquatorialToEcliptic(heading);
    const TSphericalVector angles(heading);
    gGDI.SetForegroundColor(fDisplayColour);
    DrawPitchScale(angles.latitude * kDegreesPerRadian, cx, cy);
    DrawHeadingScale(angles.longitude * kDegreesPerRadian, cx, cy);
}

void TSpaceShipScene::DrawSpeedBox(TSpaceShipLocation& ship, const QDRect& box)
{
    const double speed = ship.GetSpeed();
    const SInt32 baseline = box.bottom - kBaselineAboveBoxBottom;
    // Light covers about 7.21 AU an hour. At a speed of 8 the mark appears, its right end 3 pixels
    // left of the box, beside a figure of about 332,440 km/s.
    if (IsMarkedFasterThanLight(speed)) {
        gGDI.SetForegroundColor(kLightSpeedColour);
        DrawText(box.left - kTextInset, baseline, LString255(kDisplayTexts, kFasterThanLightItem), kRightJustified);
    }
    // This brighter red is still set on return, so whatever draws next must choose its own colour,
    // as DrawPosition does.
    gGDI.SetForegroundColor(RGBColor{BrightRed(fDisplayColour.red), fDisplayColour.green, fDisplayColour.blue});
    DrawText(box.right - kTextInset, baseline, FixedText(speed * kKilometresPerSecondPerAUPerHour, 2),
             kRightJustified);
}

void TSpaceShipScene::DrawPosition(TSpaceShipLocation& ship, const QDRect& box)
{
    TVector position;
    ship.GetEclipticPosition(position, 0.0);
    const TSphericalVector spherical(position);
    gGDI.SetForegroundColor(fDisplayColour);
    LString255 distance;
    FormatDistance(spherical.radius * kMetresPerAU, kDistancePrecision, distance);
    DrawText(box.right, box.bottom + 16, distance, kRightJustified);
    DrawText(box.right, box.bottom + 30, AngleLine(kLongitudeItem, spherical.longitude * kDegreesPerRadian),
             kRightJustified);
    DrawText(box.right, box.bottom + 44, AngleLine(kLatitudeItem, spherical.latitude * kDegreesPerRadian),
             kRightJustified);
}

void TSpaceShipScene::DrawPitchScale(double latitude, SInt32 cx, SInt32 cy)
{
    const double top = latitude + kPitchAboveTop;
    SInt32 label = SInt32(std::trunc(top / kPitchLabelStep)) * kPitchLabelStep;
    SInt32 v = SInt32(std::trunc((cy - kBracketHalfHeight) + kPitchPixelsPerDegree * (top - label)));
    // At latitude 8 the top is 25, so the first label is 20 at cy - 48, then 10 at cy - 8 and 0 at
    // cy + 32; -10 would fall at cy + 72, which ends the loop.
    for (; v < cy + kBracketHalfHeight; label -= kPitchLabelStep, v += kPitchLabelStep * kPitchPixelsPerDegree) {
        // Truncation goes towards zero, so a negative top can start with a label above the scale:
        // at latitude -30 the top is -13, and -10 falls at cy - 80 and is skipped. Labels past 90
        // degrees are skipped too, such as 100 at latitude 85.
        if (v <= cy - kBracketHalfHeight || label < -90 || label > 90)
            continue;
        gGDI.MovePenTo(cx + kPitchTickLeft, v);
        gGDI.DrawLineBy(kPitchTickLength, 0);
        gGDI.MovePenBy(3, 4);
        gGDI.DrawTextAtPen(LString255(label).AsStringPtr());
    }
}

void TSpaceShipScene::DrawHeadingScale(double longitude, SInt32 cx, SInt32 cy)
{
    const double left = longitude - kHeadingLeftOfCentre;
    SInt32 label = SInt32(std::trunc(left / kHeadingLabelStep)) * kHeadingLabelStep;
    // At longitude 90 the left end is 67.33 and label 60 falls near cx - 127, off the scale. 80,
    // 100 and 120 follow 60 pixels apart, and 140 near cx + 113 ends the loop.
    SInt32 h = SInt32(std::trunc((cx + kHeadingLeft) + kHeadingPixelsPerDegree * (label - left)));
    while (h < cx + kHeadingRight) {
        if (h > cx + kHeadingLeft)
            DrawText(h, cy + kHeadingBaseline, LString255(WrappedHeading(label)), kLeftJustified);
        // Wrapping the label does not disturb its place, since h moves on by a fixed step: 340 is
        // followed by 0 and then 20.
        label = WrappedHeading(label + kHeadingLabelStep);
        h += kHeadingLabelStep * kHeadingPixelsPerDegree;
    }
}
