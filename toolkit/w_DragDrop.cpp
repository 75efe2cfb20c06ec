#include "toolkit/w_DragDrop.h"

#include "core/UDebugging.h"
#include "toolkit/LDragAndDrop.h"
#include "toolkit/LWindow.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

LOleDataObject* LRunningDrag::sCurrent = nullptr;

namespace {

// Serials start again only after four thousand million drags.
UInt32 sLastDragSerial = 0;

// The tymed field is a set of bits, so a caller that accepts global memory among other media
// passes too. The remaining fields must match exactly.
bool IsDragItemFormat(const FORMATETC* format)
{
    return format != nullptr && format->cfFormat == kDragItemFormat && format->ptd == nullptr &&
           format->dwAspect == DVASPECT_CONTENT && format->lindex == -1 &&
           (format->tymed & TYMED_HGLOBAL) != 0;
}

// The stamp at the head of another data object's block, when it has one.
bool ReadStamp(IDataObject* data, SDragStamp& stamp)
{
    FORMATETC format = DragItemFormatEtc();
    if (data == nullptr || FAILED(data->QueryGetData(&format)))
        return false;
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium)))
        return false;
    bool read = false;
    // A block shorter than the stamp's 8 bytes cannot be one of this program's, and copying from
    // it would read past its end.
    if (medium.tymed == TYMED_HGLOBAL && GlobalSize(medium.hGlobal) >= sizeof stamp) {
        if (const void* bytes = GlobalLock(medium.hGlobal)) {
            std::memcpy(&stamp, bytes, sizeof stamp);
            GlobalUnlock(medium.hGlobal);
            read = true;
        }
    }
    // Once GetData has succeeded the medium belongs to this function, so it is released whether or
    // not a stamp was read.
    ReleaseStgMedium(&medium);
    return read;
}

} // namespace

