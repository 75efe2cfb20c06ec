// The program's class registry: every class that layouts and stored objects
// name can be found by its ID once the program has registered its classes.
#include "app/ProgramClasses.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "layers/TOption.h"
#include "skyview/TSituation.h"
#include "layers/TSituationSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

OSType CodeOf(const char* id)
{
    return OSType(UInt8(id[0])) << 24 | OSType(UInt8(id[1])) << 16 | OSType(UInt8(id[2])) << 8 |
           UInt8(id[3]);
}

TEST(ProgramClasses, EveryClassOfTheProgramIsFound)
{
    RegisterProgramClasses();
    const char* const ids[] = {
        // The shaded item panes, then the program's own classes.
        "AGAi", "AGAx", "CFon", "CSiz", "Colo", "PSli", "CChe", "ESli", "InFi", "FlFi", "ZTex",
        "ZIcn", "PlLo", "StLo", "SpLo", "FlTi", "KEPL", "KESS", "KEDS", "KSSS", "KEMP", "KEGM",
        "SiOp", "Lumi", "BaOp", "InOp", "CoOp", "ESOp", "LSOp", "GSOp", "CSOp",
        "FlTo", "FloT", "FlPl", "FloD", "TTog",
        // The constellations' panel, highlight dialog and selection.
        "OpCn", "CoTo", "CSel",
        // The information windows.
        "GetI", "GSAO", "GPla", "GCus", "GCon", "GHub", "GMes",
        // The Milky Way's options and their panel.
        "MWOp", "OpMW",
        // The controls of the tools floater.
        "Full", "FOV ", "EleS", "EleI", "ZooI",
        // The location editor's scenery pop-up, and the horizon's panel.
        "LoSc", "OpHo",
        // The planet floater's list.
        "Plst",
        // The web sky's settings window, bookmarks dialog and list, and
        // bookmark editor.
        "EncD", "Book", "BkLs", "EncE",
    };
    for (const char* id : ids)
        EXPECT_NE(FindClassCreatorForTesting(CodeOf(id)), nullptr) << id;
    // The horizon's record is read back from documents and options files.
    EXPECT_TRUE(IsOptionClassID(CodeOf("HoOp")));
}

TEST(ProgramClasses, StoredSettingsAreBuiltByTheirClassID)
{
    RegisterProgramClasses();
    TSituationSettings settings;
    settings.fChartView = true;
    LHandleStream stream;
    settings.WriteOptions(&stream, kCurrentDocumentVersion);
    stream.MoveMarker(0, kStreamFromStart);
    const SInt16 savedVersion = gDocumentVersion;
    gDocumentVersion = kCurrentDocumentVersion;
    const OSType classID = ReadClassID(&stream);
    std::unique_ptr<TOption> read(MakeOptionByClassID(classID, &stream));
    gDocumentVersion = savedVersion;
    ASSERT_NE(read, nullptr);
    auto* readSettings = dynamic_cast<TSituationSettings*>(read.get());
    ASSERT_NE(readSettings, nullptr);
    EXPECT_TRUE(readSettings->fChartView);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

} // namespace
