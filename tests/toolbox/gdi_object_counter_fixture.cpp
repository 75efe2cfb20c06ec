/*
 * Swaps entries in the program's own import table so that its calls to GDI and icon functions pass
 * through wrappers here. A wrapper calls the saved original first, then adds the new handle to one
 * shared set or takes the freed one out, and returns the original's result unchanged. Install does
 * the swapping, and LiveHandles reads the size of the set. Handles made before Install are unknown
 * to it, so Install has to run before the code being measured.
 */
#include "gdi_object_counter_fixture.h"

#include <windows.h>

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace {

// Guards the set that Live returns; Made, Freed and LiveHandles take it just around their access,
// not during the Windows call.
std::mutex sLock;

std::unordered_set<void*>& Live()
{
    // Allocated once and never destroyed, so a wrapper called while static objects are being torn
    // down still finds a valid set.
    static auto* live = new std::unordered_set<void*>;
    return *live;
}

// Records a new handle and passes it straight back, so a wrapper can be one return statement.
// Casting to void* lets regions, brushes, bitmaps, fonts, contexts and icons share one set; a
// handle that is already there is counted once.
template <class H>
H Made(H handle)
{
    // A failed creation returns null, and counting it would show a leak that no call could clear.
    if (handle != nullptr) {
        std::lock_guard<std::mutex> hold(sLock);
        Live().insert(reinterpret_cast<void*>(handle));
    }
    return handle;
}

// Erasing a handle that is not in the set does nothing, so freeing an object made before Install,
// or by an unwatched call, cannot push the count below the truth.
void Freed(void* handle)
{
    std::lock_guard<std::mutex> hold(sLock);
    Live().erase(handle);
}

// The original functions, filled when the import table is changed.
decltype(&CreateRectRgn) sCreateRectRgn;
decltype(&CreateRectRgnIndirect) sCreateRectRgnIndirect;
decltype(&CreateEllipticRgn) sCreateEllipticRgn;
decltype(&CreatePolygonRgn) sCreatePolygonRgn;
decltype(&CreateSolidBrush) sCreateSolidBrush;
decltype(&CreatePatternBrush) sCreatePatternBrush;
decltype(&CreateBitmap) sCreateBitmap;
decltype(&CreateCompatibleBitmap) sCreateCompatibleBitmap;
decltype(&CreateDIBSection) sCreateDIBSection;
decltype(&CreateCompatibleDC) sCreateCompatibleDC;
decltype(&CreateFontIndirectA) sCreateFontIndirectA;
// Stays null unless the import table names DeleteObject; PatchImports uses that as its answer.
decltype(&DeleteObject) sDeleteObject;
decltype(&DeleteDC) sDeleteDC;
decltype(&GetIconInfo) sGetIconInfo;
decltype(&LoadImageA) sLoadImageA;
decltype(&CopyIcon) sCopyIcon;
decltype(&CreateIconIndirect) sCreateIconIndirect;
decltype(&DestroyIcon) sDestroyIcon;
decltype(&GetDC) sGetDC;
decltype(&ReleaseDC) sReleaseDC;

// Each wrapper needs exactly the signature and WINAPI convention of the function it replaces,
// because callers jump to it through the import entry without any conversion.
HRGN WINAPI WatchedCreateRectRgn(int l, int t, int r, int b) { return Made(sCreateRectRgn(l, t, r, b)); }
HRGN WINAPI WatchedCreateRectRgnIndirect(const RECT* r) { return Made(sCreateRectRgnIndirect(r)); }
HRGN WINAPI WatchedCreateEllipticRgn(int l, int t, int r, int b)
{
    return Made(sCreateEllipticRgn(l, t, r, b));
}
HRGN WINAPI WatchedCreatePolygonRgn(const POINT* p, int n, int mode)
{
    return Made(sCreatePolygonRgn(p, n, mode));
}
HBRUSH WINAPI WatchedCreateSolidBrush(COLORREF c) { return Made(sCreateSolidBrush(c)); }
HBRUSH WINAPI WatchedCreatePatternBrush(HBITMAP b) { return Made(sCreatePatternBrush(b)); }
HBITMAP WINAPI WatchedCreateBitmap(int w, int h, UINT p, UINT b, const void* bits)
{
    return Made(sCreateBitmap(w, h, p, b, bits));
}
HBITMAP WINAPI WatchedCreateCompatibleBitmap(HDC dc, int w, int h)
{
    return Made(sCreateCompatibleBitmap(dc, w, h));
}
HBITMAP WINAPI WatchedCreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                       DWORD offset)
{
    return Made(sCreateDIBSection(dc, info, usage, bits, section, offset));
}
HDC WINAPI WatchedCreateCompatibleDC(HDC dc) { return Made(sCreateCompatibleDC(dc)); }
HFONT WINAPI WatchedCreateFontIndirectA(const LOGFONTA* f) { return Made(sCreateFontIndirectA(f)); }
BOOL WINAPI WatchedDeleteObject(HGDIOBJ o)
{
    // The handle leaves the set only when the call reports success, so a refused delete stays
    // counted.
    const BOOL done = sDeleteObject(o);
    if (done)
        Freed(o);
    return done;
}
BOOL WINAPI WatchedDeleteDC(HDC dc)
{
    const BOOL done = sDeleteDC(dc);
    if (done)
        Freed(dc);
    return done;
}
BOOL WINAPI WatchedGetIconInfo(HICON icon, ICONINFO* info)
{
    const BOOL done = sGetIconInfo(icon, info);
    // GetIconInfo creates bitmaps that the caller must delete, so both are recorded. A black and
    // white icon has no colour bitmap; Made skips that null.
    if (done) {
        Made(info->hbmColor);
        Made(info->hbmMask);
    }
    return done;
}
HANDLE WINAPI WatchedLoadImageA(HINSTANCE module, LPCSTR name, UINT type, int w, int h, UINT flags)
{
    return Made(sLoadImageA(module, name, type, w, h, flags));
}
HICON WINAPI WatchedCopyIcon(HICON icon) { return Made(sCopyIcon(icon)); }
HICON WINAPI WatchedCreateIconIndirect(PICONINFO info) { return Made(sCreateIconIndirect(info)); }
BOOL WINAPI WatchedDestroyIcon(HICON icon)
{
    const BOOL done = sDestroyIcon(icon);
    if (done)
        Freed(icon);
    return done;
}
// A borrowed context counts like a created one until ReleaseDC returns nonzero for it.
HDC WINAPI WatchedGetDC(HWND window) { return Made(sGetDC(window)); }
int WINAPI WatchedReleaseDC(HWND window, HDC dc)
{
    const int done = sReleaseDC(window, dc);
    if (done)
        Freed(dc);
    return done;
}

