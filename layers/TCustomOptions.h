// The option record of one custom catalogue, 'CsOp': besides the common
// part (shown, names as 'Disp', hide while moving, the names' colour), the
// magnitude limiting, the symbols' brightness and how many names are shown.
// The record names its catalogue by serial and answers that catalogue's
// Display-menu command.
//
// Stored after the common part, big-endian, at stream version v: for v <= 7
// the names flag; the Boolean magnitude limiting; the brightness (int32,
// 16.16); the serial (int32); at v = 7 three zero words; from v = 7 on the
// label count (int16), which older versions leave at 10.
#pragma once

#include "layers/TOption.h"

constexpr OSType kCustomOptionsID = FourCharCode("CsOp");
constexpr SInt32 kCustomLabelCountVersion = 7;
constexpr SInt16 kDefaultCustomLabelCount = 10;
constexpr SInt32 kFullCustomBrightness = 0x10000;

class TCustomLayerHandler;

class TCustomOptions : public TOption {
public:
    // The record of the catalogue of the serial, named after its handler
    // (nil: no name); its own settings wait for SetDefaults, CopyOptions or
    // a stream.
    TCustomOptions(SInt32 serial, const TCustomLayerHandler* handler);
    // Reads the stored form behind the class ID at gDocumentVersion.
    explicit TCustomOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    // Hidden, names off, grey names, limited by magnitude, full brightness.
    void SetDefaults() override;

    Boolean fLimitByMagnitude = true;
    SInt32 fBrightness = kFullCustomBrightness;
    SInt16 fLabelCount = kDefaultCustomLabelCount;

private:
    // The Display-menu command of the record's catalogue; 0 when none is
    // loaded.
    SInt32 DisplayCommand() const;
    void TakeNameOfHandler();
};

// The custom catalogue handler of the serial in the application's list.
TCustomLayerHandler* FindCustomHandler(SInt32 serial);

void* CreateCustomOptionsStream(LStream* stream);
