/*
 * Finds the drop target under a dragged item and tells targets when the drag enters, moves, leaves
 * or drops. Targets add themselves to a shared list when constructed and remove themselves when
 * destroyed. TrackDragOver picks one through FindDropTarget and keeps it as the current target;
 * DropOnTarget uses that choice without searching again, so tracking has to come before a drop.
 */
#include "toolkit/LDragAndDrop.h"

#include "core/UDebugging.h"
#include "toolkit/LPane.h"
#include "toolkit/LView.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/w_DragDrop.h"

#include <new>

LArray* gDropTargetList = nullptr;
// Not owned. A target that is destroyed clears it, so tracking never calls a dead object.
LDropTarget* gCurrentDropTarget = nullptr;
Boolean gDragHasLeftTarget = false;

namespace {

// Made on first use, so the first target to be constructed creates the list.
LArray& DropTargetList()
{
    if (gDropTargetList == nullptr)
        gDropTargetList = new LArray(sizeof(SDropTargetEntry));
    return *gDropTargetList;
}

SDropTargetEntry EntryAt(ArrayIndexT index)
{
    SDropTargetEntry entry{};
    DropTargetList().CopyItem(index, &entry);
    return entry;
}

// Leaves the current target pointer alone; the callers replace or clear it afterwards.
void LeaveCurrentTarget(DragReference drag)
{
    if (gCurrentDropTarget != nullptr)
        gCurrentDropTarget->DragLeft(drag);
    // Set even when there was no current target, so a drag that has passed over empty space may
    // highlight the next target it enters.
    gDragHasLeftTarget = true;
}

} // namespace

// --- LDropTarget ---------------------------------------------------------------------

LDropTarget::LDropTarget(PortPtr port) : fPort(port)
{
    const SDropTargetEntry entry{this, port};
    DropTargetList().InsertItems(1, kArrayIndexLast, &entry);
}

LDropTarget::~LDropTarget()
{
    // Must hold the same pointer and port as the entry the constructor inserted, since the list
    // finds the item by its contents.
    const SDropTargetEntry entry{this, fPort};
    DropTargetList().DeleteItem(&entry);
    if (gCurrentDropTarget == this)
        gCurrentDropTarget = nullptr;
}

Boolean LDropTarget::AcceptsDrag(DragReference drag)
{
    PrepareTargetDrawing();
    return AcceptsDragItem(drag, 0);
}

void LDropTarget::DragEntered(DragReference drag, Boolean mayHighlight)
{
    // Without permission the target stays unlit for this whole visit, as DragEntered is not called
    // again until the drag leaves and returns.
    if (!mayHighlight)
        return;
    PrepareTargetDrawing();
    fHighlighted = true;
    ShowDropHighlight(drag);
}

void LDropTarget::DragLeft(DragReference drag)
{
    // Only a highlight that was really shown is taken away, which matters if drawing it twice
    // would erase it.
    if (fHighlighted) {
        PrepareTargetDrawing();
        fHighlighted = false;
        HideDropHighlight(drag);
    }
    fInside = false;
}

void LDropTarget::TakeDrop(DragReference drag)
{
    PrepareTargetDrawing();
    TakeDropItem(drag, 0, 0, QDRect{0, 0, 0, 0});
}

// --- LDragAndDrop --------------------------------------------------------------------

LDragAndDrop::LDragAndDrop(PortPtr port, LPane* pane) : LDropTarget(port), fPane(pane)
{
    pane->EnsureDropTarget();
}

Boolean LDragAndDrop::IsPointOverTarget(QDPoint screenPoint)
{
    // The point is a copy, so converting it to port coordinates leaves the caller's point in
    // screen coordinates for the next target.
    fPane->ScreenPointToPort(screenPoint);
    return fPane->TakesHitAt(screenPoint.h, screenPoint.v);
}

void LDragAndDrop::PrepareTargetDrawing()
{
    fPane->FocusForDrawing();
}

// --- Tracking ------------------------------------------------------------------------

LDropTarget* FindDropTarget(PortPtr port, QDPoint screenPoint, DragReference drag)
{
    // The last made lies on top of those made before it.
    for (ArrayIndexT index = ArrayIndexT(DropTargetList().GetCount()); index >= 1; --index) {
        // List positions count from 1, so the search runs from the count down to 1 and an empty
        // list gives nil.
        const SDropTargetEntry entry = EntryAt(index);
        entry.target->PrepareTargetDrawing();
        // The port is compared first, so targets of other windows are asked neither about the
        // point nor about the drag.
        if (entry.port == port && entry.target->IsPointOverTarget(screenPoint) &&
            entry.target->AcceptsDrag(drag))
            return entry.target;
    }
    return nullptr;
}

void TrackDragOver(PortPtr port, DragReference drag, QDPoint screenPoint)
{
    LDropTarget* target = FindDropTarget(port, screenPoint, drag);
    if (target == nullptr) {
        LeaveCurrentTarget(drag);
        gCurrentDropTarget = nullptr;
        return;
    }
    // DropOnTarget refuses a target without this mark, and DragLeft clears it.
    target->SetMouseInside(true);
    if (target != gCurrentDropTarget) {
        // The old target must be left before the pointer changes, because LeaveCurrentTarget works
        // on the current one. It also sets the flag passed to DragEntered, so moving straight from
        // one target to another allows a highlight.
        if (gCurrentDropTarget != nullptr)
            LeaveCurrentTarget(drag);
        gCurrentDropTarget = target;
        target->DragEntered(drag, gDragHasLeftTarget);
    }
    // Called on every pass, including the one on which the target was just entered.
    target->DragMovedInside(drag);
}

void LeaveDragWindow(DragReference drag)
{
    if (gCurrentDropTarget != nullptr)
        LeaveCurrentTarget(drag);
    gCurrentDropTarget = nullptr;
}

SInt32 DropOnTarget(PortPtr, DragReference drag)
{
    if (gCurrentDropTarget == nullptr || !gCurrentDropTarget->IsMouseInside())
        return err_DragNotAccepted;
    // The receiver draws through the layer from wherever it likes; the port
    // and focus of whoever was drawing come back afterwards.
    const PortPtr savedPort = gGDI.GetCurrentPort();
    SInt32 result = 0;
    try {
        // The cached focus is dropped before the receiver draws and again after the port is
        // restored, so neither side relies on a focus set up for the other's port.
        LView::DropDrawingFocus(nullptr);
        gCurrentDropTarget->TakeDrop(drag);
    } catch (ExceptionCode code) {
        // A thrown code becomes the return value instead of leaving this function, so the port is
        // still restored below.
        result = code;
    } catch (...) {
        SignalString_("Unknown Exception caught");
    }
    gGDI.SetCurrentPort(savedPort);
    LView::DropDrawingFocus(nullptr);
    return result;
}
