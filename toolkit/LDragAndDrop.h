// The framework's drop targets: any number per window, kept in one list in
// the order they were made. While a drag of the program's own runs over a
// window, the window's OLE drop target asks the list which target is under
// the mouse and tells the targets when the mouse enters, moves in and
// leaves them, and which one takes the drop.
#pragma once

#include "core/LArray.h"
#include "toolbox/TbDrawingTypes.h"

class LOleDataObject;
class LPane;

// The drag in progress as the framework's targets see it.
using DragReference = LOleDataObject*;

class LDropTarget {
public:
    // Found by the port of the window it belongs to.
    explicit LDropTarget(PortPtr port);
    virtual ~LDropTarget();
    LDropTarget(const LDropTarget&) = delete;
    LDropTarget& operator=(const LDropTarget&) = delete;

    virtual Boolean IsPointOverTarget(QDPoint screenPoint) = 0;
    virtual void PrepareTargetDrawing() {}
    virtual void ShowDropHighlight(DragReference) {}
    virtual void HideDropHighlight(DragReference) {}
    virtual Boolean AcceptsDrag(DragReference drag);
    virtual Boolean AcceptsDragItem(DragReference, SInt32) { return false; }
    virtual void DragEntered(DragReference drag, Boolean mayHighlight);
    virtual void DragLeft(DragReference drag);
    virtual void DragMovedInside(DragReference) {}
    virtual void TakeDrop(DragReference drag);
    virtual void TakeDropItem(DragReference, SInt32, UInt32, const QDRect&) {}
    // Kept so that every target class has its operations in the same order.
    virtual void SpareHook1() {}
    virtual void SpareHook2() {}
    virtual void SpareHook3() {}

    Boolean IsMouseInside() const { return fInside != 0; }
    void SetMouseInside(Boolean inside) { fInside = inside; }

private:
    PortPtr fPort;
    UInt8 fInside = 0;
    UInt8 fHighlighted = 0;
};

// A drop target that is the area of one pane.
class LDragAndDrop : public LDropTarget {
public:
    LDragAndDrop(PortPtr port, LPane* pane);

    Boolean IsPointOverTarget(QDPoint screenPoint) override;
    void PrepareTargetDrawing() override;


private:
    LPane* fPane;   // not owned
};

// One item of the list: the target and the port it is found by.
struct SDropTargetEntry {
    LDropTarget* target;
    PortPtr port;
};

extern LArray* gDropTargetList;
extern LDropTarget* gCurrentDropTarget;
extern Boolean gDragHasLeftTarget;

// The last-made target of the port that is under the point and accepts
// the drag, or nil.
LDropTarget* FindDropTarget(PortPtr port, QDPoint screenPoint, DragReference drag);
// Moves the current target to the one under the point, telling the one left
// and the one entered.
void TrackDragOver(PortPtr port, DragReference drag, QDPoint screenPoint);
// The drag left the window: the current target is left.
void LeaveDragWindow(DragReference drag);
// The current target takes the drop: 0, err_DragNotAccepted without one, or
// the code a receiver threw.
SInt32 DropOnTarget(PortPtr port, DragReference drag);
