// The option record of a situation itself, beside those of its layers:
// whether the observer's feet are drawn, whether the sky is drawn as a
// chart (dark on white), and the magnitude limits. Every situation embeds
// one; two more, held by the sky view's situation, are the situation slot
// of the current option list and its default.
#pragma once

#include "astronomy/TPlanetOptions.h"
#include "layers/MagnitudeLimits.h"
#include "layers/TOption.h"

constexpr OSType kSituationSettingsClassID = FourCharCode("SiOp");
constexpr SInt32 kSituationSettingsSerial = -9000;
constexpr SInt32 cmd_ToggleFeet = 6006;

class TSituationSettings : public TOption {
public:
    TSituationSettings();
    // Reads at gDocumentVersion, after the class ID.
    explicit TSituationSettings(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    void SetInfoDefaults() override;

    void ShowFeet();
    void HideFeet();
    void ToggleFeet();

    Boolean fFeetShown = true;
    Boolean fChartView = false;
    MagnitudeLimits fMagnitudeLimits;

    // The planet options the bodies of a situation without a planet layer
    // read: the defaults. Not stored.
    TPlanetOptions fPlanetOptions;

private:
    void SetFixedMembers();
};

void* CreateSituationSettingsStream(LStream* stream);
