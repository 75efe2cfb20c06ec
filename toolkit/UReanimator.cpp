/*
 * Turns a tagged layout stream into live objects. A resource is held locked, wrapped in a stream
 * and read level by level; each object record goes to the class registry, whose creator reads the
 * record from the same stream. Parentage travels through gDefaultView and gDefaultSuper, which
 * BuildViewFromResource must set before reading starts, and the nested levels of one reading share
 * a single reader, so a fault in one ends them all. The framework's classes have to be registered
 * before a layout names them. ConnectReceivers is a later step, since it looks up panes that must
 * already stand in the view.
 */
#include "toolkit/UReanimator.h"

#include "core/LAttachable.h"
#include "core/LBufferStream.h"
#include "core/LCommander.h"
#include "core/LSender.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbResources.h"
#include "toolkit/LActiveScroller.h"
#include "toolkit/LCaption.h"
#include "toolkit/LColorIconButton.h"
#include "toolkit/LDialogWindow.h"
#include "toolkit/LGraphicButton.h"
#include "toolkit/LGroupFrame.h"
#include "toolkit/LIconDisplayPane.h"
#include "toolkit/LLabelButton.h"
#include "toolkit/LOffscreenView.h"
#include "toolkit/LPicture.h"
#include "toolkit/LRadioGroup.h"
#include "toolkit/LScroller.h"
#include "toolkit/LSlotView.h"
#include "toolkit/LTabChain.h"
#include "toolkit/LTwoStateButton.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_LEditField.h"
#include "toolkit/w_LNativeCheckBox.h"
#include "toolkit/w_LNativePopupMenu.h"
#include "toolkit/w_LNativePushButton.h"
#include "toolkit/w_LNativeRadioButton.h"

#include <cstdio>
#include <string>

namespace {

// A resource held locked while it is read, released however the reading
// ends.
class StHeldResource {
public:
    // A throw from the check leaves the object unconstructed, so its destructor does not run; the
    // lock is therefore taken only after the resource is known to be there.
    StHeldResource(ResType type, SInt16 id) : mHandle(TbGetResource(type, id))
    {
        ThrowIfResFail_(mHandle);
        TbLockHandle(mHandle);
    }
    ~StHeldResource()
    {
        TbUnlockHandle(mHandle);
        TbReleaseResource(mHandle);
    }
    StHeldResource(const StHeldResource&) = delete;
    StHeldResource& operator=(const StHeldResource&) = delete;

    // The pointer holds only while this object lives, so declare the holder before the stream that
    // reads it: locals are destroyed in reverse order.
    void* Data() const { return *mHandle; }
    SInt32 Size() const { return TbGetHandleSize(mHandle); }

private:
    Handle mHandle;
};

// Pane classes name LPane first among their bases, so that the object's
// address is its pane's, whatever a reader casts it to.
template <class T>
void* MakeFromStream(LStream* stream)
{
    return new T(*stream);
}

struct SFrameworkClass {
    OSType classID;
    ClassCreatorFunc creator;
};

// In the order of kFrameworkClassIDs; a class joins at its own place.
constexpr SFrameworkClass kFrameworkClasses[] = {
    {kClassID_GraphicButton, MakeFromStream<LGraphicButton>},
    {kClassID_Caption, MakeFromStream<LCaption>},
    {kClassID_DialogWindow, MakeFromStream<LDialogWindow>},
    {kClassID_Pane, MakeFromStream<LPane>},
    {kClassID_Picture, MakeFromStream<LPicture>},
    {kClassID_SlotView, MakeFromStream<LSlotView>},
    {kClassID_Scroller, MakeFromStream<LScroller>},
    {kClassID_View, MakeFromStream<LView>},
    {kClassID_Window, MakeFromStream<LWindow>},
    {kClassID_EditField, LEditField::CreateFromStream},
    {kClassID_NativePopupMenu, MakeFromStream<LNativePopupMenu>},
    {kClassID_RadioGroup, LRadioGroup::CreateFromStream},
    {kClassID_TabChain, LTabChain::CreateFromStream},
    {kClassID_GroupFrame, MakeFromStream<LGroupFrame>},
    {kClassID_ColorIconButton, MakeFromStream<LColorIconButton>},
    {kClassID_IconDisplayPane, MakeFromStream<LIconDisplayPane>},
    {kClassID_LabelButton, MakeFromStream<LLabelButton>},
    {kClassID_TwoStateButton, MakeFromStream<LTwoStateButton>},
    {kClassID_ActiveScroller, MakeFromStream<LActiveScroller>},
    {kClassID_OffscreenView, LOffscreenView::CreateFromStream},
    {kClassID_SignalButton, MakeFromStream<LSignalButton>},
    {kClassID_NativeCheckBox, MakeFromStream<LNativeCheckBox>},
    {kClassID_NativePushButton, MakeFromStream<LNativePushButton>},
    {kClassID_NativeRadioButton, MakeFromStream<LNativeRadioButton>},
};

// Takes the highest byte first, so 0x6F626A64 gives "objd", the order in which the tag stands in
// the stream.
std::string FourChars(OSType code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char(code >> shift);
    return text;
}

} // namespace

