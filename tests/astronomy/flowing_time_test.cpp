// Flowing time: its step, its flow commands, its turns on the view's idle
// time and its stream form.
#include "astronomy/TFlowingTime.h"

#include "astronomy/Calendar.h"
#include "core/LBufferStream.h"
#include "core/UClassRegistry.h"
#include "skyview/TScene.h"
#include "time_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using TimeTestSupport::FakeTicks;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Stands in for the situation that the floater is told about.
TSituationModel* const kSituation = reinterpret_cast<TSituationModel*>(0x5170);

// Records which updates it is given and in what order, so a test can assert both that a call came
// and that no other did. Situations are kept apart from the call names because only the time
// update carries one.
class Floater : public TTimeDisplay {
public:
    void UpdateTimeDisplay(TSituationModel* situation) override
    {
        fCalls.push_back("time");
        fSituations.push_back(situation);
    }
    void UpdateStepDisplay() override { fCalls.push_back("step"); }
    void UpdateFlowButtons() override { fCalls.push_back("flow"); }

    std::vector<std::string> fCalls;
    std::vector<TSituationModel*> fSituations;
};

// Answers the time's questions from plain fields that a test can change before or during a run.
// The defaults, two hours and running forward, differ from what a time takes without a host, one
// day and stopped, so a test can tell the two sources apart.
class Host : public TTimeFlowHost {
public:
    SInt32 GetDefaultStepAmount() const override { return fStepAmount; }
    TimeUnit GetDefaultStepUnit() const override { return fStepUnit; }
    SInt32 GetDefaultFlowCommand() const override { return fFlowCommand; }
    UInt32 GetAnimationInterval() const override { return fAnimationInterval; }
    UInt32 GetRealTimeInterval() const override { return fRealTimeInterval; }
    TTimeDisplay* GetTimeFloater() const override { return fFloater; }
    void PlaySoundResource(SInt16 soundID) override { fSounds.push_back(soundID); }

    SInt32 fStepAmount = 2;
    TimeUnit fStepUnit = timeUnit_Hour;
    SInt32 fFlowCommand = cmd_RunForward;
    UInt32 fAnimationInterval = 5;
    UInt32 fRealTimeInterval = 60;
    // Null until a test attaches the floater, so the tests that leave it alone also run the time
    // with a host that has no floater.
    TTimeDisplay* fFloater = nullptr;
    std::vector<SInt16> fSounds;
};

class MessageLog : public LReceiver {
public:
    void ReceiveMessage(SInt32 message, void*) override { fMessages.push_back(message); }
    std::vector<SInt32> fMessages;
};

using Messages = std::vector<SInt32>;

class FlowingTime : public testing::Test {
protected:
    void SetUp() override
    {
        // The host must be in place before the time is made, since the constructor takes its step
        // and flow command from it.
        gTimeFlowHost = &fHost;
        fTime = std::make_unique<TFlowingTime>();
        fTime->SetJulianDate(kJ2000, false);
        // The log joins only after the date is set, so each test starts with no messages from the
        // setup.
        fTime->AddReceiver(&fLog);
        fView.fNeedsRedraw = false;   // the last step has been drawn
    }
    void TearDown() override
    {
        // The time goes first, while the host it was using is still installed and the log it
        // reports to still exists.
        fTime.reset();
        gTimeFlowHost = nullptr;
    }

    double Step() const
    {
        double step;
        SInt32 amount;
        TimeUnit unit;
        fTime->GetTimeStep(step, amount, unit);
        return step;
    }

    // The time's stream form, class ID included.
    std::vector<unsigned char> Written()
    {
        // The buffer is larger than the 34 bytes of the form; the stream's marker then tells how
        // much was really written, and the rest is cut off.
        std::vector<unsigned char> bytes(64);
        LBufferStream out(bytes.data(), SInt32(bytes.size()));
        fTime->WriteTimeData(&out);
        bytes.resize(std::size_t(out.GetMarker()));
        return bytes;
    }

