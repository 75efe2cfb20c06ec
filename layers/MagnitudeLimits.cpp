/*
 * Turns the view's automatic magnitude limit into the limits for stars and for deep-sky objects,
 * and loads and stores the settings behind them. Both getters hand their own offset and cap to one
 * shared calculation. Reading and writing must keep the same field order and version test, as
 * values are matched by position alone.
 */
#include "layers/MagnitudeLimits.h"

#include "core/LStream.h"
#include "renderer/TProjector.h"
#include "renderer/TSkyCanvas.h"

namespace {

// 16-bit arithmetic throughout, as the stored limits are.
SInt16 GetLimits(const MagnitudeLimits& limits, TSkyCanvas* scene, SInt32 offset, SInt32 cap,
                 SInt16& outAutomatic, SInt16& outLimit)
{
    outAutomatic = scene->fProjector->GetAutoMagnitudeLimit(scene->fPrinting);
    outLimit = outAutomatic;
    SInt16 result = outLimit;
    if (!limits.fAutomaticOnly) {
        // With an automatic limit of 650, an offset of -100 makes both limits 550; +100 returns
        // 750 but leaves outLimit at 650.
        result = SInt16(outLimit + offset);
        if (result < outLimit)
            outLimit = result;
    }
    // The caps apply even when only the automatic limit is used; outAutomatic stays uncapped.
    if (limits.fCapsOn) {
        if (outLimit > cap)
            outLimit = SInt16(cap);
        if (result > cap)
            result = SInt16(cap);
    }
    return result;
}

} // namespace

SInt16 GetStarLimits(const MagnitudeLimits& limits, TSkyCanvas* scene, SInt16& outAutomatic,
                     SInt16& outLimit)
{
    return GetLimits(limits, scene, limits.fStarOffset, limits.fStarCap, outAutomatic, outLimit);
}

SInt16 GetDeepSkyLimits(const MagnitudeLimits& limits, TSkyCanvas* scene, SInt16& outAutomatic,
                        SInt16& outLimit)
{
    return GetLimits(limits, scene, limits.fDeepSkyOffset, limits.fDeepSkyCap, outAutomatic,
                     outLimit);
}

void InitMagnitudeLimits(MagnitudeLimits& limits)
{
    limits = MagnitudeLimits{};
}

void ReadMagnitudeLimits(MagnitudeLimits& limits, LStream* stream, SInt32 version)
{
    limits.fAutomaticOnly = stream->ReadBoolean();
    limits.fStarOffset = stream->ReadInt32();
    limits.fDeepSkyOffset = stream->ReadInt32();
    if (version >= kMagnitudeCapsVersion) {
        limits.fCapsOn = stream->ReadBoolean();
        limits.fStarCap = stream->ReadInt32();
        limits.fDeepSkyCap = stream->ReadInt32();
    } else {
        // Older data has no caps, so the defaults replace whatever the struct held before.
        const MagnitudeLimits defaults;
        limits.fCapsOn = defaults.fCapsOn;
        limits.fStarCap = defaults.fStarCap;
        limits.fDeepSkyCap = defaults.fDeepSkyCap;
    }
}

void WriteMagnitudeLimits(const MagnitudeLimits& limits, LStream* stream, SInt32 version)
{
    stream->WriteBoolean(limits.fAutomaticOnly);
    stream->WriteInt32(limits.fStarOffset);
    stream->WriteInt32(limits.fDeepSkyOffset);
    // Stops where the reader stops for these versions; extra values would shift whatever is read
    // next.
    if (version < kMagnitudeCapsVersion)
        return;
    stream->WriteBoolean(limits.fCapsOn);
    stream->WriteInt32(limits.fStarCap);
    stream->WriteInt32(limits.fDeepSkyCap);
}

void CopyMagnitudeLimits(MagnitudeLimits& to, const MagnitudeLimits& from)
{
    to = from;
}
