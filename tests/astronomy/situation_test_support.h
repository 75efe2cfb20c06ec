// Helpers of the frame and location tests: a situation at a chosen date, a
// location whose orientation the test sets, a location's name and stored
// form, a receiver that logs messages,
// a key map to hold keys down in, and fixed-point comparisons.
#pragma once

#include "astronomy/AstroConstants.h"
#include "astronomy/FixedVectors.h"
#include "astronomy/TFlowingTime.h"
#include "astronomy/TLocation.h"
#include "core/LBufferStream.h"
#include "core/LSender.h"
#include "core/LString.h"
#include "skyview/TSituation.h"
#include "toolbox/TbKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace SituationTestSupport {

constexpr double kDegree = kPi / 180.0;

inline double Hours(double h, double m, double s)
{
    return (h + m / 60.0 + s / 3600.0) * 15.0 * kDegree;
}

inline double Degrees(double d, double m, double s)
{
    return (d + m / 60.0 + s / 3600.0) * kDegree;
}

// The unit vector of a longitude and a latitude.
inline TVector Direction(double longitude, double latitude)
{
    return TVector(std::cos(latitude) * std::cos(longitude),
                   std::cos(latitude) * std::sin(longitude), std::sin(latitude));
}

inline double LongitudeOf(const TVector& v)
{
    const double longitude = std::atan2(v.y, v.x);
    return longitude < 0 ? longitude + 2 * kPi : longitude;
}

inline double LatitudeOf(const TVector& v)
{
    return std::asin(v.z / v.VectorLength());
}

inline TMatrix Times(const TMatrix& a, const TMatrix& b)
{
    TMatrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
    }
    return r;
}

inline SInt32 LargestDifference(const TFixedVector& a, const TFixedVector& b)
{
    return std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.z - b.z)});
}

inline SInt32 LargestDifference(const TFixedMatrix& a, const TFixedMatrix& b)
{
    SInt32 largest = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            largest = std::max(largest, std::abs(a.m[i][j] - b.m[i][j]));
    }
    return largest;
}

inline bool SameMatrix(const TFixedMatrix& a, const TFixedMatrix& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::string TextOf(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

inline std::string NameOf(const TLocation& location)
{
    LString255 name;
    location.GetLocationName(name);
    return TextOf(name);
}

// The location's stored form, its class ID first.
inline std::vector<UInt8> StoredForm(const TLocation& location)
{
    UInt8 buffer[256] = {};
    LBufferStream out(buffer, sizeof buffer);
    location.WriteLocationData(&out);
    return std::vector<UInt8>(buffer, buffer + out.GetMarker());
}

// Appends the value as a big-endian IEEE double.
inline void AppendDouble(std::vector<UInt8>& bytes, double value)
{
    UInt64 bits;
    std::memcpy(&bits, &value, 8);
    for (int k = 0; k < 8; ++k)
        bytes.push_back(UInt8(bits >> (56 - 8 * k)));
}

class MessageLog : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void* parameter) override { fMessages.push_back(message); }
    std::vector<SInt32> fMessages;
};

// A location whose orientation matrix is whatever the test gives it.
class FramedLocation : public TLocation {
public:
    FramedLocation(TSituationModel* situation, const TFixedMatrix& frame)
        : TLocation(situation), fFrame(frame)
    {
    }

    TLocation* CloneLocation(TSituationModel* situation) const override
    {
        return new FramedLocation(situation, fFrame);
    }
    void GetObserverPosition(TVector& outPosition, double accuracy) override
    {
        outPosition = TVector(1, 2, 3);
    }
    void CreateEditPanel(LView* container) override {}
    void SetElevation(double metres) override {}
    double GetElevation() const override { return 0; }
    void GetOrientationMatrix() override
    {
        fOrientation = fFrame;
        fChanged = false;
        ++fRefreshes;
    }

    void SetFrame(const TFixedMatrix& frame)
    {
        fFrame = frame;
        LocationChanged();
    }

    TFixedMatrix fFrame;
    int fRefreshes = 0;
};

// A situation at the date, its time stopped.
inline TSituation* NewSituation(double julianDate)
{
    auto* situation = new TSituation;
    situation->fTime->SetJulianDate(julianDate, false);
    return situation;
}

inline void PressKey(KeyMap keys, int code)
{
    keys[code / 8] |= UInt8(1u << (code % 8));
}

} // namespace SituationTestSupport