    FakeTicks fTicks;
    Host fHost;
    Floater fFloater;
    MessageLog fLog;
    TScene fView;
    std::unique_ptr<TFlowingTime> fTime;
};

// The fields of a 'FlTi' form after its class ID.
std::vector<unsigned char> FlowForm(double julianDate, Boolean realTime, double step, SInt32 amount,
                                    UInt8 unit, double direction)
{
    // The size is the sum of the fields below: 8 + 1 + 8 + 4 + 1 + 8 = 30 bytes. A new field needs
    // both a larger buffer and the same change in the tests that compare against this form.
    std::vector<unsigned char> bytes(30);
    LBufferStream out(bytes.data(), SInt32(bytes.size()));
    // The order of these writes is the layout itself. StreamFormRoundTrips compares it byte for
    // byte with what the time writes, which keeps this hand-built form true to the real one.
    out.WriteFloat64(julianDate);
    out.WriteBoolean(realTime);
    out.WriteFloat64(step);
    out.WriteInt32(amount);
    out.WriteUInt8(unit);
    out.WriteFloat64(direction);
    return bytes;
}

// Takes the bytes by value so that the buffer under the stream stays alive while the constructor
// reads it. The bytes must start after the class ID, with the Julian date.
std::unique_ptr<TFlowingTime> ReadFlowForm(std::vector<unsigned char> bytes)
{
    LBufferStream in(bytes.data(), SInt32(bytes.size()));
    return std::make_unique<TFlowingTime>(&in);
}

} // namespace

