#include "renderer/UCompression.h"

#include "core/UDebugging.h"
#include "renderer/TMovieSettingsDialog.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbMovies.h"

#include <cstring>

UCompression* UCompression::sSingleInstance = nullptr;
Handle* UCompression::sStoredSettings = nullptr;

namespace {

Boolean IsEmpty(const QDRect& r)
{
    return r.bottom <= r.top || r.right <= r.left;
}

Handle HandleOf(const std::vector<std::uint8_t>& bytes)
{
    Handle handle = TbNewHandle(SInt32(bytes.size()));
    ThrowIfNil_(handle);
    if (!bytes.empty())
        std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

} // namespace

UCompression::UCompression()
{
    if (sSingleInstance != nullptr) {
        SignalString_("UCompression::sSingleInstance != NULL");
        return;
    }
    sSingleInstance = this;
    if (HasStoredSettings())
        fSettings = ReadMovieSettingsBlock(*sStoredSettings);
}

UCompression::~UCompression()
{
    if (fImageDescription != nullptr) {
        SignalString_("fImageDescription != NULL");
        EndSequence();
    }
    if (sSingleInstance != this)
        return;
    sSingleInstance = nullptr;
    if (sStoredSettings == nullptr)
        return;
    // A block that cannot be made leaves the one kept before.
    if (Handle block = MakeMovieSettingsBlock(fSettings)) {
        if (*sStoredSettings != nullptr)
            TbDisposeHandle(*sStoredSettings);
        *sStoredSettings = block;
    }
}

Boolean UCompression::HasStoredSettings()
{
    return sStoredSettings != nullptr && *sStoredSettings != nullptr;
}

Boolean UCompression::RequestSettings()
{
    SMovieSettings chosen = fSettings;
    if (!RunMovieSettingsDialog(chosen))
        return false;
    return SetSettings(chosen);
}

Boolean UCompression::SetSettings(const SMovieSettings& settings)
{
    if (!AreUsableMovieSettings(settings))
        return false;
    fSettings = settings;
    return true;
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
    fCodec = TbMakeFrameCodec(fSettings.codec, fSettings.quality);
    ThrowIfNil_(fCodec);
    fImageDescription =
        HandleOf(fCodec->ImageDescription(rect->right - rect->left, rect->bottom - rect->top, fSettings.quality));
    fFrameNumber = 0;
    fSequenceStarted = true;
}

Boolean UCompression::CompressFrame(PixMapHandle pixels, const QDRect* rect, const UInt8** outData,
                                    SInt32* outSize, SInt16* outSyncFlags)
{
    if (!IsValidSource(pixels, rect))
        return false;
    if (!fSequenceStarted)
        BeginSequence(pixels, rect);
    TbReadRgbFrame(**pixels, *rect, fFrame);
    fSample.clear();
    // The frame is read afresh each time, so the codec may keep its pixels.
    const bool key = fCodec->EncodeTaking(fFrame, fFrameNumber % fSettings.keyFrameInterval == 0, fSample);
    *outData = fSample.data();
    *outSize = SInt32(fSample.size());
    *outSyncFlags = key ? 0 : kMediaSampleNotSync;
    ++fFrameNumber;
    return true;
}

void UCompression::EndSequence()
{
    if (fImageDescription != nullptr)
        TbDisposeHandle(fImageDescription);
    fImageDescription = nullptr;
    fCodec.reset();
    fSequenceStarted = false;
    // A recording's megabytes go with it.
    std::vector<std::uint8_t>().swap(fSample);
    fFrame = TbRgbFrame();
}
