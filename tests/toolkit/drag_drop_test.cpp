// The drag's data object as OLE and the receivers see it, the check that a
// drag is this process's running one, and the framework's tracking of the
// targets under the mouse, driven without windows.
#include "assertion_recorder.h"
#include "foreign_data_object.h"

#include "toolkit/LDragAndDrop.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/w_DragDrop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An item as the program drags it: the address of something of its own.
struct TDraggedThing {
    // The tests compare a thing's address and never read its value back.
    int value;
};

// Copies the whole block, GlobalSize bytes, while it is locked, so that the caller can release or
// free it and still compare the bytes. The block stays the caller's to free.
std::vector<unsigned char> BlockOf(HGLOBAL block)
{
    const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
    std::vector<unsigned char> copy(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    return copy;
}

TEST(DragDataObject, AnswersOnlyTheItemFormatAndOnlyWithAnItem)
{
    // Without an item even the right format gets E_UNEXPECTED; DV_E_FORMATETC is kept for an
    // object that has an item but is asked for it in a wrong format.
    LOleDataObject data;
    FORMATETC format = DragItemFormatEtc();
    STGMEDIUM medium{};
    EXPECT_EQ(data.QueryGetData(&format), E_UNEXPECTED);
    EXPECT_EQ(data.GetData(&format, &medium), E_UNEXPECTED);

    TDraggedThing thing{7};
    const TDraggedThing* item = &thing;
    // The item's bytes are the pointer itself, hence the address of item and not of thing.
    ASSERT_TRUE(data.SetDragItem(kDragItemTime, &item, kDragItemSize));
    EXPECT_EQ(data.QueryGetData(&format), S_OK);

    // Each row changes one field of a fresh, accepted format, so a refusal can come only from that
    // field.
    const struct {
        const char* what;
        void (*spoil)(FORMATETC&);
    } wrongFormats[] = {
        {"another clipboard format", [](FORMATETC& f) { f.cfFormat = CF_TEXT; }},
        {"a target device", [](FORMATETC& f) { f.ptd = reinterpret_cast<DVTARGETDEVICE*>(&f); }},
        {"another aspect", [](FORMATETC& f) { f.dwAspect = DVASPECT_ICON; }},
        {"one index", [](FORMATETC& f) { f.lindex = 0; }},
        {"a stream medium", [](FORMATETC& f) { f.tymed = TYMED_ISTREAM; }},
    };
    for (const auto& wrong : wrongFormats) {
        FORMATETC spoilt = DragItemFormatEtc();
        wrong.spoil(spoilt);
        EXPECT_EQ(data.QueryGetData(&spoilt), DV_E_FORMATETC) << wrong.what;
        EXPECT_EQ(data.GetData(&spoilt, &medium), DV_E_FORMATETC) << wrong.what;
        // The medium brings no block of its own, so this answer depends on the format being judged
        // before the medium.
        EXPECT_EQ(data.GetDataHere(&spoilt, &medium), DV_E_FORMATETC) << wrong.what;
    }
}

TEST(DragDataObject, GivesTheStampedItemInItsOwnBlockOrInTheCallersWhenLargeEnough)
{
    LOleDataObject data;
    TDraggedThing thing{7};
    const TDraggedThing* item = &thing;
    ASSERT_TRUE(data.SetDragItem(kDragItemLocation, &item, kDragItemSize));
    FORMATETC format = DragItemFormatEtc();

    STGMEDIUM medium{};
    ASSERT_EQ(data.GetData(&format, &medium), S_OK);
    EXPECT_EQ(medium.tymed, DWORD(TYMED_HGLOBAL));
    // With no pUnkForRelease the receiver owns the block, and ReleaseStgMedium frees it. That is
    // why the bytes are copied out first.
    EXPECT_EQ(medium.pUnkForRelease, nullptr);
    const std::vector<unsigned char> block = BlockOf(medium.hGlobal);
    ReleaseStgMedium(&medium);
    // The block is the stamp followed directly by the pointer, with nothing after it: in a 64-bit
    // build the stamp's size plus 8.
    ASSERT_EQ(block.size(), sizeof(SDragStamp) + sizeof(void*));
    SDragStamp stamp{};
    std::memcpy(&stamp, block.data(), sizeof stamp);
    EXPECT_EQ(stamp.processID, GetCurrentProcessId());
    EXPECT_EQ(stamp.dragSerial, data.GetDragSerialForTesting());
    const TDraggedThing* carried = nullptr;
    // The pointer is copied out bytewise from behind the stamp, as its place in the byte vector
    // need not be aligned for a pointer.
    std::memcpy(&carried, block.data() + sizeof stamp, sizeof carried);
    EXPECT_EQ(carried, &thing);

    STGMEDIUM small{TYMED_HGLOBAL, {}, nullptr};
    // One byte less than stamp and pointer need is already too small. The block was allocated
    // here, so it is freed here after the refusal too.
    small.hGlobal = GlobalAlloc(GMEM_MOVEABLE, block.size() - 1);
    EXPECT_EQ(data.GetDataHere(&format, &small), STG_E_MEDIUMFULL);
    GlobalFree(small.hGlobal);

    STGMEDIUM large{TYMED_HGLOBAL, {}, nullptr};
    // A larger block is accepted and filled from its start. The 8 bytes beyond the data are not
    // compared, and they also keep the three-iterator std::equal below within the second vector.
    large.hGlobal = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, block.size() + 8);
    ASSERT_EQ(data.GetDataHere(&format, &large), S_OK);
    const std::vector<unsigned char> here = BlockOf(large.hGlobal);
    GlobalFree(large.hGlobal);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), here.begin()));
}

