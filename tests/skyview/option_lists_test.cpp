// Option lists: records matched to their layers by class and serial, and
// entries the reader does not know skipped without losing its place.
#include "option_streams_fixture.h"

#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "skyview/TOptionSet.h"
#include "skyview/TSituation.h"
#include "layers/TGuideOptions.h"
#include "layers/TSituationSettings.h"
#include "support/assertion_capture.h"

#include <gtest/gtest.h>

namespace {

// A layer's record that stores its serial, as records of layers that exist
// more than once must, and one value.
class TTestOption : public TOption {
public:
    static constexpr OSType kClassID = FourCharCode("TsOp");
    explicit TTestOption(SInt32 serial)
    {
        fOptionClassID = kClassID;
        fLayerSerial = serial;
    }
    explicit TTestOption(LStream* stream) : TOption(stream)
    {
        fOptionClassID = kClassID;
        fLayerSerial = stream->ReadInt32();
        fValue = stream->ReadInt32();
    }
    void WriteOptions(LStream* stream, SInt32 version) const override
    {
        TOption::WriteOptions(stream, version);
        stream->WriteInt32(fLayerSerial);
        stream->WriteInt32(fValue);
    }
    void CopyOptions(const TOption& other) override
    {
        TOption::CopyOptions(other);
        fValue = static_cast<const TTestOption&>(other).fValue;
    }
    static void* Create(LStream* stream) { return new TTestOption(stream); }

    SInt32 fValue = 0;
};

int sNonOptionBuilds = 0;

class OptionLists : public testing::Test {
protected:
    void SetUp() override
    {
        fSavedVersion = gDocumentVersion;
        RegisterOptionClass(TTestOption::kClassID, TTestOption::Create);
        RegisterOptionClass(kSituationSettingsClassID, CreateSituationSettingsStream);
        // A class that streams name but that is no option record.
        RegisterClassCreator(FourCharCode("NotO"), [](LStream*) -> void* {
            ++sNonOptionBuilds;
            return nullptr;
        });
        fList.Append(&fSettings);
        fList.Append(&fFirst);
        fList.Append(&fSecond);
    }
    void TearDown() override { gDocumentVersion = fSavedVersion; }

