// The planet-file command's build: from the program's own term files it
// writes the data folder's solar-system file byte for byte; from inputs
// that are missing or refused it writes nothing and says why.
#include "astronomy/OrbitalElements.h"
#include "astronomy/series_test_data.h"
#include "datatools/TConverterCommander.h"
#include "support/data_folder.h"
#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using FileTests::Bytes;
using FileTests::ScratchFolder;
using FileTests::SpecOf;

Bytes ReadFile(const std::string& path)
{
    // The text is copied byte for byte into Bytes, the type the scratch folder's Read result is
    // compared with.
    const std::string text = SeriesTestData::ReadWhole(path);
    return Bytes(text.begin(), text.end());
}

class PlanetFileCommand : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterOrbitalElementClasses();
        FileSpec spec;
        // A fatal assertion here leaves SetUp at once and the test body is not run, but TearDown
        // still is.
        ASSERT_EQ(TestSupport::MakeDataFolderResourceSpec(&spec), noErr);
        fNames = TbOpenResourceFile(&spec, 1);
        ASSERT_GT(fNames, 0) << TestSupport::DataFolderResourcePath();
    }
    void TearDown() override
    {
        // fNames is still -1 when SetUp stopped before opening the file, so there is nothing to
        // close.
        if (fNames > 0)
            TbCloseResourceFile(fNames);
    }

    static std::string Index() { return SeriesTestData::PlanetTermsFile("vsop87d.index"); }
    static std::string Terms() { return SeriesTestData::PlanetTermsFile("vsop87d.terms"); }

    ScratchFolder fFolder{"planet-file-command"};
    SInt16 fNames = -1;
};

TEST_F(PlanetFileCommand, TheProgramsTermFilesGiveTheDataFoldersPlanetFile)
{
    // An empty answer means success; comparing the text itself puts the reason into the failure
    // message.
    EXPECT_EQ(BuildPlanetFileOrSayWhy(SpecOf(Index()), SpecOf(Terms()), fFolder.Spec("Planets")), "");
    std::string built = TestSupport::DataFolderResourcePath();
    // Everything after the last backslash is replaced, so the folder stays: C:\Data\Names.rsrc
    // would become C:\Data\Planets.ssd.
    built.replace(built.rfind('\\') + 1, std::string::npos, "Planets.ssd");
    EXPECT_EQ(fFolder.Read("Planets"), ReadFile(built));
}

TEST_F(PlanetFileCommand, MissingOrRefusedInputsWriteNothingAndSayWhy)
{
    const Bytes index = ReadFile(Index());
    // Keeps only the first 40 bytes; the real index must be at least that long for the range to be
    // valid.
    fFolder.Write("short index", Bytes(index.begin(), index.begin() + 40));
    const struct {
        const char* name;
        FileSpec termIndex;
        FileSpec terms;
        // A fragment to be found anywhere in the answer, not the whole message.
        const char* why;
    } cases[] = {
        {"no term index", fFolder.Spec("none"), SpecOf(Terms()), "term index"},
        {"no terms", SpecOf(Index()), fFolder.Spec("none"), "terms file"},
        {"a cut term index", fFolder.Spec("short index"), SpecOf(Terms()), "index"},
    };
    for (const auto& c : cases) {
        // Written afresh for each case, so that an output already exists and one case's damage
        // cannot reach the next. Emptying, deleting or overwriting it would show in the comparison
        // below.
        fFolder.Write("Planets", Bytes{1, 2, 3});
        const std::string why = BuildPlanetFileOrSayWhy(c.termIndex, c.terms, fFolder.Spec("Planets"));
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(fFolder.Read("Planets"), (Bytes{1, 2, 3})) << c.name;
    }
}

} // namespace