// The size argument works both ways: it goes in as the room in the buffer and comes back as the
// number of bytes read. An item larger than the room is cut short and still answered with noErr.
TEST(DragDataObject, ReadsItsItemOnlyUnderItsTypeAndNoMoreThanTheBufferHolds)
{
    LOleDataObject data;
    const unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(data.SetDragItem(kDragItemSkyObject, bytes, sizeof bytes));

    // Four bytes more than the item, so that there is a byte behind it to check even when all
    // eight are read.
    unsigned char buffer[12] = {};
    UInt32 size = sizeof buffer;
    EXPECT_EQ(data.ReadDroppedData(kDragItemTime, buffer, size), err_BadDragFlavor);
    EXPECT_EQ(buffer[0], 0);

    const struct {
        UInt32 room;
        UInt32 read;
    } cases[] = {{12, 8}, {8, 8}, {3, 3}};
    // With room for 12 the size comes back as 8; with room for 3 it comes back as 3, the buffer
    // starts 1, 2, 3 and buffer[3] is still 0.
    for (const auto& c : cases) {
        std::memset(buffer, 0, sizeof buffer);
        size = c.room;
        EXPECT_EQ(data.ReadDroppedData(kDragItemSkyObject, buffer, size), noErr) << c.room;
        EXPECT_EQ(size, c.read) << c.room;
        EXPECT_EQ(std::memcmp(buffer, bytes, c.read), 0) << c.room;
        EXPECT_EQ(buffer[c.read], 0) << c.room;
    }
}

TEST(OwnDrag, OnlyThisProcesssRunningDragIsOwn)
{
    // A null item is enough here, since what counts is that the objects carry one and not what it
    // is.
    const void* item = nullptr;
    LOleDataObject earlier, running;
    ASSERT_TRUE(earlier.SetDragItem(kDragItemTime, &item, kDragItemSize));
    ASSERT_TRUE(running.SetDragItem(kDragItemTime, &item, kDragItemSize));
    // Both objects come from this process, so the serial is what tells their stamps apart.
    EXPECT_NE(earlier.GetDragSerialForTesting(), running.GetDragSerialForTesting());

    // Having an item does not make an object the running drag; that takes the LRunningDrag below.
    // It is declared after the data objects, so it is destroyed before them.
    EXPECT_EQ(LOleDataObject::OwnDragFrom(&running), nullptr) << "no drag runs";
    LRunningDrag drag(running);
    EXPECT_EQ(LOleDataObject::OwnDragFrom(&running), &running);

    // The serial is the running drag's and the process ID is 4 off, so the process ID alone has to
    // cause the refusal.
    TForeignData otherProcess({GetCurrentProcessId() + 4, running.GetDragSerialForTesting()});
    TForeignData copiedStamp({GetCurrentProcessId(), running.GetDragSerialForTesting()});
    LOleDataObject empty;
    const struct {
        const char* what;
        IDataObject* data;
    } refused[] = {
        {"a drag of another process", &otherProcess},
        {"a data object of an earlier drag", &earlier},
        {"a data object without an item", &empty},
        {"no data object", nullptr},
    };
    for (const auto& each : refused)
        EXPECT_EQ(LOleDataObject::OwnDragFrom(each.data), nullptr) << each.what;
    // Even a stamp copied from ours leads only to our own data object, never
    // to the item the other object carries.
    EXPECT_EQ(LOleDataObject::OwnDragFrom(&copiedStamp), &running);
}

