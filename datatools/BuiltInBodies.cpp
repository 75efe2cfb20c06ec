/*
 * Keeps the constant tables of the built-in bodies and computes the values that follow from them
 * by rule: semi-major axis, light time, brightest magnitude, recompute rate and rotation in
 * radians. The body, physics, rotation and colour tables run in parallel, so one index selects the
 * same body in them, while kBodyOrbits has fewer rows and is searched by id. BuiltInSemiMajorAxis
 * chooses among the three sources of orbital elements, and light time and magnitude build on its
 * result. The data is constant, so calls may come in any order, but functions taking an index do
 * not check it.
 */
#include "datatools/BuiltInBodies.h"

#include "astronomy/Calendar.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TStaticPlanet.h"
#include "astronomy/UFunMath.h"

#include <cmath>

namespace {

// The orbit class in a kBuiltInBodies row has to agree with where the body's elements are kept.
// The Sun, the one kFixed body, has none, and BuiltInSemiMajorAxis gives 0 for it.
constexpr OSType kFixed = TOrbitalElements::kClassID;
// The rows of this class are those with a term slot from 1 to 8. The functions below test the
// slot, not the class, so the two must be set together.
constexpr OSType kPolynomial = TPolynomialElements::kClassID;
// kLinear, kRotated and kDrifting bodies take their elements from kBodyOrbits; a body given one of
// these classes needs a row there, or its semi-major axis and interval rate come out as 0.
constexpr OSType kLinear = TLinearElements::kClassID;
constexpr OSType kRotated = TRotatedElements::kClassID;
// These are the bodies whose kBodyOrbits rows fill in the reference plane; the kLinear and
// kRotated rows leave it empty.
constexpr OSType kDrifting = TDriftingElements::kClassID;
// Besides filling the table, this ID steers BuiltInSemiMajorAxis to kCharonElements, a single set
// of elements. A second body of this class would get Charon's axis.
constexpr OSType kSmallBody = TSmallBodyElements::kClassID;


// Diameters are given in kilometres and stored in AU.
constexpr double Km(double kilometres)
{
    // The Earth's 12756.28 km, for example, become about 8.53e-05 AU. The Sun's diameter is
    // written in AU in its row and must not go through here.
    return kilometres / kKilometresPerAU;
}

} // namespace

// id, parent, name item, record kind, body type, picture, orbit class,
// epoch, frame, term slot
const BuiltInBody kBuiltInBodies[kBuiltInBodyCount] = {
    {1, 0, 9, 1, 7, 10000, kFixed, 0, 4, 0},  // Sun
    {2, 1, 1, 7, 1, 10100, kPolynomial, 0, 4, 1},  // Mercury
    {3, 1, 2, 7, 1, 10200, kPolynomial, 0, 4, 2},  // Venus
    {4, 1, 3, 7, 1, 10300, kPolynomial, 0, 4, 3},  // Earth
    {5, 4, 11, 6, 3, 10310, kLinear, 0, 4, 0},  // Moon
    {6, 1, 4, 7, 1, 10400, kPolynomial, 0, 4, 4},  // Mars
    {7, 6, 21, 0, 3, 10410, kDrifting, -0.281409993155373, 3, 0},  // Phobos
    {8, 6, 22, 0, 3, 10420, kDrifting, -0.281409993155373, 3, 0},  // Deimos
    {9, 1, 5, 7, 1, 10500, kPolynomial, 0, 4, 5},  // Jupiter
    {10, 9, 12, 8, 3, 10510, kRotated, -0.233935660506502, 1, 0},  // Io
    {11, 9, 13, 8, 3, 10520, kRotated, -0.233935660506502, 1, 0},  // Europa
    {12, 9, 14, 8, 3, 10530, kRotated, -0.233935660506502, 1, 0},  // Ganymede
    {13, 9, 15, 8, 3, 10540, kRotated, -0.233935660506502, 1, 0},  // Callisto
    {17, 1, 6, 2, 1, 10600, kPolynomial, 0, 4, 6},  // Saturn
    {18, 17, 23, 0, 3, 10610, kDrifting, -1.10751540041068, 1, 0},  // Mimas
    {19, 17, 24, 0, 3, 10620, kDrifting, -1.10751540041068, 1, 0},  // Enceladus
    {20, 17, 25, 0, 3, 10630, kDrifting, -1.10751540041068, 1, 0},  // Tethys
    {21, 17, 26, 0, 3, 10640, kDrifting, -1.10751540041068, 1, 0},  // Dione
    {22, 17, 27, 0, 3, 10650, kLinear, -1.10751540041068, 1, 0},  // Rhea
    {23, 17, 28, 0, 3, 10660, kLinear, -1.09998631074606, 1, 0},  // Titan
    {24, 17, 29, 0, 3, 10670, kLinear, -1.0, 1, 0},  // Hyperion
    {25, 17, 30, 0, 3, 10680, kLinear, -1.14329911019849, 1, 0},  // Iapetus
    {26, 17, 31, 0, 3, 10690, kLinear, -0.5, 1, 0},  // Phoebe
    {28, 1, 7, 3, 1, 10700, kPolynomial, 0, 4, 7},  // Uranus
    {33, 28, 32, 0, 3, 10750, kDrifting, -0.200013689253936, 3, 0},  // Miranda
    {29, 28, 33, 0, 3, 10710, kDrifting, -0.200013689253936, 3, 0},  // Ariel
    {30, 28, 34, 0, 3, 10720, kDrifting, -0.200013689253936, 3, 0},  // Umbriel
    {31, 28, 35, 0, 3, 10730, kDrifting, -0.200013689253936, 3, 0},  // Titania
    {32, 28, 36, 0, 3, 10740, kDrifting, -0.200013689253936, 3, 0},  // Oberon
    {34, 1, 8, 4, 1, 10800, kPolynomial, 0, 4, 8},  // Neptune
    {35, 34, 37, 0, 3, 10810, kDrifting, -0.5, 3, 0},  // Triton
    {36, 34, 38, 0, 3, 10820, kDrifting, -0.489103353867214, 3, 0},  // Nereid
    {37, 1, 10, 5, 1, 10900, kLinear, 0, 0, 0},  // Pluto
    {38, 37, 20, 0, 3, 10910, kSmallBody, -0.17917864476386, 3, 0},  // Charon
};