TEST(TimeStep, LengthsOfTheUnits)
{
    // Lengths are in days, so 3 hours are 3 / 24 = 0.125. A year counts as exactly 365 days, and a
    // negative amount gives a negative length: -2 years are -730 days.
    const struct {
        SInt32 amount;
        TimeUnit unit;
        double days;
    } cases[] = {
        {1, timeUnit_Second, 1.1574074074074073e-05},
        {1, timeUnit_Minute, 0.0006944444444444445},
        {3, timeUnit_Hour, 0.125},
        {1, timeUnit_SiderealDay, 0.9972695601851852},
        {2, timeUnit_Day, 2.0},
        {1, timeUnit_SiderealMonth, 27.3216605324},
        {1, timeUnit_SynodicMonth, 29.530588853},
        {-2, timeUnit_Year, -730.0},
        {4, TimeUnit(0), 4.0},      // a unit no caller passes counts as days
        {4, TimeUnit(9), 4.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TimeStepLength(c.amount, c.unit), c.days) << int(c.unit);
}

TEST_F(FlowingTime, NewTimeTakesTheApplicationsDefaultsSilently)
{
    // The fixture's own time was made before the floater was attached, so the calls checked below
    // come from the local time alone.
    fHost.fFloater = &fFloater;
    TFlowingTime time;
    double step;
    SInt32 amount;
    TimeUnit unit;
    time.GetTimeStep(step, amount, unit);
    EXPECT_DOUBLE_EQ(step, 2.0 / 24.0);
    EXPECT_EQ(amount, 2);
    EXPECT_EQ(unit, timeUnit_Hour);
    EXPECT_EQ(time.GetFlowCommand(), cmd_RunForward);
    EXPECT_TRUE(fHost.fSounds.empty());
    // Making a time updates the step display first and the flow buttons second; it sends no time
    // update, and it plays no sound although a flow command is set.
    EXPECT_EQ(fFloater.fCalls, (std::vector<std::string>{"step", "flow"}));
}

TEST_F(FlowingTime, WithoutAHostTheTimeStandsStillByTheDay)
{
    // Only the time made below lacks a host from the start; the fixture's was already built with
    // one.
    gTimeFlowHost = nullptr;
    TFlowingTime time;
    EXPECT_EQ(time.GetFlowCommand(), cmd_StopTime);
    double step;
    SInt32 amount;
    TimeUnit unit;
    time.GetTimeStep(step, amount, unit);
    // One day is the step that stands in when there is no host to ask.
    EXPECT_EQ(step, 1.0);
    time.SetFlowCommand(cmd_RunForward, true);   // no sound to play, no floater to update
    EXPECT_EQ(time.GetFlowCommand(), cmd_RunForward);
}

TEST_F(FlowingTime, SettingTheStepTellsTheFloaterAndTheReceivers)
{
    fHost.fFloater = &fFloater;
    fTime->SetTimeStep(1, timeUnit_SiderealDay);
    EXPECT_DOUBLE_EQ(Step(), 0.9972695601851852);
    EXPECT_EQ(fFloater.fCalls, std::vector<std::string>{"step"});
    // A new step is announced once, by its own message; neither the date nor the flow is reported
    // as changed.
    EXPECT_EQ(fLog.fMessages, Messages{msg_TimeStepChanged});
}

TEST_F(FlowingTime, FlowCommandsPlayTheirSoundsAndChangeTheFlow)
{
    fHost.fFloater = &fFloater;
    const struct {
        SInt32 command;
        SInt16 sound;
    } cases[] = {
        {cmd_RunBackward, snd_RunBackward},
        {cmd_StopTime, snd_StopTime},
        {cmd_RunForward, snd_RunForward},
        {cmd_RealTime, snd_RealTime},
    };
    for (const auto& c : cases) {
        // The silent pass comes first, so the pass with sound sets a command that is already in
        // force. It must still update the floater and send its message, which shows that a
        // repeated command is not skipped.
        for (Boolean withSound : {Boolean(false), Boolean(true)}) {
            fHost.fSounds.clear();
            fFloater.fCalls.clear();
            fLog.fMessages.clear();
            fTime->SetFlowCommand(c.command, withSound);
            EXPECT_EQ(fTime->GetFlowCommand(), c.command);
            EXPECT_EQ(fHost.fSounds, withSound ? std::vector<SInt16>{c.sound} : std::vector<SInt16>{});
            EXPECT_EQ(fFloater.fCalls, std::vector<std::string>{"flow"});
            EXPECT_EQ(fLog.fMessages, Messages{msg_TimeFlowChanged});
        }
    }

    fHost.fSounds.clear();
    fFloater.fCalls.clear();
    fLog.fMessages.clear();
    // A command outside the four above is ignored altogether: real time, left over from the last
    // case, stays in force, and there is no sound, floater call or message.
    fTime->SetFlowCommand(10114, true);
    EXPECT_EQ(fTime->GetFlowCommand(), cmd_RealTime);
    EXPECT_TRUE(fHost.fSounds.empty());
    EXPECT_TRUE(fFloater.fCalls.empty());
    EXPECT_TRUE(fLog.fMessages.empty());
}

TEST_F(FlowingTime, StepsMoveTheDateAtOnce)
{
    fHost.fFloater = &fFloater;
    fTime->SetTimeStep(3, timeUnit_Hour);
    // Setting the step has just produced a call and a message of its own; they are cleared so that
    // the three steps are counted alone.
    fFloater.fCalls.clear();
    fLog.fMessages.clear();
    fTime->StepForward(kSituation);
    // The ticks have not moved since the setup, so a step made by hand does not wait for the
    // animation interval. An eighth of a day is exact in binary, which allows a plain equality
    // check.
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 + 0.125);
    fTime->StepBackward(kSituation);
    fTime->StepBackward(kSituation);
    // One step forward and two back leave the date one step before the start: 0.125 - 2 * 0.125 =
    // -0.125.
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 - 0.125);
    EXPECT_EQ(fLog.fMessages, Messages(3, msg_TimeChanged));
    EXPECT_EQ(fFloater.fSituations, std::vector<TSituationModel*>(3, kSituation));
}

