// The option records of the solar-system layer: 'PlOp' for the planets and
// moons, 'PCOp' for the comets. Each joins the common record (shown, hide
// while moving, names or symbols on labels, label font and colour) to the
// settings the bodies read while drawn, and is stored in sky documents and
// options files after its class ID.
//
// 'PlOp' after the common part, big-endian, at stream version v: Booleans
// low accuracy, names, symbols, spare, grid, surface grid, grid numbers,
// meridian, equator, poles; a byte 4 (the grid resolution, never read); the
// phase mode (int16); Booleans features, atmosphere, shading, 'ShSW',
// 'EMTa'; for 3 <= v <= 7 the label flag; from 4 on the Booleans orbit
// highlight, perihelia, ascending and descending nodes; from 9 on the
// Booleans paths shown, path marks, path dates, the path step (int16), the
// local and celestial path colours (3 x uint16 each); from 10 on the 'Drop'
// Boolean; from 11 on the brightness (int32, 16.16).
//
// 'PCOp' after the common part: for v <= 7 the label flag; then the tail
// (Boolean), the tail kind (int32) and the brightness (int32, 16.16).
#pragma once

#include "astronomy/TPlanetOptions.h"
#include "layers/TOption.h"

constexpr OSType kPlanetOptionsID = FourCharCode("PlOp");
constexpr OSType kCometOptionsID = FourCharCode("PCOp");

// The Display menu's commands that show and hide the kinds.
constexpr SInt32 cmd_ShowPlanets = 5204;
constexpr SInt32 cmd_ShowComets = 5206;

// Versions of the stored forms at which fields came and went.
constexpr SInt32 kPlanetLabelFlagVersion = 3;
constexpr SInt32 kPlanetOrbitMarksVersion = 4;
constexpr SInt32 kPlanetPathsVersion = 9;
constexpr SInt32 kPlanetDropVersion = 10;
constexpr SInt32 kPlanetBrightnessVersion = 11;

class TPlanetOptionRecord : public TOption, public TPlanetOptions {
public:
    TPlanetOptionRecord();
    // Reads the stored form behind the class ID at gDocumentVersion; the
    // low-accuracy flag is read but never taken.
    explicit TPlanetOptionRecord(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    // The planets' panel, layout 1103.
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    // As the defaults, with the grid on for the small views.
    void SetInfoDefaults() override;
};

class TCometOptionRecord : public TOption, public TCometOptions {
public:
    TCometOptionRecord();
    explicit TCometOptionRecord(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    // The comets' panel, layout 1100.
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;
    void SetInfoDefaults() override;
};

// The creators registered for the two class IDs.
void* CreatePlanetOptionsStream(LStream* stream);
void* CreateCometOptionsStream(LStream* stream);
