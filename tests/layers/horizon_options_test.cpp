// The horizon's option record: its stored form in every document version,
// and its command without a situation (the default options).
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "layers/THorizonOptions.h"
#include "support/stream_bytes.h"
#include "toolbox/TbMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UInt8>;
using TestSupport::DocumentVersion;
using TestSupport::StreamBytes;

// The version goes in twice, through DocumentVersion and as an argument, because the factory in
// ReadBack is given just the stream and has to learn the version elsewhere. The bytes begin with
// the class ID, which ReadBack takes off first.
Bytes Written(const TOption& record, SInt16 version)
{
    DocumentVersion stored(version);
    LHandleStream stream;
    record.WriteOptions(&stream, version);
    return StreamBytes(stream);
}

std::unique_ptr<THorizonOptions> ReadBack(const Bytes& bytes, SInt16 version)
{
    DocumentVersion stored(version);
    LHandleStream stream;
    stream.WriteExactly(bytes.data(), SInt32(bytes.size()));
    // Writing leaves the marker at the end, so without this step the class ID would be read past
    // the data.
    stream.MoveMarker(0, kStreamFromStart);
    EXPECT_EQ(ReadClassID(&stream), kHorizonOptionsID);
    auto record = std::unique_ptr<THorizonOptions>(static_cast<THorizonOptions*>(CreateHorizonOptionsStream(&stream)));
    // A field read too short or too long leaves the marker away from the end of the stream.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "version " << version;
    return record;
}

} // namespace

TEST(HorizonOptions, EveryVersionKeepsStyleTreesCompassAndShadowsAfterTheCommonPart)
{
    THorizonOptions record;
    record.fHorizonStyle = kHorizonSeeThrough;
    record.fShowTrees = false;
    record.fShowCompass = true;
    record.fTreeShadows = false;
    record.HideOption();
    // A plain record written in the same version measures the common part, so the test needs no
    // table of sizes per version.
    TOption common;
    for (SInt16 version = 1; version <= kCurrentDocumentVersion; ++version) {
        SCOPED_TRACE(version);
        const Bytes bytes = Written(record, version);
        const Bytes base = Written(common, version);
        // Style, trees, compass, shadows: one byte each, in that order.
        ASSERT_EQ(bytes.size(), base.size() + 4);
        EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{2, 0, 1, 0}));
        auto read = ReadBack(bytes, version);
        EXPECT_EQ(read->fHorizonStyle, kHorizonSeeThrough);
        EXPECT_FALSE(read->fShowTrees);
        EXPECT_TRUE(read->fShowCompass);
        EXPECT_FALSE(read->fTreeShadows);
        EXPECT_FALSE(read->fShown);
        // A record read back is the horizon's, listed where the horizon is.
        EXPECT_EQ(read->fOptionClassID, kHorizonOptionsID);
        EXPECT_EQ(read->fPanelGroup, record.fPanelGroup);
        // Writing the copy again also covers stored fields that have no check of their own above.
        EXPECT_EQ(Written(*read, version), bytes);
    }
}

TEST(HorizonOptions, TheHorizonCommandAloneIsAnsweredAndWithoutASituationToggles)
{
    THorizonOptions record;
    record.SetDefaults();
    // Enabled starts true, so the false expected for the neighbouring command has to be written by
    // the record.
    Boolean enabled = true, usesMark = false;
    UInt16 mark = 0;
    record.GetOptionCommandStatus(nullptr, cmd_ShowHorizon + 1, enabled, usesMark, mark, nullptr);
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(record.HandleOptionCommand(nullptr, cmd_ShowHorizon + 1));
    record.GetOptionCommandStatus(nullptr, cmd_ShowHorizon, enabled, usesMark, mark, nullptr);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(usesMark);
    EXPECT_EQ(mark, kCheckMark);
    // With no situation the command flips the record's own fShown: the check mark before it stands
    // for true, the 0 after it for false.
    EXPECT_TRUE(record.HandleOptionCommand(nullptr, cmd_ShowHorizon));
    EXPECT_FALSE(record.fShown);
    record.GetOptionCommandStatus(nullptr, cmd_ShowHorizon, enabled, usesMark, mark, nullptr);
    EXPECT_EQ(mark, 0);
}
