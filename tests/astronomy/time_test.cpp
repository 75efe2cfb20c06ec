// The time of a situation: setting the date, deferred changes, the cached
// obliquity and precession matrices, the stream form and the information
// lines.
#include "astronomy/TTime.h"

#include "astronomy/Calendar.h"
#include "astronomy/DateFormatting.h"
#include "astronomy/TInfoLineSink.h"
#include "astronomy/TimeScales.h"
#include "core/LBufferStream.h"
#include "core/LString.h"
#include "time_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using TimeTestSupport::DataFolderResources;
using TimeTestSupport::FakeTicks;

namespace {

// A NaN compares false with any number, so a range check made of less-than and greater-than tests
// lets it through. It therefore has tests of its own, apart from the infinities, which end up at
// the bounds of the calendar.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Keeps messages in the order of arrival, in two vectors that grow together: entry i of one
// belongs to entry i of the other. Several tests clear fMessages alone, and from then on the
// indices no longer match.
class MessageLog : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void* parameter) override
    {
        fMessages.push_back(message);
        fParameters.push_back(parameter);
    }
    std::vector<SInt32> fMessages;
    std::vector<void*> fParameters;
};

class LineLog : public TInfoLineSink {
public:
    void DrawInfoLine(ConstStringPtr line) override
    {
        // The line is a Pascal string: its first byte holds the length and the text starts at the
        // second. A line with the bytes 3, 'a', 'b', 'c' is stored as "abc", and no terminating
        // zero is needed.
        fLines.emplace_back(reinterpret_cast<const char*>(line + 1), line[0]);
    }
    std::vector<std::string> fLines;
};

// The idlers only pass the event on, so any storage stands in for it.
alignas(8) const unsigned char sEventStorage[32] = {};
const EventRecord& sEvent = *reinterpret_cast<const EventRecord*>(sEventStorage);

