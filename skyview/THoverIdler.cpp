#include "skyview/THoverIdler.h"

THoverIdler* gHoverIdler = nullptr;

THoverIdler::THoverIdler()
{
    JoinIdleQueue();
}

// The idler base leaves the queue.
THoverIdler::~THoverIdler() = default;

void THoverIdler::IdleTick(const EventRecord&) {}
