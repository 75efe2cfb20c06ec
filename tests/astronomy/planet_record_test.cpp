// Stored planet descriptions: the planet record written and read back byte
// for byte, damaged records refused, the series data blocks loaded and
// converted, copies, user bodies and the recompute interval.
#include "assertion_log.h"
#include "dynamic_tree_support.h"
#include "astronomy/PlanetRecordReader.h"
#include "astronomy/SmallBodyElements.h"
#include "astronomy/TDataPlanet.h"
#include "astronomy/TStaticPlanet.h"
#include "core/LBufferStream.h"
#include "core/LFileStream.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbMemory.h"
#include "toolbox/TbTime.h"

#include "support/big_endian_bytes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using AstronomyTestSupport::AssertionLog;
using Bytes = std::vector<UInt8>;

constexpr SInt32 kSmallBodyDataSize = 91;   // 'KSSS' data behind its class ID
// The 184 bytes are 176 of fixed fields, the 4-byte class ID of the orbit and a 4-byte zero behind
// the orbit's data. The 5-byte header (kind and length) is not counted, so a base record takes 280
// bytes in all.
constexpr SInt32 kBaseBodyLength = 184 + kSmallBodyDataSize;

using TestSupport::GetInt32;
using TestSupport::PutInt32;

// Writes the most significant byte first whatever the byte order of the machine, since the shifts
// work on the value and not on memory. The vector must already reach to at + 8; nothing here grows
// it.
void PutDouble(Bytes& bytes, size_t at, double value)
{
    UInt64 raw;
    std::memcpy(&raw, &value, 8);
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = UInt8(raw >> (56 - 8 * i));
}

void PutInt16(Bytes& bytes, size_t at, SInt16 value)
{
    // Going through UInt16 stores the bit pattern of a negative number: -2 becomes 0xFFFE and is
    // written as FF FE.
    bytes[at] = UInt8(UInt16(value) >> 8);
    bytes[at + 1] = UInt8(value);
}

// Builds a body whose fields hold mostly distinct values, so that two fields swapped by the writer
// or reader show up in a comparison. fRadius is not set here; tests that depend on it set it
// themselves or read it back from a record.
std::unique_ptr<TStaticPlanet> Described(PlanetKind kind, SInt32 id, SInt32 parentID,
                                         const char* name)
{
    // Series kinds must be made as TDataPlanet: TermPlanet and the lunar test downcast the result
    // with static_cast, which is valid only because of this choice.
    std::unique_ptr<TStaticPlanet> body;
    if (IsSeriesKind(kind))
        body = std::make_unique<TDataPlanet>(kind, id, parentID);
    else
        body = std::make_unique<TStaticPlanet>(kind, id, parentID);
    Str255 text;
    // Str255 keeps its length in the first byte and has no terminating zero, so the name given
    // here must stay below 256 characters.
    text[0] = UInt8(std::strlen(name));
    std::memcpy(text + 1, name, text[0]);
    body->SetPlanetName(text);
    body->fLightTime = 1.25e-7;
    body->fReserved = -3.5;
    body->fMass = 3.0034896e-6;
    body->fBodyType = 1;
    body->fValue2 = 77;
    body->fValue3 = -88;
    body->fPictureID = 130;
    body->fColourIconID = 131;
    body->fColour1 = {1, 2, 65535};
    body->fColour2 = {40000, 5, 6};
    body->fDiameter = 8.5e-5;
    body->fMagnitudeH = -386;
    body->fSecondMagnitude = 12;
    body->fPoleRA[0] = 0.1;
    body->fPoleRA[1] = -0.002;
    body->fPoleDec[0] = 1.5;
    body->fPoleDec[1] = 0.003;
    body->fW0 = 3.1;
    body->fWRate = 230000.5;
    body->fRecomputeInterval = 0.25;
    // The body takes over the orbit object. The first two arguments are the eccentricity 0.2 and
    // the perihelion distance 1.1, which the tests read back through GetPerihelionDistance.
    body->SetOrbit(new TSmallBodyElements(0.2, 1.1, 30, 40, 5, 2451545.0, 1.0));
    return body;
}

// Returns one complete record, header included. The values a and b are not taken from the body:
// they go straight into the record at offsets 13 and 17.
Bytes RecordBytes(TStaticPlanet& body, SInt32 a = 11, SInt32 b = 22)
{
    LHandleStream stream;
    WritePlanetRecordWithHeader(stream, body, a, b);
    Bytes bytes(size_t(stream.GetLength()));
    // Writing leaves the marker at the end of the stream, so it has to go back to the start before
    // the bytes can be read.
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

using DynamicTreeSupport::ScratchPlanetFile;

class PlanetRecordTest : public testing::Test {
protected:
    // The reader creates an orbit from the class ID in the record and refuses an ID it does not
    // know, so the element classes must be registered before the first record is read.
    static void SetUpTestSuite() { RegisterOrbitalElementClasses(); }

    // Reads the records of bytes from a buffer stream (no data file).
    static std::vector<std::unique_ptr<TStaticPlanet>> ReadAll(Bytes bytes, SInt32 count,
                                                                LFileStream* file = nullptr)
    {
        // The stream works on the by-value copy of bytes, so callers can keep using their own
        // vector. Without a data file only records that need no series block can be read here.
        LBufferStream stream(bytes.data(), SInt32(bytes.size()));
        std::vector<std::unique_ptr<TStaticPlanet>> bodies;
        for (SInt32 i = 0; i < count; ++i)
            bodies.emplace_back(ReadPlanetRecord(stream, file, 7));
        // Holds for refused and skipped records too: the reader has to step over exactly the
        // length each one states, or the record behind it would be read from the wrong place.
        EXPECT_EQ(stream.GetMarker(), SInt32(bytes.size()));
        return bodies;
    }
};

// Looks for a part of the text, because a report also carries the body's name or other details
// that the tests do not spell out.
bool Reported(const AssertionLog& log, const std::string& part)
{
    for (const std::string& text : log.Reported())
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

TEST_F(PlanetRecordTest, BaseRecordLaysOutEveryFieldAtItsOffset)
{
    auto body = Described(kUserBodyKind, 123456, 4, "Ixion");
    const Bytes bytes = RecordBytes(*body, 11, 22);

    // Offsets below count from the start of the record, so each is 5 more than the offset within
    // the body. The two sides add up to 280 bytes.
    ASSERT_EQ(bytes.size(), size_t(5 + kBaseBodyLength));
    EXPECT_EQ(bytes[0], kUserBodyKind);
    EXPECT_EQ(GetInt32(bytes, 1), kBaseBodyLength);
    EXPECT_EQ(GetInt32(bytes, 5), 123456);
    EXPECT_EQ(GetInt32(bytes, 9), 4);
    EXPECT_EQ(GetInt32(bytes, 13), 11);
    EXPECT_EQ(GetInt32(bytes, 17), 22);
    EXPECT_EQ(GetInt32(bytes, 45), 1);          // body type
    // The picture id is a 16-bit big-endian number: 130 is stored as the bytes 0 and 130.
    EXPECT_EQ(bytes[57] * 256 + bytes[58], 130); // picture id
    EXPECT_EQ(bytes[73], 5);                    // name length
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[74]), 5), "Ixion");
    EXPECT_EQ(UInt32(GetInt32(bytes, 181)), FourCharCode("KSSS"));
    // The four bytes behind the orbit's data close the record: 185 + 91 = 276, and 276 + 4 = 280.
    EXPECT_EQ(GetInt32(bytes, 185 + kSmallBodyDataSize), 0);
}

