/*
 * Keeps the place of a datum in a file and reads its bytes into a handle when they are first asked
 * for, then again if the memory manager has purged them.
 */
#include "core/TLazyDatum.h"

#include "core/LFile.h"
#include "core/UDebugging.h"
#include "toolbox/Toolbox.h"

TLazyDatum::TLazyDatum(LFile* file, SInt32 offset, SInt32 length)
    : fFile(file), fOffset(offset), fLength(length)
{
}

TLazyDatum::~TLazyDatum()
{
    if (fHandle != nullptr)
        TbDisposeHandle(fHandle);
}

void TLazyDatum::ReadInto(Handle handle)
{
    // Locked so that the block cannot move while the file is read into *handle.
    TbLockHandle(handle);
    if (fFile == nullptr || fOffset < 0)
        Throw_(paramErr);
    const SInt16 ref = fFile->GetDataFileRef();
    ThrowIfOSErr_(TbSetFilePosition(ref, kFileFromStart, fOffset));
    SInt32 count = fLength;
    ThrowIfOSErr_(TbReadFile(ref, &count, *handle));
}

void TLazyDatum::LoadLazyDatum(Boolean& outLoadedAfresh)
{
    outLoadedAfresh = fLoaded;
    // A handle whose master pointer is nil has been purged; it is refilled below rather than
    // replaced, so copies of it stay valid.
    if (fHandle != nullptr && *fHandle != nullptr)
        return;
    try {
        if (fHandle == nullptr) {
            fHandle = TbNewHandle(fLength);
            ThrowIfNil_(fHandle);
        } else {
            TbReallocateHandle(fHandle, fLength);   // the block was purged
            ThrowIfOSErr_(TbMemError());
        }
        ReadInto(fHandle);
    } catch (ExceptionCode code) {
        if (fHandle != nullptr)
            TbDisposeHandle(fHandle);
        fHandle = nullptr;
        Throw_(code);
    }
    outLoadedAfresh = true;
    fLoaded = true;
}
