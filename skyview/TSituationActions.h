// The undoable changes of a situation that the sky view makes: each holds
// one state of the situation and exchanges it with the current one (see
// layers/TToggleAction.h).
#pragma once

#include "layers/TToggleAction.h"
#include "skyview/TSituation.h"

class LStream;
class TLocation;
class TOption;

// The kinds below exchange a state of the situation itself.
class TSituationAction : public TToggleAction {
public:
    TSituationAction(TSituation* situation, SInt16 stringList, SInt16 stringIndex, Boolean done);

protected:
    TSituation* GetActionSituation() const override { return fSituation; }

    TSituation* fSituation;
};

// The height of the viewing location above its ground, in metres.
class TElevationAction : public TSituationAction {
public:
    TElevationAction(TSituation* situation, double elevation, SInt16 stringList, SInt16 stringIndex,
                     Boolean done);

    double fElevation;

protected:
    void Swap() override;
};

// A layer's option record switched on or off; made not done.
class TLayerOptionsAction : public TSituationAction {
public:
    TLayerOptionsAction(TSituation* situation, TOption* option, SInt16 stringList,
                        SInt16 stringIndex);

    TOption* fOption;   // not owned

protected:
    void Swap() override;
};

// The viewing location as a whole.
class TLocationAction : public TSituationAction {
public:
    // Takes the location.
    TLocationAction(TSituation* situation, TLocation* location, SInt16 stringList,
                    SInt16 stringIndex, Boolean done);
    ~TLocationAction() override;

    TLocation* fLocation;   // owned

protected:
    void Swap() override;
};

// The position on a body's surface with its time zone, or in space (the
// ecliptic longitude and latitude; the zone is then 0). Other kinds of
// location keep their place.
class TLongitudeAction : public TSituationAction {
public:
    TLongitudeAction(TSituation* situation, double latitude, double longitude, SInt32 zoneSeconds,
                     SInt16 stringList, SInt16 stringIndex, Boolean done);

    double fLatitude;
    double fLongitude;
    SInt32 fZoneSeconds;

protected:
    void Swap() override;

private:
    void SwapSurfacePosition();
    void SwapSpacePosition();
};

// The time step of the situation's flowing time.
class TTimeStepAction : public TSituationAction {
public:
    TTimeStepAction(TSituation* situation, UInt8 stepUnit, SInt32 stepAmount, SInt16 stringList,
                    SInt16 stringIndex, Boolean done);

    UInt8 fStepUnit;
    SInt32 fStepAmount;

protected:
    void Swap() override;
};

// The situation's date.
class TTimeAction : public TSituationAction {
public:
    TTimeAction(TSituation* situation, double julianDate, SInt16 stringList, SInt16 stringIndex,
                Boolean done);

    double fJulianDate;

protected:
    void Swap() override;
};

// The date, the time step and the flow of time together.
class TTimeFlowAction : public TTimeAction {
public:
    TTimeFlowAction(TSituation* situation, double julianDate, SInt32 flowCommand, UInt8 stepUnit,
                    SInt32 stepAmount, SInt16 stringList, SInt16 stringIndex, Boolean done);

    SInt32 fFlowCommand;
    UInt8 fStepUnit;
    SInt32 fStepAmount;

protected:
    void Swap() override;
};

// Every option of a situation at once, or the default options when there
// is no situation: the held state is an option list stored at version 20.
class TSettingsAction : public TSituationAction {
public:
    // Takes the stream and rewinds it.
    TSettingsAction(LStream* optionsStream, TSituation* situation, SInt16 stringList,
                    SInt16 stringIndex, Boolean done);
    ~TSettingsAction() override;

    LStream* fOptionsStream;   // owned

protected:
    void Swap() override;
};