TEST_F(PlanetRecordTest, BaseRecordReadsBackFieldForField)
{
    auto body = Described(kUserBodyKind, 123456, 4, "Ixion");
    auto bodies = ReadAll(RecordBytes(*body), 1);
    ASSERT_NE(bodies[0], nullptr);
    const TStaticPlanet& read = *bodies[0];

    EXPECT_TRUE(read.IsUserBody());
    EXPECT_EQ(read.GetID(), 123456);
    EXPECT_EQ(read.GetParentID(), 4);
    Str255 name;
    read.GetPlanetName(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Ixion");
    // Stored doubles are compared exactly, because they pass through the record bit for bit and no
    // rounding is allowed.
    EXPECT_EQ(read.fLightTime, body->fLightTime);
    EXPECT_EQ(read.fReserved, body->fReserved);
    EXPECT_EQ(read.fMass, body->fMass);
    EXPECT_EQ(read.fBodyType, 1);
    EXPECT_EQ(read.fValue2, 77);
    EXPECT_EQ(read.fValue3, -88);
    EXPECT_EQ(read.fPictureID, 130);
    EXPECT_EQ(read.fColourIconID, 131);
    EXPECT_EQ(read.fColour1.blue, 65535);
    EXPECT_EQ(read.fColour2.red, 40000);
    EXPECT_EQ(read.fMagnitudeH, -386);
    EXPECT_EQ(read.fSecondMagnitude, 12);
    EXPECT_EQ(read.fPoleRA[1], -0.002);
    EXPECT_EQ(read.fPoleDec[0], 1.5);
    EXPECT_EQ(read.fW0, 3.1);
    EXPECT_EQ(read.fWRate, 230000.5);
    EXPECT_EQ(read.fRecomputeInterval, 0.25);
    // The picture file number is not in the record; it is the 7 that ReadAll hands to the reader.
    EXPECT_EQ(read.fPictureFile, 7);
    EXPECT_FALSE(read.fHidden);
    // Derived from the diameter, not stored.
    EXPECT_EQ(read.fDiameter, 8.5e-5);
    // Half the stored diameter: 8.5e-5 / 2 = 4.25e-5. With no children the reach is the radius
    // itself.
    EXPECT_EQ(read.fRadius, 4.25e-5);
    EXPECT_EQ(read.fRadiusSquared, 4.25e-5 * 4.25e-5);
    EXPECT_EQ(read.fReach, 4.25e-5);
    ASSERT_NE(read.GetOrbit(), nullptr);
    EXPECT_EQ(read.GetOrbit()->GetClassID(), FourCharCode("KSSS"));
    EXPECT_DOUBLE_EQ(read.GetOrbit()->GetPerihelionDistance(0), 1.1);
    EXPECT_EQ(read.fPerihelionRate, read.GetOrbit()->GetPerihelionRate());

    // Writing the read body again gives the same bytes.
    TStaticPlanet& again = *bodies[0];
    // Both calls use the default a and b, so the two records can differ only through the bodies.
    // This also covers fields that are not compared one by one above.
    EXPECT_EQ(RecordBytes(again), RecordBytes(*body));
}

TEST_F(PlanetRecordTest, KindsTenAndAboveAreSkippedByTheirLength)
{
    auto body = Described(kPlainPlanetKind, 20, 1, "Next");
    // The filler is not a valid body, so the test passes only if the reader goes by the length and
    // never looks inside. The next record starts at 5 + 300 = 305.
    Bytes bytes(5 + 300, 0xEE);
    bytes[0] = 12;
    PutInt32(bytes, 1, 300);
    const Bytes record = RecordBytes(*body);
    bytes.insert(bytes.end(), record.begin(), record.end());

    AssertionLog log;
    auto bodies = ReadAll(bytes, 2);
    EXPECT_EQ(bodies[0], nullptr);
    ASSERT_NE(bodies[1], nullptr);
    EXPECT_EQ(bodies[1]->GetID(), 20);
    // Skipping an unknown kind is silent, unlike refusing a damaged record, which leaves a report.
    EXPECT_EQ(log.Count(), 0u);
}

// Each damage is refused with a report naming the body, and the reader goes
// on with the next record.
TEST_F(PlanetRecordTest, DamagedBaseRecordsAreRefusedAndSkipped)
{
    // Each case edits the bytes of an intact record. The offsets used are those checked by the
    // layout test: 73 for the name length, 181 for the class ID.
    struct Damage {
        const char* what;
        std::function<void(Bytes&)> apply;
        const char* reported;
    };
    // The length limit of a name is 39, so 40 is the smallest value to be refused and 255 the
    // largest a byte can hold. The null class ID gets the same report as an unknown one, since a
    // record without an orbit is not accepted.
    const Damage damages[] = {
        {"name longer than its field", [](Bytes& r) { r[73] = 40; }, "name length 40"},
        {"name length 255", [](Bytes& r) { r[73] = 255; }, "name length 255"},
        {"unknown element class",
         [](Bytes& r) { PutInt32(r, 181, SInt32(FourCharCode("QQQQ"))); }, "'QQQQ' is not known"},
        {"no element object",
         [](Bytes& r) { PutInt32(r, 181, SInt32(kNullClassID)); }, "'null' is not known"},
        {"record cut inside the elements",
         [](Bytes& r) {
             // The class ID ends at 185, so 5 of the 91 element bytes remain. The length is set to
             // 190 - 5 = 185 to agree with the cut; otherwise the reader would run into the record
             // appended behind.
             r.resize(190);
             PutInt32(r, 1, 185);
         },
         "ends before its last field"},
        {"record cut inside the name",
         [](Bytes& r) {
             // The name has seven letters starting at 74, so a cut at 80 loses the last one. The
             // stated length follows as 80 - 5 = 75.
             r.resize(80);
             PutInt32(r, 1, 75);
         },
         "ends before its last field"},
    };
    auto next = Described(kPlainPlanetKind, 30, 1, "Next");
    const Bytes nextRecord = RecordBytes(*next);
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The id lies at offset 5, ahead of every damaged place, so the report can still name the
        // body.
        auto body = Described(kPlainPlanetKind, 987, 1, "Damaged");
        Bytes bytes = RecordBytes(*body);
        damage.apply(bytes);
        bytes.insert(bytes.end(), nextRecord.begin(), nextRecord.end());

        AssertionLog log;
        auto bodies = ReadAll(bytes, 2);
        EXPECT_EQ(bodies[0], nullptr);
        // The second record proves that the marker went to the end stated by the damaged one and
        // not to where its reading stopped.
        ASSERT_NE(bodies[1], nullptr);
        EXPECT_EQ(bodies[1]->GetID(), 30);
        EXPECT_TRUE(Reported(log, "body id 987")) << (log.Count() ? log.Reported()[0] : "");
        EXPECT_TRUE(Reported(log, damage.reported));
    }
}

