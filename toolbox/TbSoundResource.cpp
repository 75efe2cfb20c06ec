/*
 * Finds the sampled sounds in an 'snd ' resource and prepares their samples for output.
 * TbReadSoundResource locates the command list with FirstCommandOffset, walks it, and has
 * ReadHeader check and describe the sound of each playing command. The sounds found point into the
 * resource's own bytes, so that memory must stay in place until TbConvertSamples has copied them.
 */
#include "toolbox/TbSoundResource.h"

#include "toolbox/TbByteOrder.h"

#include <cstdint>
#include <utility>

namespace {

constexpr UInt16 kSampledSoundFormat = 5;
constexpr UInt16 kSoundCommand = 80;
constexpr UInt16 kBufferCommand = 81;
// With this bit set, the command's last four bytes are the offset of a sound header from the start
// of the resource.
constexpr UInt16 kCommandAtOffset = 0x8000;
constexpr UInt8 kStandardEncoding = 0x00;
constexpr UInt8 kExtendedEncoding = 0xFF;
constexpr SInt64 kStandardHeaderBytes = 22;
constexpr SInt64 kExtendedHeaderBytes = 64;
constexpr SInt64 kCommandBytes = 8;
constexpr SInt64 kDataFormatBytes = 6;

// Big-endian reads within the resource; every read is checked by the caller
// against the size first.
struct ResourceBytes {
    const UInt8* data;
    SInt64 size;

    // Offsets and counts come from the data as up to 32 bits; adding them in 64 bits keeps a large
    // pair from wrapping round to a small sum.
    bool Has(SInt64 offset, SInt64 count) const { return offset >= 0 && count >= 0 && offset + count <= size; }
    UInt16 Word(SInt64 offset) const { return TbBigEndian::ReadU16(data + offset); }
    UInt32 Long(SInt64 offset) const { return TbBigEndian::ReadU32(data + offset); }
};

// Offset of the first command of a format 1 or format 2 resource, or -1.
SInt64 FirstCommandOffset(const ResourceBytes& bytes)
{
    if (!bytes.Has(0, 4))
        return -1;
    switch (bytes.Word(0)) {
    case 1: {
        const SInt64 formats = bytes.Word(2);
        for (SInt64 i = 0; i < formats; ++i) {
            const SInt64 at = 4 + i * kDataFormatBytes;
            if (!bytes.Has(at, kDataFormatBytes) || bytes.Word(at) != kSampledSoundFormat)
                return -1;
        }
        // This is where the command count stands, with the first command two bytes after it. One
        // data format gives 4 + 6 = 10.
        return 4 + formats * kDataFormatBytes;
    }
    case 2:
        return 4;
    default:
        return -1;
    }
}

OSErr ReadHeader(const ResourceBytes& bytes, SInt64 at, TbSampledSound& sound)
{
    if (!bytes.Has(at, kStandardHeaderBytes) || bytes.Long(at) != 0)
        return badFormat;   // samples elsewhere than after the header are not ours to reach
    // The rate is fixed point with 16 bits of fraction, which are dropped: 0x56EE8BA3 gives
    // 0x56EE, or 22254 samples a second.
    const UInt32 rate = bytes.Long(at + 8) >> 16;
    const UInt8 encoding = bytes.data[at + 20];
    SInt64 sampleAt = at + kStandardHeaderBytes;
    SInt64 sampleBytes = 0;
    // The encoding decides what the long at offset 4 means: the number of sample bytes in a
    // standard header, the number of channels in an extended one.
    if (encoding == kStandardEncoding) {
        sound.format = {rate, 1, 8};
        sampleBytes = bytes.Long(at + 4);
    } else if (encoding == kExtendedEncoding) {
        // Only the shorter header has been checked so far, and the fields read next lie beyond it.
        if (!bytes.Has(at, kExtendedHeaderBytes))
            return badFormat;
        const UInt32 channels = bytes.Long(at + 4);
        const UInt16 bits = bytes.Word(at + 48);
        if (channels == 0 || channels > 0xFFFF || (bits != 8 && bits != 16))
            return badFormat;
        sound.format = {rate, UInt16(channels), bits};
        sampleAt = at + kExtendedHeaderBytes;
        // Frames times channels times bytes a sample: 1000 frames of 16-bit stereo are 4000 bytes.
        // The limit on channels keeps the 64-bit product from overflowing.
        sampleBytes = SInt64(bytes.Long(at + 22)) * channels * (bits / 8);
    } else {
        return badFormat;
    }
    // A rate below 1 has become 0 and is refused. A sound with no samples passes.
    if (rate == 0 || !bytes.Has(sampleAt, sampleBytes) || sampleBytes > SInt64(UINT32_MAX))
        return badFormat;
    sound.samples = bytes.data + sampleAt;
    sound.sampleBytes = UInt32(sampleBytes);
    return noErr;
}

} // namespace

OSErr TbReadSoundResource(const UInt8* data, SInt32 size, std::vector<TbSampledSound>& sounds)
{
    sounds.clear();
    // Nil data counts as size 0, so the first check fails and badFormat is answered.
    const ResourceBytes bytes{data, data != nullptr ? size : 0};
    SInt64 at = FirstCommandOffset(bytes);
    if (at < 0 || !bytes.Has(at, 2))
        return badFormat;
    const SInt64 commands = bytes.Word(at);
    at += 2;
    for (SInt64 i = 0; i < commands; ++i, at += kCommandBytes) {
        // The count is only a claim of the data; one larger than the resource can hold ends here.
        // Sounds found before a failure stay in the list, so callers must go by the error.
        if (!bytes.Has(at, kCommandBytes))
            return badFormat;
        const UInt16 command = bytes.Word(at);
        if (command != (kBufferCommand | kCommandAtOffset) && command != (kSoundCommand | kCommandAtOffset))
            continue;   // commands that play nothing leave the samples alone
        TbSampledSound sound;
        if (OSErr err = ReadHeader(bytes, bytes.Long(at + 4), sound); err != noErr)
            return err;
        sounds.push_back(sound);
    }
    return sounds.empty() ? badFormat : noErr;
}

void TbConvertSamples(const TbSampledSound& sound, std::vector<UInt8>& out)
{
    out.assign(sound.samples, sound.samples + sound.sampleBytes);
    if (sound.format.bitsPerSample != 16)
        return;
    // 16-bit samples are stored high byte first and leave low byte first: 12 34 becomes 34 12. An
    // odd byte at the end would stay as it is.
    for (size_t i = 0; i + 1 < out.size(); i += 2)
        std::swap(out[i], out[i + 1]);
}