TEST_F(FlowingTime, RunningTimeStepsOncePerAnimationInterval)
{
    fHost.fFloater = &fFloater;
    fTime->SetTimeStep(1, timeUnit_Day);
    fTime->RunBackward();
    fLog.fMessages.clear();
    fTicks.Advance(4);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);                  // 4 ticks < 5
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000);
    // The fifth tick completes the host's animation interval of 5, and the date moves by one whole
    // step of a day.
    fTicks.Advance(1);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 - 1.0);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);                  // the interval starts again
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 - 1.0);
    EXPECT_EQ(fLog.fMessages, Messages{msg_TimeChanged});
    EXPECT_EQ(fFloater.fSituations, std::vector<TSituationModel*>{kSituation});

    // A view that waits to be redrawn holds the time back.
    fView.fNeedsRedraw = true;
    // Fifty ticks are ten intervals, yet the date must not move while the view still waits.
    fTicks.Advance(50);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 - 1.0);
    fView.fNeedsRedraw = false;
    // No ticks pass between the two calls, so the step comes from the interval that ran out during
    // the wait. Ten intervals were missed but only one step is made: running time does not catch
    // up.
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 - 2.0);
}

TEST_F(FlowingTime, StoppedTimeNeverMoves)
{
    fTime->StopTime();
    fLog.fMessages.clear();
    for (int i = 0; i < 10; ++i) {
        // Each turn is far longer than both the animation and the real-time interval, so only the
        // stopped flow can be what keeps the date in place.
        fTicks.Advance(1000);
        fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    }
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000);
    EXPECT_TRUE(fLog.fMessages.empty());
}

TEST_F(FlowingTime, RunningTimeStaysWithinTheCalendar)
{
    fTime->SetTimeStep(1000, timeUnit_Year);
    // One step is 1000 * 365 = 365000 days, but a single day is left before the end of the
    // calendar. The step must land exactly on the last date instead of passing it or being
    // refused.
    fTime->SetJulianDate(kLatestJulianDate - 1.0, false);
    fTime->RunForward();
    fTicks.Advance(5);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    EXPECT_EQ(fTime->GetJulianDate(), kLatestJulianDate);
}

TEST_F(FlowingTime, RealTimeFollowsTheTicksFromItsStart)
{
    fTime->RunRealTime();
    fLog.fMessages.clear();
    fTicks.Advance(59);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);                  // before the real-time interval
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000);

    // An hour later, read every interval: no error accumulates.
    for (int i = 0; i < 3600; ++i) {
        // The first turn adds the one tick missing from the 59 above, which completes an interval
        // of 60. All 3600 turns then fall on whole intervals, 216000 ticks in total, and each
        // sends one message.
        fTicks.Advance(i == 0 ? 1 : 60);
        fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    }
    // At 60 ticks a second, 216000 ticks are 3600 seconds, or 1 / 24 of a day.
    EXPECT_DOUBLE_EQ(fTime->GetJulianDate(), kJ2000 + 0.041666666666666664);
    EXPECT_EQ(fLog.fMessages.size(), 3600u);

    // Waiting views do not hold real time back.
    fView.fNeedsRedraw = true;
    // Another hour passes in a single turn and the date moves by all of it, because real time
    // follows the elapsed ticks and not a count of turns.
    fTicks.Advance(216000);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    EXPECT_DOUBLE_EQ(fTime->GetJulianDate(), kJ2000 + 2 * 0.041666666666666664);

    // Setting the date restarts real time from the date set.
    fTime->SetJulianDate(kJ2000 + 10.0, false);
    // 5184000 ticks are 86400 seconds, one day. The result is 10 + 1 days after the start; the two
    // hours that ran before the date was set must not be added again.
    fTicks.Advance(5184000);
    fTime->AdvanceTime(kSituation, fView.fNeedsRedraw);
    EXPECT_DOUBLE_EQ(fTime->GetJulianDate(), kJ2000 + 11.0);
}

