/*
 * Keeps a situation's own options and carries them through streams, copies and the feet command.
 * Each change of the feet goes through ShowFeet or HideFeet, which call the sTogglesChanged hook
 * when the value really changes. The stream constructor and WriteOptions must keep the same field
 * order.
 */
#include "layers/TSituationSettings.h"

#include "core/LStream.h"
#include "layers/TLayerSituation.h"
#include "toolbox/TbMenus.h"

TSituationSettings::TSituationSettings()
{
    SetFixedMembers();
}

TSituationSettings::TSituationSettings(LStream* stream) : TOption(stream)
{
    // Set after the base has read its part, so the fixed identity holds whatever the stream
    // contained.
    SetFixedMembers();
    // fFeetShown starts out true, so a stored true calls no hook and a stored false calls it once.
    if (stream->ReadBoolean())
        ShowFeet();
    else
        HideFeet();
    fChartView = stream->ReadBoolean();
    ReadMagnitudeLimits(fMagnitudeLimits, stream, gDocumentVersion);
}

void TSituationSettings::SetFixedMembers()
{
    fOptionClassID = kSituationSettingsClassID;
    fLayerSerial = kSituationSettingsSerial;
    fPanelGroup = kUnlistedPanelGroup;
    fOptionName[0] = 0;
}

void TSituationSettings::WriteOptions(LStream* stream, SInt32 version) const
{
    TOption::WriteOptions(stream, version);
    stream->WriteBoolean(fFeetShown);
    stream->WriteBoolean(fChartView);
    WriteMagnitudeLimits(fMagnitudeLimits, stream, version);
}

void TSituationSettings::GetOptionCommandStatus(TLayerSituation*, SInt32 command, Boolean& outEnabled,
                                                Boolean& outUsesMark, UInt16& outMark, StringPtr)
{
    outEnabled = false;
    outUsesMark = false;
    if (command != cmd_ToggleFeet)
        return;
    outEnabled = true;
    outUsesMark = true;
    outMark = fFeetShown ? kCheckMark : 0;
}

Boolean TSituationSettings::HandleOptionCommand(TLayerSituation* situation, SInt32 command)
{
    if (command != cmd_ToggleFeet)
        return false;
    ToggleFeet();
    // The feet change even without a situation; there is just no display to notify.
    if (situation != nullptr)
        situation->NotifyDisplayChanged();
    return true;
}

void TSituationSettings::CopyOptions(const TOption& other)
{
    TOption::CopyOptions(other);
    // A record of another class passes on its base options alone.
    const auto* settings = dynamic_cast<const TSituationSettings*>(&other);
    if (settings == nullptr)
        return;
    if (settings->fFeetShown)
        ShowFeet();
    else
        HideFeet();
    fChartView = settings->fChartView;
    CopyMagnitudeLimits(fMagnitudeLimits, settings->fMagnitudeLimits);
}

void TSituationSettings::SetDefaults()
{
    // The magnitude limits are left as they are.
    ShowFeet();
    fChartView = false;
}

void TSituationSettings::SetInfoDefaults()
{
    HideFeet();
    fChartView = false;
}

void TSituationSettings::ShowFeet()
{
    if (fFeetShown)
        return;
    fFeetShown = true;
    if (sTogglesChanged != nullptr)
        sTogglesChanged();
}

void TSituationSettings::HideFeet()
{
    if (!fFeetShown)
        return;
    fFeetShown = false;
    if (sTogglesChanged != nullptr)
        sTogglesChanged();
}

void TSituationSettings::ToggleFeet()
{
    if (fFeetShown)
        HideFeet();
    else
        ShowFeet();
}

void* CreateSituationSettingsStream(LStream* stream)
{
    return new TSituationSettings(stream);
}
