// The kind of a file told by its name, display names, and LFile's two parts:
// the data part through the file calls and the resources in the file itself
// or in its ".qtr" / ".#RES" companion.
#include "core/LFile.h"
#include "core/LString.h"

#include "support/file_scratch_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <windows.h>

using namespace FileTests;

namespace {

// Zero marks a name whose ending gives no kind, so the tables below can tell it from each real
// type code.
constexpr OSType kNoKind = 0;

class FileKinds : public testing::Test {
protected:
    ScratchFolder fFolder{"kinds"};
};

std::string Text(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// The length comes from the handle's size, so the contents need no terminator and may hold zero
// bytes. The handle is dereferenced at once, so callers check it for null first.
std::string HandleText(Handle data)
{
    return std::string(*data, size_t(TbGetHandleSize(data)));
}

} // namespace

TEST_F(FileKinds, TheFileNamesOwnEndingDecidesInAnyCase)
{
    // This has to exist before the first lookup: without it the document and options endings are
    // unknown, as the next test shows.
    FileKindStrings strings(fFolder);
    // A resource ending makes dataPart false, and the kind then comes from the name to its left:
    // "Stars.SSD.qtr" gives kDataFileType, while "Base.QTR" has nothing left that names a kind.
    struct Case {
        const char* path;
        OSType kind;
        bool dataPart;
    } const cases[] = {
        {"C:\\Data\\Stars.ssd", kDataFileType, true},
        {"C:\\Data\\Stars.SSD.qtr", kDataFileType, false},
        {"C:\\Data\\Stars.ssd.#res", kDataFileType, false},
        {"C:\\Data\\Base.QTR", kNoKind, false},
        {"C:\\x.sss", kSoundFileType, true},
        {"C:\\x.dat", kNoKind, true},
        {"C:\\Sky\\Night.QVF", kDocumentFileType, true},
        {"C:\\Sky\\Evening.qvo", kOptionsFileType, true},
        {"C:\\Sky\\Evening.qvo.qtr", kOptionsFileType, false},
        {"C:\\P\\Readout.plug", kPluginFileType, true},
        {"C:\\P\\Coordinates Plug-in.dll", kPluginFileType, true},
        {"C:\\S\\Alps.Scen", kSceneryFileType, true},
        // Folder names say nothing about the files inside them.
        {"C:\\Plug-ins\\Notes.txt", kNoKind, true},
        {"C:\\x.ssd\\notes.txt", kNoKind, true},
        {"C:\\Old.qtr\\Stars.ssd", kDataFileType, true},
        {"C:\\Sky.qvf\\Orion.jpg", kNoKind, true},
        // Only the end of the name counts.
        {"C:\\Data\\Stars.ssd.txt", kNoKind, true},
        {"C:\\Data\\Stars.qvf.ssd", kDataFileType, true},
        {"C:\\Data\\Notes.qtr.txt", kNoKind, true},
        {"C:\\Data\\Plug-in notes.txt", kNoKind, true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails the check after it.
        Boolean dataPart = !c.dataPart;
        EXPECT_EQ(FileTypeFromName(SpecOf(c.path), dataPart), c.kind) << c.path;
        EXPECT_EQ(dataPart, c.dataPart) << c.path;
    }
}

TEST_F(FileKinds, WithoutTheStringListNoNameIsADocumentOrOptions)
{
    // Empty endings must not match every name.
    Boolean dataPart = false;
    EXPECT_EQ(FileTypeFromName(SpecOf("C:\\Sky\\Night.txt"), dataPart), kNoKind);
    EXPECT_TRUE(dataPart);
    // The data ending does not depend on the string list, so it is still recognised here.
    EXPECT_EQ(FileTypeFromName(SpecOf("C:\\Sky\\Stars.ssd"), dataPart), kDataFileType);
}

TEST_F(FileKinds, NameContainsUpperCasesTheTextInPlace)
{
    // The name is already in upper case because the call changes the case of the other argument.
    // "Plug-in" becomes "PLUG-IN" in the caller's own string and is then found inside "PLUG-INS",
    // so this is a search anywhere in the path and not a test of its ending.
    LString255 name("C:\\PLUG-INS\\NOTES.TXT");
    LString255 text("Plug-in");
    EXPECT_TRUE(NameContains(name, text));
    EXPECT_EQ(Text(text), "PLUG-IN");
    LString255 missing(".ssd");
    EXPECT_FALSE(NameContains(name, missing));
}

TEST_F(FileKinds, DisplayNameDropsFoldersAndAThreeLetterExtension)
{
    // An ending goes only when it is a dot and three letters: "Orion.jpeg" stays whole and
    // "Orion.Nebula.ssd" loses just its last part. "abc" has three letters but no dot and is kept,
    // while ".txt" leaves an empty name.
    struct Case {
        const char* path;
        const char* name;
    } const cases[] = {
        {"C:\\Sky\\Orion.txt", "Orion"},
        {"C:\\Sky\\Orion", "Orion"},
        {"C:\\a.b\\Orion.jpeg", "Orion.jpeg"},
        {"C:\\Sky\\Orion.Nebula.ssd", "Orion.Nebula"},
        {"C:\\Sky\\.txt", ""},
        {"C:\\Sky\\abc", "abc"},
    };
    for (const Case& c : cases) {
        LString255 name;
        GetDisplayName(SpecOf(c.path), name);
        EXPECT_EQ(Text(name), c.name) << c.path;
    }
}

TEST_F(FileKinds, DisplayNameOfAPathStartingWithABackslashIsReported)
{
    // Must be in place before the call whose report it is to catch.
    Reports reports;
    FileSpec spec{};
    spec.path[0] = 0;
    // The path is a Pascal string built by hand: ten characters, the backslash and "Orion.txt", go
    // in from index 1, and the length byte is set to 10 afterwards. No terminator is copied.
    std::memcpy(spec.path + 1, "\\Orion.txt", 10);
    spec.path[0] = 10;
    LString255 name;
    GetDisplayName(spec, name);
    EXPECT_EQ(Text(name), "Orion");
    // The failed check is a report and does not stop the work; the name still comes out right.
    EXPECT_TRUE(reports.Contains("!(endPosition > startPosition)"));
}

// ---------------------------------------------------------------------------
// LFile

class Files : public testing::Test {
protected:
    ScratchFolder fFolder{"lfile"};
};

TEST_F(Files, DataPartIsWrittenWholeAndReadBack)
{
    LFile file(fFolder.Spec("Stars.ssd"));
    // Creating does not open the file, so the open has to follow before anything can be written.
    file.CreateDataFile(kProgramCreator, kDataFileType, -1);
    EXPECT_GE(file.OpenDataFile(kFileReadWritePermission), 0);
    EXPECT_EQ(file.WriteDataFile("hello world", 11), 11);
    // A shorter write leaves no tail of the older contents behind.
    EXPECT_EQ(file.WriteDataFile("hi", 2), 2);
    // The marker was left behind the last write, yet the read returns the contents from the
    // beginning.
    Handle data = file.ReadDataFile();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(HandleText(data), "hi");
    // The handle belongs to the caller, who has to dispose of it.
    TbDisposeHandle(data);
    file.CloseDataFile();
    EXPECT_EQ(file.GetDataFileRef(), -1);
    EXPECT_EQ(fFolder.Read("Stars.ssd"), Bytes({'h', 'i'}));
}

TEST_F(Files, ToolboxErrorsAreThrownWithTheirCodes)
{
    LFile missing(fFolder.Spec("missing.ssd"));
    // The code itself is compared, which EXPECT_THROW could not do. FAIL covers the case where
    // nothing is thrown.
    try {
        missing.OpenDataFile(kFileReadPermission);
        FAIL() << "opened a missing file";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, fnfErr);
    }
    // A failed open must leave the reference at -1, the value that means no data part is open.
    EXPECT_EQ(missing.GetDataFileRef(), -1);

    fFolder.Write("there.ssd", std::string("x"));
    LFile there(fFolder.Spec("there.ssd"));
    try {
        there.CreateDataFile(kProgramCreator, kDataFileType, -1);
        FAIL() << "created a file that exists";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, dupFNErr);
    }
    // The refused creation must not empty the file that was already there.
    EXPECT_EQ(fFolder.Read("there.ssd"), Bytes({'x'}));

