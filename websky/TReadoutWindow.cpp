/*
 * Draws the readout strip and keeps its contents between redraws. ShowObject copies the record it
 * is given and draws at once; DrawContent paints the frame and the boxes, then hands over to
 * DrawObject or DrawPlaceholders by fHasObject. Closing goes through the host's toggle, and the
 * destructor gives the host the window's last place. gReadoutHost may be null, so it is tested
 * before each use.
 */
#include "websky/TReadoutWindow.h"

#include "astronomy/UAngleFormatting.h"
#include "core/LCommander.h"
#include "core/LString.h"
#include "core/UPascalString.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"
#include "skyview/WindowState.h"
#include "toolkit/IndUtilitiesDrawing.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LFontSpec.h"
#include "toolkit/PelloryGDI.h"
#include "websky/TReadoutHost.h"

#include <cstring>

TReadoutWindow* gReadoutWindow = nullptr;
TReadoutHost* gReadoutHost = nullptr;

namespace {

// The readout's texts: the labels of the first box, the placeholder value
// and its Window menu item.
constexpr SInt16 kReadoutStrings = 10013;
enum : SInt16 { kDeclinationLabel = 1, kRightAscensionLabel = 2, kPlaceholderItem = 5 };

// The icons of the altitude, the azimuth and the constellation.
constexpr SInt16 kAltitudeIcon = 2000;
constexpr SInt16 kAzimuthIcon = 2001;
constexpr SInt16 kConstellationIcon = 2002;

constexpr SInt16 kFontSize = 9;
constexpr SInt16 kFirstBaseline = 18;
constexpr SInt16 kSecondBaseline = kFirstBaseline + 13;

// The three boxes: equatorial, horizontal, constellation and label.
constexpr QDRect kBoxes[3] = {{3, 3, 34, 103}, {3, 106, 34, 206}, {3, 209, 34, 335}};
// Horizontal steps inside a box. Box 0 starts at 3, so its labels begin at 3 + 8 = 11 and its
// values at 11 + 24 = 35.
constexpr SInt16 kTextInset = 8;
constexpr SInt16 kValueAfterLabel = 24;
constexpr SInt16 kIconSize = 32;
constexpr SInt16 kIconAboveBaseline = 10;
constexpr SInt16 kIconRight = 2;
// Room the object's icon takes in the last box.
constexpr SInt16 kLabelRoomTaken = 33;

constexpr RGBColor kBlack = {0, 0, 0};
constexpr RGBColor kPlaceholderGrey = {20000, 20000, 20000};

SInt16 TextStart(int box)
{
    return SInt16(kBoxes[box].left + kTextInset);
}

void DrawTextAt(SInt32 h, SInt32 v, const LString& text)
{
    gGDI.MovePenTo(h, v);
    gGDI.DrawTextAtPen(text.AsStringPtr());
}

// A null value draws the label alone, as the placeholders do on the second line.
void DrawLabelled(int box, SInt16 baseline, SInt16 labelItem, const LString* value)
{
    DrawTextAt(TextStart(box), baseline, LString255(kReadoutStrings, labelItem));
    if (value != nullptr)
        DrawTextAt(TextStart(box) + kValueAfterLabel, baseline, *value);
}

void DrawIconed(int box, SInt16 baseline, SInt16 iconID, const LString* value)
{
    // Box 1 starts at 106 and its text at 114, so the icon on the first line covers 116 to 148
    // across. The value starts at 138, inside that cell, and therefore has to be drawn after the
    // icon.
    const SInt16 left = SInt16(TextStart(box) + kIconRight);
    const SInt16 top = SInt16(baseline - kIconAboveBaseline);
    gGDI.DrawColorIcon(iconID, QDRect{top, left, SInt16(top + kIconSize), SInt16(left + kIconSize)});
    if (value != nullptr)
        DrawTextAt(TextStart(box) + kValueAfterLabel, baseline, *value);
}

TPreferences AnglePreferences()
{
    // Without a sky view host the default preferences supply the angle formats, so an object can
    // still be drawn.
    return gSkyViewHost != nullptr ? gSkyViewHost->GetPreferences() : TPreferences{};
}

} // namespace

TReadoutWindow::TReadoutWindow(TPlugin* plugin, const PluginInitRecord& record, UInt32 attributes)
    : TPluginWindow(plugin, record, attributes)
{
    gReadoutWindow = this;
}

TReadoutWindow::~TReadoutWindow()
{
    if (gReadoutHost != nullptr) {
        WindowState place{};
        GetPlace(place);
        gReadoutHost->KeepReadoutPlace(place);
    }
    // Cleared only while it still points here, so that a window made later keeps its entry.
    if (gReadoutWindow == this)
        gReadoutWindow = nullptr;
}

