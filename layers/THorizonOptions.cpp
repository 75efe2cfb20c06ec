/*
 * Keeps the settings of the drawn horizon and carries out the command that shows or hides it. The
 * horizon belongs to the local view of a planet, so the command's state depends on the planet
 * layer, the location and the localizer as well as on the record. Showing it from another
 * orientation first asks whether to turn the view, then submits both changes as one action.
 * Storing, copying and defaults work on four fields beside the common part.
 */
#include "layers/THorizonOptions.h"

#include "astronomy/TLocalizer.h"
#include "astronomy/TLocation.h"
#include "astronomy/TSituationHost.h"
#include "core/LCommander.h"
#include "core/LStream.h"
#include "core/UDebugging.h"
#include "layers/TLayerHandler.h"
#include "layers/TLayerHandlerList.h"
#include "layers/TLayerSituation.h"
#include "layers/THorizonOptionsPanel.h"
#include "layers/TPlanetLayer.h"
#include "layers/TToggleAction.h"
#include "toolbox/TbMenus.h"

// While no question is installed, the answer counts as no and the view is not turned.
THorizonQuestion gAskSwitchToLocal = nullptr;

namespace {

// The Options dialog's group of the horizon, and its item of the kinds'
// name list.
constexpr UInt8 kHorizonOptionsGroup = 4;
constexpr SInt16 kHorizonNameItem = 9;
// Undo texts (list 11000): hide, then show.
constexpr SInt16 kHideHorizonText = 45;
constexpr SInt16 kShowHorizonText = 44;

Boolean IsOnPlanet(const TLayerSituation& situation)
{
    return situation.fXLocation != nullptr && situation.fXLocation->GetKind() == locationKind_Planet;
}

// A situation without a planet layer counts as not showing planets.
Boolean PlanetsShown(const TLayerSituation& situation)
{
    return situation.fPlanetLayer != nullptr && situation.fPlanetLayer->fPlanetOptions.fShown;
}

// The orientation commands go through the situation, which tells its views
// and the display toggles.
void SwitchOrientation(TLayerSituation* situation, SInt32 orientation)
{
    // The same number serves as a command for the situation and as an orientation for the
    // localizer. The fallback sets the localizer directly, without passing through the situation's
    // command handling.
    if (auto* commander = dynamic_cast<LCommander*>(situation))
        commander->HandleCommand(orientation, nullptr);
    else if (situation->fLocalizer != nullptr)
        situation->fLocalizer->SetOrientation(orientation);
}

void RefreshToggles()
{
    if (TOption::sTogglesChanged != nullptr)
        TOption::sTogglesChanged();
}

} // namespace

THorizonOptions::THorizonOptions()
{
    // The record goes under the planets' serial, with a class ID, group and name of its own.
    IdentifyLayerOptions(*this, kHorizonOptionsID, kPlanetSerial, kHorizonOptionsGroup,
                         kHorizonNameItem);
}

THorizonOptions::THorizonOptions(LStream* stream) : TOption(stream)
{
    TakeIdentity(*this, THorizonOptions());
    // Four single bytes follow the common part: style, trees, compass, shadows. They are the same
    // at every version, and WriteOptions must keep this order.
    fHorizonStyle = stream->ReadUInt8();
    fShowTrees = stream->ReadBoolean();
    fShowCompass = stream->ReadBoolean();
    fTreeShadows = stream->ReadBoolean();
}

void THorizonOptions::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    stream->WriteUInt8(fHorizonStyle);
    stream->WriteBoolean(fShowTrees);
    stream->WriteBoolean(fShowCompass);
    stream->WriteBoolean(fTreeShadows);
}

void THorizonOptions::GetOptionCommandStatus(TLayerSituation* situation, SInt32 command,
                                             Boolean& outEnabled, Boolean& outUsesMark,
                                             UInt16& outMark, StringPtr)
{
    outEnabled = false;
    if (command != cmd_ShowHorizon)
        return;
    outUsesMark = true;
    // With no situation there is no view to ask, so the command is enabled and the mark shows the
    // record's flag alone.
    if (situation == nullptr) {
        outEnabled = true;
        outMark = fShown ? kCheckMark : 0;
        return;
    }
    // Both must hold, planets shown and a location on a planet. This is settled before the
    // localizer is looked at, so a missing localizer clears the mark but not the enabled state.
    outEnabled = PlanetsShown(*situation) && IsOnPlanet(*situation);
    if (situation->fLocalizer == nullptr) {
        SignalString_("inSituation->fLocalizer == NULL");
        outMark = 0;
        return;
    }
    // A horizon switched on but seen from another orientation is not marked, since the mark stands
    // for both together.
    outMark = fShown && situation->fLocalizer->IsLocalOrientation() ? kCheckMark : 0;
}