TEST_F(PlanetRecordTest, LengthBeyondTheStreamIsRefusedWithoutReadingOn)
{
    auto body = Described(kPlainPlanetKind, 5, 1, "Short");
    Bytes bytes = RecordBytes(*body);
    PutInt32(bytes, 1, SInt32(bytes.size()));   // 5 more than there are
    // With the header read, 275 bytes remain, so 280 is too long by 5; -1 covers a negative
    // length. In both cases the start of a following record cannot be known, which is why the
    // reader throws instead of returning null.
    for (SInt32 length : {SInt32(bytes.size()), -1}) {
        PutInt32(bytes, 1, length);
        // A new stream for each length, so that both attempts start at the header.
        LBufferStream stream(bytes.data(), SInt32(bytes.size()));
        AssertionCapture log;
        // The delete only matters if the reader returns a body where it should throw; the test
        // then fails without leaking it.
        EXPECT_EQ(ThrownCode([&] { delete ReadPlanetRecord(stream, nullptr, 0); }),
                  err_BadPlanetRecord);
        EXPECT_TRUE(Reported(log, "claims " + std::to_string(length) + " bytes"));
    }
}

TEST_F(PlanetRecordTest, ADescriptionWithoutOrbitWritesNothing)
{
    TStaticPlanet body(kPlainPlanetKind, 50, 1);
    LHandleStream stream;
    AssertionCapture quiet;
    // The missing orbit has to be noticed before the first field goes out. Otherwise the stream
    // would keep the beginning of a record that has no end.
    EXPECT_EQ(ThrownCode([&] { body.WritePlanetRecord(stream, 0, 0); }), err_NilPointer);
    EXPECT_EQ(stream.GetLength(), 0);
}

TEST_F(PlanetRecordTest, NameIsCutTo39Characters)
{
    TStaticPlanet body(kPlainPlanetKind, 50, 1);
    Str255 name;
    name[0] = 50;
    // The letters change from one position to the next, so a name that was shifted and not just
    // cut would fail the comparison.
    for (int i = 1; i <= 50; ++i)
        name[i] = UInt8('A' + i % 26);
    body.SetPlanetName(name);
    Str255 out;
    body.GetPlanetName(out);
    // With its length byte a name of 39 characters fills 40 bytes, and the reader refuses a stored
    // length of 40 or more.
    ASSERT_EQ(out[0], 39);
    EXPECT_EQ(std::memcmp(out + 1, name + 1, 39), 0);
}

// A data file: a header of 9 bytes, the data block, then the record.
struct DataFileImage {
    Bytes bytes;
    SInt32 blockOffset = 0;
};

DataFileImage WithBlock(const Bytes& block)
{
    DataFileImage image;
    // The block starts at 9 and not at 0, so a reader that ignored the stored offset would load
    // the wrong bytes.
    image.bytes.assign(9, 0);
    image.blockOffset = SInt32(image.bytes.size());
    image.bytes.insert(image.bytes.end(), block.begin(), block.end());
    return image;
}

// Big-endian PlanetTerm records: term k holds (k + 0.5, -k, k * 1000).
Bytes TermBlock(int terms)
{
    Bytes block(size_t(terms) * 24);
    for (int k = 0; k < terms; ++k) {
        // A PlanetTerm is three doubles, hence 24 bytes. Term 20, for example, is 20.5, -20 and
        // 20000, so a value read back tells both its term and its field.
        PutDouble(block, size_t(k) * 24, k + 0.5);
        PutDouble(block, size_t(k) * 24 + 8, -k);
        PutDouble(block, size_t(k) * 24 + 16, k * 1000.0);
    }
    return block;
}

