// A drag from another program, for the tests of what the program's windows
// take from one: it puts the cursor on a point of the screen and runs an
// OLE drag of one thing there, letting go once the window under the cursor
// has been asked about it a few times, as a steady hand would.
//
//   foreign_drag X Y item PROCESS SERIAL ADDRESS
//       offers the program's private drag format, its block the stamp of
//       the process id and drag serial given followed by the address's
//       bytes: what a drag of the program's own carries;
//   foreign_drag X Y file PATH
//       offers the file as the shell does.
//
// Its exit code is 16 plus the drop effect when it let go, 32 when the drag
// was cancelled, 1 when it could not run.
#include "toolkit/w_DragDrop.h"

#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// How many times the source is asked before it lets go: the first asks
// enter the window and move over it.
constexpr int kAsksBeforeDrop = 6;

class TDataObject : public IDataObject {
public:
    TDataObject(CLIPFORMAT format, std::vector<char> block) : fFormat(format), fBlock(std::move(block)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerOne(this, IID_IDataObject, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fReferences; }
    ULONG STDMETHODCALLTYPE Release() override { return --fReferences; }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK || medium == nullptr)
            return DV_E_FORMATETC;
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, fBlock.size());
        if (copy == nullptr)
            return STG_E_MEDIUMFULL;
        std::memcpy(GlobalLock(copy), fBlock.data(), fBlock.size());
        GlobalUnlock(copy);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return format != nullptr && format->cfFormat == fFormat && (format->tymed & TYMED_HGLOBAL) != 0
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        if (out != nullptr)
            out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        FORMATETC offered{fFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &offered, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    static HRESULT AnswerOne(IUnknown* self, REFIID offered, REFIID asked, void** object)
    {
        if (object == nullptr)
            return E_POINTER;
        if (IsEqualIID(asked, IID_IUnknown) || IsEqualIID(asked, offered)) {
            *object = self;
            self->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }

private:
    CLIPFORMAT fFormat;
    std::vector<char> fBlock;
    ULONG fReferences = 1;
};

// Holds on for a few asks whatever the buttons say, then lets go.
class TDropSource : public IDropSource {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return TDataObject::AnswerOne(this, IID_IDropSource, iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fReferences; }
    ULONG STDMETHODCALLTYPE Release() override { return --fReferences; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override
    {
        return ++fAsks < kAsksBeforeDrop ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    int fAsks = 0;
    ULONG fReferences = 1;
};

std::vector<char> ItemBlock(DWORD process, UInt32 serial, std::uint64_t address)
{
    const SDragStamp stamp{process, serial};
    const auto item = static_cast<std::uintptr_t>(address);
    std::vector<char> block(sizeof stamp + sizeof item);
    std::memcpy(block.data(), &stamp, sizeof stamp);
    std::memcpy(block.data() + sizeof stamp, &item, sizeof item);
    return block;
}

// The shell's form: the list of names after its header, each ended, the
// list ended once more.
std::vector<char> FileBlock(const std::string& path)
{
    DROPFILES header{};
    header.pFiles = sizeof header;
    std::vector<char> block(sizeof header + path.size() + 2, 0);
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, path.data(), path.size());
    return block;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
        return 1;
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const std::string kind = argv[3];
    CLIPFORMAT format = 0;
    std::vector<char> block;
    if (kind == "item" && argc == 7) {
        format = kDragItemFormat;
        block = ItemBlock(DWORD(std::strtoul(argv[4], nullptr, 10)), UInt32(std::strtoul(argv[5], nullptr, 10)),
                          std::strtoull(argv[6], nullptr, 16));
    } else if (kind == "file" && argc == 5) {
        format = CF_HDROP;
        block = FileBlock(argv[4]);
    } else {
        return 1;
    }
    if (FAILED(OleInitialize(nullptr)))
        return 1;
    SetCursorPos(x, y);
    TDataObject data(format, std::move(block));
    TDropSource source;
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect);
    OleUninitialize();
    if (result == DRAGDROP_S_DROP)
        return 16 + int(effect);
    return result == DRAGDROP_S_CANCEL ? 32 : 1;
}
