/*
 * Shows an information record on its options page and writes the user's changes straight back into
 * it. Filling sets the corner buttons, the check boxes and the telescope size, and adds this panel
 * as a receiver of the size field. ReceiveMessage then sorts the messages by pane ID: a corner or
 * a box changes one field of the record, the size goes through a range test, and the rest is left
 * to the base panel.
 */
#include "layers/TInfoOptionsPanel.h"

#include "core/UDebugging.h"
#include "layers/PanelControls.h"
#include "layers/TInfoOptions.h"
#include "toolkit/CNumberField.h"

#include <algorithm>
#include <iterator>

namespace {

// The panel's tool tips: items of list 4018, installed through 3018.
constexpr SInt16 kInfoTips = 3018;

constexpr SInt32 kTelescopeSizeField = FourCharCode("TelR");
constexpr SInt16 kTelescopeSizeTip = 11;
constexpr double kPi = 3.141592653589793;
constexpr double kRadiansPerDegree = kPi / 180.0;

// In the order of InfoCorner, because the index of a button is stored as fCorner: 'lwLe' at index
// 2 is infoCorner_LowerLeft.
constexpr SInt32 kCornerButtons[] = {FourCharCode("upLe"), FourCharCode("upRi"), FourCharCode("lwLe"),
                                     FourCharCode("lwRi")};

// The check boxes, their fields and their tips.
struct TInfoBox {
    SInt32 paneID;
    Boolean TInfoOptions::*field;
    SInt16 tipItem;
};
constexpr TInfoBox kInfoBoxes[] = {
    {FourCharCode("LNam"), &TInfoOptions::fLocationName, 1},
    {FourCharCode("LPos"), &TInfoOptions::fLocationPosition, 2},
    {FourCharCode("SJul"), &TInfoOptions::fJulianDate, 3},
    {FourCharCode("LDaT"), &TInfoOptions::fLocalDateTime, 4},
    {FourCharCode("UDaT"), &TInfoOptions::fUniversalDateTime, 5},
    {FourCharCode("SAlA"), &TInfoOptions::fAltAz, 6},
    {FourCharCode("RADe"), &TInfoOptions::fRADec, 8},
    {FourCharCode("FOV "), &TInfoOptions::fFieldOfView, 9},
    {FourCharCode("STel"), &TInfoOptions::fTelescope, 10},
    {FourCharCode("SDia"), &TInfoOptions::fTelescopeLabel, 12},
    {FourCharCode("Orie"), &TInfoOptions::fOrientation, 13},
};

} // namespace

TInfoOptionsPanel::TInfoOptionsPanel(LStream& stream) : TOptionsPanel(stream)
{
}

void* TInfoOptionsPanel::CreateFromStream(LStream* stream)
{
    // The void pointer holds the address of the LPane part, so it has to be cast back to LPane*
    // and no other type.
    return static_cast<LPane*>(new TInfoOptionsPanel(*stream));
}

TInfoOptions* TInfoOptionsPanel::Info() const
{
    return dynamic_cast<TInfoOptions*>(fOptionRecord);
}

void TInfoOptionsPanel::FillPane(SInt32 paneID, SInt32 value, SInt16 tipItem)
{
    FillPanelControl(this, this, paneID, value, kInfoTips, tipItem);
}

void TInfoOptionsPanel::FillFromOption(TOption* record, SInt16 secondaryTipItem)
{
    TInfoOptions* info = dynamic_cast<TInfoOptions*>(record);
    if (info != nullptr) {
        fOptionRecord = record;
        for (SInt16 corner = 0; corner < SInt16(std::size(kCornerButtons)); ++corner)
            FillPane(kCornerButtons[corner], info->fCorner == corner ? 1 : 0, 0);
        for (const TInfoBox& box : kInfoBoxes)
            FillPane(box.paneID, info->*box.field ? 1 : 0, box.tipItem);
        // Kept in radians as the size to fall back on when an entry is out of range.
        fShownTelescopeSize = info->fTelescopeSize;
        if (auto* field = dynamic_cast<CFloatField*>(FindPaneWithID(kTelescopeSizeField))) {
            // The field works in degrees and the record in radians: 0.1222 is shown as 7.
            field->SetFieldNumber(info->fTelescopeSize / kRadiansPerDegree);
            field->InstallToolTip(0, 0, kInfoTips, kTelescopeSizeTip);
            field->AddReceiver(this);
        }
    }
    TOptionsPanel::FillFromOption(record, secondaryTipItem);
}

// A circle of no size, or wider than half the sky, is no telescope's field:
// the size shown before stays.
void TInfoOptionsPanel::TakeTelescopeSize()
{
    auto* field = dynamic_cast<CFloatField*>(FindPaneWithID(kTelescopeSizeField));
    if (field == nullptr)
        return;
    const double size = field->GetFieldNumber() * kRadiansPerDegree;
    // Needs a record, which ReceiveMessage has checked for. Entries such as 0 or 200 degrees bring
    // back the size from when the panel was filled, not the last valid entry: filled with 7, then
    // set to 5, then to 0, the record holds 7 again.
    Info()->fTelescopeSize = size > 0 && size <= kPi ? size : fShownTelescopeSize;
}

void TInfoOptionsPanel::ReceiveMessage(SInt32 message, void* parameter)
{
    TInfoOptions* info = Info();
    if (info == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    // Comes before the null test of the parameter, as the size is read from the field itself.
    if (message == kTelescopeSizeField) {
        TakeTelescopeSize();
        return;
    }
    if (parameter == nullptr) {
        TOptionsPanel::ReceiveMessage(message, parameter);
        return;
    }
    const SInt32 value = *static_cast<SInt32*>(parameter);
    const auto* corner = std::find(std::begin(kCornerButtons), std::end(kCornerButtons), message);
    if (corner != std::end(kCornerButtons)) {
        // Only a button turned on sets the corner; a message with another value is taken but
        // changes nothing.
        if (value == 1)
            info->fCorner = SInt16(corner - std::begin(kCornerButtons));
        return;
    }
    const auto* box = std::find_if(std::begin(kInfoBoxes), std::end(kInfoBoxes),
                                   [message](const TInfoBox& b) { return b.paneID == message; });
    if (box != std::end(kInfoBoxes)) {
        info->*box->field = value == 1;
        return;
    }
    TOptionsPanel::ReceiveMessage(message, parameter);
}
