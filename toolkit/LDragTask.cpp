/*
 * Runs one whole OLE drag inside the constructor, which makes the data object, hands it this task
 * as the drop source and keeps the result. Until RunOleDrag returns, OLE steers by the answers of
 * QueryContinueDrag and GiveFeedback.
 */
#include "toolkit/LDragTask.h"

#include "core/UDebugging.h"
#include "toolbox/TbRegions.h"
#include "toolkit/w_DragDrop.h"

#include <new>

LDragTask::LDragTask(const EventRecord* mouseDown, OSType itemType, const void* item)
    : fMouseDown(mouseDown)
{
    fDragRegion = TbNewRegion();
    ThrowIfNil_(fDragRegion);
    fDataObject = new (std::nothrow) LOleDataObject;
    if (fDataObject == nullptr) {
        // A constructor that throws gets no destructor call, so the region must be freed here.
        TbDisposeRegion(fDragRegion);
        Throw_(err_NilPointer);
    }
    // The item is the pointer itself, good for as long as the drag runs.
    fDragRan = fDataObject->RunOleDrag(this, itemType, &item, kDragItemSize);
}

LDragTask::~LDragTask()
{
    TbDisposeRegion(fDragRegion);
    delete fDataObject;
}

void LDragTask::UnusedHook()
{
    SignalIfNot_(false);
}

HRESULT LDragTask::QueryInterface(REFIID iid, void** object)
{
    return AnswerOneInterface(this, IID_IDropSource, iid, object);
}

ULONG LDragTask::AddRef()
{
    return ++fCOMReferenceCount;
}

ULONG LDragTask::Release()
{
    // Zero deletes nothing: scope, not the count, ends the task.
    return --fCOMReferenceCount;
}

HRESULT LDragTask::QueryContinueDrag(BOOL escapePressed, DWORD keys)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    return (keys & (MK_LBUTTON | MK_RBUTTON)) != 0 ? S_OK : DRAGDROP_S_DROP;
}

HRESULT LDragTask::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
