#include "renderer/UCompression.h"

#include "core/UDebugging.h"
#include "toolbox/TbMemory.h"

#include <algorithm>
#include <cstring>

UCompression* UCompression::sSingleInstance = nullptr;

namespace {

// The part of the rectangle that lies inside the map.
QDRect ClipToMap(const PixelMap& map, const QDRect& rect)
{
    return QDRect{std::max(rect.top, map.bounds.top), std::max(rect.left, map.bounds.left),
                  std::min(rect.bottom, map.bounds.bottom), std::min(rect.right, map.bounds.right)};
}

Boolean IsEmpty(const QDRect& r)
{
    return r.bottom <= r.top || r.right <= r.left;
}

} // namespace

UCompression::UCompression()
{
    if (sSingleInstance != nullptr) {
        SignalString_("UCompression::sSingleInstance != NULL");
        return;
    }
    sSingleInstance = this;
}

UCompression::~UCompression()
{
    if (fImageDescription != nullptr) {
        SignalString_("fImageDescription != NULL");
        EndSequence();
    }
    if (sSingleInstance == this)
        sSingleInstance = nullptr;
}

Boolean UCompression::IsValidSource(PixMapHandle pixels, const QDRect* rect)
{
    return pixels != nullptr && *pixels != nullptr && rect != nullptr && !IsEmpty(*rect)
           && (**pixels).baseAddr != nullptr;
}

void UCompression::BeginSequence(PixMapHandle pixels, const QDRect* rect)
{
    if (!IsValidSource(pixels, rect))
        Throw_(1);
    EndSequence();
    const SFrameDescription description{SInt16(rect->right - rect->left), SInt16(rect->bottom - rect->top),
                                        (**pixels).pixelSize, (**pixels).pixelFormat};
    fImageDescription = TbNewHandle(sizeof description);
    ThrowIfNil_(fImageDescription);
    std::memcpy(*fImageDescription, &description, sizeof description);
    fSequenceStarted = true;
}

Boolean UCompression::CompressFrame(PixMapHandle pixels, const QDRect* rect, Handle* outData,
                                    SInt32* outSize, SInt16* outSyncFlags)
{
    if (!IsValidSource(pixels, rect))
        return false;
    if (!fSequenceStarted)
        BeginSequence(pixels, rect);
    const PixelMap& map = **pixels;
    const QDRect part = ClipToMap(map, *rect);
    const SInt32 bytesPerPixel = map.pixelSize / 8;
    const SInt32 rowBytes = map.rowBytes & kRowBytesMask;
    const SInt32 lineBytes = IsEmpty(part) ? 0 : (part.right - part.left) * bytesPerPixel;
    const SInt32 lines = IsEmpty(part) ? 0 : part.bottom - part.top;
    Handle data = TbNewHandle(lineBytes * lines);
    ThrowIfNil_(data);
    for (SInt32 line = 0; line < lines; ++line) {
        const Ptr source = map.baseAddr + (part.top - map.bounds.top + line) * rowBytes
                           + (part.left - map.bounds.left) * bytesPerPixel;
        std::memcpy(*data + line * lineBytes, source, lineBytes);
    }
    *outData = data;
    *outSize = lineBytes * lines;
    *outSyncFlags = 0;   // every frame stands alone
    return true;
}

void UCompression::EndSequence()
{
    if (fImageDescription != nullptr)
        TbDisposeHandle(fImageDescription);
    fImageDescription = nullptr;
    fSequenceStarted = false;
}
