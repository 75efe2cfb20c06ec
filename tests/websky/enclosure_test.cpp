// Enclosures: the exact bytes of their stored record, reading records back,
// records that cannot be read (which must give the text that says so, never
// read past the block), and the content's limits.
#include "core/LHandleStream.h"
#include "toolbox/TbResources.h"
#include "websky/TEnclosure.h"

#include "support/assertion_capture.h"
#include "support/open_test_layouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;

// The content given in place of a record that cannot be read. The test compares it to the letter,
// so a change of the program's wording must be made here too.
const std::string kUnreadable = "(This bookmark cannot be read.)";

class Enclosures : public testing::Test {
protected:
    void SetUp() override
    {
        fLayouts = TestSupport::OpenTestLayouts();
        ASSERT_GT(fLayouts, 0);
    }
    void TearDown() override { TbCloseResourceFile(fLayouts); }

    // The open layouts file's number; a value above 0 means it opened. Each test opens it afresh
    // and closes it.
    SInt16 fLayouts = 0;
};

// Takes the name before the title, in the order the record stores them, while the constructor
// takes the title first. Swapping the two strings would still compile.
Bytes Record(const std::string& address, const std::string& name, const std::string& title, UInt16 flags,
             UInt32 serial)
{
    TURLEnclosure link(address, title, name, 1, true, serial);
    link.SetFlags(flags);
    return link.Flatten();
}

TEST_F(Enclosures, FlattenALinkToItsStoredBytes)
{
    // Offset 0 holds the type, 4 the flags, 6 the version and 8 the serial number, the numbers
    // with their low byte first. From 12 come the name and then the title, each after a one-byte
    // length. The address takes the rest, with neither length nor closing zero: 12 + 4 + 2 + 8 =
    // 26 bytes.
    const Bytes golden = {
        0x65, 0x4C, 0x52, 0x55, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x03, 'M', '3', '1', 0x01, 'A',
        'h', 't', 't', 'p', ':', '/', '/', 'a',
    };
    EXPECT_EQ(Record("http://a", "M31", "A", kEnclosureNorthFlag, 3), golden);

    // Both texts fill their one-byte lengths: 12 fixed bytes + 256 for the name + 256 for the
    // title make a header of 524, and the 10-byte address brings the record to 534.
    TURLEnclosure longest(std::string(10, 'x'), std::string(255, 't'), std::string(255, 'n'), 1, true, 0);
    EXPECT_EQ(longest.GetFlatHeaderSize(), 524);
    EXPECT_EQ(longest.Flatten().size(), 534u);
}

TEST_F(Enclosures, ReadBackWhatTheyStore)
{
    const Bytes record = Record("https://example.org/m31", "M 31", "Andromeda", kEnclosureNorthFlag, 0x01020304);
    // The key and the editable state are not in the record; they come from the caller. The values
    // differ from those Record uses, so the checks below show which source was taken.
    const auto read = MakeEnclosure(record.data(), SInt32(record.size()), 0xCAFE0001u, false);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetEnclosureType(), kURLEnclosureType);
    EXPECT_EQ(read->GetContentText(), "https://example.org/m31");
    EXPECT_EQ(read->GetEnclosureName(), "M 31");
    EXPECT_EQ(read->GetEnclosureTitle(), "Andromeda");
    EXPECT_EQ(read->GetFlags(), kEnclosureNorthFlag);
    EXPECT_EQ(read->GetLayerSerial(), 0x01020304u);
    EXPECT_EQ(read->GetKey(), 0xCAFE0001u);
    EXPECT_FALSE(read->IsEditable());
    EXPECT_FALSE(read->IsChanged());
    EXPECT_EQ(read->Flatten(), record);
}

struct UnreadableRecord {
    const char* what;
    Bytes record;
};

TEST_F(Enclosures, RecordsThatCannotBeReadGiveTheTextThatSaysSo)
{
    // The name's length stands at 12, "Vega" at 13 to 16, the title's length at 17, "Page" at 18
    // to 21 and the address from 22, 35 bytes in all. The offsets changed and cut at below hold
    // only for these strings.
    const Bytes sound = Record("http://x.org/", "Vega", "Page", 0, 7);
    Bytes version2 = sound;
    version2[6] = 2;
    Bytes nameTooLong = sound;
    nameTooLong[12] = 200;   // the name would run far past the block
    Bytes titleTooLong = sound;
    // The title would end at 18 + 30 = 48, past the 35 bytes there are.
    titleTooLong[17] = 30;
    const UnreadableRecord cases[] = {
        {"version 2", version2},
        {"only the type", Bytes(sound.begin(), sound.begin() + 4)},
        {"cut inside the serial number", Bytes(sound.begin(), sound.begin() + 10)},
        {"cut before the title's length", Bytes(sound.begin(), sound.begin() + 17)},
        {"a name longer than the block", nameTooLong},
        {"a title longer than the block", titleTooLong},
    };
    for (const UnreadableRecord& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::AssertionCollector reports;
        const auto read = MakeEnclosure(c.record.data(), SInt32(c.record.size()), 42, true);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetContentText(), kUnreadable);
        EXPECT_EQ(read->GetKey(), 42u);
        EXPECT_TRUE(read->IsEditable());
        EXPECT_EQ(read->GetEnclosureName(), "");
        EXPECT_EQ(read->GetEnclosureTitle(), "");
    }
}