    // One entry with its length, the record's stored form at version 20.
    static void AppendEntry(Bytes& bytes, const TOption& option, const Bytes& extra = {})
    {
        LHandleStream stream;
        option.WriteOptions(&stream, 20);
        Bytes record = ContentsOf(stream);
        record.insert(record.end(), extra.begin(), extra.end());
        AppendInt32(bytes, SInt32(record.size()) - 4);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    static void AppendRawEntry(Bytes& bytes, const char (&code)[5], SInt32 length, size_t dataBytes)
    {
        AppendInt32(bytes, length);
        AppendCode(bytes, code);
        bytes.insert(bytes.end(), dataBytes, 0xEE);
    }
    void Read(const Bytes& bytes, SInt32 version)
    {
        LHandleStream stream;
        Fill(stream, bytes);
        ReadOptionList(fList, &stream, version);
        EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "the whole list is read";
    }

    SInt16 fSavedVersion = 0;
    TSituationSettings fSettings;
    TTestOption fFirst{40001};
    TTestOption fSecond{40002};
    TOptionList fList;
};

TEST_F(OptionLists, WrittenListReadsBackIntoTheSameLayers)
{
    fSettings.fChartView = true;
    fFirst.fValue = 11;
    fSecond.fValue = 22;
    fSecond.HideOption();
    LHandleStream stream;
    WriteOptionList(fList, &stream, 20);
    const Bytes written = ContentsOf(stream);
    // Each entry's length counts the bytes after its class ID.
    Bytes firstEntry;
    AppendEntry(firstEntry, fSettings);
    EXPECT_EQ(Bytes(written.begin() + 4, written.begin() + 4 + SInt32(firstEntry.size())), firstEntry);

    fSettings.fChartView = false;
    fFirst.fValue = fSecond.fValue = 0;
    fSecond.ShowOption();
    // The stored records come in the other order: matching is by layer.
    Bytes reordered;
    AppendInt32(reordered, 3);
    TTestOption second(40002);
    second.fValue = 22;
    second.HideOption();
    TTestOption first(40001);
    first.fValue = 11;
    TSituationSettings chart;
    chart.fChartView = true;
    AppendEntry(reordered, second);
    AppendEntry(reordered, first);
    AppendEntry(reordered, chart);
    Read(reordered, 20);
    EXPECT_TRUE(fSettings.fChartView);
    EXPECT_EQ(fFirst.fValue, 11);
    EXPECT_EQ(fSecond.fValue, 22);
    EXPECT_FALSE(fSecond.fShown);

    Read(written, 20);
    EXPECT_EQ(fSecond.fValue, 22);
}

TEST_F(OptionLists, EntriesAreFollowedByTheirLengths)
{
    TTestOption first(40001);
    first.fValue = 5;
    TTestOption second(40002);
    second.fValue = 6;
    TTestOption stranger(49999);   // a layer this list does not have
    stranger.fValue = 7;
    Bytes bytes;
    AppendInt32(bytes, 7);
    AppendRawEntry(bytes, "Zzzz", 9, 9);     // a class nobody knows
    AppendRawEntry(bytes, "GaOp", 30, 30);   // longer than the old fixed skip
    AppendRawEntry(bytes, "SWOp", 0, 0);     // the class ID alone
    AppendEntry(bytes, first, {1, 2, 3});    // written by a newer version, with more data
    AppendRawEntry(bytes, "NotO", 4, 4);     // registered, but no option record
    AppendEntry(bytes, stranger);
    AppendEntry(bytes, second);
    sNonOptionBuilds = 0;
    Read(bytes, 20);
    EXPECT_EQ(fFirst.fValue, 5);
    EXPECT_EQ(fSecond.fValue, 6);
    EXPECT_EQ(sNonOptionBuilds, 0) << "a list builds option records only";
}

// A record stored shorter than its version's fields: its reader would take
// the next entry's bytes as its last value. The layer keeps its own values
// and the next entry is still read.
TEST_F(OptionLists, ARecordShorterThanItsFieldsLeavesItsLayerAsItWas)
{
    TTestOption first(40001);
    first.fValue = 5;
    TTestOption second(40002);
    second.fValue = 6;
    Bytes whole;
    AppendEntry(whole, first);
    const Bytes record(whole.begin() + 4, whole.end() - 4);   // without its value
    Bytes bytes;
    AppendInt32(bytes, 2);
    AppendInt32(bytes, SInt32(record.size()) - 4);
    bytes.insert(bytes.end(), record.begin(), record.end());
    AppendEntry(bytes, second);
    fFirst.fValue = 1;
    Read(bytes, 20);
    EXPECT_EQ(fFirst.fValue, 1) << "the short record's value came from the next entry";
    EXPECT_EQ(fSecond.fValue, 6);
}

TEST_F(OptionLists, ADamagedListChangesNothing)
{
    TTestOption first(40001);
    first.fValue = 5;
    const struct {
        const char* what;
        SInt32 cutLength;   // the last entry's length field
        size_t dataBytes;
    } cases[] = {
        {"entry longer than the list", 50, 10},
        {"entry cut inside its record", 8, 8},
        {"negative length", -4, 0},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        AppendInt32(bytes, 2);
        AppendEntry(bytes, first);
        if (c.cutLength == 8) {
            // A record whose own fields run past the end of the list.
            AppendInt32(bytes, c.cutLength);
            AppendCode(bytes, "TsOp");
            Append(bytes, {1, 0, 0, 0});
        } else {
            AppendRawEntry(bytes, "Zzzz", c.cutLength, c.dataBytes);
        }
        fFirst.fValue = 0;
        LHandleStream stream;
        Fill(stream, bytes);
        TestSupport::AssertionCollector quiet(true);
        EXPECT_THROW(ReadOptionList(fList, &stream, 20), ExceptionCode) << c.what;
        EXPECT_EQ(fFirst.fValue, 0) << c.what << ": nothing applied";
    }
}

TEST_F(OptionLists, VersionTwoSkipsKnownOldRecordsByTheirSizes)
{
    TSituationSettings settings;
    settings.fChartView = true;
    LHandleStream record;
    settings.WriteOptions(&record, 2);
    // A guide's record of those lists (27 bytes after its class ID) is read
    // in full, and the entries after it are still found.
    RegisterOptionClass(kEquatorialGuide.fOptionsID, CreateGuideOptionsStream<TEquatorialGuideOptions>);
    TEquatorialGuideOptions guide;
    fList.Append(&guide);
    TEquatorialGuideOptions storedGuide;
    storedGuide.ShowOption();
    storedGuide.fGridResolution = gridResolution_Coarse;
    storedGuide.fHighlightColour = RGBColor{0x1234, 0x5678, 0x9ABC};
    LHandleStream guideRecord;
    storedGuide.WriteOptions(&guideRecord, 2);
    const Bytes guideBytes = ContentsOf(guideRecord);
    ASSERT_EQ(guideBytes.size(), 4u + 27u);
    Bytes bytes;
    AppendInt32(bytes, 4);
    AppendCode(bytes, "GaOp");
    bytes.insert(bytes.end(), 8, 0xEE);
    bytes.insert(bytes.end(), guideBytes.begin(), guideBytes.end());
    AppendCode(bytes, "SWOp");
    const Bytes stored = ContentsOf(record);
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    Read(bytes, 2);
    EXPECT_TRUE(fSettings.fChartView);
    EXPECT_TRUE(guide.fShown);
    EXPECT_EQ(guide.fGridResolution, gridResolution_Coarse);
    EXPECT_EQ(guide.fHighlightColour.green, 0x5678);

    // A record a version 2 list cannot measure ends the read.
    Bytes unknown;
    AppendInt32(unknown, 1);
    AppendCode(unknown, "Zzzz");
    LHandleStream stream;
    Fill(stream, unknown);
    TestSupport::AssertionCollector collector(true);
    try {
        ReadOptionList(fList, &stream, 2);
        ADD_FAILURE() << "read an unknown version 2 record";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(collector.Count("Option found which we do not support"), 1u);
}

} // namespace
