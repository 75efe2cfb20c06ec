// The built-in solar-system bodies: the planet tree their ids build, the
// agreement of their tables, the values derived from the tables, their
// names, and the two orbits mended from the handed-down data (Umbriel's
// node rate and Triton's reference plane).
#include "astronomy/UFunMath.h"
#include "datatools/BuiltInBodies.h"
#include "support/data_folder.h"
#include "toolbox/TbResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

const BuiltInBody& Body(SInt32 id)
{
    return kBuiltInBodies[FindBuiltInBodyForTesting(id)];
}

// The recompute interval a record stores for a rate in degrees per century:
// 0.02 degree of motion, at most a century, at least 0.001 when it would be
// shorter than ten days.
double IntervalFromRate(double rate)
{
    rate = std::fabs(rate);
    double interval = rate > 1e-8 ? 0.02 / rate : 100000;
    if (interval > 1)
        interval = 1;
    if (interval < 0.0002737850787132101)
        interval = 0.001;
    return interval;
}

TEST(BuiltInBodies, IdsBuildOneTreeUnderTheSun)
{
    std::set<SInt32> seen;
    for (const BuiltInBody& body : kBuiltInBodies) {
        EXPECT_TRUE(seen.insert(body.id).second) << "id " << body.id << " twice";
        if (body.id == 1) {
            EXPECT_EQ(body.parentID, 0);
            EXPECT_EQ(body.bodyType, kSunBodyType);
            continue;
        }
        // Every parent precedes its children.
        EXPECT_TRUE(seen.count(body.parentID)) << "id " << body.id;
        EXPECT_EQ(body.bodyType, body.parentID == 1 ? kPlanetBodyType : kMoonBodyType)
            << "id " << body.id;
    }
    EXPECT_EQ(seen.size(), size_t(kBuiltInBodyCount));
    for (SInt32 unused : {14, 15, 16, 27})
        EXPECT_EQ(FindBuiltInBodyForTesting(unused), -1) << unused;
}

TEST(BuiltInBodies, EveryTableListsTheBodiesInFileOrder)
{
    for (int index = 0; index < kBuiltInBodyCount; index++) {
        const SInt32 id = kBuiltInBodies[index].id;
        EXPECT_EQ(kBodyPhysics[index].id, id) << "physics row " << index;
        EXPECT_EQ(kBodyRotations[index].id, id) << "rotation row " << index;
        EXPECT_EQ(kBodyColours[index].id, id) << "colour row " << index;
    }
    // The linear elements: exactly the bodies of the three linear classes,
    // in the same order.
    int next = 0;
    for (const BuiltInBody& body : kBuiltInBodies) {
        const bool linear = body.orbitClass == TLinearElements::kClassID ||
                            body.orbitClass == TRotatedElements::kClassID ||
                            body.orbitClass == TDriftingElements::kClassID;
        if (!linear)
            continue;
        ASSERT_LT(next, kLinearOrbitCount);
        EXPECT_EQ(kBodyOrbits[next++].id, body.id);
    }
    EXPECT_EQ(next, kLinearOrbitCount);
}

// The term slots: Mercury 1 to Neptune 8, the planets with polynomial
// elements, and no other body.
TEST(BuiltInBodies, TermSlotsAreThoseOfTheMajorPlanets)
{
    const SInt32 planets[kMajorPlanetCount] = {2, 3, 4, 6, 9, 17, 28, 34};
    for (int slot = 1; slot <= kMajorPlanetCount; slot++)
        EXPECT_EQ(Body(planets[slot - 1]).termSlot, slot);
    for (const BuiltInBody& body : kBuiltInBodies) {
        EXPECT_EQ(body.termSlot > 0, body.orbitClass == TPolynomialElements::kClassID)
            << "id " << body.id;
    }
}

// The major planets' elements are Meeus, Astronomical Algorithms, 2nd ed.,
// Tables 31.A and 31.B: an element of date and of J2000 share their constant
// term, except the Earth's inclination and node of date, which are 0.
TEST(BuiltInBodies, PlanetElementsOfDateAndJ2000StartTogether)
{
    for (int planet = 0; planet < kMajorPlanetCount; planet++) {
        const PolynomialTerms& terms = kPlanetMeanElements[planet];
        for (int group = 0; group < kPolynomialGroupCount; group += 2) {
            const bool earthPlane = planet == 2 && (group == kInclinationGroup || group == kNodeGroup);
            if (earthPlane) {
                for (double c : terms.groups[group])
                    EXPECT_EQ(c, 0) << "Earth group " << group;
            } else {
                EXPECT_EQ(terms.groups[group][0], terms.groups[group + 1][0])
                    << "planet " << planet + 1 << " group " << group;
            }
        }
    }
    const PolynomialTerms& mercury = kPlanetMeanElements[0];
    EXPECT_EQ(mercury.semiMajorAxis[0], 0.38709831);
    EXPECT_EQ(mercury.groups[kMeanLongitudeGroup][1], 149474.0722491);
    EXPECT_EQ(mercury.groups[kPerihelionGroup + 1][3], -0.000000007);
    EXPECT_EQ(kPlanetMeanElements[4].semiMajorAxis[1], 0.0000001913);
}