// The state of one reading: the stream, how deep the current level lies,
// and whether a fault has ended every level.
struct UReanimator::SLevelReader {
    LStream* stream;
    // 0 at the top level; raised only around the reading of a nested level.
    SInt32 depth = 0;
    // Never cleared during a reading, so each enclosing level sees it when its nested level
    // returns.
    bool stopped = false;

    void* ReadLevel();
    void* ReadObject(OSType& classOverride);
    void SkipComment();
    bool ReadWord(SInt32& value);
    bool HasRoom(SInt32 count) const;
    void Stop(SInt32 offset, const std::string& what);
};

// Compares with the bytes left instead of adding to the marker, so a huge count cannot overflow.
// With 100 bytes and the marker at 96, a count of 4 fits and 5 does not; negative counts are
// refused first.
bool UReanimator::SLevelReader::HasRoom(SInt32 count) const
{
    return count >= 0 && count <= stream->GetLength() - stream->GetMarker();
}

void UReanimator::SLevelReader::Stop(SInt32 offset, const std::string& what)
{
    // Whatever follows a fault cannot be told from object data, so no level
    // reads on past it.
    stopped = true;
    char where[48];
    std::snprintf(where, sizeof(where), "Damaged 'PPob' at offset %ld: ", long(offset));
    SignalString_((where + what).c_str());
}

// On failure value is left unset, so a caller must test the answer before using it.
bool UReanimator::SLevelReader::ReadWord(SInt32& value)
{
    if (!HasRoom(4)) {
        Stop(stream->GetMarker(), "the data ends before 'end.'");
        return false;
    }
    value = stream->ReadInt32();
    return true;
}

// Entered with the marker just past the tag, hence the 4 taken off for reports. With a tag at
// offset 100, the length is at 104 and the class ID at 108; a length of 20 puts the next tag at
// 128.
void* UReanimator::SLevelReader::ReadObject(OSType& classOverride)
{
    const SInt32 tagOffset = stream->GetMarker() - 4;
    SInt32 length;
    if (!ReadWord(length))
        return nullptr;
    const SInt32 start = stream->GetMarker();
    // The length counts the class ID; one that reaches past the data would
    // put the next tag inside some other object's record.
    if (length < 4 || !HasRoom(length)) {
        Stop(tagOffset, "object length " + std::to_string(length) + " does not fit the data");
        return nullptr;
    }
    // Read even when an override replaces it, because the creator expects the marker at the
    // class's own record, just behind the ID.
    OSType classID = stream->ReadUInt32();
    if (classOverride != kNullClassID)
        classID = classOverride;
    // An override serves one object only; the next one goes by its own class ID again.
    classOverride = kNullClassID;

    void* object = MakeObjectByClassID(classID, stream);
    // The next tag lies where the length says, however much the class read;
    // a creator that ran past the data has already had its say about that,
    // and the tags behind are read afresh.
    stream->MoveMarker(start + length, kStreamFromStart);
    // A creator that throws never gets here, so the stream's failure mark survives for
    // LoadObjectResource to test.
    stream->ClearFailure();
    if (object == nullptr && classID != kNullClassID)
        ReportUnregisteredClassID(classID);
    return object;
}

// Unlike an object's length, which may not be below 4, a comment's may be 0. The length word does
// not count itself: a tag at 40 with length 10 has its text at 48 and the next tag at 58.
void UReanimator::SLevelReader::SkipComment()
{
    const SInt32 tagOffset = stream->GetMarker() - 4;
    SInt32 length;
    if (!ReadWord(length))
        return;
    if (!HasRoom(length)) {
        Stop(tagOffset, "comment length " + std::to_string(length) + " does not fit the data");
        return;
    }
    stream->MoveMarker(length, kStreamFromMarker);
}