    // Nothing open: the read fails in the file call, and is thrown.
    EXPECT_THROW(there.ReadDataFile(), ExceptionCode);
}

TEST_F(Files, ResourceFilesAreNeverOpenedAsData)
{
    for (const char* name : {"Base.qtr", "Base.QTR", "Base.ssd.#RES"}) {
        // The file really exists, so the fnfErr below comes from the refusal of its name and not
        // from the disk.
        fFolder.Write(name, std::string("data"));
        // A new capture for each name, so one name's report cannot stand in for another's.
        Reports reports;
        LFile file(fFolder.Spec(name));
        try {
            file.OpenDataFile(kFileReadPermission);
            FAIL() << name;
        } catch (ExceptionCode code) {
            EXPECT_EQ(code, fnfErr) << name;
        }
        EXPECT_EQ(file.GetDataFileRef(), -1);
        EXPECT_TRUE(reports.Contains(" trying to open a data fork on a resource file")) << name;
    }
}

TEST_F(Files, AFolderNamedLikeAResourceFileHoldsOrdinaryFiles)
{
    // "Old.qtraining" contains ".qtr", so a search through the whole path would take the file
    // inside for a resource file and refuse to open it.
    CreateDirectoryA(fFolder.Path("Old.qtraining").c_str(), nullptr);
    fFolder.Write("Old.qtraining\\notes.txt", std::string("notes"));
    LFile file(fFolder.Spec("Old.qtraining\\notes.txt"));
    EXPECT_GE(file.OpenDataFile(kFileReadPermission), 0);
}