// The values a record stores that follow from the tables by rule, against
// the records of the built-in data file: brightest magnitude, light time and
// recompute interval.
TEST(BuiltInBodies, DerivedValuesMatchTheStoredRecords)
{
    const struct {
        SInt32 id;
        SInt16 brightest;
        double lightTime;
        double interval;
    } cases[] = {
        {1, -2800, 0, 1000000.0},                          // Sun
        {2, -142, 6.11e-08, 0.01284952722},                // Mercury
        {3, -708, 1.14e-07, 0.0142631093},                 // Venus
        {4, 0, 1.58e-07, 0.01163110621},                   // Earth
        {5, -1274, 4.063111184e-10, 0.001},                // Moon
        {6, -292, 2.4098e-07, 0.01086346574},              // Mars
        {7, 1039, 9.914030964e-12, 0.00782243082},         // Phobos
        {8, 1148, 2.479843898e-11, 0.01825233858},         // Deimos
        {9, -613, 8.2265e-07, 0.01240181791},              // Jupiter
        {10, 143, 4.458094508e-10, 0.2209456474},          // Io
        {11, 170, 7.093288384e-10, 0.2209456474},          // Europa
        {12, 102, 1.131440559e-09, 0.2209456474},          // Ganymede
        {13, 206, 1.990072989e-09, 0.2209456474},          // Callisto
        {17, -421, 1.50849e-06, 0.01018449519},            // Saturn
        {18, 796, 1.963454846e-10, 0.0003738317757},       // Mimas
        {19, 676, 2.513160851e-10, 0.001},                 // Enceladus
        {20, 526, 3.116155005e-10, 0.004710315591},        // Tethys
        {21, 546, 3.99128241e-10, 0.0009157509158},        // Dione
        {22, 476, 5.57232758e-10, 0.0003832151753},        // Rhea
        {23, 338, 1.291510254e-09, 0.0003832151753},       // Titan
        {24, 929, 1.566070725e-09, 0.001},                 // Hyperion
        {25, 616, 3.764932693e-09, 0.002546797402},        // Iapetus
        {26, 1155, 1.368970984e-08, 0.001021137547},       // Phoebe
        {28, -88, 8.24418e-09, 0.01345552384},             // Uranus
        {33, 990, 1.367653372e-10, 0.001},                 // Miranda
        {29, 990, 2.019082982e-10, 0.001},                 // Ariel
        {30, 990, 2.814793206e-10, 0.001},                 // Umbriel
        {31, 990, 4.607572311e-10, 0.0005638278103},       // Titania
        {32, 990, 6.167811233e-10, 0.0005638278103},       // Oberon
        {34, 45, 4.7547e-06, 0.01402261301},               // Neptune
        {35, 608, 3.744822346e-10, 0.0003459848459},       // Triton
        {36, 1132, 5.829755199e-09, 0.07142857143},        // Nereid
        {37, 691, 6.16e-06, 0.5444234405},                 // Pluto
        {38, 882, 1.8e-11, 100000.0},                      // Charon
    };
    for (const auto& c : cases) {
        const int index = FindBuiltInBodyForTesting(c.id);
        ASSERT_GE(index, 0) << c.id;
        EXPECT_EQ(BuiltInBrightestMagnitude(index), c.brightest) << "id " << c.id;
        EXPECT_NEAR(BuiltInLightTime(index), c.lightTime, c.lightTime * 1e-9) << "id " << c.id;
        const double fixed = kBodyPhysics[index].fixedInterval;
        const double interval =
            fixed != kIntervalFromRate ? fixed : IntervalFromRate(BuiltInIntervalRate(index));
        // The records were made from the first edition of Meeus's Table
        // 31.A, whose perihelion rates differ from the second edition's in
        // the fifth to seventh digit.
        const double tolerance = kBuiltInBodies[index].termSlot > 0 ? 1e-4 : 1e-8;
        EXPECT_NEAR(interval, c.interval, c.interval * tolerance) << "id " << c.id;
    }
}