// Makes a series body whose tables agree with a block of 39 terms. The kind must be one that
// Described builds as a TDataPlanet; the damage tests start from this body and spoil one value at
// a time.
std::unique_ptr<TDataPlanet> TermPlanet(PlanetKind kind, SInt32 offset, SInt32 length)
{
    std::unique_ptr<TStaticPlanet> made = Described(kind, 6, 1, "Saturn");
    std::unique_ptr<TDataPlanet> body(static_cast<TDataPlanet*>(made.release()));
    body->fDataOffset = offset;
    body->fDataLength = length;
    // Ten terms per coordinate and power 0, three at power 1.
    for (int c = 0; c < kTermCoordinates; ++c) {
        // Each coordinate takes 13 consecutive terms, 10 and then 3. The last range, for c = 2 at
        // power 1, starts at 36 and ends at 39, exactly the end of the block.
        body->fTermRanges[c][0] = {c * 13, 10};
        body->fTermRanges[c][1] = {c * 13 + 10, 3};
        for (int span = 0; span < kTermSpans; ++span)
            for (int level = 0; level < kTermLevels; ++level) {
                // A count may not exceed the length of its range. At level 4 and span 2 this gives
                // 2 * 4 + 2 = 10, the whole range; power 1 stops at its 3 terms.
                body->fCountTables[c][span][level][0] = 2 * level + span;
                body->fCountTables[c][span][level][1] = level > 2 ? 3 : level;
            }
    }
    return body;
}

TEST_F(PlanetRecordTest, TermSeriesRecordRoundTripsAndLoadsItsTerms)
{
    DataFileImage image = WithBlock(TermBlock(39));
    auto body = TermPlanet(kTermPlanetKind, image.blockOffset, 39 * 24);
    const Bytes record = RecordBytes(*body);
    // Behind the base body come 8 bytes for the offset and length of the block, 144 for the term
    // ranges and 1080 for the term counts.
    ASSERT_EQ(GetInt32(record, 1), kBaseBodyLength + 8 + 144 + 1080);
    // The count tables interleave the three coordinates.
    const size_t tables = 5 + kBaseBodyLength + 8 + 144;
    // The index is 3 * power + coordinate, so power 1 of longitude is the fourth number of the
    // table, 12 bytes in.
    EXPECT_EQ(GetInt32(record, tables + 4 * (3 * 1 + 0)), body->fCountTables[0][0][0][1]);
    image.bytes.insert(image.bytes.end(), record.begin(), record.end());

    ScratchPlanetFile file(image.bytes);
    // The record follows the block, at 9 + 39 * 24 = 945. The same file serves as the stream of
    // records and as the place the block is loaded from.
    file.Stream().MoveMarker(image.blockOffset + 39 * 24, kStreamFromStart);
    std::unique_ptr<TStaticPlanet> readBody(ReadPlanetRecord(file.Stream(), &file.Stream(), 0));
    auto* read = dynamic_cast<TDataPlanet*>(readBody.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->fDataOffset, image.blockOffset);
    EXPECT_EQ(std::memcmp(read->fTermRanges, body->fTermRanges, sizeof body->fTermRanges), 0);
    EXPECT_EQ(std::memcmp(read->fCountTables, body->fCountTables, sizeof body->fCountTables), 0);

    // The block comes back in the byte order of the machine and at its old size, so the handle can
    // be used directly as an array of PlanetTerm.
    Handle data = read->GetPlanetData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(TbGetHandleSize(data), 39 * 24);
    const auto* terms = reinterpret_cast<const PlanetTerm*>(*data);
    EXPECT_EQ(terms[20].A, 20.5);
    EXPECT_EQ(terms[20].B, -20.0);
    EXPECT_EQ(terms[20].C, 20000.0);
    // A second request hands out the converted block unchanged.
    EXPECT_EQ(read->GetPlanetData(), data);
    EXPECT_EQ(terms[38].C, 38000.0);

    // A clone loads its own block.
    std::unique_ptr<TStaticPlanet> clone(read->ClonePlanet());
    Handle cloneData = static_cast<TDataPlanet&>(*clone).GetPlanetData();
    EXPECT_NE(cloneData, data);
    EXPECT_EQ(reinterpret_cast<const PlanetTerm*>(*cloneData)[1].A, 1.5);
}

TEST_F(PlanetRecordTest, LunarBlockConvertsMultipliersAndCoefficients)
{
    // The block starts with 60 longitude terms of 24 bytes: four 16-bit multipliers, then two
    // doubles. From 60 * 24 = 1440 on come the latitude terms of 16 bytes: four multipliers and
    // one double.
    Bytes block(kLunarBlockSize, 0);
    // The last term of the first table is used because it ends right at 1440, where the layout
    // changes. Its F multiplier is the fourth, at 6, and its second coefficient is at 16.
    PutInt16(block, 24 * 59 + 6, -2);        // last longitude term, F multiplier
    PutDouble(block, 24 * 59 + 16, 3958.0);  // its distance coefficient
    PutInt16(block, 1440 + 16 * 3, 1);       // fourth latitude term, D multiplier
    PutDouble(block, 1440 + 16 * 3 + 8, -0.5);
    DataFileImage image = WithBlock(block);
    std::unique_ptr<TStaticPlanet> made = Described(kLunarPlanetKind, 10, 4, "Moon");
    auto& moon = static_cast<TDataPlanet&>(*made);
    moon.fDataOffset = image.blockOffset;
    moon.fDataLength = kLunarBlockSize;
    // The first count is 60, the highest a lunar record may state; 61 is refused in the damage
    // test.
    const SInt32 counts[4] = {60, 30, 12, 4};
    std::memcpy(moon.fTermCounts, counts, sizeof counts);
    const Bytes record = RecordBytes(moon);
    // Lunar records carry four 32-bit counts, 16 bytes, in place of the term ranges and count
    // tables.
    EXPECT_EQ(GetInt32(record, 1), kBaseBodyLength + 8 + 16);
    image.bytes.insert(image.bytes.end(), record.begin(), record.end());

    ScratchPlanetFile file(image.bytes);
    file.Stream().MoveMarker(image.blockOffset + kLunarBlockSize, kStreamFromStart);
    std::unique_ptr<TStaticPlanet> readBody(ReadPlanetRecord(file.Stream(), &file.Stream(), 0));
    auto* read = dynamic_cast<TDataPlanet*>(readBody.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::memcmp(read->fTermCounts, counts, sizeof counts), 0);
    const UInt8* bytes = reinterpret_cast<const UInt8*>(*read->GetPlanetData());
    SInt16 multiplier;
    double coefficient;
    // Conversion changes only the byte order within each number, so every value is found at the
    // offset where it was put. Copying it out avoids reading it through a pointer of another type.
    std::memcpy(&multiplier, bytes + 24 * 59 + 6, 2);
    std::memcpy(&coefficient, bytes + 24 * 59 + 16, 8);
    EXPECT_EQ(multiplier, -2);
    EXPECT_EQ(coefficient, 3958.0);
    std::memcpy(&multiplier, bytes + 1440 + 16 * 3, 2);
    std::memcpy(&coefficient, bytes + 1440 + 16 * 3 + 8, 8);
    EXPECT_EQ(multiplier, 1);
    EXPECT_EQ(coefficient, -0.5);
}