// id, mass, diameter, H x 100, light time, reserved, fixed recompute interval
const BodyPhysics kBodyPhysics[kBuiltInBodyCount] = {
    {1, 1, 0.0093048, -2800, 0, 0.05, 1000000.0},  // Sun
    {2, 1 / 6023600.0, Km(4879.4), -36, 6.11e-08, 0, kIntervalFromRate},  // Mercury
    {3, 1 / 408523.5, Km(12103.8), -429, 1.14e-07, 0, kIntervalFromRate},  // Venus
    {4, 3.003035812e-06, Km(12756.28), -386, 1.58e-07, 0.0034, kIntervalFromRate},  // Earth
    {5, 3.693794109e-08, Km(3476), 21, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Moon
    {6, 1 / 3098710.0, Km(6794), -152, 2.4098e-07, 0.0052, kIntervalFromRate},  // Mars
    {7, 4.840724043e-15, Km(21.6), 1180, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Phobos
    {8, 9.681448086e-16, Km(12.2), 1289, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Deimos
    {9, 1 / 1047.355, Km(142984), -925, 8.2265e-07, 0.062, kIntervalFromRate},  // Jupiter
    {10, 4.468398967e-08, Km(3630), -168, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Io
    {11, 2.406060982e-08, Km(3138), -141, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Europa
    {12, 7.447331612e-08, Km(5262), -209, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Ganymede
    {13, 5.404089349e-08, Km(4800), -105, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Callisto
    {17, 1 / 3489.5, Km(120536), -888, 1.50849e-06, 0.096, kIntervalFromRate},  // Saturn
    {18, 2.292592062e-11, Km(392), 330, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Mimas
    {19, 3.725462101e-11, Km(500), 210, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Enceladus
    {20, 3.725462101e-10, Km(1060), 60, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Tethys
    {21, 5.301619143e-10, Km(1120), 80, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Dione
    {22, 1.260925634e-09, Km(1530), 10, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Rhea
    {23, 6.820461384e-08, Km(5150), -128, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Titan
    {24, 8.597220232e-12, Km(260), 463, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Hyperion
    {25, 9.456942255e-10, Km(1460), 150, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Iapetus
    {26, 2.006018054e-13, Km(220), 689, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Phoebe
    {28, 1 / 22869.0, Km(51118), -719, 8.24418e-09, 0.06, kIntervalFromRate},  // Uranus
    {33, 3.498185316e-11, Km(480), 360, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Miranda
    {29, 6.821461367e-10, Km(1158), 360, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Ariel
    {30, 5.903187721e-10, Km(1172), 360, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Umbriel
    {31, 1.775329048e-09, Km(1580), 360, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Titania
    {32, 1.517337881e-09, Km(1524), 360, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Oberon
    {34, 1 / 19314.0, Km(49528), -687, 4.7547e-06, 0, kIntervalFromRate},  // Neptune
    {35, 1.082116599e-08, Km(2706), -124, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Triton
    {36, 1.035518277e-11, Km(340), 400, kLightTimeFromOrbit, 0, kIntervalFromRate},  // Nereid
    {37, 1 / 3000000.0, Km(2302), -101, 6.16e-06, 0, kIntervalFromRate},  // Pluto
    {38, 7.333333333e-08, Km(1186), 90, 1.8e-11, 0, 100000.0},  // Charon
};

// id, pole right ascension and its rate, pole declination and its rate,
// prime meridian, rotation rate
const BodyRotation kBodyRotations[kBuiltInBodyCount] = {
    {1, {286.13, 0}, {63.87, 0}, 84.1, 14.1844},  // Sun
    {2, {281.01, -0.003}, {61.45, -0.005}, 329.71, 6.1385025},  // Mercury
    {3, {272.72, 0}, {67.15, 0}, 160.26, -1.4813596},  // Venus
    {4, {0, -0.641}, {90, -0.557}, 190.16, 360.9856235},  // Earth
    {5, {266.75, 0}, {68.0973, 0}, 6.995366326794897, 481267.88134236},  // Moon
    {6, {317.681, -0.108}, {52.886, -0.061}, 176.868, 350.891983},  // Mars
    {7, {317.68, -0.108}, {52.9, -0.061}, 35.06, 1128.844585},  // Phobos
    {8, {316.65, -0.108}, {53.52, -0.061}, 79.41, 285.161897},  // Deimos
    {9, {268.05, -0.009}, {64.49, 0.003}, 284.95, 870.536},  // Jupiter
    {10, {268.05, -0.009}, {64.5, 0.003}, 200.39, 203.4889538},  // Io
    {11, {268.08, -0.009}, {64.51, 0.003}, 35.72, 101.3747235},  // Europa
    {12, {268.2, -0.009}, {64.57, 0.003}, 43.14, 50.3176081},  // Ganymede
    {13, {268.72, -0.009}, {64.83, 0.003}, 259.67, 21.5710715},  // Callisto
    {17, {40.58, -0.036}, {83.54, -0.004}, 38.9, 810.7939024},  // Saturn
    {18, {40.66, -0.036}, {83.52, -0.004}, 337.46, 381.994555},  // Mimas
    {19, {40.66, -0.036}, {83.52, -0.004}, 2.82, 262.7318996},  // Enceladus
    {20, {40.66, -0.036}, {83.52, -0.004}, 10.45, 190.6979085},  // Tethys
    {21, {40.66, -0.036}, {83.52, -0.004}, 357, 131.5349316},  // Dione
    {22, {40.38, -0.036}, {83.55, -0.004}, 235.16, 79.6900478},  // Rhea
    {23, {36.41, -0.036}, {83.94, -0.004}, 189.64, 22.5769768},  // Titan
    {24, {67, -0.036}, {-83.94, -0.004}, 189.64, 2},  // Hyperion
    {25, {318.16, -3.949}, {75.03, -1.143}, 350.2, 4.5379572},  // Iapetus
    {26, {355.16, 0}, {68.7, -1.143}, 304.7, 930.833872},  // Phoebe
    {28, {257.43, 0}, {-15.1, 0}, 203.81, -501.1600928},  // Uranus
    {33, {257.43, 0}, {-15.08, 0}, 30.7, -254.6906892},  // Miranda
    {29, {257.43, 0}, {-15.08, 0}, 156.22, -142.8356681},  // Ariel
    {30, {257.43, 0}, {-15.08, 0}, 108.05, -86.8688923},  // Umbriel
    {31, {257.43, 0}, {-15.08, 0}, 77.74, -41.3514316},  // Titania
    {32, {257.43, 0}, {-15.08, 0}, 6.77, -26.7394932},  // Oberon
    {34, {299.36, 0}, {43.46, 0}, 253.18, 536.3128492},  // Neptune
    {35, {299.36, 0}, {41.17, 0}, 296.53, -61.2572637},  // Triton
    {36, {299.36, 0}, {41.17, 0}, 0, 1.000378306},  // Nereid
    {37, {313.02, 0}, {9.09, 0}, 236.77, -56.3623195},  // Pluto
    {38, {312.02, 0}, {9.09, 0}, 56.77, -56.3623195},  // Charon
};

// id, first colour, second colour
const BodyColours kBodyColours[kBuiltInBodyCount] = {
    {1, {65535, 65535, 0}, {39321, 39321, 39321}},  // Sun
    {2, {39321, 26214, 13107}, {65535, 0, 0}},  // Mercury
    {3, {65535, 65535, 52428}, {39321, 39321, 39321}},  // Venus
    {4, {0, 0, 16912}, {26214, 65535, 13107}},  // Earth
    {5, {39321, 39321, 26214}, {26214, 65535, 13107}},  // Moon
    {6, {52428, 13107, 0}, {52428, 39321, 26214}},  // Mars
    {7, {26214, 39321, 13107}, {52428, 39321, 26214}},  // Phobos
    {8, {26214, 0, 65535}, {52428, 39321, 26214}},  // Deimos
    {9, {52428, 26214, 0}, {65535, 0, 0}},  // Jupiter
    {10, {65535, 39321, 13107}, {65535, 0, 0}},  // Io
    {11, {26214, 0, 65535}, {65535, 0, 0}},  // Europa
    {12, {65535, 39321, 13107}, {65535, 0, 0}},  // Ganymede
    {13, {26214, 0, 65535}, {65535, 0, 0}},  // Callisto
    {17, {65535, 52428, 26214}, {52428, 39321, 26214}},  // Saturn
    {18, {26214, 0, 65535}, {52428, 39321, 26214}},  // Mimas
    {19, {52428, 13107, 0}, {52428, 39321, 26214}},  // Enceladus
    {20, {26214, 0, 65535}, {52428, 39321, 26214}},  // Tethys
    {21, {52428, 13107, 0}, {52428, 39321, 26214}},  // Dione
    {22, {26214, 0, 65535}, {52428, 39321, 26214}},  // Rhea
    {23, {52428, 13107, 0}, {52428, 39321, 26214}},  // Titan
    {24, {26214, 0, 65535}, {52428, 39321, 26214}},  // Hyperion
    {25, {52428, 13107, 0}, {52428, 39321, 26214}},  // Iapetus
    {26, {26214, 0, 65535}, {52428, 39321, 26214}},  // Phoebe
    {28, {26214, 39321, 13107}, {39321, 39321, 39321}},  // Uranus
    {33, {52428, 13107, 0}, {39321, 39321, 39321}},  // Miranda
    {29, {52428, 13107, 0}, {39321, 39321, 39321}},  // Ariel
    {30, {26214, 0, 65535}, {39321, 39321, 39321}},  // Umbriel
    {31, {52428, 13107, 0}, {39321, 39321, 39321}},  // Titania
    {32, {26214, 0, 65535}, {39321, 39321, 39321}},  // Oberon
    {34, {26214, 0, 65535}, {26214, 39321, 52428}},  // Neptune
    {35, {52428, 13107, 0}, {26214, 39321, 52428}},  // Triton
    {36, {26214, 39321, 13107}, {26214, 39321, 52428}},  // Nereid
    {37, {13107, 13107, 26214}, {26214, 65535, 13107}},  // Pluto
    {38, {52428, 13107, 0}, {26214, 65535, 13107}},  // Charon
};

// id, angle unit, interval rule;
// a, e, mean longitude, inclination, node, longitude of pericentre;
// the reference plane's inclination and node
const BodyOrbit kBodyOrbits[kLinearOrbitCount] = {
    // Moon
    {5, ElementAngles::kDegrees, IntervalRule::kPericentreRate,
     {{0.002569555290487, 0}, {0.054900489, 0}, {218.3164591, 481267.88134236, -0.0013268},
      {5.145, 0}, {125.04448559, -1934.1368145, 0}, {803.3536162, 4069.01649}},
     {}},
    // Phobos
    {7, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{6.26974e-05, 0}, {0.015, 0}, {232.41, 41231047.4079, 12.4},
      {1.1, 0}, {327.9, -15900.42825, 0}, {278.96, 15897.8715}},
     {{37.27, 0.08, 0}, {47.39, -0.14, 0}}},
    // Deimos
    {8, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.000156828, 0}, {0.0004, 0}, {28.96, 10415537.9592, 0},
      {1.79, 0}, {240.38, -657.81525, 0}, {111.7, 656.7195}},
     {{36.62, 0.08, 0}, {46.37, -0.14, 0}}},
    // Io
    {10, ElementAngles::kDegrees, IntervalRule::kPericentreRate,
     {{0.002819347, 0}, {0, 0}, {106.07859, 7432434.0946359, 0},
      {1.30691, 0}, {99.99754, 0, 0}, {316.500101, -0.09052}},
     {}},
    // Europa
    {11, ElementAngles::kDegrees, IntervalRule::kPericentreRate,
     {{0.004485872, 0}, {0, 0}, {175.733787, 3702711.81443071, 0},
      {1.30691, 0}, {99.99754, 0, 0}, {316.500101, -0.09052}},
     {}},
    // Ganymede
    {12, ElementAngles::kDegrees, IntervalRule::kPericentreRate,
     {{0.007155352, 0}, {0, 0}, {120.5613855, 1837850.6743281, 0},
      {1.30691, 0}, {99.99754, 0, 0}, {316.500101, -0.09052}},
     {}},
    // Callisto
    {13, ElementAngles::kDegrees, IntervalRule::kPericentreRate,
     {{0.012585436, 0}, {0, 0}, {84.455823, 787883.36371594, 0},
      {1.30691, 0}, {99.99754, 0, 0}, {316.500101, -0.09052}},
     {}},
    // Mimas
    {18, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.00124171, 0}, {0.01986, 0}, {164.639, 13952349.6969, 0},
      {1.57, 0}, {49.4, -36502.5, 0}, {107.0, 36556.0}},
     {{28.0817, 0, 0}, {168.8112, 0, 0}}},
    // Enceladus
    {19, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.00158935, 0}, {0.00532, 0}, {200.155, 9596282.83743, 0},
      {0.036, 0}, {145.0, -15270, 0}, {312.7, 12342.0}},
     {{28.0817, 0, 0}, {168.8112, 0, 0}}},
    // Tethys
    {20, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.00197069, 0}, {0.000212, 0}, {284.9982, 6965241.53815395, 0},
      {1.1121, 0}, {111.41, -7224.754, 0}, {97.0, 7229}},
     {{28.0817, 0, 0}, {168.8112, 0, 0}}},
    // Dione
    {21, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.00252413, 0}, {0.001715, 0}, {255.1183, 4804312.9539497, 0},
      {0.0289, 0}, {228.0, -3061.97, 0}, {173.6, 3083.81}},
     {{28.0817, 0, 0}, {168.8112, 0, 0}}},
    // Rhea
    {22, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.003524, 0}, {0.001, 0}, {359.4727, 2910678.7135567, 0},
      {28.0362, 0}, {168.8034, 0, 0}, {276.0971, 52.19}},
     {}},
    // Titan
    {23, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.00816765, 0}, {0.028815, 0}, {261.3121, 824623.96987125, 0},
      {27.4613, 0}, {168.6694, 0, 0}, {275.837, 52.19}},
     {}},
    // Hyperion
    {24, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.009904, 0}, {0.10441, 0}, {176.7481, 618001.224885, 0},
      {27.3347, 0}, {168.8112, 0, 0}, {69.993, -1867.02}},
     {}},
    // Iapetus
    {25, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.02380984, 0}, {0.0288184, 0.000575}, {76.19854, 165748.88344275, 0},
      {18.45959, -0.9555}, {143.1294, -3.797, 0.116}, {352.905, 11.65}},
     {}},
    // Phoebe
    {26, ElementAngles::kDegrees, IntervalRule::kPericentreRate,
     {{0.0865752, 0}, {0.16326, 0}, {277.872, -23891.25087, 0},
      {173.949, -2.0}, {245.998, -41.353, 0}, {280.165, -19.586}},
     {}},
    // Miranda
    {33, ElementAngles::kRadians, IntervalRule::kPericentreLessNodeRadians,
     {{0.00086491872798158, 0}, {0.0027, 0}, {-0.23805158, 162360.58483875, 0},
      {0.075761537, 0}, {5.7, -5.641249725, 0}, {0.61, 5.57846325}},
     {{1.3072516097438, 0, 0}, {2.9222047666141, 0, 0}}},
    // Ariel
    {29, ElementAngles::kRadians, IntervalRule::kPericentreLessNodeRadians,
     {{0.0012768898324371, 0}, {0.0034, 0}, {3.09804641, 91055.090793, 0},
      {0.0007165, 0}, {0.4, -1.7467986285, 0}, {2.41, 1.726837716}},
     {{1.3072516097438, 0, 0}, {2.9222047666141, 0, 0}}},
    // Umbriel. Its node regresses at -0.787708377 rad per century, between
    // Ariel's and Titania's, the mirror of its pericentre's advance; the
    // figure handed down, -78770.8377, had its decimal point misplaced.
    {30, ElementAngles::kRadians, IntervalRule::kPericentreLessNodeRadians,
     {{0.0017801055511361, 0}, {0.005, 0}, {2.28540169, 55377.30971775, 0},
      {0.00222, 0}, {0.59, -0.787708377, 0}, {2.07, 0.795927963}},
     {{1.3072516097438, 0, 0}, {2.9222047666141, 0, 0}}},
    // Titania
    {31, ElementAngles::kRadians, IntervalRule::kPericentreLessNodeRadians,
     {{0.0029138783732472, 0}, {0.0022, 0}, {0.85635879, 26360.76857775, 0},
      {0.00137, 0}, {1.75, -0.51185148825, 0}, {0.43, 0.10724860587}},
     {{1.3072516097438, 0, 0}, {2.9222047666141, 0, 0}}},
    // Oberon
    {32, ElementAngles::kRadians, IntervalRule::kPericentreLessNodeRadians,
     {{0.003900590278629, 0}, {0.0008, 0}, {-0.9155918, 17045.929683, 0},
      {0.0011926, 0}, {1.75, -0.51185148825, 0}, {0.43, 0.10724860587}},
     {{1.3072516097438, 0, 0}, {2.9222047666141, 0, 0}}},
    // Triton. The reference plane is Neptune's equator: inclination 90 -
    // 42.63 and node 90 + 298.72 (its pole's declination and right ascension,
    // B1950), that is 388.72, brought into 0..360 as degrees: 28.72.
    {35, ElementAngles::kDegrees, IntervalRule::kNodeRate,
     {{0.002368266, 0}, {0, 0}, {200.913, 2237479.61313, 0},
      {158.996, 0}, {151.401, 57.806, 0}, {0, 0}},
     {{47.37, 0, 0}, {28.72, 0, 0}}},
    // Nereid
    {36, ElementAngles::kDegrees, IntervalRule::kNodePlusPericentre,
     {{0.036868, 0}, {0.74515, 0}, {641.81, 36511.317735, 0},
      {6.71197, 0}, {329.3, -2.4, 0}, {282.9, 2.68}},
     {{22.313, 0, 0}, {3.522, 0, 0}}},
    // Pluto
    {37, ElementAngles::kDegrees, IntervalRule::kPericentreRate,
     {{39.48168677, -0.00076912}, {0.24880766, 6.465e-05}, {238.92881, 145.20775, 0},
      {17.14175, 0.003075}, {110.30347, -0.010369444444444, 0}, {224.06676, -0.036736111111111}},
     {}},
};

// a, e, mean longitude, mean motion and its rate, inclination, node and its
// rate, longitude of perihelion; the three numbers
const SmallBodyTerms kCharonElements = {
    0.00012788, 0, 368942.9813, 2058640.313, 0, 94.3, 223.7, 0, 0, 0, 0, 0};

namespace {

// Magnitude x 100, so -28.00. The Sun's row in kBodyPhysics carries the same figure as its H.
constexpr SInt16 kSunBrightest = -2800;
// The distance rule means nothing for the Earth seen from itself, so a plain 0 is stored.
constexpr SInt16 kEarthBrightest = 0;

// A moon of another planet than the Earth is taken at its planet's least
// distance from the Earth.
double PlanetLeastDistance(SInt32 planetID)
{
    // Keyed by the id of the planet, as found in a moon's parentID, not by table index or term
    // slot.
    struct Distance {
        SInt32 id;
        double au;
    };
    // Distances in AU, written out rather than computed. Pluto's is its semi-major axis in
    // kBodyOrbits less the Earth's 1 AU: 39.48168677 - 1 = 38.48168677. A changed axis there does
    // not carry over to this list.
    static constexpr Distance kDistances[] = {
        {6, 0.523679342}, {9, 4.202603191},  {17, 8.554909596},
        {28, 18.2},       {34, 29.110386869}, {37, 38.48168677},
    };
    for (const Distance& distance : kDistances) {
        if (distance.id == planetID)
            return distance.au;
    }
    // For a parent that is not listed, 1 AU makes the logarithm in BuiltInBrightestMagnitude 0, so
    // the magnitude is simply H. The parents of the moons now in the tables are listed, apart from
    // the Earth, whose Moon LeastEarthDistance handles first.
    return 1;
}

// The d of the magnitude formula, in AU, found by one of three rules: for a planet from its own
// axis, for the Moon from its orbit, for other moons from their planet. It has to be above 0,
// since its logarithm is taken; the Sun and the Earth are dealt with before this is called.
double LeastEarthDistance(int index)
{
    const BuiltInBody& body = kBuiltInBodies[index];
    // Both orbits are treated as circles in one plane, the Earth's with radius 1 AU, so the
    // closest approach is the difference of the radii. Mercury and Venus lie inside the Earth's
    // orbit and would give a negative difference, hence fabs: an axis of about 0.39 AU gives about
    // 0.61.
    if (body.bodyType == kPlanetBodyType)
        return std::fabs(BuiltInSemiMajorAxis(index) - 1);
    // The Moon's axis is already its distance from the Earth. This test has to come before the
    // planet list, which has no entry for the Earth and would answer 1 AU.
    if (body.parentID == kEarthID)
        return BuiltInSemiMajorAxis(index);
    // The size of the moon's own orbit is left out, so Io and Callisto, both with parent 9, are
    // taken at the same 4.202603191 AU.
    return PlanetLeastDistance(body.parentID);
}

} // namespace

// Searches by id because ids are not positions: 14 to 16 and 27 are missing, and Miranda (33)
// stands before Ariel (29). Saturn, id 17, is at index 13. The result suits the functions below
// that take an index, but -1 must be caught first, as they would read outside the tables.
int FindBuiltInBodyForTesting(SInt32 id)
{
    for (int index = 0; index < kBuiltInBodyCount; index++) {
        if (kBuiltInBodies[index].id == id)
            return index;
    }
    return -1;
}

// The index in kBodyOrbits differs from the one in kBuiltInBodies (the Moon is 0 here and 4
// there), so the id is the link between them. The pointer leads into the constant table: it stays
// valid for the whole run and must not be freed.
const BodyOrbit* FindBodyOrbit(SInt32 id)
{
    for (const BodyOrbit& orbit : kBodyOrbits) {
        if (orbit.id == id)
            return &orbit;
    }
    // The Sun, the eight major planets and Charon end here, so callers have to test for nullptr.
    return nullptr;
}

// Picks the source of the elements by testing the term slot, then the orbit class, then
// kBodyOrbits. Just the constant term is returned: Pluto gives 39.48168677, and its rate of
// -0.00076912 per century is left out.
double BuiltInSemiMajorAxis(int index)
{
    const BuiltInBody& body = kBuiltInBodies[index];
    // Slots count from 1, with 0 for no series, while kPlanetMeanElements starts at 0. Without
    // this branch the major planets, which have no kBodyOrbits row, would come out as 0.
    if (body.termSlot > 0)
        return kPlanetMeanElements[body.termSlot - 1].semiMajorAxis[0];
    if (body.orbitClass == kSmallBody)
        return kCharonElements.semiMajorAxis;
    const BodyOrbit* orbit = FindBodyOrbit(body.id);
    // Of the present bodies, the Sun alone takes the 0.
    return orbit != nullptr ? orbit->terms.semiMajorAxis[0] : 0;
}

// In Julian centuries. The derived value is the time light needs to cross the radius of the moon's
// own orbit, not its distance from the Earth. For Io, 0.002819347 AU x 1.581250732e-07 gives about
// 4.458e-10.
double BuiltInLightTime(int index)
{
    const double lightTime = kBodyPhysics[index].lightTime;
    // Exact comparison of doubles works here because the marker -1 is copied into the table, never
    // calculated. 0 could not be the marker, being the Sun's real entry. A row with the marker
    // needs an orbit that BuiltInSemiMajorAxis can find, or its light time becomes 0.
    if (lightTime == kLightTimeFromOrbit)
        return kLightCenturiesPerAU * BuiltInSemiMajorAxis(index);
    return lightTime;
}

// Hundredths of a magnitude throughout. Charon, for example, takes Pluto's 38.48168677 AU: 500
// log10(d) is about 792.63, H adds 90, and 882.63 is stored as 882, magnitude 8.82.
SInt16 BuiltInBrightestMagnitude(int index)
{
    const SInt32 id = kBuiltInBodies[index].id;
    if (id == kSunID)
        return kSunBrightest;
    // With an axis close to 1 AU, the Earth's |a - 1| is almost 0 and its logarithm would give a
    // huge negative figure, so this exit has to precede the formula.
    if (id == kEarthID)
        return kEarthBrightest;
    // The factor is 500 rather than the usual 5 because H is already x 100. Distance from the Sun
    // and phase have no term here.
    const double magnitude =
        500 * std::log10(LeastEarthDistance(index)) + kBodyPhysics[index].absoluteMagnitude;
    // Truncation goes toward zero, so negative values lose brightness: the Moon's -1295.07 + 21 =
    // -1274.07 becomes -1274, where rounding down would give -1275. The result must fit in 16
    // bits, as the conversion is undefined beyond them.
    return SInt16(std::trunc(magnitude));
}

double BuiltInIntervalRate(int index)
{
    const BuiltInBody& body = kBuiltInBodies[index];
    // Element 1 of the group is the coefficient of the first power of time, that is, the
    // perihelion's rate in degrees per century; element 0 would be its position.
    if (body.termSlot > 0)
        return kPlanetMeanElements[body.termSlot - 1].groups[kPerihelionGroup][1];
    const BodyOrbit* orbit = FindBodyOrbit(body.id);
    // This concerns the Sun and Charon, whose rows in kBodyPhysics set a fixed interval, so their
    // 0 is not a rate to divide by.
    if (orbit == nullptr)
        return 0;
    const double pericentreRate = orbit->terms.perihelionLongitude[1];
    const double nodeRate = orbit->terms.node[1];
    // The rule alone decides on unit conversion; orbit->angles is not consulted. A body with
    // elements in radians therefore needs the last rule, since the other three would return
    // radians as if they were degrees.
    switch (orbit->intervalRule) {
    case IntervalRule::kPericentreRate:
        return pericentreRate;
    // Triton's rule. Its pericentre rate is 0, so the node's 57.806 degrees per century is the
    // motion that can set an interval.
    case IntervalRule::kNodeRate:
        return nodeRate;
    case IntervalRule::kNodePlusPericentre:
        return nodeRate + pericentreRate;
    case IntervalRule::kPericentreLessNodeRadians:
        // For Miranda, 5.57846325 + 5.641249725 = 11.219712975 radians, about 642.84 degrees per
        // century.
        return (pericentreRate - nodeRate) * kDegreesPerRadian;
    }
    // Reached just for a value outside the enumeration. With no default case in the switch, a
    // compiler can still warn when a new rule is not handled.
    return 0;
}

// Converts a row of kBodyRotations in two steps: first the general rule for all bodies, then a
// correction for the Moon, whose row uses other units. Angles are not reduced to one turn.
StoredRotation BuiltInRotation(int index)
{
    const BodyRotation& row = kBodyRotations[index];
    // The pole rates are already per century and need just the change to radians. The rotation
    // rate is per day and also needs the 36525 days of a Julian century: Hyperion's 2 degrees per
    // day become 73050 degrees, about 1274.96 radians.
    StoredRotation stored = {
        {row.poleRightAscension[0] * kRadiansPerDegree, row.poleRightAscension[1] * kRadiansPerDegree},
        {row.poleDeclination[0] * kRadiansPerDegree, row.poleDeclination[1] * kRadiansPerDegree},
        row.meridian * kRadiansPerDegree,
        row.rotationRate * kDaysPerJulianCentury * kRadiansPerDegree,
    };
    // The Moon turns with its mean longitude: its meridian is given in
    // radians and its rate in degrees per century.
    if (row.id == kEarthMoonID) {
        // Overwrites the converted value, which the general rule made about 57 times too small by
        // treating radians as degrees. The Moon's pole is in degrees like the others and keeps its
        // conversion.
        stored.meridian = row.meridian;
        // No factor for days: 481267.88134236 degrees per century become about 8399.71 radians.
        // The figure is also the mean longitude rate in the Moon's kBodyOrbits row, and the two
        // have to stay equal for the Moon to keep the same face toward the Earth.
        stored.rotationRate = row.rotationRate * kRadiansPerDegree;
    }
    return stored;
}
