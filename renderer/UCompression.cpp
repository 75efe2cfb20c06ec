/*
 * Manages the life of one compressed frame sequence and of the settings it is made with. The first
 * RecordFrame starts a sequence through BeginSequence, which makes the codec, the image
 * description and the frame queue; later frames go straight to that queue. FinishFrames drains the
 * queue and frees both, after which another frame would start a new sequence. Settings are read
 * from the stored block on construction and written back on destruction.
 */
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

// The caller owns the new handle. An empty vector skips the copy, since its data pointer may be
// null.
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
    // A second compressor returns before reading the stored block, and the matching test in the
    // destructor keeps it from writing there.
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
    // The dialog works on a copy, so a cancelled one leaves the settings as they were.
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
    // Finishes a sequence still running, so its description is not lost when the new one is
    // stored; its error is dropped here.
    EndSequence();
    auto codec = TbMakeFrameCodec(fSettings.codec, fSettings.quality);
    ThrowIfNil_(codec);
    // The description must be asked for before the codec is moved into the queue, and copied into
    // the handle before it is moved itself.
    auto description = codec->ImageDescription(rect->right - rect->left, rect->bottom - rect->top, fSettings.quality);
    fImageDescription = HandleOf(description);
    fFrames = std::make_unique<TbFrameQueue>(std::move(codec), fSettings.keyFrameInterval, std::move(description));
}

OSErr UCompression::RecordFrame(PixMapHandle pixels, const QDRect* rect, Media media, TimeValue duration,
                                Boolean lend)
{
    if (!IsValidSource(pixels, rect))
        return noErr;
    // The first frame's rectangle fixes the size in the image description for the whole sequence.
    if (fFrames == nullptr)
        BeginSequence(pixels, rect);
    return fFrames->Add(**pixels, *rect, media, duration, lend);
}

void UCompression::ReclaimFrame()
{
    if (fFrames != nullptr)
        fFrames->Reclaim();
}

OSErr UCompression::FinishFrames()
{
    // Without a sequence this does nothing and answers noErr, so it may be called repeatedly. The
    // error is taken before the queue is destroyed.
    OSErr error = noErr;
    if (fFrames != nullptr)
        error = fFrames->Finish();
    fFrames.reset();
    if (fImageDescription != nullptr)
        TbDisposeHandle(fImageDescription);
    fImageDescription = nullptr;
    return error;
}
