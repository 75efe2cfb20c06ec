// The source of one drag of the program's own: it makes the drag's data
// object and answers OLE as the drop source while the drag runs. The whole
// drag runs inside the constructor, so a task is made as a local object of
// the click that starts it and is gone when that click has been handled.
#pragma once

#include "toolbox/TbDrawingTypes.h"
#include "toolbox/TbEventRecord.h"

#include <windows.h>
#include <ole2.h>

class LOleDataObject;

class LDragTask : public IDropSource {
public:
    // Drags one pointer-sized item of the given type; mouseDown is the event
    // that began the drag.
    LDragTask(const EventRecord* mouseDown, OSType itemType, const void* item);
    LDragTask(const LDragTask&) = delete;
    LDragTask& operator=(const LDragTask&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDropSource
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keys) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

    virtual ~LDragTask();
    // Kept so that every task class has its operations in the same order;
    // nothing calls the first.
    virtual void UnusedHook();
    virtual void SpareHook1() {}
    virtual void SpareHook2() {}
    virtual void SpareHook3() {}

    Boolean DragRanForTesting() const { return fDragRan; }

private:
    RgnHandle fDragRegion = nullptr;
    const EventRecord* fMouseDown;   // kept for subclasses; never read here
    LOleDataObject* fDataObject = nullptr;
    ULONG fCOMReferenceCount = 1;
    Boolean fDragRan = false;
};
