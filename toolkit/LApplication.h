// The application object: the top commander of the command chain and the
// bottom dispatcher of the dispatcher stack, and the program's event loop.
// One turn of the loop takes at most one Win32 message, turns it into the
// event record of the turn and hands it on; when none waits it does the idle
// work and sleeps a little, so an idle program leaves the processor alone.
#pragma once

#include "core/LCommander.h"
#include "core/LUndoer.h"
#include "toolkit/LEventDispatcher.h"

struct tagMSG;

enum : UInt8 {
    programState_StartingUp = 0,
    programState_ProcessingEvents = 1,
    programState_Quitting = 2,
};

enum : CommandT {
    cmd_About = 101,
    cmd_Quit = 110,
};

class LApplication : public LCommander, public LEventDispatcher {
public:
    LApplication();
    ~LApplication() override;

    UInt8 GetRunState() const { return mState; }
    // A test program turns the loop itself, PumpEvent by PumpEvent, in the
    // state Run would keep.
    void SetRunStateForTesting(UInt8 state) { mState = state; }
    // Idle turns sleep units × 16 ms.
    void SetIdleSleep(SInt32 units) { mIdleSleep = units; }

    virtual void Run();
    // One turn of the event loop.
    virtual void PumpEvent();
    virtual void ShowAboutAlert();
    // True when every commander agrees; the loop then ends after this turn.
    virtual Boolean RequestQuit(OSType saveOption);

    // The program's application follows the switch to and from other
    // programs; the framework only tells it.
    virtual void ApplicationResumed(const EventRecord& event) {}
    virtual void ApplicationSuspended(const EventRecord& event) {}

    Boolean HandleCommand(CommandT command, void* parameter) override;
    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    // While time flows in the sky, idle turns must not sleep, so that the
    // animation runs at full speed; the program's application knows. Modal
    // loops ask it too.
    virtual Boolean IsTimeFlowing() const { return false; }

private:
    void DeliverMessage(tagMSG& message) override;
    void IdleTurn() override;
    Boolean MayRefreshMenus() const override { return IsOnDuty(); }
    void RealizePaletteInWindows();

    UInt8 mState = programState_StartingUp;
    SInt32 mIdleSleep = 6;
    Boolean mOwnsMenuBar = false;
};