// One row of the table: the imported name, where to keep the original address, and the function to
// put in its place.
struct Watch {
    const char* name;
    void** original;
    void* replacement;
};

// WATCH(GetDC) becomes {"GetDC", &sGetDC, &WatchedGetDC}, so the pointer and the wrapper must
// follow this naming.
#define WATCH(function) \
    {#function, reinterpret_cast<void**>(&s##function), reinterpret_cast<void*>(&Watched##function)}

const Watch kWatches[] = {
    WATCH(CreateRectRgn), WATCH(CreateRectRgnIndirect), WATCH(CreateEllipticRgn), WATCH(CreatePolygonRgn),
    WATCH(CreateSolidBrush), WATCH(CreatePatternBrush), WATCH(CreateBitmap), WATCH(CreateCompatibleBitmap),
    WATCH(CreateDIBSection), WATCH(CreateCompatibleDC), WATCH(CreateFontIndirectA), WATCH(DeleteObject),
    WATCH(DeleteDC), WATCH(GetIconInfo), WATCH(LoadImageA), WATCH(CopyIcon), WATCH(CreateIconIndirect),
    WATCH(DestroyIcon), WATCH(GetDC), WATCH(ReleaseDC),
};

#undef WATCH

// Puts the replacement of every watched function into one import entry.
bool Patch(IMAGE_THUNK_DATA* names, IMAGE_THUNK_DATA* addresses, BYTE* base)
{
    // The two arrays run in parallel: entry n of the first still holds the name of the function
    // whose loaded address is entry n of the second. A zero entry ends the list.
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
        // An import by ordinal carries no name to compare.
        if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
            continue;
        const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
        for (const Watch& watch : kWatches) {
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), watch.name) != 0)
                continue;
            // Import entries may lie in read-only memory, so the page is made writable for the
            // change and then given back its former protection.
            DWORD protection = 0;
            if (!VirtualProtect(&addresses->u1.Function, sizeof(addresses->u1.Function), PAGE_READWRITE,
                                &protection))
                return false;
            *watch.original = reinterpret_cast<void*>(addresses->u1.Function);
            // The original was stored just before, so a wrapper reached through this entry already
            // has a function to call.
            addresses->u1.Function = reinterpret_cast<ULONG_PTR>(watch.replacement);
            VirtualProtect(&addresses->u1.Function, sizeof(addresses->u1.Function), protection, &protection);
        }
    }
    return true;
}

bool PatchImports()
{
    // A null name gives the base of the running executable. Calls made inside other DLLs go
    // through their own tables and are not counted.
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;
    // Offsets in the headers are relative to the module base; a descriptor with a zero name ends
    // the array.
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name != 0;
         ++entry) {
        const char* dll = reinterpret_cast<const char*>(base + entry->Name);
        // The spelling of DLL names varies in case between import libraries, hence the comparison
        // that ignores it.
        if (lstrcmpiA(dll, "gdi32.dll") != 0 && lstrcmpiA(dll, "user32.dll") != 0)
            continue;
        if (!Patch(reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk),
                   reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk), base))
            return false;
    }
    // A program that links no code freeing icons or contexts imports none of
    // those calls; one whose creators are watched but not their freer would
    // only show leaks that are not there, never hide one.
    return sDeleteObject != nullptr;
}

} // namespace

namespace GdiObjectCounter {

bool Install()
{
    // The static runs the patch a single time and keeps its result, even a failure. A second pass
    // would save the wrappers as their own originals, and each would then call itself without end.
    static const bool installed = PatchImports();
    return installed;
}

std::size_t LiveHandles()
{
    std::lock_guard<std::mutex> hold(sLock);
    return Live().size();
}

} // namespace GdiObjectCounter
