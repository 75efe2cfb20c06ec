/*
 * Starts the readout drags by handing LDragTask a kind and a pointer to the item.
 */
#include "skyview/TReadoutDragTasks.h"

#include "core/UDebugging.h"
#include "toolkit/w_DragDrop.h"

TTimeDragTask::TTimeDragTask(const EventRecord* mouseDown, TReadoutPane* pane)
    : LDragTask(mouseDown, kDragItemTime, pane)
{
}

TLocationDragTask::TLocationDragTask(const EventRecord* mouseDown, TSituation* situation, TScene* scene)
    : TLocationDragTask(mouseDown, SLocationPass{situation, scene})
{
}

TLocationDragTask::TLocationDragTask(const EventRecord* mouseDown, const SLocationPass& pass)
    : LDragTask(mouseDown, kDragItemLocation, &pass)
{
    // This runs after the base constructor, so a nil situation is reported once the drag has
    // ended.
    if (pass.fSituation == nullptr)
        SignalString_("inSituation == NULL");
}