// Series records whose tables or data block would lead a reader outside the
// data: each is refused naming the body, and the next record reads.
TEST_F(PlanetRecordTest, DamagedSeriesRecordsAreRefused)
{
    // Unlike the base record cases, the damage is done to the body before it is written. The
    // writer stores these values as they are, so the checks under test are those of the reader.
    struct Damage {
        const char* what;
        PlanetKind kind;
        std::function<void(TDataPlanet&, SInt32 fileLength)> apply;
        const char* reported;
    };
    // Each value lies just past a limit or overflows. A block of 936 bytes placed 100 bytes before
    // the end of the file does not fit, and 0x7FFFFFF0 + 936 exceeds a 32-bit integer, where a
    // wrapped sum would look small enough. The range 36 + 4 ends at 40 in a block of 39 terms, and
    // the count 4 belongs to a range of 3.
    const Damage damages[] = {
        {"negative data offset", kTermPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fDataOffset = -24; }, "does not lie inside the file"},
        {"block running past the end of the file", kTermPlanetKind,
         [](TDataPlanet& p, SInt32 fileLength) { p.fDataOffset = fileLength - 100; },
         "does not lie inside the file"},
        {"offset and length overflowing", kTermPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fDataOffset = 0x7FFFFFF0; },
         "does not lie inside the file"},
        {"no data", kEarthTermPlanetKind, [](TDataPlanet& p, SInt32) { p.fDataLength = 0; },
         "does not lie inside the file"},
        {"range past the block", kRingedPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fTermRanges[2][1] = {36, 4}; },
         "term range 36 + 4 of radius power 1"},
        {"negative first term", kTermPlanetKind2,
         [](TDataPlanet& p, SInt32) { p.fTermRanges[0][0].first = -1; },
         "term range -1 + 10 of longitude power 0"},
        {"count beyond its range", kTermPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fCountTables[1][2][4][1] = 4; },
         "term count 4 of latitude power 1"},
        {"negative count", kTermPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fCountTables[0][0][0][0] = -1; },
         "term count -1 of longitude power 0"},
        {"lunar count above 60", kLunarPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fTermCounts[0] = 61; }, "term count 61 of level 0"},
        {"lunar block too short", kLunarPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fDataLength = 2399; }, "shorter than the 2400 bytes"},
        {"ninth-planet count above 43", kNinthPlanetKind,
         [](TDataPlanet& p, SInt32) { p.fTermCounts[3] = 44; }, "term count 44 of level 3"},
    };
    const Bytes block = TermBlock(100);   // 2400 bytes: large enough for every kind
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        DataFileImage image = WithBlock(block);
        auto body = TermPlanet(damage.kind, image.blockOffset, 39 * 24);
        // These two kinds have blocks of a fixed size. With the 936 bytes of the term kinds, the
        // lunar body would be refused for its length and the case of the wrong count would never
        // be reached.
        if (damage.kind == kLunarPlanetKind || damage.kind == kNinthPlanetKind)
            body->fDataLength = damage.kind == kLunarPlanetKind ? kLunarBlockSize
                                                                : kNinthPlanetBlockSize;
        auto next = Described(kPlainPlanetKind, 31, 1, "Next");
        const Bytes nextRecord = RecordBytes(*next);
        // The file's length once both records are in: every record of a kind
        // is as long whatever its values.
        const SInt32 fileLength =
            SInt32(image.bytes.size() + RecordBytes(*body).size() + nextRecord.size());
        AssertionLog log;
        damage.apply(*body, fileLength);
        const Bytes record = RecordBytes(*body);
        // Taken before the records are added, so it is the end of the block: 9 + 2400 = 2409.
        const SInt32 recordsAt = SInt32(image.bytes.size());
        image.bytes.insert(image.bytes.end(), record.begin(), record.end());
        image.bytes.insert(image.bytes.end(), nextRecord.begin(), nextRecord.end());

        ScratchPlanetFile file(image.bytes);
        file.Stream().MoveMarker(recordsAt, kStreamFromStart);
        std::unique_ptr<TStaticPlanet> refused(ReadPlanetRecord(file.Stream(), &file.Stream(), 0));
        // Continues from wherever the first call left the marker, so it reads the next body only
        // if the refused record was passed over completely.
        std::unique_ptr<TStaticPlanet> following(ReadPlanetRecord(file.Stream(), &file.Stream(), 0));
        EXPECT_EQ(refused, nullptr);
        ASSERT_NE(following, nullptr);
        EXPECT_EQ(following->GetID(), 31);
        EXPECT_TRUE(Reported(log, "body id 6 \"Saturn\"")) << (log.Count() ? log.Reported().back() : "");
        EXPECT_TRUE(Reported(log, damage.reported));
    }
}