TEST_F(FlowingTime, FlowingDatesLeaveTheRealTimeOriginAndAWaitingChange)
{
    fTime->SetJulianDate(kJ2000 + 5.0, true);     // waits
    // The flowing date takes effect for the centuries, 1 day / 36525, while the Julian date asked
    // for is still the waiting one, 5 days on.
    fTime->SetFlowingDate(kJ2000 + 1.0, kSituation);
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 + 5.0);
    EXPECT_EQ(fTime->GetUniversalCenturies(), 1.0 / 36525.0);
    fTicks.Advance(40);
    // Applying the waiting change still gives its own date, so the flowing date set in between has
    // neither replaced nor cancelled it.
    fTime->ApplyPendingDate();
    EXPECT_EQ(fTime->GetJulianDate(), kJ2000 + 5.0);

    // A flowing date beyond the calendar is held at its last day, as a step is.
    fTime->SetFlowingDate(1e20, kSituation);
    EXPECT_EQ(fTime->GetJulianDate(), kLatestJulianDate);
}

TEST_F(FlowingTime, StreamFormRoundTrips)
{
    fTime->SetJulianDate(2460000.25, false);
    fTime->SetTimeStep(7, timeUnit_SynodicMonth);
    fTime->RunBackward();
    const std::vector<unsigned char> bytes = Written();
    // Four bytes of class ID and the 30 bytes of fields.
    ASSERT_EQ(bytes.size(), 34u);
    EXPECT_EQ(std::memcmp(bytes.data(), "FlTi", 4), 0);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 4, bytes.end()),
              FlowForm(2460000.25, false, 7 * 29.530588853, 7, timeUnit_SynodicMonth, -1.0));

    // The reader does not expect the class ID, so it is cut off before the form is read back.
    auto read = ReadFlowForm(std::vector<unsigned char>(bytes.begin() + 4, bytes.end()));
    double step;
    SInt32 amount;
    TimeUnit unit;
    read->GetTimeStep(step, amount, unit);
    EXPECT_EQ(read->GetJulianDate(), 2460000.25);
    EXPECT_EQ(step, 7 * 29.530588853);
    EXPECT_EQ(amount, 7);
    EXPECT_EQ(unit, timeUnit_SynodicMonth);
    EXPECT_EQ(read->GetFlowCommand(), cmd_RunBackward);
}

TEST_F(FlowingTime, TheStoredStepIsTakenAsItIs)
{
    // Three days would make a step of 3.0. The stored 0.5 is kept, so reading does not work the
    // length out again from the amount and unit.
    auto read = ReadFlowForm(FlowForm(kJ2000, false, 0.5, 3, timeUnit_Day, 1.0));
    double step;
    SInt32 amount;
    TimeUnit unit;
    read->GetTimeStep(step, amount, unit);
    EXPECT_EQ(step, 0.5);
    EXPECT_EQ(amount, 3);
}

TEST_F(FlowingTime, AStoredRealTimeFlagRestartsRealTimeAtTheStoredDate)
{
    // Starting from a tick count other than zero shows that real time counts from the moment of
    // reading. Counted from tick 0, the date would come out 5000 ticks too late.
    fTicks.Set(5000);
    // The real-time flag wins over the stored direction of +1, which alone would mean running
    // forward.
    auto read = ReadFlowForm(FlowForm(2455000.5, true, 1.0, 1, timeUnit_Day, 1.0));
    EXPECT_EQ(read->GetFlowCommand(), cmd_RealTime);
    // Half of a day's 5184000 ticks, so the date must move by 0.5.
    fTicks.Advance(5184000 / 2);
    read->AdvanceTime(kSituation, fView.fNeedsRedraw);
    EXPECT_DOUBLE_EQ(read->GetJulianDate(), 2455000.5 + 0.5);
}