void TReadoutWindow::GetPlace(WindowState& outState) const
{
    ClearWindowState(outState);
    const QDRect content = ContentRectOnScreen();
    outState.top = content.top;
    outState.left = content.left;
    outState.bottom = content.bottom;
    outState.right = content.right;
    // The valid field carries whether the window is shown; the frame is filled in either way.
    outState.valid = IsShownOnScreen() ? 1 : 0;
}

// A null info leaves the old record in place and clears only the flag, so fObjectInfo must not be
// read unless fHasObject is set.
void TReadoutWindow::ShowObject(const PluginObjectInfo* info)
{
    fHasObject = info != nullptr;
    if (info != nullptr)
        std::memcpy(&fObjectInfo, info, sizeof fObjectInfo);
    DrawInRegion(nullptr);
}

void TReadoutWindow::DrawContent()
{
    if (!FocusForDrawing())
        return;
    // Has to come before the font, size and transfer mode are changed; the former text state
    // returns when this goes out of scope.
    LSavedTextState savedText;
    QDRect frame{};
    ComputeLocalFrame(frame);
    LFontSpec font;
    font.UseInterfaceFont();
    font.SetFontSpecSize(kFontSize);
    font.ApplyScaledFont(1.0);
    DrawBevelBox(frame);
    for (const QDRect& box : kBoxes)
        DrawBevelFrame(box, true);
    gGDI.SetTextTransferMode(kModeSourceOr);
    // Every drawing starts from empty boxes, so that the placeholders are
    // drawn each time too: a window uncovered without an object would
    // otherwise lose its labels and icons.
    if (fHasObject)
        DrawObject();
    else
        DrawPlaceholders();
}

void TReadoutWindow::DrawObject()
{
    gGDI.SetForegroundColor(kBlack);
    const TPreferences preferences = AnglePreferences();
    LString255 value;
    FormatDeclination(fObjectInfo.declination, value, preferences.fDecFormat);
    DrawLabelled(0, kFirstBaseline, kDeclinationLabel, &value);
    FormatRightAscension(fObjectInfo.rightAscension, value, preferences.fRAFormat);
    DrawLabelled(0, kSecondBaseline, kRightAscensionLabel, &value);
    FormatAltitude(fObjectInfo.altitude, value, preferences.fAltitudeFormat);
    DrawIconed(1, kFirstBaseline, kAltitudeIcon, &value);
    FormatAzimuth(fObjectInfo.azimuth, value, preferences.fAzimuthFormat);
    DrawIconed(1, kSecondBaseline, kAzimuthIcon, &value);
    value = LString255(fObjectInfo.constellation);
    DrawIconed(2, kFirstBaseline, kConstellationIcon, &value);
    Str255 label;
    // The label is shortened in a copy, so the stored record keeps its full text for the next
    // drawing. The room is 335 - 209 - 33 = 93 pixels.
    std::memcpy(label, fObjectInfo.label, sizeof label);
    TruncateToWidth(SInt16(kBoxes[2].right - kBoxes[2].left - kLabelRoomTaken), label);
    value = LString255(label);
    // The object's own code serves as the icon's resource ID here, where the other lines use fixed
    // icons.
    DrawIconed(2, kSecondBaseline, fObjectInfo.code, &value);
}

void TReadoutWindow::DrawPlaceholders()
{
    gGDI.SetForegroundColor(kPlaceholderGrey);
    const LString255 placeholder(kReadoutStrings, kPlaceholderItem);
    DrawLabelled(0, kFirstBaseline, kDeclinationLabel, &placeholder);
    DrawLabelled(0, kSecondBaseline, kRightAscensionLabel, nullptr);
    DrawIconed(1, kFirstBaseline, kAltitudeIcon, &placeholder);
    DrawIconed(1, kSecondBaseline, kAzimuthIcon, nullptr);
    DrawTextAt(TextStart(2), kFirstBaseline, placeholder);
}

void TReadoutWindow::ShownHook()
{
    // The menus must be brought up to date, because the window's visibility has changed without a
    // menu command necessarily being behind it.
    LCommander::SetMenusDirty(true);
    TPluginWindow::ShownHook();
}

void TReadoutWindow::HiddenHook()
{
    LCommander::SetMenusDirty(true);
    TPluginWindow::HiddenHook();
}

void TReadoutWindow::RequestClose()
{
    // The commander above may refuse the close, and then neither the toggle nor the window
    // changes.
    LCommander* super = GetSuperCommander();
    if (super != nullptr && !super->MayRemoveSub(this))
        return;
    // The toggle hides the window itself. The direct HidePane is the fallback for when there is no
    // host or it answers false, so that the close request still has an effect.
    if (gReadoutHost == nullptr || !gReadoutHost->SetReadoutToggle(false, false))
        HidePane();
}