TEST_F(PlanetRecordTest, TermBlockOfPartialTermConvertsTheWholeTerms)
{
    TDataPlanet body(kTermPlanetKind, 6, 1);
    Bytes block = TermBlock(2);
    // Two terms and 5 bytes make 53 bytes, which is not a multiple of 24.
    block.resize(block.size() + 5, 0xAB);
    Handle data = TbNewHandle(SInt32(block.size()));
    std::memcpy(*data, block.data(), block.size());
    AssertionLog log;
    body.ReadPlanetTerms(data);
    // The odd size is reported once, but the conversion carries on with 53 / 24 = 2 whole terms.
    EXPECT_EQ(log.Count("!(numBytes == numTerms*sizeof(PlanetTerm))"), 1u)
        << (log.Count() ? log.Reported()[0] : "");
    EXPECT_EQ(reinterpret_cast<const PlanetTerm*>(*data)[1].C, 1000.0);
    // Byte 48 is the first behind the whole terms. It must keep its value, since a third term
    // would reach past the end of the handle.
    EXPECT_EQ(reinterpret_cast<const UInt8*>(*data)[48], 0xAB);
    // The conversion works in place and leaves the handle with the caller, who has to dispose of
    // it.
    TbDisposeHandle(data);
}

TEST_F(PlanetRecordTest, ACopyOwnsItsOrbitAndSharesNoChildren)
{
    auto parent = Described(kPlainPlanetKind, 5, 1, "Jupiter");
    // A parent owns its children and deletes them, so the child is released from its unique_ptr
    // when added.
    parent->AddChild(Described(kPlainPlanetKind, 501, 5, "Io").release());
    std::unique_ptr<TStaticPlanet> copy(parent->ClonePlanet());

    EXPECT_EQ(copy->GetID(), 5);
    EXPECT_EQ(copy->fMass, parent->fMass);
    EXPECT_EQ(copy->GetObjectIndex(), parent->GetObjectIndex());
    // If the copy listed the same children, both destructors would delete them.
    EXPECT_TRUE(copy->GetChildren().empty());
    EXPECT_EQ(parent->GetChildren().size(), 1u);
    ASSERT_NE(copy->GetOrbit(), nullptr);
    EXPECT_NE(copy->GetOrbit(), parent->GetOrbit());
    // Deleting the original leaves the copy whole (and the child deleted once).
    parent.reset();
    EXPECT_DOUBLE_EQ(copy->GetOrbit()->GetPerihelionDistance(0), 1.1);
}

TEST_F(PlanetRecordTest, ReachFollowsTheRadiusUnlessAChildReachesFurther)
{
    auto planet = Described(kPlainPlanetKind, 5, 1, "Jupiter");
    planet->SetRadius(0.001);
    EXPECT_EQ(planet->fReach, 0.001);
    EXPECT_EQ(planet->fDiameter, 0.002);
    // The mass follows from the cube of the diameter: 0.002 * 0.002 * 0.002 = 8e-9, divided by a
    // fixed number.
    EXPECT_DOUBLE_EQ(planet->fMass, 8e-9 / 8.056030989265921e-07);

    auto moon = Described(kPlainPlanetKind, 501, 5, "Io");
    // The orbit is set before the moon is added, because adding it is what raises the parent's
    // reach: 0.01 * 1.5 / 0.5 = 0.03.
    moon->SetOrbit(new TSmallBodyElements(0.5, 0.01, 0, 0, 0, 2451545.0, 1e-3));
    planet->AddChild(moon.release());
    EXPECT_DOUBLE_EQ(planet->fReach, 0.03);   // aphelion q(1 + e)/(1 - e)
    // Setting the radius takes the children into account again: 0.002 stays below the 0.03 of the
    // moon, while 0.05 exceeds it and becomes the reach.
    planet->SetRadius(0.002);
    EXPECT_DOUBLE_EQ(planet->fReach, 0.03);
    planet->SetRadius(0.05);
    EXPECT_EQ(planet->fReach, 0.05);
}