// --- The framework's targets ---------------------------------------------------------

using TLog = std::vector<std::string>;

// A target over a screen rectangle that accepts one item type and notes
// every call it gets.
class TNotingTarget : public LDropTarget {
public:
    // The log is kept by reference and shared by a test's targets, which puts their calls in one
    // order. It has to outlive them.
    TNotingTarget(PortPtr port, const char* name, QDRect area, OSType accepts, TLog& log)
        : LDropTarget(port), fName(name), fArea(area), fAccepts(accepts), fLog(log)
    {
    }
    // The right and bottom edges are outside, so areas that share an edge do not overlap: h 100 is
    // no longer in an area from 0 to 100, but is in its neighbour from 100 to 200.
    Boolean IsPointOverTarget(QDPoint p) override
    {
        return fArea.left <= p.h && p.h < fArea.right && fArea.top <= p.v && p.v < fArea.bottom;
    }
    // Reads the item instead of only asking for its type; a drag of another type fails the read
    // and so is refused.
    Boolean AcceptsDragItem(DragReference drag, SInt32) override
    {
        const void* item = nullptr;
        UInt32 size = sizeof item;
        return drag->ReadDroppedData(fAccepts, &item, size) == noErr;
    }
    void ShowDropHighlight(DragReference) override { Note("highlight"); }
    void HideDropHighlight(DragReference) override { Note("unhighlight"); }
    // Notes its own line before calling the base, whose highlighting comes back through
    // ShowDropHighlight. The log therefore reads "entered", then "highlight".
    void DragEntered(DragReference drag, Boolean mayHighlight) override
    {
        Note(mayHighlight ? "entered" : "entered quietly");
        LDropTarget::DragEntered(drag, mayHighlight);
    }
    void DragLeft(DragReference drag) override
    {
        Note("left");
        LDropTarget::DragLeft(drag);
    }
    void DragMovedInside(DragReference) override { Note("moved"); }
    // Notes the call before throwing, so a drop that fails is logged too.
    void TakeDropItem(DragReference, SInt32, UInt32, const QDRect&) override
    {
        Note("took");
        if (fThrow)
            fThrow();
    }

    // Null for a drop that succeeds; otherwise called from within the drop to throw.
    void (*fThrow)() = nullptr;

private:
    void Note(const char* what) { fLog.push_back(fName + " " + what); }

    std::string fName;
    QDRect fArea;
    OSType fAccepts;
    TLog& fLog;
};

class DropTracking : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fTime.SetDragItem(kDragItemTime, &fItem, kDragItemSize));
        // The tracking state is global and outlasts a test. Starting as if a drag had already left
        // a target lets the first entry highlight at once.
        gCurrentDropTarget = nullptr;
        gDragHasLeftTarget = true;
    }
    void TearDown() override
    {
        // The current target is forgotten before the targets are destroyed, and they are destroyed
        // while the log they refer to still exists.
        gCurrentDropTarget = nullptr;
        fTargets.clear();
    }
    // The reference stays valid as more targets are added, because the vector holds pointers and
    // the targets themselves do not move.
    TNotingTarget& Add(PortPtr port, const char* name, QDRect area, OSType accepts = kDragItemTime)
    {
        fTargets.push_back(std::make_unique<TNotingTarget>(port, name, area, accepts, fLog));
        return *fTargets.back();
    }
    // Takes the point as h, v while QDPoint is built as v, h.
    void Over(PortPtr port, SInt16 h, SInt16 v) { TrackDragOver(port, &fTime, QDPoint{v, h}); }

    DrawingPort fWindow{}, fOtherWindow{};
    const void* fItem = &fItem;
    LOleDataObject fTime;
    TLog fLog;
    std::vector<std::unique_ptr<TNotingTarget>> fTargets;
    TAssertionRecorder fReports;
};

TEST_F(DropTracking, TheTargetMadeLastWinsWhereTargetsOverlap)
{
    Add(&fWindow, "under", {0, 0, 100, 100});
    Add(&fWindow, "over", {50, 50, 150, 150});
    Add(&fOtherWindow, "elsewhere", {0, 0, 200, 200});
    // The point lies in both areas of the window. Further down, 175, 175 is in neither, and the
    // rectangle in the other window that does contain it counts only for that window's port.
    EXPECT_EQ(FindDropTarget(&fWindow, {75, 75}, &fTime), fTargets[1].get());
    EXPECT_EQ(FindDropTarget(&fWindow, {10, 10}, &fTime), fTargets[0].get());
    EXPECT_EQ(FindDropTarget(&fWindow, {175, 175}, &fTime), nullptr);
    EXPECT_EQ(FindDropTarget(&fOtherWindow, {175, 175}, &fTime), fTargets[2].get());
}

