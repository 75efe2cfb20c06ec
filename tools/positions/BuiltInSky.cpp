#include "BuiltInSky.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LFileStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "layers/TPlanetDataInterface.h"
#include "skyview/TSituation.h"

#include <cmath>
#include <numbers>

namespace {


[[noreturn]] void RefuseFile(const std::string& path, const std::string& problem)
{
    SignalString_(("Solar-system data file \"" + path + "\": " + problem).c_str());
    Throw_(err_BadPlanetFile);
}

TSkyPosition PositionOf(const TVector& vector)
{
    TSkyPosition position;
    position.distance = vector.VectorLength();
    position.rightAscension = std::atan2(vector.y, vector.x);
    if (position.rightAscension < 0)
        position.rightAscension += 2 * std::numbers::pi;
    position.declination = std::asin(vector.z / position.distance);
    return position;
}

} // namespace

TBuiltInSky::TBuiltInSky(std::string path)
    : fPlanetData(std::make_unique<TPlanetDataInterface>()),
      fSituation(std::make_unique<TSituation>())
{
    RegisterOrbitalElementClasses();
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    FileSpec spec;
    if (MakeFileSpecFromPath(path, spec) != noErr)
        RefuseFile(path, "no such file");
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    if (!fPlanetData->AddFileStream(file.release()) || !fPlanetData->LoadPlanets())
        RefuseFile(path, "it holds no solar system");
    if (fPlanetData->GetSun()->GetID() != kSunID)
        RefuseFile(path, "its root is not the Sun");

    TDynamicPlanet* root = fPlanetData->BuildDynamicPlanets(fSituation->fTime, fSituation.get());
    std::vector<TPlanetNode*> nodes;
    root->CollectSubtree(nodes);
    for (TPlanetNode* node : nodes)
        fBodies.push_back(static_cast<TDynamicPlanet*>(node));
    fSituation->fPlanetStore = root;
    root->AttachSettings();
}

// The run-time bodies go with the situation, before the stored ones they
// describe (the members are destroyed in reverse order).
TBuiltInSky::~TBuiltInSky() = default;

TDynamicPlanet& TBuiltInSky::Body(SInt32 id) const
{
    TDynamicPlanet* body = fBodies.front()->FindPlanetByID(id);
    ThrowIfNil_(body);
    return *body;
}

std::string TBuiltInSky::NameOf(const TDynamicPlanet& body) const
{
    Str255 name;
    body.GetStaticPlanet()->GetPlanetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

double TBuiltInSky::SetDate(double julianDate)
{
    fSituation->fTime->SetJulianDate(julianDate, false);
    SetCenturies(fSituation->fTime->GetDynamicalCenturies());
    return fCenturies;
}

void TBuiltInSky::SetCenturies(double centuries)
{
    fCenturies = centuries;
    fStamp = NewStamp();
}

// The bodies cache their geometry by the situation's change count: every
// date and every observer is a new count.
SInt32 TBuiltInSky::NewStamp()
{
    return ++fSituation->fChangeCount;
}

TVector TBuiltInSky::SunVector(TDynamicPlanet& body, double accuracy)
{
    TVector position(0, 0, 0);
    body.ComputePositionAt(position, fCenturies, fStamp, accuracy);
    return position;
}

// As a sky view sees the body: the observer where an Earth location puts it
// (the Earth at the date less the light time from its centre to the place,
// plus the place's offset), then the body's own observer geometry, coarse
// and refined with the light time from the body.
TSkyPosition TBuiltInSky::FromEarth(TDynamicPlanet& body, const TVector& offset, double lightTime,
                                    double accuracy)
{
    NewStamp();
    TVector observer(0, 0, 0);
    Body(kEarthID).ComputePositionAt(fCenturies - lightTime, fSituation.get(), accuracy, observer);
    observer = VectorSum(observer, offset);
    TVector seen(0, 0, 0);
    body.GetObserverVector(accuracy, observer, fCenturies, seen);
    return PositionOf(seen);
}

TSkyPosition TBuiltInSky::Geocentric(TDynamicPlanet& body, double accuracy)
{
    return FromEarth(body, TVector(0, 0, 0), 0, accuracy);
}

TSkyPosition TBuiltInSky::FromPlace(TDynamicPlanet& body, const TEarthPlace& place, double accuracy)
{
    TDynamicPlanet& earth = Body(kEarthID);
    const double distance = earth.GetStaticPlanet()->fRadius + place.height / kMetresPerAU;
    const double siderealAngle = earth.GetRotationAngle(fCenturies, place.longitude);
    const TVector offset(distance * std::cos(place.latitude) * std::cos(siderealAngle),
                         distance * std::cos(place.latitude) * std::sin(siderealAngle),
                         distance * std::sin(place.latitude));
    return FromEarth(body, offset, distance * kLightCenturiesPerAU, accuracy);
}