std::string Text(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

bool SameMatrix(const TFixedMatrix& a, const TFixedMatrix& b)
{
    // Compares the bytes, without a tolerance. The cache tests rely on this: a matrix that was
    // kept and one computed for a date some weeks away differ so little that a generous tolerance
    // would take them for the same.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each test starts at J2000 with the tick count at 1000, no change waiting and an empty message
// log.
class Time : public testing::Test {
protected:
    void SetUp() override
    {
        // The date is set before the log is attached, so that the message of this change isn't
        // recorded. The tests that expect exactly one message depend on this order.
        fTime.SetJulianDate(kJ2000, false);
        fTime.AddReceiver(&fLog);
    }

    // Declared before fTime, so that the test's tick count is installed before the time object is
    // built and is removed after that object is destroyed.
    FakeTicks fTicks;
    TTime fTime;
    MessageLog fLog;
};

} // namespace

TEST_F(Time, ImmediateSetStoresTheDateAndSendsOneMessage)
{
    fTime.SetJulianDate(2460000.5, false);
    EXPECT_EQ(fTime.GetJulianDate(), 2460000.5);
    // An assertion that ends the test on failure, because the next line reads the first entry of
    // fParameters and must not do so when nothing was recorded.
    ASSERT_EQ(fLog.fMessages, std::vector<SInt32>{msg_TimeChanged});
    EXPECT_EQ(fLog.fParameters[0], nullptr);
}

TEST_F(Time, SetJulianDateKeepsTheDateWithinTheCalendar)
{
    // Dates past the end become the last date itself, while dates before day 0 move to day 0 and
    // take the time of day from the current date. With 2451545.75 current, asking for -0.001 gives
    // 0.75: the fraction of the date asked for plays no part.
    const struct {
        double current;
        double asked;
        double stored;
    } cases[] = {
        {kJ2000, 6000000.0, kLatestJulianDate},          // beyond 10000-01-01 0h
        {kJ2000, kInfinity, kLatestJulianDate},
        {kJ2000, kLatestJulianDate, kLatestJulianDate},
        {2451545.25, -3.0, 0.25},                        // day 0, same time of day
        {2451545.25, -kInfinity, 0.25},
        {2451545.75, -0.001, 0.75},
        {kJ2000, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        // The result for a negative date depends on the date held before, so each row sets its
        // own; otherwise it would start from the result of the row above.
        fTime.SetJulianDate(c.current, false);
        fTime.SetJulianDate(c.asked, false);
        EXPECT_EQ(fTime.GetJulianDate(), c.stored) << c.asked;
    }
    CalendarDate last{};
    JulianDateToCalendar(kLatestJulianDate, last);
    EXPECT_EQ(last.year, 10000);
}

TEST_F(Time, ADateThatIsNoNumberBecomesTheComputersDate)
{
    // The clock runs on during the test, so the date taken can't be compared with one reading. It
    // must lie between a reading before the call and one after it.
    const double before = CurrentUniversalJulianDate();
    fTime.SetJulianDate(kNaN, false);
    const double after = CurrentUniversalJulianDate();
    EXPECT_GE(fTime.GetJulianDate(), before);
    EXPECT_LE(fTime.GetJulianDate(), after);
}

TEST_F(Time, DeltaTAndCenturiesFollowTheDate)
{
    // ΔT of the program's table at 2000.0 is 62.4 s.
    EXPECT_DOUBLE_EQ(fTime.GetCurrentDeltaT(), 62.4 / 86400.0);
    EXPECT_EQ(fTime.GetUniversalCenturies(), 0.0);
    // ΔT is held in days, so the dynamical time is ahead by 62.4 / 86400 / 36525, about 2e-8
    // centuries. The tolerance is far below that, so leaving ΔT out would show.
    EXPECT_NEAR(fTime.GetDynamicalCenturies(), 62.4 / 86400.0 / 36525.0, 1e-14);

    fTime.SetJulianDate(CalendarToJulianDate({1900, 1, 1, 0, 0, 0}), false);
    // The two sides use different units: the object gives ΔT in days and ComputeDeltaT gives
    // seconds, hence the factor 86400.
    EXPECT_NEAR(fTime.GetCurrentDeltaT() * 86400.0, ComputeDeltaT(fTime.GetUniversalCenturies()),
                1e-9);
    EXPECT_NEAR(fTime.GetUniversalCenturies(), -1.0 + 0.5 / 36525.0, 1e-12);   // J1900.0 is noon of 1899-12-31
    EXPECT_NEAR(fTime.GetDynamicalCenturies() - fTime.GetUniversalCenturies(),
                fTime.GetCurrentDeltaT() / 36525.0, 1e-14);
}

// The wait starts anew with each change. The first is made at tick 1000 and would be due at 1040;
// the second, at 1030, moves that to 1070. Nothing happens at 1069, and at 1070 both changes
// together send one message.
TEST_F(Time, DeferredChangesWaitFortyTicksAfterTheLastOne)
{
    fLog.fMessages.clear();
    fTime.SetJulianDate(2451600.0, true);
    EXPECT_EQ(fTime.GetJulianDate(), 2451600.0);   // shown at once
    EXPECT_EQ(fTime.GetUniversalCenturies(), 0.0); // but not yet in force

    fTicks.Advance(30);
    fTime.SetJulianDate(2451700.0, false);         // waits too: a change is pending
    EXPECT_EQ(fTime.GetJulianDate(), 2451700.0);
    fTicks.Advance(39);
    fTime.ApplyPendingDate();
    EXPECT_TRUE(fLog.fMessages.empty());
    EXPECT_EQ(fTime.GetUniversalCenturies(), 0.0);

    fTicks.Advance(1);
    fTime.ApplyPendingDate();
    EXPECT_EQ(fLog.fMessages, std::vector<SInt32>{msg_TimeChanged});
    EXPECT_EQ(fTime.GetJulianDate(), 2451700.0);
    // 2451700 - 2451545 = 155 days: the second date came into force, and the first never did.
    EXPECT_DOUBLE_EQ(fTime.GetUniversalCenturies(), 155.0 / 36525.0);

    fTicks.Advance(100);
    fTime.ApplyPendingDate();                      // nothing waits any more
    EXPECT_EQ(fLog.fMessages.size(), 1u);
    fTime.SetJulianDate(2451800.0, false);         // immediate again
    EXPECT_EQ(fLog.fMessages.size(), 2u);
}

TEST_F(Time, DeferredDatesAreKeptWithinTheCalendarToo)
{
    // No tick passes before the check, so the limit must be applied when the date is set and not
    // when it comes into force.
    fTime.SetJulianDate(9e9, true);
    EXPECT_EQ(fTime.GetJulianDate(), kLatestJulianDate);
}

TEST_F(Time, TheIdleQueueAppliesTheWaitingChange)
{
    fLog.fMessages.clear();
    fTime.SetJulianDate(2451600.0, true);
    // The test never registers fTime with the queue, so the object must have entered itself. At
    // this point no tick has passed and the change has to stay waiting.
    ServeIdleQueue(sEvent);
    EXPECT_TRUE(fLog.fMessages.empty());
    fTicks.Advance(40);
    ServeIdleQueue(sEvent);
    EXPECT_EQ(fLog.fMessages, std::vector<SInt32>{msg_TimeChanged});

    // A time that is gone is no longer served.
    auto* other = new TTime;
    other->SetJulianDate(2451600.0, true);
    // Deleted while its change still waits. If the destructor left the object in the queue, the
    // last turn below would call into freed memory; no expectation follows, so a failure would
    // show as a crash or in a memory checker.
    delete other;
    fTicks.Advance(40);
    ServeIdleQueue(sEvent);
}

TEST_F(Time, AWaitingChangeKeepsItsDeadlineAcrossTheTickCountsWrap)
{
    // The deadline lies past the wrap: the change still waits its 40 ticks.
    fTicks.Set((UInt64(1) << 32) - 10);
    fLog.fMessages.clear();
    fTime.SetJulianDate(2451600.0, true);
    // Taken in 32 bits, the count is 4294967286 and the deadline 30. A plain "count >= deadline"
    // would apply the change here, 40 ticks early.
    fTime.ApplyPendingDate();
    fTicks.Advance(39);
    fTime.ApplyPendingDate();
    EXPECT_TRUE(fLog.fMessages.empty());
    fTicks.Advance(1);
    fTime.ApplyPendingDate();
    EXPECT_EQ(fLog.fMessages, std::vector<SInt32>{msg_TimeChanged});
    EXPECT_EQ(fTime.GetJulianDate(), 2451600.0);

    // The deadline lies before the wrap but no idle turn came until after
    // it (a long modal loop): the change is applied, not left waiting for
    // the tick count to come round again.
    fTicks.Set((UInt64(2) << 32) - 50);
    fTime.SetJulianDate(2451700.0, true);
    // Now the deadline is 4294967286 in 32 bits and the count is 5, which is 15 ticks later. A
    // plain comparison would find 5 smaller and go on waiting; the difference taken modulo 2^32
    // gives the right answer.
    fTicks.Set((UInt64(2) << 32) + 5);
    fTime.ApplyPendingDate();
    // The log wasn't cleared after the first half, so one of the two messages comes from there.
    EXPECT_EQ(fLog.fMessages.size(), 2u);
    EXPECT_EQ(fTime.GetUniversalCenturies(), 155.0 / 36525.0);
}

TEST_F(Time, ObliquityMatrixIsRecomputedAfterOneHundredAndTwentyDays)
{
    TMatrix first, later;
    fTime.GetObliquityMatrix(first);
    // Element [2][1] of the matrix is the sine of the obliquity, so it tells for which date the
    // matrix was computed.
    EXPECT_DOUBLE_EQ(first.m[2][1], std::sin(ComputeMeanObliquity(0.0)));

    fTime.SetJulianDate(kJ2000 + 100.0, false);
    fTime.GetObliquityMatrix(later);
    EXPECT_EQ(std::memcmp(&first, &later, sizeof first), 0);

    // The distance counts from J2000, where the matrix was computed, and not from the last date
    // set, which is just 21 days back.
    fTime.SetJulianDate(kJ2000 + 121.0, false);
    fTime.GetObliquityMatrix(later);
    EXPECT_DOUBLE_EQ(later.m[2][1], std::sin(ComputeMeanObliquity(121.0 / 36525.0)));

    TFixedMatrix fixed;
    fTime.GetObliquityMatrix(fixed);
    // The fixed-point form must be the floating one converted, bit for bit, so both forms have to
    // come from the same computation.
    EXPECT_TRUE(SameMatrix(fixed, TFixedMatrix(later)));
}

TEST_F(Time, PrecessionMatricesAreRecomputedAfterEightyDays)
{
    TFixedMatrix first, later;
    fTime.GetPrecessionMatrix(first, true);

    fTime.SetJulianDate(kJ2000 + 50.0, false);
    fTime.GetPrecessionMatrix(later, true);
    EXPECT_TRUE(SameMatrix(first, later));

    // Only 50 days from the previous date but 100 from J2000, the date of the cached matrix, and
    // so past the 80 days.
    fTime.SetJulianDate(kJ2000 + 100.0, false);
    fTime.GetPrecessionMatrix(later, true);
    EXPECT_FALSE(SameMatrix(first, later));
    const double t = 100.0 / 36525.0;
    EXPECT_TRUE(SameMatrix(later, TFixedMatrix(ComputePrecessionToJ2000(t, ComputeMeanObliquity(t)))));

    // The obliquity is brought up to date with the precession.
    TMatrix obliquity;
    fTime.SetJulianDate(kJ2000 + 190.0, false);
    // The date is 90 days from the cached 100, so the precession is computed anew, and the
    // obliquity for the same date along with it.
    fTime.GetPrecessionMatrix(later, false);
    fTime.SetJulianDate(kJ2000 + 100.0, false);   // within 120 days of 190
    fTime.GetObliquityMatrix(obliquity);
    // The value for day 190 shows that the precession call refreshed the obliquity: going back 90
    // days stays within its 120, so nothing is computed for day 100.
    EXPECT_DOUBLE_EQ(obliquity.m[2][1], std::sin(ComputeMeanObliquity(190.0 / 36525.0)));
}

// The caches keep their matrices while the date stays within 120 days
// (obliquity) or 80 days (precession) of the date they were computed for,
// either way, and are recomputed as soon as it is farther; the window then
// moves to the new date.
TEST_F(Time, CachedMatricesAreRecomputedExactlyPastTheirThresholds)
{
    // Repeats the computation expected of the class, ending in fixed point. As the results are
    // compared bit for bit, the steps and the way the centuries are formed have to stay the same
    // as there.
    const auto obliquityFor = [](double date) {
        return TFixedMatrix(ObliquityMatrix(ComputeMeanObliquity((date - kJ2000) / 36525.0)));
    };
    const auto precessionFor = [](double date) {
        const double t = (date - kJ2000) / 36525.0;
        return TFixedMatrix(ComputePrecessionToJ2000(t, ComputeMeanObliquity(t)));
    };
    const struct {
        double cacheDate, asked;
        bool recomputed;
    } obliquityCases[] = {
        {kJ2000, kJ2000 + 120.0, false},
        {kJ2000, kJ2000 + 120.001, true},
        {kJ2000, kJ2000 - 120.0, false},
        {kJ2000, kJ2000 - 120.001, true},
        {kJ2000 + 3000.0, kJ2000 + 3120.0, false},
        {kJ2000 + 3000.0, kJ2000 + 3120.001, true},
    };
    for (const auto& c : obliquityCases) {
        // A new object for each row, so that no matrix cached by the row above can decide whether
        // this one is recomputed.
        TTime time;
        time.SetJulianDate(c.cacheDate, false);
        TFixedMatrix m;
        time.GetObliquityMatrix(m);
        time.SetJulianDate(c.asked, false);
        time.GetObliquityMatrix(m);
        EXPECT_TRUE(SameMatrix(m, obliquityFor(c.recomputed ? c.asked : c.cacheDate)))
            << c.asked - c.cacheDate;
        // Guards the check above: if the matrices for the two dates were equal in fixed point,
        // that check would pass whichever was returned. Here the result must match the cached date
        // exactly when no recomputation is expected.
        EXPECT_NE(c.recomputed, SameMatrix(m, obliquityFor(c.cacheDate))) << c.asked - c.cacheDate;
    }
    const struct {
        double cacheDate, asked;
        bool recomputed;
    } precessionCases[] = {
        {kJ2000, kJ2000 + 80.0, false},
        {kJ2000, kJ2000 + 80.001, true},
        {kJ2000, kJ2000 - 80.0, false},
        {kJ2000, kJ2000 - 80.001, true},
        {kJ2000 - 40000.0, kJ2000 - 40080.0, false},   // in Laskar's range
        {kJ2000 - 40000.0, kJ2000 - 40080.001, true},
    };
    for (const auto& c : precessionCases) {
        TTime time;
        time.SetJulianDate(c.cacheDate, false);
        TFixedMatrix m;
        time.GetPrecessionMatrix(m, true);
        time.SetJulianDate(c.asked, false);
        time.GetPrecessionMatrix(m, true);
        EXPECT_TRUE(SameMatrix(m, precessionFor(c.recomputed ? c.asked : c.cacheDate)))
            << c.asked - c.cacheDate;
        EXPECT_NE(c.recomputed, SameMatrix(m, precessionFor(c.cacheDate))) << c.asked - c.cacheDate;
    }

    // The window follows the last computation, not the first date.
    fTime.SetJulianDate(kJ2000, false);
    TFixedMatrix m;
    fTime.GetObliquityMatrix(m);
    fTime.SetJulianDate(kJ2000 + 121.0, false);
    fTime.GetObliquityMatrix(m);
    // 120 days from the recomputation at day 121, so that matrix is kept although J2000 is 241
    // days away. The next step of 0.001 day passes the limit.
    fTime.SetJulianDate(kJ2000 + 241.0, false);
    fTime.GetObliquityMatrix(m);
    EXPECT_TRUE(SameMatrix(m, obliquityFor(kJ2000 + 121.0)));
    fTime.SetJulianDate(kJ2000 + 241.001, false);
    fTime.GetObliquityMatrix(m);
    EXPECT_TRUE(SameMatrix(m, obliquityFor(kJ2000 + 241.001)));
}

TEST_F(Time, PrecessionThereAndBackIsTheIdentity)
{
    // Within the rounding of the fixed-point products, near J2000 (IAU 1976)
    // and five centuries away (Laskar).
    for (double date : {kJ2000 + 3000.0, kJ2000 + 500 * 365.25, kJ2000 - 500 * 365.25}) {
        fTime.SetJulianDate(date, false);
        TFixedMatrix toJ2000, fromJ2000, product;
        fTime.GetPrecessionMatrix(toJ2000, true);
        fTime.GetPrecessionMatrix(fromJ2000, false);
        // In the product kUnitFixed stands for 1, and the tolerance of 8 counts the smallest steps
        // of the fixed-point format.
        product.MatrixProduct(toJ2000, fromJ2000);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                EXPECT_NEAR(product.m[i][j], i == j ? kUnitFixed : 0, 8) << date;
        }

        // The inverse of a rotation is its transpose, so the floating forms of the two directions
        // must hold the same numbers with rows and columns exchanged, with no rounding between
        // them.
        TMatrix to, from;
        fTime.GetPrecessionMatrix(to, true);
        fTime.GetPrecessionMatrix(from, false);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(from.m[i][j], to.m[j][i]);
        }
    }
}

