/*
 * Lends a place in the view tree to a pane from elsewhere and gives it back later. InstallOccupant
 * saves the pane's frame state and superview, joins the pane to the slot and aligns it;
 * RemoveOccupant rejoins the old superview and restores the saved state. The print-sheet calls go
 * through to the occupant when there is one.
 */
#include "toolkit/LSlotView.h"

#include "core/LHandleStream.h"
#include "core/LStream.h"
#include "toolkit/LView.h"

namespace {

// Along one axis: the room left beside the occupant at the far side, half
// of it centred, none at the near side or stretched.
SInt32 AlignedOffset(SInt16 bits, SInt16 farSide, SInt16 centred, SInt32 room)
{
    if (bits == farSide)
        return room;
    return bits == centred ? room / 2 : 0;
}

} // namespace

LSlotView::LSlotView(LStream& stream) : LView(stream)
{
    mDefaultAlignment = stream.ReadInt16();
}

LSlotView::LSlotView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 defaultAlignment)
    : LView(paneInfo, viewInfo), mDefaultAlignment(defaultAlignment)
{
}

LSlotView::~LSlotView()
{
    RemoveOccupant();
}

void LSlotView::InstallOccupant(LPane* pane, SInt16 flags)
{
    if (mOccupant != nullptr)
        RemoveOccupant();
    if (pane == nullptr)
        return;
    if (flags == kSlotDefaultAlignment)
        flags = mDefaultAlignment;
    // The frame state has to be written before the pane is joined and aligned, as RemoveOccupant
    // reads it back to undo both.
    LHandleStream saved;
    pane->WriteFrameState(saved);
    mSavedFrame = saved.GiveUpHandle();
    mOldSuperView = pane->GetSuperView();
    mOccupant = pane;
    pane->JoinSuperview(this, true);
    AlignOccupant(flags);
}

void LSlotView::AlignOccupant(SInt16 flags)
{
    SInt16 paneW = 0, paneH = 0;
    mOccupant->GetFrameDimensions(paneW, paneH);
    const SInt16 across = flags & kSlotHorizontalMask;
    const SInt16 down = flags & kSlotVerticalMask;
    // Offsets use the pane's present size: a slot 200 wide and a pane 120 wide leave a room of 80,
    // so the pane goes to 80 at the right, 40 centred, and 0 at the left or stretched.
    mOccupant->PlaceFrameAt(AlignedOffset(across, kSlotRight, kSlotCentredH, mWidth - paneW),
                            AlignedOffset(down, kSlotBottom, kSlotCentredV, mHeight - paneH), false);
    const bool stretchW = across == kSlotStretchH;
    const bool stretchH = down == kSlotStretchV;
    if (stretchW || stretchH)
        mOccupant->SetFrameDimensions(stretchW ? mWidth : paneW, stretchH ? mHeight : paneH, false);
}

LPane* LSlotView::RemoveOccupant()
{
    LPane* pane = mOccupant;
    if (pane == nullptr)
        return nullptr;
    // Rejoining comes first, so that the saved state is read back under the old superview and not
    // under the slot.
    pane->JoinSuperview(mOldSuperView, false);
    LHandleStream saved(mSavedFrame);     // takes the handle and frees it
    mSavedFrame = nullptr;
    pane->ReadFrameState(saved);
    if (mOldSuperView != nullptr)
        mOldSuperView->SyncSubpaneState(pane);
    mOccupant = nullptr;
    mOldSuperView = nullptr;
    return pane;
}

void LSlotView::CountPrintSheets(SInt32& across, SInt32& down)
{
    if (mOccupant != nullptr) {
        mOccupant->CountPrintSheets(across, down);
        return;
    }
    // An empty slot counts as a single sheet.
    across = 1;
    down = 1;
}

Boolean LSlotView::ScrollToPrintSheet(SInt32 h, SInt32 v)
{
    return mOccupant != nullptr ? mOccupant->ScrollToPrintSheet(h, v) : false;
}