TEST_F(Enclosures, OnlyLinksBecomeEnclosures)
{
    Bytes text = Record("http://x.org/", "Vega", "Page", 0, 7);
    for (const char* type : {"eTXT", "eSFH", "xxxx"}) {
        SCOPED_TRACE(type);
        std::copy(type, type + 4, text.begin());
        // A fresh collector for each type, so that the count of 1 is this call's alone.
        TestSupport::AssertionCollector reports;
        EXPECT_EQ(MakeEnclosure(text.data(), SInt32(text.size()), 1, true), nullptr);
        EXPECT_EQ(reports.Count(), 1u);
    }
    TestSupport::AssertionCollector reports;
    // Three bytes cannot hold the four-byte type, so nothing is made here either.
    EXPECT_EQ(MakeEnclosure(text.data(), 3, 1, true), nullptr);
}

TEST_F(Enclosures, ADeletedOrEmptyEnclosureFlattensToNothing)
{
    TURLEnclosure link("http://x.org/", "Page", "Vega", 1, true, 0);
    link.MarkDeleted();
    EXPECT_TRUE(link.IsDeleted());
    EXPECT_TRUE(link.IsChanged());
    EXPECT_TRUE(link.Flatten().empty());

    // Without an address there is no record, even though title and name are set.
    TURLEnclosure empty("", "Page", "Vega", 1, true, 0);
    EXPECT_TRUE(empty.Flatten().empty());
}

TEST_F(Enclosures, KeepLongAddressesWholeButEditOnlyShortOnes)
{
    const struct {
        size_t length;
        size_t shown;
        bool editable;
    } cases[] = {{239, 239, true}, {240, 240, false}, {254, 254, false}, {300, 254, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string address = "http://" + std::string(c.length - 7, 'a');
        TURLEnclosure link(address, "t", "n", 1, true, 0);
        EXPECT_EQ(link.CopyContent(), address);
        EXPECT_EQ(link.GetContentText(), address.substr(0, c.shown));
        EXPECT_EQ(link.IsContentEditable(), c.editable);
    }
}

TEST_F(Enclosures, SettersMarkTheEnclosureChangedAndCutTextsAt255)
{
    TURLEnclosure link("http://x.org/", "Page", "Vega", 1, true, 0);
    EXPECT_FALSE(link.IsChanged());
    link.SetTitle(std::string(300, 'T'));
    EXPECT_TRUE(link.IsChanged());
    EXPECT_EQ(link.GetEnclosureTitle().size(), 255u);
    // 256 is one past the limit, so this catches a cut that is off by one.
    link.SetName(std::string(256, 'N'));
    EXPECT_EQ(link.GetEnclosureName().size(), 255u);
    link.SetKey(9);
    EXPECT_EQ(link.GetKey(), 9u);
    const std::string other = "https://y.org/";
    link.SetContent(other.data(), SInt32(other.size()));
    EXPECT_EQ(link.CopyContent(), other);
}

TEST_F(Enclosures, MatchTitleOrAddressWhateverTheCase)
{
    TURLEnclosure link("http://stars.example/Vega", "Summer Triangle", "Vega", 1, true, 0);
    const struct {
        // "vega" is not in the title but ends the address. "Triangles" fails because the whole
        // text must be found, not just its beginning.
        const char* text;
        bool matches;
    } cases[] = {{"triangle", true}, {"SUMMER T", true}, {"stars.EXAMPLE", true}, {"vega", true},
                 {"winter", false}, {"Triangles", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(link.Matches(c.text), c.matches);
    }
}

TEST_F(Enclosures, ExportALinkWithThePagesOwnCharactersEscaped)
{
    TURLEnclosure link("http://x.org/?a=1&b=\"2\"", "<b>Stars</b> & more", "Vega", 1, true, 0);
    LHandleStream out;
    link.WriteExportText(out);
    std::string text(size_t(out.GetLength()), '\0');
    // Writing leaves the marker at the end, so it must go back to the start before the text can be
    // read.
    out.MoveMarker(0, kStreamFromStart);
    out.ReadExactly(text.data(), SInt32(text.size()));
    // The quotes inside the address are escaped, as a bare one would end the href early. The title
    // serves as the link's text, and the name "Vega" is not written.
    EXPECT_EQ(text, "<li><a href=\"http://x.org/?a=1&amp;b=&quot;2&quot;\">"
                    "&lt;b&gt;Stars&lt;/b&gt; &amp; more</a></li>\n");
}

} // namespace
