// The on-screen information's option record 'InOp': which lines are
// written (location, dates and times, the view centre's coordinates, the
// field of view, the view's orientation), in which corner, and the
// telescope field circle.
//
// Stored after the common part, big-endian, at stream version v: the
// Booleans local date and time, universal date and time, Julian date,
// altitude and azimuth, location name, location position; the corner
// (int16); three reserved words (0); from 6 on the Booleans right
// ascension and declination, field of view, telescope circle, the
// telescope size (double, radians) and the Boolean telescope label; from 9
// on the Boolean orientation. Older streams get the defaults for what they
// lack.
#pragma once

#include "layers/TOption.h"

constexpr OSType kInfoOptionsID = FourCharCode("InOp");
constexpr SInt32 cmd_ShowInfo = 6000;

constexpr SInt32 kInfoTelescopeVersion = 6;
constexpr SInt32 kInfoOrientationVersion = 9;

// 7 degrees.
constexpr double kDefaultTelescopeSize = 0.12217304763960307;

enum InfoCorner : SInt16 {
    infoCorner_UpperLeft = 0,
    infoCorner_UpperRight = 1,
    infoCorner_LowerLeft = 2,
    infoCorner_LowerRight = 3,
};

class TInfoOptions : public TOption {
public:
    TInfoOptions();
    // Reads the stored form behind the class ID at gDocumentVersion.
    explicit TInfoOptions(LStream* stream);

    void WriteOptions(LStream* stream, SInt32 version) const override;
    void GetOptionCommandStatus(TLayerSituation* situation, SInt32 command, Boolean& outEnabled,
                                Boolean& outUsesMark, UInt16& outMark, StringPtr name) override;
    Boolean HandleOptionCommand(TLayerSituation* situation, SInt32 command) override;
    LPane* MakeOptionsPanel(LView* container) override;
    void CopyOptions(const TOption& other) override;
    void SetDefaults() override;

    Boolean IsRightCorner() const { return fCorner == infoCorner_UpperRight || fCorner == infoCorner_LowerRight; }
    Boolean IsLowerCorner() const { return fCorner == infoCorner_LowerLeft || fCorner == infoCorner_LowerRight; }

    Boolean fLocationName = true;
    Boolean fLocationPosition = false;
    Boolean fJulianDate = false;
    Boolean fLocalDateTime = false;
    Boolean fUniversalDateTime = true;
    Boolean fAltAz = false;
    Boolean fRADec = false;
    Boolean fFieldOfView = false;
    SInt16 fCorner = infoCorner_UpperLeft;
    Boolean fTelescope = false;
    double fTelescopeSize = kDefaultTelescopeSize;   // radians, the circle's diameter
    Boolean fTelescopeLabel = true;
    Boolean fOrientation = false;

private:
    void SetOwnDefaults();
};

void* CreateInfoOptionsStream(LStream* stream);