FORMATETC DragItemFormatEtc()
{
    return FORMATETC{kDragItemFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

HRESULT AnswerOneInterface(IUnknown* self, REFIID offered, REFIID asked, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(asked, IID_IUnknown) || IsEqualIID(asked, offered)) {
        *object = self;
        // Each interface pointer handed out carries a reference, which the caller gives back with
        // Release.
        self->AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// --- LOleDataObject ------------------------------------------------------------------

LOleDataObject::~LOleDataObject()
{
    // The count starts at 1 for the owner, so anything higher means that somebody still holds a
    // pointer to the object about to go.
    SignalIfNot_(fCOMReferenceCount <= 1);
    if (fData != nullptr)
        GlobalFree(fData);
    SetOutsideData(nullptr);
}

void LOleDataObject::SetOutsideData(IDataObject* data)
{
    // The new object is retained before the old one is released. If both are the same object, the
    // reverse order could destroy it in between.
    if (data != nullptr)
        data->AddRef();
    if (fOutsideData != nullptr)
        fOutsideData->Release();
    fOutsideData = data;
}

HRESULT LOleDataObject::QueryInterface(REFIID iid, void** object)
{
    return AnswerOneInterface(this, IID_IDataObject, iid, object);
}

ULONG LOleDataObject::AddRef()
{
    return ++fCOMReferenceCount;
}

ULONG LOleDataObject::Release()
{
    return --fCOMReferenceCount;
}

HRESULT LOleDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (fOutsideData != nullptr)
        return fOutsideData->GetData(format, medium);
    if (!IsDragItemFormat(format) || medium == nullptr)
        return DV_E_FORMATETC;
    if (fData == nullptr)
        return E_UNEXPECTED;
    // GlobalSize may report more than was asked for, so a copy can have spare bytes after the
    // item. The exact length is kept in fItemSize.
    const SIZE_T size = GlobalSize(fData);
    HGLOBAL copy = GlobalAlloc(GMEM_SHARE, size);
    if (copy == nullptr)
        return STG_E_MEDIUMFULL;
    std::memcpy(GlobalLock(copy), fData, size);
    GlobalUnlock(copy);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    // With no release object named, the receiver frees the block itself through ReleaseStgMedium.
    // This is why it gets a copy and not fData, which the destructor frees.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT LOleDataObject::GetDataHere(FORMATETC* format, STGMEDIUM* medium)
{
    if (fOutsideData != nullptr)
        return fOutsideData->GetDataHere(format, medium);
    if (!IsDragItemFormat(format) || medium == nullptr)
        return DV_E_FORMATETC;
    if (fData == nullptr)
        return E_UNEXPECTED;
    const SIZE_T size = GlobalSize(fData);
    // Here the caller supplies the memory, so a block that is too small is refused before anything
    // is written.
    if (medium->hGlobal == nullptr || GlobalSize(medium->hGlobal) < size)
        return STG_E_MEDIUMFULL;
    std::memcpy(GlobalLock(medium->hGlobal), fData, size);
    GlobalUnlock(medium->hGlobal);
    return S_OK;
}

HRESULT LOleDataObject::QueryGetData(FORMATETC* format)
{
    if (fOutsideData != nullptr)
        return fOutsideData->QueryGetData(format);
    if (!IsDragItemFormat(format))
        return DV_E_FORMATETC;
    return fData == nullptr ? E_UNEXPECTED : S_OK;
}

HRESULT LOleDataObject::GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out)
{
    if (in == nullptr || out == nullptr)
        return E_INVALIDARG;
    *out = *in;
    return DATA_S_SAMEFORMATETC;
}

HRESULT LOleDataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT LOleDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    if (fOutsideData != nullptr)
        return fOutsideData->EnumFormatEtc(direction, formats);
    return E_NOTIMPL;
}

HRESULT LOleDataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT LOleDataObject::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT LOleDataObject::EnumDAdvise(IEnumSTATDATA** advisers)
{
    if (advisers != nullptr)
        *advisers = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

Boolean LOleDataObject::SetDragItem(OSType itemType, const void* bytes, UInt32 size)
{
    fItemType = itemType;
    if (fData != nullptr)
        GlobalFree(fData);
    // The size stays zero until the new item is complete. If the allocation fails, fData is null
    // and ReadDroppedData refuses the item.
    fItemSize = 0;
    // Fixed memory: the handle is the block's address.
    fData = GlobalAlloc(GMEM_FIXED, sizeof(SDragStamp) + size);
    SignalIfNot_(fData != 0);
    if (fData == nullptr)
        return false;
    // The serial is raised before use, so the first drag has 1.
    fDragSerial = ++sLastDragSerial;
    const SDragStamp stamp{GetCurrentProcessId(), fDragSerial};
    std::memcpy(fData, &stamp, sizeof stamp);
    // The item follows the stamp: 4 bytes of item make a request for 12 bytes, with the item at
    // offsets 8 to 11.
    std::memcpy(static_cast<char*>(fData) + sizeof stamp, bytes, size);
    fItemSize = size;
    return true;
}

Boolean LOleDataObject::RunOleDrag(IDropSource* source, OSType itemType, const void* bytes,
                                   UInt32 size)
{
    // A drag without its item could only be refused everywhere.
    if (!SetDragItem(itemType, bytes, size))
        return false;
    // The target is cleared on both sides of the drag, so that one left from an earlier drag is
    // not taken for the current one.
    gCurrentDropTarget = nullptr;
    DWORD effect = DROPEFFECT_NONE;
    HRESULT result = S_OK;
    {
        // DoDragDrop returns only after the drop or the cancellation. The inner block ends the
        // mark right then, and from that moment OwnDragFrom no longer accepts this object's stamp.
        LRunningDrag running(*this);
        result = DoDragDrop(this, source, DROPEFFECT_COPY, &effect);
    }
    gCurrentDropTarget = nullptr;
    SignalIfNot_(((HRESULT)(result) >= 0));
    return result >= 0;
}

OSErr LOleDataObject::ReadDroppedData(OSType itemType, void* buffer, UInt32& size) const
{
    if (itemType != fItemType || fData == nullptr)
        return err_BadDragFlavor;
    // A caller with room for 16 bytes gets 4 back in size when the item has 4.
    size = std::min(size, fItemSize);
    std::memcpy(buffer, static_cast<const char*>(fData) + sizeof(SDragStamp), size);
    return noErr;
}

LOleDataObject* LOleDataObject::OwnDragFrom(IDataObject* data)
{
    LOleDataObject* running = LRunningDrag::Current();
    SDragStamp stamp{};
    if (running == nullptr || !ReadStamp(data, stamp))
        return nullptr;
    // Both parts are needed, since each process counts its own serials from 1 and two programs can
    // easily reach the same number. The result is the running object itself and not a cast of the
    // pointer passed in, which may be a proxy made by OLE.
    if (stamp.processID != GetCurrentProcessId() || stamp.dragSerial != running->fDragSerial)
        return nullptr;
    return running;
}

std::string FirstDroppedFile(IDataObject* data)
{
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data == nullptr || FAILED(data->GetData(&format, &medium)))
        return {};
    std::string path;
    if (medium.tymed == TYMED_HGLOBAL) {
        auto drop = static_cast<HDROP>(medium.hGlobal);
        char name[256] = {};
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        if (DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
            const UINT length = DragQueryFileA(drop, 0, name, sizeof name);
            // A name that filled the buffer may have been cut short.
            if (length > 2 && length < 255)
                path.assign(name, length);
        }
    }
    ReleaseStgMedium(&medium);
    return path;
}

// --- LRunningDrag --------------------------------------------------------------------

LRunningDrag::LRunningDrag(LOleDataObject& drag) : fOuter(sCurrent)
{
    // A drag started inside another one hides the outer drag, and the destructor brings it back.
    // The marks must therefore end in the reverse order of their making.
    sCurrent = &drag;
}

LRunningDrag::~LRunningDrag()
{
    sCurrent = fOuter;
}

// --- LOleDropTarget ------------------------------------------------------------------

LOleDropTarget::LOleDropTarget(LWindow* inForWindow) : fLWindow(inForWindow)
{
    SignalIfNot_(inForWindow != 0);
    if (inForWindow == nullptr)
        return;
    // OLE takes a reference when the target is registered and gives it back when it is revoked,
    // which is why the destructor expects a count of exactly 1 at its end. The window must already
    // have its Win32 handle.
    const HRESULT resultCode = RegisterDragDrop(inForWindow->GetWin32Window(), this);
    SignalIfNot_(((HRESULT)(resultCode) >= 0));
}

LOleDropTarget::~LOleDropTarget()
{
    LetGoOfDrag();
    SignalIfNot_(fLWindow != 0);
    if (fLWindow != nullptr) {
        const HRESULT resultCode = RevokeDragDrop(fLWindow->GetWin32Window());
        SignalIfNot_(((HRESULT)(resultCode) >= 0));
    }
    SignalIfNot_(fCOMReferenceCount == 1);
}

HRESULT LOleDropTarget::QueryInterface(REFIID iid, void** object)
{
    return AnswerOneInterface(this, IID_IDropTarget, iid, object);
}

ULONG LOleDropTarget::AddRef()
{
    return ++fCOMReferenceCount;
}

ULONG LOleDropTarget::Release()
{
    return --fCOMReferenceCount;
}

HRESULT LOleDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect)
{
    if (effect == nullptr)
        return E_INVALIDARG;
    LetGoOfDrag();
    fDragData = TakeDrag(data);
    if (fDragData != nullptr) {
        fDragData->AddRef();
        *effect = DROPEFFECT_COPY;
    } else {
        *effect = DROPEFFECT_NONE;
    }
    return DragOver(keys, point, effect);
}