TEST_F(FlowingTime, UnsoundStoredFlowBecomesSound)
{
    // A step that is no number becomes the application's default step; a
    // direction other than -1, 0 or +1 becomes 0 (stopped).
    const struct {
        double step;
        double direction;
        double readStep;
        SInt32 command;
    } cases[] = {
        {kNaN, 1.0, 2.0 / 24.0, cmd_RunForward},
        {std::numeric_limits<double>::infinity(), -1.0, 2.0 / 24.0, cmd_RunBackward},
        {1.0, 0.5, 1.0, cmd_StopTime},
        {1.0, kNaN, 1.0, cmd_StopTime},
        {1.0, 1e300, 1.0, cmd_StopTime},
        {1.0, -2.0, 1.0, cmd_StopTime},
    };
    for (const auto& c : cases) {
        auto read = ReadFlowForm(FlowForm(kJ2000, false, c.step, 1, timeUnit_Day, c.direction));
        double step;
        SInt32 amount;
        TimeUnit unit;
        read->GetTimeStep(step, amount, unit);
        EXPECT_DOUBLE_EQ(step, c.readStep) << c.step;
        EXPECT_EQ(read->GetFlowCommand(), c.command) << c.direction;
        // Flowing time can run from it without losing its date.
        read->RunForward();
        fTicks.Advance(5);
        read->AdvanceTime(kSituation, fView.fNeedsRedraw);
        EXPECT_TRUE(std::isfinite(read->GetJulianDate()));
    }
    // When the step is replaced, its amount and unit go with it: 9 years become the host's 2
    // hours, so the three values still describe the same step.
    auto read = ReadFlowForm(FlowForm(kJ2000, false, kNaN, 9, timeUnit_Year, 0.0));
    double step;
    SInt32 amount;
    TimeUnit unit;
    read->GetTimeStep(step, amount, unit);
    EXPECT_EQ(amount, 2);
    EXPECT_EQ(unit, timeUnit_Hour);
}

TEST_F(FlowingTime, ReadingIntoATimeTellsItsReceivers)
{
    fTime->RunForward();
    fLog.fMessages.clear();
    std::vector<unsigned char> bytes = FlowForm(2451000.5, true, 3.0, 3, timeUnit_Day, -1.0);
    LBufferStream in(bytes.data(), SInt32(bytes.size()));
    fTime->ReadTimeData(&in);
    EXPECT_EQ(fTime->GetJulianDate(), 2451000.5);
    EXPECT_EQ(fTime->GetFlowCommand(), cmd_RealTime);
    EXPECT_EQ(Step(), 3.0);
    // The flow is announced before the date. The step has changed as well, but no step message is
    // sent.
    EXPECT_EQ(fLog.fMessages, (Messages{msg_TimeFlowChanged, msg_TimeChanged}));

    bytes = FlowForm(2451000.5, false, 3.0, 3, timeUnit_Day, -1.0);
    // The vector has new contents and the first stream has been read through, so a fresh stream is
    // needed to start at the first byte.
    LBufferStream again(bytes.data(), SInt32(bytes.size()));
    fTime->ReadTimeData(&again);
    EXPECT_EQ(fTime->GetFlowCommand(), cmd_RunBackward);   // real time left
}

TEST_F(FlowingTime, TheRegistryMakesFlowingTimesFromStreams)
{
    RegisterTimeClasses();
    std::vector<unsigned char> bytes = FlowForm(2451000.5, false, 3.0, 3, timeUnit_Day, 1.0);
    LBufferStream in(bytes.data(), SInt32(bytes.size()));
    // The registry hands back a plain pointer to a new object; the smart pointer takes it over so
    // that it is freed when the test ends. The class ID is passed as an argument and is therefore
    // absent from the bytes.
    std::unique_ptr<TFlowingTime> made(
        static_cast<TFlowingTime*>(MakeObjectByClassID(kFlowingTimeClassID, &in)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetJulianDate(), 2451000.5);
    EXPECT_EQ(made->GetFlowCommand(), cmd_RunForward);
    EXPECT_EQ(MakeObjectByClassID(kTimeClassID, &in), nullptr);   // no creator for 'Time'
}