TEST_F(DropTracking, MovingAcrossTargetsLeavesOneAndEntersTheNext)
{
    Add(&fWindow, "A", {0, 0, 100, 100});
    // A rectangle is given as top, left, bottom, right, so B lies to the right of A, from h 100 to
    // 200.
    Add(&fWindow, "B", {0, 100, 100, 200});
    // The fixture's drag carries a time, so a target that wants a location is passed over as if
    // nothing were there.
    Add(&fWindow, "refusing", {0, 200, 100, 300}, kDragItemLocation);
    Over(&fWindow, 10, 10);
    Over(&fWindow, 20, 10);
    Over(&fWindow, 150, 10);
    Over(&fWindow, 250, 10);
    // The second point is still in A and adds only a move. At h 150 A is left before B is entered,
    // and at 250 B is left with nothing entered in its place.
    EXPECT_EQ(fLog, (TLog{"A entered", "A highlight", "A moved", "A moved", "A left",
                          "A unhighlight", "B entered", "B highlight", "B moved", "B left",
                          "B unhighlight"}));
    EXPECT_EQ(gCurrentDropTarget, nullptr);
}

TEST_F(DropTracking, NoTargetIsHighlightedUntilADragFirstLeavesOne)
{
    // Undoes what SetUp set, to stand for a drag that has not left a target yet.
    gDragHasLeftTarget = false;
    Add(&fWindow, "A", {0, 0, 100, 100});
    Over(&fWindow, 10, 10);
    LeaveDragWindow(&fTime);
    Over(&fWindow, 10, 10);
    // The first "left" has no "unhighlight" after it, since nothing had been highlighted. The
    // second entry into the same target does highlight.
    EXPECT_EQ(fLog, (TLog{"A entered quietly", "A moved", "A left", "A entered", "A highlight",
                          "A moved"}));
    EXPECT_TRUE(gDragHasLeftTarget);
}

TEST_F(DropTracking, ADropGoesToTheTargetUnderTheMouseOrIsNotAccepted)
{
    TNotingTarget& a = Add(&fWindow, "A", {0, 0, 100, 100});
    EXPECT_EQ(DropOnTarget(&fWindow, &fTime), err_DragNotAccepted) << "before any target";
    Over(&fWindow, 10, 10);
    fLog.clear();
    // The drop takes no point; it goes to the target the last tracking made current. That target
    // stays current afterwards, so the drops below reach A again without another move.
    EXPECT_EQ(DropOnTarget(&fWindow, &fTime), 0);
    EXPECT_EQ(fLog, TLog{"A took"});

    // A receiver's failure stays inside the drop.
    a.fThrow = [] { throw ExceptionCode(-43); };
    // A thrown ExceptionCode becomes the drop's result.
    EXPECT_EQ(DropOnTarget(&fWindow, &fTime), -43);
    a.fThrow = [] { throw std::runtime_error("unexpected"); };
    // Any other exception is reported as an assertion and the drop still answers 0. The count of
    // one below also shows that the ExceptionCode before it was not reported this way.
    EXPECT_EQ(DropOnTarget(&fWindow, &fTime), 0);
    EXPECT_EQ(fReports.Count("Unknown Exception caught"), 1u);

    Over(&fWindow, 150, 150);
    EXPECT_EQ(DropOnTarget(&fWindow, &fTime), err_DragNotAccepted) << "outside every target";
}

TEST_F(DropTracking, ATargetThatGoesIsNoLongerCurrentNorFound)
{
    Add(&fWindow, "A", {0, 0, 100, 100});
    Over(&fWindow, 10, 10);
    ASSERT_EQ(gCurrentDropTarget, fTargets[0].get());
    // Destroying a target has to clear gCurrentDropTarget and take the target out of the search,
    // or the next move or drop would use a dangling pointer.
    fTargets.clear();
    EXPECT_EQ(gCurrentDropTarget, nullptr);
    EXPECT_EQ(FindDropTarget(&fWindow, {10, 10}, &fTime), nullptr);
}

} // namespace