TEST_F(Time, StreamFormIsTheClassIDAndTheDate)
{
    unsigned char bytes[12] = {};
    LBufferStream out(bytes, sizeof bytes);
    fTime.SetJulianDate(kJ2000, false);
    fTime.WriteTimeData(&out);
    // 'Time', then 2451545.0 as a big-endian IEEE double.
    const unsigned char expected[12] = {'T', 'i', 'm', 'e', 0x41, 0x42, 0xB4, 0x2C, 0x80, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof bytes), 0);

    // The reading constructor expects the date alone, so the four bytes of the class ID are
    // skipped.
    LBufferStream in(bytes + 4, 8);
    TTime read(&in);
    EXPECT_EQ(read.GetJulianDate(), kJ2000);
    // ΔT isn't in the stream; reading the date has to derive it again.
    EXPECT_DOUBLE_EQ(read.GetCurrentDeltaT(), 62.4 / 86400.0);
}

TEST_F(Time, DatesReadFromDocumentsAreKeptWithinTheCalendar)
{
    const struct {
        double stored;
        double read;
    } cases[] = {
        {1e300, kLatestJulianDate},
        {kInfinity, kLatestJulianDate},
        {-7.0, 0.25},               // day 0 at the time of day the object had
        {2299160.5, 2299160.5},
    };
    for (const auto& c : cases) {
        // Gives the object the time of day 0.25, which the row with -7.0 takes over. It comes
        // before the log is cleared, since this change sends a message of its own.
        fTime.SetJulianDate(2451545.25, false);
        fLog.fMessages.clear();
        unsigned char bytes[8];
        LBufferStream out(bytes, sizeof bytes);
        out.WriteFloat64(c.stored);
        LBufferStream in(bytes, sizeof bytes);
        fTime.ReadTimeData(&in);
        EXPECT_EQ(fTime.GetJulianDate(), c.read) << c.stored;
        // Unlike setting a date, reading one tells the receivers nothing, though the values
        // derived from it are brought up to date.
        EXPECT_TRUE(fLog.fMessages.empty());
        EXPECT_NEAR(fTime.GetCurrentDeltaT() * 86400.0,
                    ComputeDeltaT(fTime.GetUniversalCenturies()), 1e-9);
    }

    // No number at all: the computer's date, also for a time built from the
    // document.
    unsigned char bytes[8];
    LBufferStream out(bytes, sizeof bytes);
    out.WriteFloat64(kNaN);
    const double before = CurrentUniversalJulianDate();
    LBufferStream in(bytes, sizeof bytes);
    TTime read(&in);
    EXPECT_GE(read.GetJulianDate(), before);
    EXPECT_LE(read.GetJulianDate(), CurrentUniversalJulianDate());
}