TEST_F(Files, DestructionAndSetFileSpecCloseTheDataPart)
{
    fFolder.Write("a.txt", std::string("a"));
    fFolder.Write("b.txt", std::string("b"));
    {
        // The inner scope covers both ways of closing: SetFileSpec closes a.txt, and the end of
        // the scope closes b.txt.
        LFile file(fFolder.Spec("a.txt"));
        file.OpenDataFile(kFileReadWritePermission);
        file.SetFileSpec(fFolder.Spec("b.txt"));
        EXPECT_EQ(file.GetDataFileRef(), -1);
        FileSpec spec;
        file.GetFileSpec(spec);
        EXPECT_EQ(TbFileSpecPath(spec), fFolder.Path("b.txt"));
        file.OpenDataFile(kFileReadWritePermission);
    }
    // Both files are closed again, so they can be deleted.
    FileSpec a = fFolder.Spec("a.txt");
    FileSpec b = fFolder.Spec("b.txt");
    EXPECT_EQ(TbDeleteFile(&a), noErr);
    EXPECT_EQ(TbDeleteFile(&b), noErr);
}

TEST_F(Files, AliasRecordNamesTheFile)
{
    fFolder.Write("a.txt", std::string("a"));
    LFile file(fFolder.Spec("a.txt"));
    Handle alias = file.CreateAliasRecord(nullptr);
    ASSERT_NE(alias, nullptr);
    // Built with an explicit length, since the record may hold zero bytes before the path and a
    // plain C string would end at the first of them.
    const std::string record(*alias, size_t(TbGetHandleSize(alias)));
    EXPECT_NE(record.find(fFolder.Path("a.txt")), std::string::npos);
    TbDisposeHandle(alias);
}

