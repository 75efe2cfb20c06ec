#include "BuiltInSky.h"

#include "astronomy/PlanetRecordReader.h"
#include "astronomy/TDynamicPlanet.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LFileStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "skyview/TSituation.h"

#include <cmath>
#include <numbers>

namespace {

// The file's header: kind byte, file class, and the length of the block of
// series that stands between the header and the record count.
constexpr SInt32 kSectionLengthOffset = 5;
constexpr SInt32 kSectionStart = 9;
constexpr double kMetresPerAU = 149597870700.0;

[[noreturn]] void RefuseFile(const std::string& path, const std::string& problem)
{
    SignalString_(("Solar-system data file \"" + path + "\": " + problem).c_str());
    Throw_(err_BadPlanetRecord);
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

TBuiltInSky::TBuiltInSky(std::string path) : fSituation(std::make_unique<TSituation>())
{
    RegisterOrbitalElementClasses();
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    FileSpec spec;
    if (MakeFileSpecFromPath(path, spec) != noErr)
        RefuseFile(path, "no such file");
    fFile = std::make_unique<LFileStream>(spec);
    fFile->OpenDataFile(kFileReadPermission);
    ReadTree(*fFile, path);
    if (fStoredRoot == nullptr || fStoredRoot->GetID() != kSunID)
        RefuseFile(path, "the first body is not the Sun");

    fStoredRoot->BuildDynamicTree(fBodies, fSituation->fTime, fSituation.get());
    for (TDynamicPlanet* body : fBodies) {
        if (body != fBodies.front())
            body->SetParent(fBodies.front()->FindPlanetByID(body->GetParentID()));
    }
    fSituation->fPlanetStore = fBodies.front();
    fBodies.front()->AttachSettings();
}

TBuiltInSky::~TBuiltInSky() = default;

void TBuiltInSky::ReadTree(LFileStream& file, const std::string& path)
{
    file.MoveMarker(kSectionLengthOffset, kStreamFromStart);
    const SInt32 sectionLength = file.ReadInt32();
    file.MoveMarker(kSectionStart + sectionLength, kStreamFromStart);
    const SInt32 count = file.ReadInt32();
    for (SInt32 i = 0; i < count; ++i) {
        TStaticPlanet* body = ReadPlanetRecord(file, &file, 0);
        if (body == nullptr)
            continue;
        if (fStoredRoot == nullptr) {
            fStoredRoot.reset(body);
            continue;
        }
        TPlanetNode* parent = fStoredRoot->FindPlanetByID(body->GetParentID());
        if (parent == nullptr) {
            const SInt32 id = body->GetID();
            delete body;
            RefuseFile(path, "body " + std::to_string(id) + " comes before its parent");
        }
        body->SetParent(parent);
    }
}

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
    ++fStamp;
}

TVector TBuiltInSky::SunVector(TDynamicPlanet& body, double accuracy)
{
    TVector position(0, 0, 0);
    body.ComputePositionAt(position, fCenturies, fStamp, accuracy);
    return position;
}

TSkyPosition TBuiltInSky::FromEarth(TDynamicPlanet& body, const TVector& offset, double accuracy)
{
    const TVector earth = VectorSum(SunVector(Body(kEarthID), accuracy), offset);
    return PositionOf(VectorDifference(SunVector(body, accuracy), earth));
}

TSkyPosition TBuiltInSky::Geocentric(TDynamicPlanet& body, double accuracy)
{
    return FromEarth(body, TVector(0, 0, 0), accuracy);
}

TSkyPosition TBuiltInSky::FromPlace(TDynamicPlanet& body, const TEarthPlace& place, double accuracy)
{
    TDynamicPlanet& earth = Body(kEarthID);
    const double distance = earth.GetStaticPlanet()->fRadius + place.height / kMetresPerAU;
    const double siderealAngle = earth.GetRotationAngle(fCenturies, place.longitude);
    const TVector offset(distance * std::cos(place.latitude) * std::cos(siderealAngle),
                         distance * std::cos(place.latitude) * std::sin(siderealAngle),
                         distance * std::sin(place.latitude));
    return FromEarth(body, offset, accuracy);
}
