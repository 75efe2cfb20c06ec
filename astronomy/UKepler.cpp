/*
 * Solves Kepler's equation by Newton's method and derives the true anomaly, radius and plane
 * position from the final eccentric anomaly. SolveKepler reduces the mean anomaly before asking
 * for a starting value, because the |M| < 0.6 test there is meant for the reduced angle.
 */
#include "astronomy/UKepler.h"

#include "astronomy/UFunMath.h"

#include <cmath>

namespace {

constexpr SInt32 kMaxKeplerSteps = 100;

double MikkolaStart(double meanAnomaly, double e)
{
    const double alpha = (1 - e) / (4 * e + 0.5);
    const double beta = meanAnomaly / (8 * e + 1);
    const double w = std::sqrt(beta * beta + alpha * alpha * alpha);
    // Giving z the sign of beta makes w and |beta| add, so no digits cancel; s = z - alpha / z
    // then solves s^3 + 3 alpha s = 2 beta. For e < 1 alpha is positive, so z is not 0.
    const double z = beta >= 0 ? std::pow(w + beta, 1.0 / 3) : -std::pow(w - beta, 1.0 / 3);
    double s = z - alpha / z;
    s = s - 0.078 * std::pow(s, 5) / (1 + e);
    return meanAnomaly + e * (3 * s - 4 * s * s * s);
}

double KeplerTolerance(double e, double accuracy)
{
    // The constant floor keeps an accuracy of 0 from demanding a step of exactly 0.
    double tolerance = (1 - e) * accuracy * 0.001 + 2e-13;
    if (e > 0.99999)
        tolerance += 2e-11;
    return tolerance;
}

} // namespace

double KeplerStartingValue(double meanAnomaly, double eccentricity)
{
    if (eccentricity > 0.97 && std::fabs(meanAnomaly) < 0.6)
        return MikkolaStart(meanAnomaly, eccentricity);
    return meanAnomaly;
}

TKeplerSolution SolveKepler(double meanAnomaly, double eccentricity, double semiMajorAxis,
                            double accuracy)
{
    const double e = eccentricity;
    const double m = NormalizeSignedAngle(meanAnomaly);
    const double tolerance = KeplerTolerance(e, accuracy);

    TKeplerSolution solution;
    double anomaly = KeplerStartingValue(m, e);
    double step;
    solution.steps = 0;
    do {
        // The divisor is at least 1 - e, hence positive for e below 1.
        step = (m + e * std::sin(anomaly) - anomaly) / (1 - e * std::cos(anomaly));
        anomaly += step;
        ++solution.steps;
    } while (std::fabs(step) > tolerance && solution.steps < kMaxKeplerSteps);

    const double x = std::cos(anomaly) - e;
    const double y = std::sqrt((1 + e) * (1 - e)) * std::sin(anomaly);
    solution.eccentricAnomaly = anomaly;
    solution.trueAnomaly = FullCircleArcTangent(y, x);
    solution.radius = semiMajorAxis * (1 - e * std::cos(anomaly));
    solution.position = TVector(semiMajorAxis * x, semiMajorAxis * y, 0);
    return solution;
}
