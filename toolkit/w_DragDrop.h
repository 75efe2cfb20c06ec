// OLE drag and drop of the program's own items. A drag carries one item of
// the private clipboard format kDragItemFormat: a four-character item type
// kept by the data object and the item's bytes, a pointer into the dragging
// program that stays good while the drag runs.
//
// Since an item is a pointer, a drop is taken only from a drag this process
// is running right now: the format's block begins with a stamp of the
// sending process's id and the serial of its drag, and a drop target
// checks both against the drag in progress before it lets any receiver near
// the item. A drag of another program, or a leftover data object of an
// earlier drag, is refused.
//
// Any other drag (files from the shell, text or an address from another
// program) carries no item of ours: the window's drop target hands its
// receivers a stand-in data object that holds no item, only the first
// file's path when files were dragged, and that reads the outside data on
// their behalf, so that a receiver may still take what it understands.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <windows.h>
#include <ole2.h>

#include <string>

class LWindow;

// Not registered: a number of the private range, known only to this program.
constexpr CLIPFORMAT kDragItemFormat = 525;
static_assert(kDragItemFormat >= CF_PRIVATEFIRST && kDragItemFormat <= CF_PRIVATELAST);

// The program's item types and the size of their items.
constexpr OSType kDragItemSkyObject = FourCharCode("xCEN");
constexpr OSType kDragItemTime = FourCharCode("xTME");
constexpr OSType kDragItemLocation = FourCharCode("xLOC");
constexpr UInt32 kDragItemSize = sizeof(void*);

// Answers of ReadDroppedData and of a drop that found no target.
constexpr OSErr err_BadDragFlavor = -1852;
constexpr OSErr err_DragNotAccepted = -1857;

// What the format's block begins with; the item's bytes follow it.
struct SDragStamp {
    DWORD processID;
    UInt32 dragSerial;
};

// The FORMATETC of the program's drags.
FORMATETC DragItemFormatEtc();

// QueryInterface of an object that has one interface besides IUnknown.
HRESULT AnswerOneInterface(IUnknown* self, REFIID offered, REFIID asked, void** object);

// The data object of one drag: one format, the item in global memory. It is
// owned by the drag task that makes it; OLE's references are only counted.
class LOleDataObject : public IDataObject {
public:
    LOleDataObject() = default;
    LOleDataObject(const LOleDataObject&) = delete;
    LOleDataObject& operator=(const LOleDataObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDataObject
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** advisers) override;

    virtual ~LOleDataObject();

    // Keeps the item under a new drag serial; false (reported) when no
    // memory was left for it.
    Boolean SetDragItem(OSType itemType, const void* bytes, UInt32 size);
    // Sets the item and runs the whole drag; true unless the item could not
    // be kept or OLE failed (a cancelled drag is no failure).
    Boolean RunOleDrag(IDropSource* source, OSType itemType, const void* bytes, UInt32 size);
    // Copies at most size bytes of the item when it is of itemType; size
    // comes back as the bytes copied.
    OSErr ReadDroppedData(OSType itemType, void* buffer, UInt32& size) const;

    // A stand-in for a drag of another program: the data is read through
    // it (a reference is held); none for the program's own drags.
    void SetOutsideData(IDataObject* data);
    // The first file of a drop from the shell; empty for the program's own
    // drags.
    const std::string& GetDroppedFilePath() const { return fDroppedFilePath; }
    void SetDroppedFilePath(const std::string& path) { fDroppedFilePath = path; }
    // The keys and buttons (MK_ bits) OLE last reported for the drag over
    // the window: the receivers read Alt and Shift from them at the drop.
    DWORD GetDropKeys() const { return fDropKeys; }
    void SetDropKeys(DWORD keys) { fDropKeys = keys; }

    UInt32 GetDragSerialForTesting() const { return fDragSerial; }
    ULONG GetReferenceCountForTesting() const { return fCOMReferenceCount; }

    // The data object of this process's drag in progress when the given one
    // carries that drag's stamp; nil for any other.
    static LOleDataObject* OwnDragFrom(IDataObject* data);

private:
    HGLOBAL fData = nullptr;
    IDataObject* fOutsideData = nullptr;
    ULONG fCOMReferenceCount = 1;
    OSType fItemType = 0;
    UInt32 fItemSize = 0;
    UInt32 fDragSerial = 0;
    std::string fDroppedFilePath;
    DWORD fDropKeys = 0;
};

// The first file of a data object that offers CF_HDROP, when its name is
// longer than 2 and shorter than 255 characters; empty otherwise.
std::string FirstDroppedFile(IDataObject* data);

// Marks a data object as the drag in progress while it lives.
class LRunningDrag {
public:
    explicit LRunningDrag(LOleDataObject& drag);
    ~LRunningDrag();
    LRunningDrag(const LRunningDrag&) = delete;
    LRunningDrag& operator=(const LRunningDrag&) = delete;

    static LOleDataObject* Current() { return sCurrent; }

private:
    LOleDataObject* fOuter;
    static LOleDataObject* sCurrent;
};

// The OLE drop target of one window: turns OLE's calls into calls on the
// framework's drop targets of that window. The window owns it.
class LOleDropTarget : public IDropTarget {
public:
    explicit LOleDropTarget(LWindow* inForWindow);
    virtual ~LOleDropTarget();
    LOleDropTarget(const LOleDropTarget&) = delete;
    LOleDropTarget& operator=(const LOleDropTarget&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point,
                                   DWORD* effect) override;


private:
    void LetGoOfDrag();
    // The drag the receivers see: this process's running drag, or the
    // stand-in of any other drag; nil without data.
    LOleDataObject* TakeDrag(IDataObject* data);

    ULONG fCOMReferenceCount = 1;
    LOleDataObject* fDragData = nullptr;
    LOleDataObject fOutsideDrag;
    LWindow* fLWindow = nullptr;
};