// The semi-major axis of each orbit, rounded as in the body table.
TEST(BuiltInBodies, SemiMajorAxesAgreeWithTheBodyTable)
{
    const struct {
        SInt32 id;
        double a;
    } cases[] = {
        {1, 0},           {2, 0.38709831},     {5, 0.00256955529},  {7, 6.26974e-05},
        {10, 0.002819347}, {25, 0.02380984},   {28, 19.218446062}, {33, 0.000864918728},
        {30, 0.001780105551}, {32, 0.003900590279}, {36, 0.036868}, {37, 39.48168677},
        {38, 0.00012788},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(BuiltInSemiMajorAxis(FindBuiltInBodyForTesting(c.id)), c.a, c.a * 1e-9)
            << "id " << c.id;
}

TEST(BuiltInBodies, RotationIsStoredInRadiansPerCentury)
{
    const StoredRotation earth = BuiltInRotation(FindBuiltInBodyForTesting(4));
    EXPECT_DOUBLE_EQ(earth.poleDeclination[0], 90 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(earth.poleRightAscension[1], -0.641 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(earth.meridian, 190.16 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(earth.rotationRate, 360.9856235 * 36525 * kRadiansPerDegree);
    // The Moon keeps its meridian in radians and turns with its mean
    // longitude (degrees per century).
    const StoredRotation moon = BuiltInRotation(FindBuiltInBodyForTesting(5));
    EXPECT_EQ(moon.meridian, 6.995366326794897);
    EXPECT_DOUBLE_EQ(moon.rotationRate, 481267.88134236 * kRadiansPerDegree);
    EXPECT_DOUBLE_EQ(moon.poleDeclination[0], 68.0973 * kRadiansPerDegree);
}

// Only the five moons of Uranus give their elements in radians.
TEST(BuiltInBodies, OnlyTheMoonsOfUranusAreInRadians)
{
    for (const BodyOrbit& orbit : kBodyOrbits) {
        const bool uranian = Body(orbit.id).parentID == 28;
        EXPECT_EQ(orbit.angles == ElementAngles::kRadians, uranian) << "id " << orbit.id;
    }
}

// Umbriel's node regresses at a rate between Ariel's and Titania's, close to
// the negative of its pericentre's advance, like its neighbours'; the rate
// handed down, -78770.8377, was five orders of magnitude off.
TEST(BuiltInBodies, UmbrielNodeRateLiesAmongItsNeighbours)
{
    const double umbriel = FindBodyOrbit(30)->terms.node[1];
    EXPECT_EQ(umbriel, -0.787708377);
    EXPECT_LT(FindBodyOrbit(29)->terms.node[1], umbriel);   // Ariel, nearer Uranus
    EXPECT_GT(FindBodyOrbit(31)->terms.node[1], umbriel);   // Titania, farther out
    EXPECT_NEAR(-umbriel, FindBodyOrbit(30)->terms.perihelionLongitude[1], 0.01);
    EXPECT_EQ(IntervalFromRate(BuiltInIntervalRate(FindBuiltInBodyForTesting(30))), 0.001);
}

// Triton's orbit lies in a plane near Neptune's equator: the plane's pole
// (right ascension node - 90, declination 90 - inclination, equator B1950)
// falls within two degrees of Neptune's pole in the rotation table.
TEST(BuiltInBodies, TritonPlaneIsNeptunesEquator)
{
    const BodyOrbit* triton = FindBodyOrbit(35);
    ASSERT_NE(triton, nullptr);
    const double poleRA = std::fmod(triton->drift.planeNode[0] + 270, 360);
    const double poleDec = 90 - triton->drift.planeInclination[0];
    EXPECT_NEAR(poleRA, 298.72, 1e-9);
    EXPECT_NEAR(poleDec, 42.63, 1e-9);
    const BodyRotation& neptune = kBodyRotations[FindBuiltInBodyForTesting(34)];
    EXPECT_NEAR(poleRA, neptune.poleRightAscension[0], 2);
    EXPECT_NEAR(poleDec, neptune.poleDeclination[0], 2);
}

class BuiltInBodyNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileSpec spec;
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fRef = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fRef, 0) << TestSupport::DataFolderResourcePath();
    }
    void TearDown() override
    {
        if (fRef > 0)
            TbCloseResourceFile(fRef);
    }

    SInt16 fRef = 0;
};

TEST_F(BuiltInBodyNames, EachBodyHasItsNameInTheDataFolder)
{
    const struct {
        SInt32 id;
        const char* name;
    } cases[] = {
        {1, "Sun"},       {2, "Mercury"},  {4, "Earth"},    {5, "Moon"},     {6, "Mars"},
        {7, "Phobos"},    {9, "Jupiter"},  {13, "Callisto"}, {17, "Saturn"}, {22, "Rhea"},
        {26, "Phoebe"},   {28, "Uranus"},  {33, "Miranda"}, {32, "Oberon"},  {34, "Neptune"},
        {36, "Nereid"},   {37, "Pluto"},   {38, "Charon"},
    };
    for (const auto& c : cases) {
        Str255 text;
        TbGetIndexedString(text, kBodyNameList, Body(c.id).nameItem);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), c.name);
    }
    std::set<std::string> names;
    for (const BuiltInBody& body : kBuiltInBodies) {
        Str255 text;
        TbGetIndexedString(text, kBodyNameList, body.nameItem);
        EXPECT_GT(text[0], 0) << "id " << body.id;
        names.insert(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
    }
    EXPECT_EQ(names.size(), size_t(kBuiltInBodyCount));
}

} // namespace