// Only this process's running drag has items we may follow. Any other drag
// is offered to the receivers through the stand-in, which has no item: they
// see the names of shell files, and what they read of the data comes from
// the other program, never as a pointer of ours.
LOleDataObject* LOleDropTarget::TakeDrag(IDataObject* data)
{
    if (LOleDataObject* own = LOleDataObject::OwnDragFrom(data))
        return own;
    if (data == nullptr)
        return nullptr;
    fOutsideDrag.SetDroppedFilePath(FirstDroppedFile(data));
    fOutsideDrag.SetOutsideData(data);
    return &fOutsideDrag;
}

HRESULT LOleDropTarget::DragOver(DWORD keys, POINTL point, DWORD* effect)
{
    if (effect == nullptr)
        return E_INVALIDARG;
    // On entry the effect holds what is permitted and on return what was chosen. If only
    // DROPEFFECT_MOVE is permitted, the copy bit is missing and the answer is none.
    if (fDragData == nullptr || (*effect & DROPEFFECT_COPY) == 0) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    fDragData->SetDropKeys(keys);
    // A QDPoint takes the vertical part first: x 300 and y 40 become {40, 300}. The effect is read
    // from gCurrentDropTarget after this call.
    TrackDragOver(fLWindow->GetQuickDrawPort(), fDragData, QDPoint{SInt16(point.y), SInt16(point.x)});
    *effect = gCurrentDropTarget != nullptr ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
}

HRESULT LOleDropTarget::DragLeave()
{
    // The receivers are told while the drag is still held, as LetGoOfDrag clears the pointer
    // passed here.
    if (fDragData != nullptr)
        LeaveDragWindow(fDragData);
    LetGoOfDrag();
    return S_OK;
}

HRESULT LOleDropTarget::Drop(IDataObject*, DWORD keys, POINTL, DWORD* effect)
{
    if (effect == nullptr)
        return E_INVALIDARG;
    // The drag held since DragEnter is the one already checked as ours. The
    // keys are those at the drop, the button already released.
    SInt32 result = err_DragNotAccepted;
    if (fDragData != nullptr) {
        fDragData->SetDropKeys(keys);
        result = DropOnTarget(fLWindow->GetQuickDrawPort(), fDragData);
    }
    *effect = result == 0 ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    LetGoOfDrag();
    return S_OK;
}

void LOleDropTarget::LetGoOfDrag()
{
    // The null checks allow repeated calls, and DragEnter and the destructor rely on that when no
    // drag is held.
    if (fDragData != nullptr)
        fDragData->Release();
    fDragData = nullptr;
    fOutsideDrag.SetDroppedFilePath({});
    fOutsideDrag.SetOutsideData(nullptr);
}