// The resource part: each candidate file holds a 'STR ' 128 naming itself,
// so the string found tells which file was opened.
class ResourceParts : public Files {
protected:
    // Returns void because the ASSERT macros leave a function with a plain return. A failure ends
    // this helper but not the test that called it.
    void MakeResourceFile(const std::string& name)
    {
        FileSpec spec = fFolder.Spec(name);
        ASSERT_EQ(TbCreateResourceFile(&spec, 0, 0, -1), noErr) << name;
        SInt16 ref = TbOpenResourceFile(&spec, kFileReadWritePermission);
        ASSERT_NE(ref, -1) << name;
        // One byte more than the name, for the length in front: "Base.#RES" gives a length byte of
        // 9 in a handle of 10 bytes.
        Handle text = TbNewHandle(SInt32(name.size() + 1));
        (*text)[0] = char(name.size());
        std::memcpy(*text + 1, name.data(), name.size());
        TbAddResource(text, FourCharCode("STR "), 128, nullptr);
        // Closed again so that OpenedName finds the string through the file it opens itself.
        TbCloseResourceFile(ref);
    }

    // The name held by the resource part that file opens; "" when none.
    std::string OpenedName(const std::string& name)
    {
        LFile file(fFolder.Spec(name));
        SInt16 ref = -1;
        // A thrown code is turned into text, so a failed open can be compared in the same way as a
        // found name.
        try {
            ref = file.OpenResourceFile(kFileReadPermission);
        } catch (ExceptionCode code) {
            return "thrown " + std::to_string(code);
        }
        EXPECT_EQ(ref, file.GetResourceFileRef());
        // The search is limited to the current file, the one just opened, so an equal resource in
        // another open file cannot answer for it.
        Handle text = TbGetResourceInCurrentFile(FourCharCode("STR "), 128);
        // The bytes are copied before the file is closed, so the result does not depend on the
        // resource staying in memory. The cast to UInt8 keeps a length above 127 from turning
        // negative.
        std::string found = text == nullptr ? std::string() : std::string(*text + 1, UInt8((*text)[0]));
        file.CloseResourceFile();
        EXPECT_EQ(file.GetResourceFileRef(), -1);
        return found;
    }
};

TEST_F(ResourceParts, TheFileThenItsQtrThenItsResCompanionIsOpened)
{
    // The candidates are added from the least preferred to the most. "Base" exists but holds no
    // resources, so it is passed over for "Base.#RES"; once "Base.qtr" exists too, it wins over
    // both.
    fFolder.Write("Base", std::string("plain data, not resources"));
    MakeResourceFile("Base.#RES");
    EXPECT_EQ(OpenedName("Base"), "Base.#RES");
    MakeResourceFile("Base.qtr");
    EXPECT_EQ(OpenedName("Base"), "Base.qtr");
    MakeResourceFile("Own");
    EXPECT_EQ(OpenedName("Own"), "Own");
}

TEST_F(ResourceParts, AQtrNameTriesOnlyItsResCompanionNext)
{
    // "Base.qtr" itself is not on disk. Were ".qtr" added to it as well, that companion would come
    // before ".#RES", as in the test above, and the wrong name would be found.
    MakeResourceFile("Base.qtr.#RES");
    MakeResourceFile("Base.qtr.qtr");   // never tried
    EXPECT_EQ(OpenedName("Base.qtr"), "Base.qtr.#RES");
}

TEST_F(ResourceParts, NoResourcePartThrowsTheToolboxError)
{
    // With no candidate on disk, the error that comes out is the one for a missing file.
    EXPECT_EQ(OpenedName("Nothing"), "thrown " + std::to_string(fnfErr));
}

TEST_F(ResourceParts, CreateResourceFileMakesAnEmptyMap)
{
    LFile file(fFolder.Spec("New.qtr"));
    file.CreateResourceFile(kProgramCreator, kDataFileType, -1);
    // Plain data is not accepted as a resource part, so a successful open shows that the creation
    // wrote a valid map even though it holds no resources.
    EXPECT_NE(file.OpenResourceFile(kFileReadPermission), -1);
}