TEST_F(Time, InformationLinesShowTheDateLineFirst)
{
    // Opened before any line is formatted, since the texts come from this resource file, and kept
    // open to the end of the test.
    DataFolderResources resources;
    fTime.SetJulianDate(2451545.25, false);
    CalendarDate date{};
    JulianDateToCalendar(2451545.25, date);
    LString255 dateText, timeText;
    FormatDateAndTime(date, dateText, timeText, false, true);
    // Built with the program's own formatter, so the test holds for whatever date format the
    // resources give and fixes just the spaces and the "UT".
    const std::string dateLine = Text(dateText) + " " + Text(timeText) + " UT";

    const struct {
        // The flags stand in the order of the parameters, Julian date first, which is the reverse
        // of the order in which the lines appear.
        Boolean julianDateLine, dateLine;
        std::vector<std::string> lines;
    } cases[] = {
        {true, true, {dateLine, "2451545.25000 JD"}},
        {true, false, {"2451545.25000 JD"}},
        {false, true, {dateLine}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        LineLog lines;
        fTime.AppendTimeInfo(&lines, c.julianDateLine, c.dateLine);
        EXPECT_EQ(lines.fLines, c.lines);
    }

    // A waiting change is what the lines show.
    fTime.SetJulianDate(2451546.0, true);
    LineLog lines;
    // No tick has passed since the deferred change, so it isn't in force yet; the line must take
    // the date from the waiting change.
    fTime.AppendTimeInfo(&lines, true, false);
    EXPECT_EQ(lines.fLines, std::vector<std::string>{"2451546.00000 JD"});
}
