#include "core/LIdler.h"

#include "core/LArrayCursor.h"

LIdlerQueue* gIdleQueue = nullptr;
LIdlerQueue* gLoopQueue = nullptr;

namespace {

void Join(LIdlerQueue*& queue, LIdler* idler)
{
    if (queue == nullptr)
        queue = new LIdlerQueue;
    if (queue->IndexOfItem(&idler) == kArrayIndexBad)
        queue->InsertItems(1, kArrayIndexLast, &idler);
}

void Leave(LIdlerQueue* queue, LIdler* idler)
{
    if (queue != nullptr)
        queue->DeleteItem(&idler);
}

void Serve(LIdlerQueue* queue, const EventRecord& event)
{
    if (queue == nullptr)
        return;
    // The cursor is told of every join and leave made inside a tick.
    LArrayCursor cursor(*queue);
    LIdler* idler;
    while (cursor.Advance(&idler))
        idler->IdleTick(event);
}

} // namespace

LIdler::~LIdler()
{
    // Not through the table: the derived parts are gone by now.
    Leave(gIdleQueue, this);
    Leave(gLoopQueue, this);
}

void LIdler::JoinIdleQueue()
{
    Join(gIdleQueue, this);
}

void LIdler::LeaveIdleQueue()
{
    Leave(gIdleQueue, this);
}

void LIdler::JoinLoopQueue()
{
    Join(gLoopQueue, this);
}

void LIdler::LeaveLoopQueue()
{
    Leave(gLoopQueue, this);
}

void ServeIdleQueue(const EventRecord& event)
{
    Serve(gIdleQueue, event);
}

void ServeLoopQueue(const EventRecord& event)
{
    Serve(gLoopQueue, event);
}
