/*
 * Reduces angles, evaluates series terms and cuts angles into sexagesimal parts. Results promised
 * in [0, 2 pi) pass through IntoFullCircle where rounding could push them out. The two splitters
 * work from the largest part down, each part being truncated before the remainder for the next is
 * taken, so their order matters.
 */
#include "astronomy/UFunMath.h"

#include "astronomy/UFixedScalars.h"
#include "core/UDebugging.h"

#include <cmath>

namespace {

constexpr double kSplitEpsilon = 1e-6;

// A reduction whose rounding lands just outside [0, 2 pi) is brought back:
// callers index tables by the angle and rely on the half-open range.
double IntoFullCircle(double angle)
{
    if (angle < 0)
        angle += kTwoPi;
    // A tiny negative angle such as -1e-20 plus a turn rounds to exactly kTwoPi, so this test must
    // follow the addition.
    return angle >= kTwoPi ? 0 : angle;
}

// A truncated part, kept to the 16 bits that the angle displays work in.
SInt32 SixteenBitPart(double value)
{
    return SInt16(TruncateToSInt32(value));
}

void CheckSeconds(SInt32 seconds)
{
    if (seconds >= 60)
        SignalString_("*outSeconds >= 60");
}

} // namespace

double LinearRamp(double low, double high, double x)
{
    if (x <= low)
        return 0;
    if (x >= high)
        return 1;
    // Equal bounds never bring a zero divisor here, as the tests above already catch every number.
    return (x - low) / (high - low);
}

double ArcTangent2(double y, double x)
{
    return std::atan2(y, x);
}

double FullCircleArcTangent(double y, double x)
{
    if (x == 0 && y == 0)
        return 0;
    double base;
    if (x != 0)
        base = std::atan(y / x);
    else
        base = y < 0 ? -kHalfPi : kHalfPi;
    // atan covers only the right half plane: the point (-1, -1) gives atan(1) = pi/4, and half a
    // turn brings it to 5 pi/4.
    if (x < 0)
        return base + kPi;
    return y < 0 ? IntoFullCircle(base + kTwoPi) : base;
}

double NormalizeAngle(double x)
{
    return IntoFullCircle(x - kTwoPi * std::floor(x * kInverseTwoPi));
}

double NormalizeSignedAngle(double x)
{
    return x - kTwoPi * std::floor(x * kInverseTwoPi + 0.5);
}

void SineCosineMultiples(double x, SInt16 count, double* sines, double* cosines)
{
    if (count < 1)
        return;
    const double s = std::sin(x);
    const double c = std::cos(x);
    sines[1] = s;
    cosines[1] = c;
    for (SInt16 k = 2; k <= count; ++k) {
        sines[k] = cosines[k - 1] * s + sines[k - 1] * c;
        cosines[k] = c * cosines[k - 1] - s * sines[k - 1];
    }
}

double EvaluatePolynomial(const double* coefficients, SInt16 degree, double x)
{
    if (degree < 0)
        return 0;
    double result = coefficients[degree];
    while (degree > 0) {
        --degree;
        result = coefficients[degree] + result * x;
    }
    return result;
}

void SplitDegrees(double angle, SInt32& outDegrees, SInt32& outMinutes, SInt32& outSeconds)
{
    const double degrees = angle * kDegreesPerRadian;
    const double epsilon = angle < 0 ? -kSplitEpsilon : kSplitEpsilon;
    outDegrees = SixteenBitPart(degrees + epsilon);
    // The epsilon may have carried the degrees up: for 12.999999999 the remainder is -1e-9
    // degrees, and -6e-8 + 1e-6 still truncates to 0.
    outMinutes = SixteenBitPart((degrees - outDegrees) * 60 + epsilon);
    outSeconds = SixteenBitPart((degrees - (outDegrees + outMinutes / 60.0)) * 3600 + epsilon);
    CheckSeconds(outSeconds);
    // An angle of -12.5 degrees splits into -12 and -30; the minutes become 30 because the degrees
    // already carry the sign.
    if (outDegrees < 0) {
        outMinutes = -outMinutes;
        outSeconds = -outSeconds;
    }
}

double SplitHours(double angle, SInt32& outHours, SInt32& outMinutes, SInt32& outSeconds)
{
    const double hours = angle * 24 / kTwoPi;
    const double epsilon = angle < 0 ? -kSplitEpsilon : kSplitEpsilon;
    outHours = TruncateToSInt32(hours + epsilon);
    outMinutes = TruncateToSInt32((hours - outHours) * 60 + epsilon);
    outSeconds = TruncateToSInt32((hours - outHours - outMinutes / 60.0) * 3600 + epsilon);
    CheckSeconds(outSeconds);
    return hours;
}