void* UReanimator::SLevelReader::ReadLevel()
{
    // On entry to a nested level these are what the constructors of the object before it left
    // behind, which is how that object becomes the parent. They are kept here because each object
    // read may change the globals.
    LCommander* const levelSuper = gDefaultSuper;
    LView* const levelView = gDefaultView;
    // Local to the level, so an override waiting here does not reach the objects of a nested
    // level.
    OSType classOverride = kNullClassID;
    void* result = nullptr;

    while (!stopped) {
        const SInt32 tagOffset = stream->GetMarker();
        SInt32 tag;
        if (!ReadWord(tag))
            break;
        void* made = nullptr;
        if (OSType(tag) == kTag_ObjectData) {
            gDefaultSuper = levelSuper;
            gDefaultView = levelView;
            made = ReadObject(classOverride);
        } else if (OSType(tag) == kTag_BeginSubs) {
            // The top level has depth 0, so with a limit of 32 the deepest level allowed has depth
            // 31, making 32 levels in all.
            if (depth + 1 >= kMostLayoutLevels) {
                Stop(tagOffset, "more than " + std::to_string(kMostLayoutLevels) + " nested levels");
                break;
            }
            ++depth;
            made = ReadLevel();
            --depth;
        } else if (OSType(tag) == kTag_Comment) {
            SkipComment();
        } else if (OSType(tag) == kTag_ClassOverride) {
            SInt32 classID;
            if (ReadWord(classID))
                classOverride = OSType(classID);
        } else if (OSType(tag) == kTag_UserObject) {
            SInt32 ignored;
            // The word is read only to step over it. Its answer can be ignored because a failed
            // read sets stopped, which ends the loop.
            ReadWord(ignored);
        } else if (OSType(tag) == kTag_End || OSType(tag) == kTag_EndSubs) {
            // Either tag closes just the level being read; the enclosing level carries on behind
            // it.
            break;
        } else {
            Stop(tagOffset, "Unrecognized Tag '" + FourChars(OSType(tag)) + "'");
        }
        // The first object made is kept, and tags that make nothing leave result as it was. A
        // nested level's object counts only if nothing came before it.
        if (result == nullptr)
            result = made;
    }
    return result;
}

void* UReanimator::ParseObjectTree(LStream* stream)
{
    SLevelReader reader{stream};
    return reader.ReadLevel();
}

// The version word comes before the first tag, so that tag lies at offset 2 and the offsets in
// reports count from the start of the resource. The stream is declared outside the try so that the
// handler can still ask whether it failed.
void* UReanimator::LoadObjectResource(ResType type, SInt16 id)
{
    StHeldResource resource(type, id);
    LBufferStream stream(resource.Data(), resource.Size());
    if (stream.ReadInt16() != kPPobVersion)
        SignalString_("ppobVersion != 2");
    try {
        return ParseObjectTree(&stream);
    } catch (ExceptionCode) {
        // An object whose record ends before what it reads is a damaged
        // resource, and is told as one; other failures keep their own code.
        if (stream.HasFailed())
            Throw_(mapReadErr);
        throw;
    }
}

// The count is two bytes and each ID four: 14 bytes have room for (14 - 2) / 4 = 3 IDs, so a count
// of 5 is reported and three are read. A negative count is reported and gives an empty list.
std::vector<SInt32> UReanimator::ReadPaneIDList(SInt16 id)
{
    StHeldResource resource(kResType_RidL, id);
    LBufferStream stream(resource.Data(), resource.Size());
    const SInt32 count = stream.ReadInt16();
    const SInt32 room = (stream.GetLength() - stream.GetMarker()) / 4;
    if (count < 0 || count > room) {
        char text[96];
        std::snprintf(text, sizeof(text), "Damaged 'RidL' %d: %ld IDs, room for %ld", int(id), long(count),
                      long(room));
        SignalString_(text);
    }
    std::vector<SInt32> ids;
    for (SInt32 i = 0; i < count && i < room; ++i)
        ids.push_back(stream.ReadInt32());
    return ids;
}

LPane* UReanimator::BuildViewFromResource(SInt16 ppobID, LView* superview, LCommander* commander)
{
    // ReadLevel takes these two on entry as the parents of all top-level objects, so they must be
    // set before the load.
    gDefaultView = superview;
    gDefaultSuper = commander;
    gLastAttachable = nullptr;
    // The cast is unchecked: the layout's first object must be a pane, and its address must be its
    // LPane's.
    auto* pane = static_cast<LPane*>(LoadObjectResource(kResType_PPob, ppobID));
    if (pane == nullptr)
        return nullptr;
    // Called once the whole tree has been read, so the nested panes already exist by then.
    pane->CompleteBuild();
    if (pane->IsShownOnScreen())
        pane->InvalidateFrame();
    return pane;
}

void UReanimator::ConnectReceivers(LReceiver* receiver, LView* view, SInt16 ridlID)
{
    for (SInt32 paneID : ReadPaneIDList(ridlID)) {
        LPane* pane = view->FindPaneWithID(paneID);
        if (pane == nullptr)
            continue;
        // LSender is not a base of LPane, so only a run-time cast from the pane's actual class can
        // find it. An ID listed twice calls AddReceiver twice.
        if (auto* sender = dynamic_cast<LSender*>(pane)) {
            sender->AddReceiver(receiver);
            continue;
        }
        char text[80];
        std::snprintf(text, sizeof(text), "'RidL' %d lists pane %ld, which sends no messages", int(ridlID),
                      long(paneID));
        SignalString_(text);
    }
}

void UReanimator::RegisterFrameworkClasses()
{
    for (const SFrameworkClass& each : kFrameworkClasses)
        RegisterClassCreator(each.classID, each.creator);
}
