/*
 * Holds what the movie codecs have in common: the image description built from a codec's Kind and
 * Name, the uncompressed codec, and the function that creates a codec for a kind. The description
 * is a fixed block of 86 bytes, filled by offset in big-endian order.
 */
#include "toolbox/TbFrameCodec.h"

#include "toolbox/TbByteOrder.h"
#include "toolbox/TbJpegCodec.h"
#include "toolbox/TbRleCodec.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kDescriptionSize = 86;
// 72.0 as a 16.16 fixed-point number, 0x00480000.
constexpr std::uint32_t kSeventyTwoDpi = 72u << 16;
constexpr std::size_t kNameField = 32;
constexpr std::uint16_t kDepth24 = 24;
// No colour table of its own.
constexpr std::int16_t kNoColourTable = -1;
constexpr std::uint32_t kMaxQuality = 1023;

} // namespace

std::vector<std::uint8_t> TbFrameCodec::ImageDescription(int width, int height, int quality) const
{
    // Starts as zeros, so fields that are not written below are 0.
    std::vector<std::uint8_t> d(kDescriptionSize, 0);
    using namespace TbBigEndian;
    WriteU32(&d[0], kDescriptionSize);
    WriteU32(&d[4], Kind());
    WriteU16(&d[14], 1);   // data reference: the movie's own file
    // version, revision and vendor stay 0
    const std::uint32_t scaled = std::uint32_t(quality) * kMaxQuality / kBestQuality;
    // Quality 0 to 100 is scaled to 0 to 1023, rounding down: 50 gives 511.
    WriteU32(&d[24], scaled);   // temporal quality
    WriteU32(&d[28], scaled);   // spatial quality
    WriteU16(&d[32], std::uint16_t(width));
    WriteU16(&d[34], std::uint16_t(height));
    WriteU32(&d[36], kSeventyTwoDpi);
    WriteU32(&d[40], kSeventyTwoDpi);
    WriteU16(&d[48], 1);   // frames per sample
    // The name is a Pascal string in bytes 50 to 81. One length byte leaves room for 31
    // characters; more would run into the depth at 82.
    const std::size_t length = std::min(std::strlen(Name()), kNameField - 1);
    d[50] = std::uint8_t(length);
    std::memcpy(&d[51], Name(), length);
    WriteU16(&d[82], kDepth24);
    WriteS16(&d[84], kNoColourTable);
    return d;
}

bool TbRawCodec::Encode(const TbRgbFrame& frame, bool, std::vector<std::uint8_t>& out)
{
    out.insert(out.end(), frame.rgb.begin(), frame.rgb.end());
    return true;
}

// The sample is the frame's rows as they are: an empty sample takes them
// whole.
bool TbRawCodec::EncodeTaking(TbRgbFrame& frame, bool keyFrame, std::vector<std::uint8_t>& out)
{
    // A swap would hand bytes already in out to the frame, so these are kept by appending a copy.
    if (!out.empty())
        return Encode(frame, keyFrame, out);
    // The buffers change places without copying. TbFrameQueue clears its sample before the call
    // and so comes this way.
    out.swap(frame.rgb);
    return true;
}

// The quality matters to the JPEG codec alone. Test the result for nil before giving it to a
// TbFrameQueue, whose constructor may call Twin on it.
std::unique_ptr<TbFrameCodec> TbMakeFrameCodec(OSType kind, int quality)
{
    switch (kind) {
    case kRawCodec:
        return std::make_unique<TbRawCodec>();
    case kAnimationCodec:
        return std::make_unique<TbRleCodec>();
    case kPhotoJpegCodec:
        return std::make_unique<TbJpegCodec>(quality);
    default:
        return nullptr;
    }
}
