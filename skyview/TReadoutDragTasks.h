// The drags of the readouts. Each item is a pointer into this program, good
// only while its drag runs: the whole drag runs inside the task's
// constructor, and the toolkit's drop targets take such an item only from
// this process's drag in progress.
#pragma once

#include "toolkit/LDragTask.h"

class TReadoutPane;
class TScene;
class TSituation;

// What a location drag hands over: the situation whose location it is, and
// the sky view it was dragged from (nil when none).
struct SLocationPass {
    TSituation* fSituation;
    TScene* fScene;
};

// Drags the time readout itself ('xTME').
class TTimeDragTask : public LDragTask {
public:
    TTimeDragTask(const EventRecord* mouseDown, TReadoutPane* pane);
};

// Drags a location pass record that lives on the task's stack ('xLOC').
class TLocationDragTask : public LDragTask {
public:
    TLocationDragTask(const EventRecord* mouseDown, TSituation* situation, TScene* scene);

private:
    // The record is a temporary of the delegating constructor, alive until
    // the drag made here has ended.
    TLocationDragTask(const EventRecord* mouseDown, const SLocationPass& pass);
};