TEST_F(PlanetRecordTest, ExpandedStatesRoundTripOnlyForBodiesWithChildren)
{
    TStaticPlanet sun(kSunPlanetKind, 1, 0);
    // The Sun stands on the stack and the others on the heap; once added they are deleted through
    // the tree, so the test frees nothing.
    auto* earth = new TStaticPlanet(kPlainPlanetKind, 4, 1);
    auto* moon = new TStaticPlanet(kPlainPlanetKind, 10, 4);
    sun.AddChild(earth);
    earth->AddChild(moon);
    // Adding a child expands its parent, without anyone setting the flag.
    EXPECT_TRUE(sun.fExpanded && earth->fExpanded);
    moon->fExpanded = true;

    LHandleStream stream;
    sun.WriteExpandedStates(stream);
    // The list ends with an id of 0, which WriteExpandedStates leaves to its caller, so that the
    // states of more than one tree could follow each other.
    stream.WriteInt32(0);
    const SInt32 written = stream.GetLength();
    // Each body takes 5 bytes, a 32-bit id and a flag, and the closing zero takes 4: 3 * 5 + 4 =
    // 19.
    EXPECT_EQ(written, 3 * 5 + 4);
    // The Moon is the third entry, with its id at 10 to 13 and its flag at 14. The flag is false
    // although fExpanded was set, because the Moon has no children.
    stream.MoveMarker(14, kStreamFromStart);   // the moon's flag
    EXPECT_FALSE(stream.ReadBoolean());

    earth->fExpanded = false;
    moon->fExpanded = false;
    // Replaces the closing zero with one more entry and a new zero. Reading must take the flag of
    // the unknown id 777 as well, or the next id would be read one byte too early.
    stream.MoveMarker(written - 4, kStreamFromStart);
    stream.WriteInt32(777);   // a body no longer in the tree
    stream.WriteBoolean(true);
    stream.WriteInt32(0);
    stream.MoveMarker(0, kStreamFromStart);
    sun.ReadExpandedStates(stream);
    EXPECT_TRUE(earth->fExpanded);
    EXPECT_FALSE(moon->fExpanded);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

TEST_F(PlanetRecordTest, PendingWorkIsFoundThroughTheSubtreeInPreOrder)
{
    TStaticPlanet sun(kSunPlanetKind, 1, 0);
    auto* planet = new TStaticPlanet(kPlainPlanetKind, 5, 1);
    auto* moon = new TStaticPlanet(kUserBodyKind, 900, 5);
    auto* comet = new TStaticPlanet(kUserBodyKind, 901, 1);
    sun.AddChild(planet);
    planet->AddChild(moon);
    sun.AddChild(comet);
    EXPECT_FALSE(sun.NeedsSaving());

    moon->fMarkedForDeletion = true;
    EXPECT_TRUE(sun.NeedsSaving());
    // The search goes downwards only, so a body does not see the pending work of its siblings.
    EXPECT_FALSE(comet->NeedsSaving());
    comet->fChanged = true;
    moon->fPicturesChanged = true;
    std::vector<TStaticPlanet*> deleted;
    std::vector<TStaticPlanet*> saved;
    sun.CollectChangedBodies(&deleted, &saved);
    EXPECT_EQ(deleted, std::vector<TStaticPlanet*>({moon}));
    // The moon is marked for deletion and has changed pictures, so it is in both lists. It
    // precedes the comet because the planet's subtree is finished before the Sun's next child.
    EXPECT_EQ(saved, std::vector<TStaticPlanet*>({moon, comet}));
    // A null list is left out, and the other is added to without being cleared: 2 + 2 = 4.
    sun.CollectChangedBodies(nullptr, &saved);
    EXPECT_EQ(saved.size(), 4u);
}

TEST_F(PlanetRecordTest, TreeLinksBothSidesAndDeletesItsSubtree)
{
    auto sun = std::make_unique<TStaticPlanet>(kSunPlanetKind, 1, 0);
    auto* earth = new TStaticPlanet(kPlainPlanetKind, 4, 1);
    auto* mars = new TStaticPlanet(kPlainPlanetKind, 5, 1);
    auto* moon = new TStaticPlanet(kPlainPlanetKind, 10, 4);
    earth->SetParent(sun.get());
    mars->SetParent(sun.get());
    moon->SetParent(mars);
    // A body has one parent at a time, so taking a new one also removes it from the old parent's
    // list; otherwise both would delete it.
    moon->SetParent(earth);   // moved: leaves Mars
    EXPECT_TRUE(mars->GetChildren().empty());
    EXPECT_EQ(moon->GetParent(), earth);
    EXPECT_EQ(sun->FindPlanetByID(10), moon);
    EXPECT_EQ(sun->FindPlanetByID(99), nullptr);
    std::vector<TPlanetNode*> order;
    sun->CollectSubtree(order);
    EXPECT_EQ(order, std::vector<TPlanetNode*>({sun.get(), earth, moon, mars}));
    // The destructor also takes the body out of its parent's list. Without that the Sun would
    // later delete Earth a second time.
    delete earth;   // leaves the Sun, taking the Moon with it
    EXPECT_EQ(sun->GetChildren(), std::vector<TPlanetNode*>({mars}));
}

TEST_F(PlanetRecordTest, AReplacementTakesTheChildsChildrenAndGoesLast)
{
    auto sun = std::make_unique<TStaticPlanet>(kSunPlanetKind, 1, 0);
    auto* earth = new TStaticPlanet(kPlainPlanetKind, 4, 1);
    auto* mars = new TStaticPlanet(kPlainPlanetKind, 5, 1);
    auto* moon = new TStaticPlanet(kPlainPlanetKind, 10, 4);
    auto* satellite = new TStaticPlanet(kPlainPlanetKind, 11, 4);
    earth->SetParent(sun.get());
    mars->SetParent(sun.get());
    moon->SetParent(earth);
    satellite->SetParent(earth);
    // The replacement is matched by its id, which is why it has the same 4 as the body it stands
    // in for.
    auto* newEarth = new TStaticPlanet(kPlainPlanetKind, 4, 1);
    // The old Earth is not used after this call; the test goes on with its former children and
    // their new parent only.
    sun->ReplaceChild(newEarth);
    std::vector<TPlanetNode*> children;
    sun->CollectChildren(children);
    EXPECT_EQ(children, std::vector<TPlanetNode*>({mars, newEarth}));
    EXPECT_EQ(newEarth->GetParent(), sun.get());
    EXPECT_EQ(newEarth->GetChildren(), std::vector<TPlanetNode*>({moon, satellite}));
    EXPECT_EQ(moon->GetParent(), newEarth);

    // No child of that id: nothing changes and the caller keeps it.
    auto stranger = std::make_unique<TStaticPlanet>(kPlainPlanetKind, 99, 1);
    // Passed with get() and not release(), since the unique_ptr must still delete the body when no
    // child has its id.
    sun->ReplaceChild(stranger.get());
    children.clear();
    sun->CollectChildren(children);
    EXPECT_EQ(children, std::vector<TPlanetNode*>({mars, newEarth}));
    EXPECT_EQ(stranger->GetParent(), nullptr);
}

// The umbra length grows with the largest perihelion distance from the Sun
// among the body and its parents below the Sun.
TEST_F(PlanetRecordTest, UmbraLengthUsesTheLargestPerihelionBelowTheSun)
{
    TStaticPlanet sun(kSunPlanetKind, 1, 0);
    sun.fRadius = 0.0046524;
    auto* planet = Described(kPlainPlanetKind, 5, 1, "Jupiter").release();
    planet->SetOrbit(new TSmallBodyElements(0.05, 4.95, 0, 0, 0, 2451545.0, 1.0));
    auto* moon = Described(kPlainPlanetKind, 501, 5, "Io").release();
    moon->SetOrbit(new TSmallBodyElements(0, 0.0028, 0, 0, 0, 2451545.0, 1e-3));
    // The tree is linked before the lengths are computed, because the moon's value depends on the
    // perihelion of its parent.
    planet->SetParent(&sun);
    moon->SetParent(planet);
    moon->fRadius = 1.2e-5;
    moon->ComputeOrbitReach();
    sun.ComputeOrbitReach();
    // The moon's own 0.0028 is its distance from the planet, so the planet's 4.95 counts. The
    // factor is the body's radius over the difference of the Sun's radius and its own, giving
    // about 0.0141 here.
    EXPECT_DOUBLE_EQ(moon->fUmbraLength, 1.1 * 4.95 * 1.2e-5 / (0.0046524 - 1.2e-5 + 1e-6));
    EXPECT_EQ(sun.fUmbraLength, 0);
}

TEST_F(PlanetRecordTest, UserBodiesGetDistinctIdsAndSpacedOrbits)
{
    TStaticPlanet sun(kSunPlanetKind, 1, 0);
    auto* earth = Described(kPlainPlanetKind, 4, 1, "Earth").release();
    earth->fRadius = 4.26e-5;
    earth->SetParent(&sun);
    // Bodies already holding the ids the tick count gives next.
    const UInt32 ticks = TbTickCount();
    // Two hundred ids leave room for the tick count to move on while the test runs. The mask keeps
    // them from going negative when the tick count exceeds 31 bits.
    for (UInt32 k = 0; k < 200; ++k)
        (new TStaticPlanet(kUserBodyKind, SInt32((ticks + k) & 0x7FFFFFFF), 4))->SetParent(earth);

    std::set<SInt32> ids;
    for (int n = 1; n <= 3; ++n) {
        TStaticPlanet* body = TStaticPlanet::NewUserBody(*earth);
        EXPECT_GE(body->GetID(), 1);
        // A new body is returned without being linked, so finding its id in the tree would mean
        // that another body already has it.
        EXPECT_EQ(sun.FindPlanetByID(body->GetID()), nullptr);
        ids.insert(body->GetID());
        EXPECT_TRUE(body->IsUserBody());
        EXPECT_TRUE(body->fHidden);
        EXPECT_EQ(body->GetParentID(), 4);
        EXPECT_EQ(body->fPictureFile, -1);
        EXPECT_EQ(body->fColourIconID, body->fPictureID);
        EXPECT_GE(body->fPictureID, 11000);
        EXPECT_LT(body->fPictureID, 21000);
        // The parent's magnitude, -386 from Described, plus 1200.
        EXPECT_EQ(body->fMagnitudeH, -386 + 1200);
        EXPECT_EQ(body->fRecomputeInterval, 100000);
        // The n-th child starts at sqrt(m) (1 + n/10), above the floors.
        const double q = std::sqrt(earth->fMass) * (n * 0.1 + 1);
        ASSERT_NE(body->GetOrbit(), nullptr);
        EXPECT_DOUBLE_EQ(body->GetOrbit()->GetPerihelionDistance(0), q);
        EXPECT_NEAR(body->GetOrbit()->GetInclination(0), 5 * 0.017453292519943295, 1e-12);
        // One turn per orbit.
        EXPECT_DOUBLE_EQ(body->fWRate * body->GetOrbit()->GetOrbitalPeriod(0),
                         628.3185307179587);
        // Linking the body gives it to Earth and lets the next call see its id as taken.
        body->SetParent(earth);
    }
    EXPECT_EQ(ids.size(), 3u);
    // The 200 bodies linked by hand do not count, only the three made by NewUserBody. The spacing
    // therefore starts at n = 1 in spite of them.
    EXPECT_EQ(earth->fChildBodyCount, 3);
}

// Pictures are found by id: bodies made within the same ten thousand ticks,
// or beside older ones, must not share one.
TEST_F(PlanetRecordTest, UserBodiesTakePictureIdsNoOtherBodyUses)
{
    TStaticPlanet sun(kSunPlanetKind, 1, 0);
    auto* earth = Described(kPlainPlanetKind, 4, 1, "Earth").release();
    earth->SetParent(&sun);
    // Older bodies holding the picture ids the tick count gives next.
    const UInt32 ticks = TbTickCount();
    std::set<SInt16> taken;
    for (UInt32 k = 0; k < 200; ++k) {
        auto* older = new TStaticPlanet(kUserBodyKind, SInt32(100 + k), 4);
        // A tick count of 123456, for example, gives 3456 + 11000 = 14456. The ids run from 11000
        // to 20999, so they repeat every ten thousand ticks and a search for a free one is needed.
        older->fPictureID = SInt16((ticks + k) % 10000 + 11000);
        taken.insert(older->fPictureID);
        older->SetParent(earth);
    }

    for (int n = 0; n < 3; ++n) {
        TStaticPlanet* body = TStaticPlanet::NewUserBody(*earth);
        EXPECT_GE(body->fPictureID, 11000);
        EXPECT_LT(body->fPictureID, 21000);
        // The insertion fails for an id already in the set. As each new id joins the set, the
        // three bodies are checked against each other as well as against the older ones.
        EXPECT_TRUE(taken.insert(body->fPictureID).second) << "picture id " << body->fPictureID << " shared";
        EXPECT_EQ(body->fColourIconID, body->fPictureID);
        body->SetParent(earth);
    }
}

TEST_F(PlanetRecordTest, UserBodyAboutTheSunTakesTheFloors)
{
    TStaticPlanet sun(kSunPlanetKind, 1, 0);
    sun.fMass = 1;
    sun.fRadius = 0.0046524;
    std::unique_ptr<TStaticPlanet> body(TStaticPlanet::NewUserBody(sun));
    EXPECT_EQ(body->fMass, 3.707683344611238e-16);
    EXPECT_EQ(body->fRadius, 6.68458712405579e-08);
    EXPECT_EQ(body->fMagnitudeH, 600);
    EXPECT_EQ(body->fColour1.blue, 65535);
    EXPECT_EQ(body->fColour1.red, 56797);
    EXPECT_EQ(body->fColour2.red, 65535);
    // No floor is needed for the distance: the Sun has mass 1, so the first body starts at 1 * (1
    // + 1/10) = 1.1.
    EXPECT_DOUBLE_EQ(body->GetOrbit()->GetPerihelionDistance(0), 1.1);
}

TEST(RecomputeIntervalTest, TimeToMoveTwoHundredthsOfADegreeWithinLimits)
{
    // The interval is 0.02 divided by the size of the rate, held between 0.001 and 1. A rate of
    // 0.04 gives 0.5 in either direction, 0.01 would give 2 and is cut to 1, and a rate of 0 takes
    // the longest interval.
    const struct {
        double rate;
        double interval;
    } cases[] = {
        {0, 1}, {1e-9, 1}, {0.01, 1}, {0.04, 0.5}, {-0.04, 0.5}, {4, 0.005},
        {100, 0.001},   // 0.0002 is below the shortest interval
        {1e9, 0.001},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TStaticPlanet::RecomputeInterval(c.rate), c.interval) << c.rate;
}

} // namespace