Boolean THorizonOptions::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != cmd_ShowHorizon)
        return false;
    // The shift variant gets the first chance; if it takes the command, neither the question nor
    // the action below is reached.
    if (HandleShiftToggle(situation))
        return true;
    if (situation == nullptr) {
        // Without a situation there is nothing to submit an action to, so the flag flips directly.
        ToggleOption();
        return true;
    }
    // Zero means that the action leaves the orientation alone.
    SInt32 otherOrientation = 0;
    if (situation->fLocalizer != nullptr && !situation->fLocalizer->IsLocalOrientation()) {
        const Boolean agreed = gAskSwitchToLocal != nullptr && gAskSwitchToLocal();
        // Outside the local view there are three outcomes. A refusal changes nothing. Agreement
        // with the horizon already on merely turns the view, as toggling would hide what the user
        // asked to see. Agreement with it off goes on to the action, which does both.
        if (!agreed || fShown) {
            if (agreed)
                SwitchOrientation(situation, cmd_LocalOrientation);
            // No action is submitted on this path, so the toggles are told here.
            RefreshToggles();
            return true;
        }
        otherOrientation = cmd_LocalOrientation;
    }
    // The undoer takes the action by switching it: the horizon, and the
    // orientation when the command turned the view, swap together, so one
    // undo gives back the view the user had.
    situation->SubmitAction(new TSwitchAction(
        situation, fShown ? kHideHorizonText : kShowHorizonText, FourCharCode("LAYE"),
        [this, situation, otherOrientation]() mutable {
            // The action holds plain pointers to this record and the situation, so both must live
            // as long as it can still be undone or redone.
            ToggleOption();
            if (otherOrientation == 0 || situation->fLocalizer == nullptr)
                return;
            // The current orientation is read before the switch and kept in the lambda's own
            // variable, which is why the lambda is mutable. From an equatorial view, the first run
            // turns to local and keeps equatorial; undo turns back and keeps local, ready for a
            // redo.
            const SInt32 current = situation->fLocalizer->GetOrientation();
            SwitchOrientation(situation, otherOrientation);
            otherOrientation = current;
        }));
    situation->SetChanged(true);
    return true;
}

LPane* THorizonOptions::MakeOptionsPanel(LView* container)
{
    return MakeOptionsPanelFromLayout(kHorizonOptionsLayout, container, this);
}

void THorizonOptions::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // The class ID stands in for a type check before the static cast, so no other record class may
    // use this ID. Records of other classes give just their common part.
    if (other.fOptionClassID != kHorizonOptionsID)
        return;
    const auto& horizon = static_cast<const THorizonOptions&>(other);
    fHorizonStyle = horizon.fHorizonStyle;
    fShowCompass = horizon.fShowCompass;
    fShowTrees = horizon.fShowTrees;
    fTreeShadows = horizon.fTreeShadows;
}

// Unlike the guides, the horizon starts shown, and the common SetDefaults is not called: these
// lines set the shown state and the secondary flag themselves.
void THorizonOptions::SetDefaults()
{
    ShowOption();
    fSecondaryFlag = false;
    fHorizonStyle = kHorizonFilled;
    fShowCompass = fShowTrees = fTreeShadows = true;
}

// The information views get a line in place of the filled ground and no compass; the tree settings
// stay as in SetDefaults.
void THorizonOptions::SetInfoDefaults()
{
    ShowOption();
    fSecondaryFlag = false;
    fHorizonStyle = kHorizonLine;
    fShowCompass = false;
    fShowTrees = fTreeShadows = true;
}

void* CreateHorizonOptionsStream(LStream* stream)
{
    return new THorizonOptions(stream);
}
