// Shortening a Pascal string to a pixel width with "...". The widths come
// from the current port's font, so every expectation here is measured in
// the test itself on the same port, never assumed of a particular font.
#include "core/UPascalString.h"
#include "toolbox/TbDrawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// An offscreen world made current for the test's life: a port with a font
// of its own to measure in.
class TruncateToWidthOnAPort : public testing::Test {
protected:
    void SetUp() override
    {
        QDRect bounds{0, 0, 16, 16};
        ASSERT_EQ(TbNewOffscreenInFormat(&fWorld, kPixelFormatBGRA, &bounds, nullptr, nullptr, 0), noErr);
        fPortBefore = TbGetCurrentPort();
        TbSetPort(fWorld);
    }
    void TearDown() override
    {
        TbSetPort(fPortBefore);
        TbDisposeOffscreenWorld(fWorld);
    }

    static SInt32 Width(const std::string& text) { return TbTextWidth(text.data(), 0, SInt32(text.size())); }

    // The text as TruncateToWidth leaves it, with its result.
    static std::string Truncated(const std::string& text, SInt32 width, SInt16& outResult)
    {
        Str255 buffer;
        buffer[0] = UInt8(text.size());
        std::memcpy(buffer + 1, text.data(), text.size());
        outResult = TruncateToWidth(SInt16(width), buffer);
        return std::string(reinterpret_cast<const char*>(buffer + 1), buffer[0]);
    }

    WorldPtr fWorld = nullptr;
    PortPtr fPortBefore = nullptr;
};

const std::string kSentence = "The quick brown fox jumps over the lazy dog";

} // namespace

TEST_F(TruncateToWidthOnAPort, ATextNarrowerThanTheWidthStaysAsItIs)
{
    const SInt32 whole = Width(kSentence);
    ASSERT_GT(whole, Width("..."));
    SInt16 result = 9;
    EXPECT_EQ(Truncated(kSentence, whole + 1, result), kSentence);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Truncated("", 1, result), "");
    EXPECT_EQ(result, 0);

    // Exactly as wide as the width is not narrower: it is cut.
    const std::string cut = Truncated(kSentence, whole, result);
    EXPECT_EQ(result, 1);
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LT(cut.size() - 3, kSentence.size());
}

TEST_F(TruncateToWidthOnAPort, AWidthBelowTheEllipsisLeavesOnlyTheEllipsis)
{
    const SInt32 ellipsis = Width("...");
    ASSERT_GT(ellipsis, 0);
    for (SInt32 width : {ellipsis - 1, SInt32(1), SInt32(0), SInt32(-40)}) {
        SInt16 result = 9;
        EXPECT_EQ(Truncated(kSentence, width, result), "...") << width;
        EXPECT_EQ(result, -1) << width;
    }
}

// Whatever the guess the cut starts from, it ends with the longest start of
// the text that fits the room left beside "...", or one character less.
TEST_F(TruncateToWidthOnAPort, TheCutKeepsWhatFitsBesideTheEllipsisInThePortsFont)
{
    for (SInt16 size : {9, 12, 24}) {
        TbSetTextSize(size);
        const SInt32 ellipsis = Width("...");
        const SInt32 whole = Width(kSentence);
        for (SInt32 width = ellipsis; width <= whole; ++width) {
            SInt16 result = 9;
            const std::string cut = Truncated(kSentence, width, result);
            SCOPED_TRACE(testing::Message() << "size " << size << " width " << width << ": " << cut);
            ASSERT_EQ(result, 1);
            ASSERT_GE(cut.size(), 3u);
            ASSERT_EQ(cut.substr(cut.size() - 3), "...");
            const std::string kept = cut.substr(0, cut.size() - 3);
            ASSERT_LT(kept.size(), kSentence.size());
            ASSERT_EQ(kSentence.compare(0, kept.size(), kept), 0);
            const SInt32 room = width - ellipsis;
            EXPECT_LE(Width(kept), room);
            EXPECT_GE(Width(kSentence.substr(0, kept.size() + 1)), room);
        }
    }
}

TEST_F(TruncateToWidthOnAPort, ALongTextCutNearItsEndStillEndsInTheEllipsisWithin255Characters)
{
    // Wide letters put the first guess within three characters of the end,
    // where appending "..." would run past 255 characters.
    const std::string text(255, 'W');
    const SInt32 whole = Width(text);
    const SInt32 ellipsis = Width("...");
    for (SInt32 width : {whole - 1, whole - Width("W"), whole - 2 * Width("W")}) {
        SCOPED_TRACE(width);
        SInt16 result = 9;
        const std::string cut = Truncated(text, width, result);
        EXPECT_EQ(result, 1);
        ASSERT_LE(cut.size(), 255u);
        ASSERT_GE(cut.size(), 3u);
        EXPECT_EQ(cut.substr(cut.size() - 3), "...");
        const std::string kept = cut.substr(0, cut.size() - 3);
        EXPECT_EQ(kept, std::string(kept.size(), 'W'));
        EXPECT_LE(Width(kept), width - ellipsis);
        if (Width(std::string(252, 'W')) <= width - ellipsis) {
            EXPECT_EQ(kept.size(), 252u) << "as much as fits in front of the ellipsis";
        }
    }
}
