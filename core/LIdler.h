// Idlers: objects that the event loop calls between messages, the
// program's only means of repeated work (it has no timers and no second
// thread). The idle queue is served when no message waits; the loop queue
// after every turn of the event loop. Idlers pace themselves by the tick
// count.
#pragma once

#include "core/LItemArray.h"
#include "toolbox/ToolboxTypes.h"

struct EventRecord;
class LIdler;

// A queue lists LIdler pointers in the order they joined.
using LIdlerQueue = LItemArray;

// Each made on its first join and never destroyed, so that idlers destroyed
// late in the program's exit can still leave them.
extern LIdlerQueue* gIdleQueue;
extern LIdlerQueue* gLoopQueue;

class LIdler {
public:
    LIdler() = default;
    // A copy starts in no queue.
    LIdler(const LIdler&) {}
    LIdler& operator=(const LIdler&) { return *this; }
    virtual ~LIdler();

    // Joining twice and leaving when not joined are both harmless.
    virtual void JoinIdleQueue();
    virtual void LeaveIdleQueue();
    virtual void JoinLoopQueue();
    virtual void LeaveLoopQueue();

    // The idler's slice of work, with the event record of the current turn.
    virtual void IdleTick(const EventRecord& event) = 0;
};

// Call IdleTick of each idler of the queue in queue order. Idlers may join
// or leave either queue, or make others do so, inside IdleTick: one that
// leaves before its turn is not called, one that joins is called in the
// same walk.
void ServeIdleQueue(const EventRecord& event);
void ServeLoopQueue(const EventRecord& event);
