/*
 * Makes planet data files for the tests to load and reads them back as raw bytes. A body goes from
 * PlainBody to BodyRecord, which gives the bytes of one record, and on to PlanetFile, which sets a
 * header before the records; ScratchFolder then writes the result to disk. ScratchFolder also
 * makes its folder the temporary one by way of TMP and TEMP, so it must outlive whatever a test
 * keeps open there. AnsweringChooser takes the place of the save dialog and gives a scripted
 * answer.
 */
#include "planet_data_fixture.h"

#include "astronomy/PlanetRecordReader.h"
#include "astronomy/SmallBodyElements.h"
#include "core/LHandleStream.h"
#include "core/UClassRegistry.h"
#include "support/data_folder.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace PlanetDataTests {

namespace {

std::string Variable(const char* name)
{
    // For a value that doesn't fit, the call returns the size it needs, which is at least the
    // buffer's size, so such a value comes back empty, like an unset one.
    char value[MAX_PATH + 1] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

} // namespace

std::string BuiltPlanetFilePath()
{
    return TestSupport::BuiltPlanetFilePath();
}

Bytes ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}



ScratchFolder::ScratchFolder()
    : fSavedTmp(Variable("TMP")), fSavedTemp(Variable("TEMP"))
{
    static int sCount = 0;
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The process ID keeps test programs running side by side apart, and the counter keeps folders
    // within one process apart.
    fFolder = std::string(temp) + "corvanel-planet-data-" + std::to_string(GetCurrentProcessId()) +
              "-" + std::to_string(++sCount);
    std::filesystem::create_directories(fFolder);
    SetEnvironmentVariableA("TMP", (fFolder + "\\").c_str());
    SetEnvironmentVariableA("TEMP", (fFolder + "\\").c_str());
    RegisterOrbitalElementClasses();
}

ScratchFolder::~ScratchFolder()
{
    // An open file could keep the folder from being removed.
    TStaticPlanet::CloseTemporaryPictFileForTesting();
    // A null value removes the variable, which is how one that was unset before is put back.
    SetEnvironmentVariableA("TMP", fSavedTmp.empty() ? nullptr : fSavedTmp.c_str());
    SetEnvironmentVariableA("TEMP", fSavedTemp.empty() ? nullptr : fSavedTemp.c_str());
    // With an error code given, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(fFolder, ignored);
}

std::string ScratchFolder::Path(const std::string& name) const
{
    return fFolder + "\\" + name;
}

void ScratchFolder::Write(const std::string& name, const Bytes& bytes) const
{
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ScratchFolder::Read(const std::string& name) const
{
    return ReadWholeFile(Path(name));
}

// The caller takes over the stream; until it is open the unique_ptr holds it, so a throw leaks
// nothing.
LFileStream* ScratchFolder::Open(const std::string& name) const
{
    FileSpec spec;
    MakeFileSpecFromPath(Path(name), spec);
    auto file = std::make_unique<LFileStream>(spec);
    file->OpenDataFile(kFileReadPermission);
    return file.release();
}

Bytes PlanetFile(SInt32 fileClass, const std::vector<Bytes>& records)
{
    LHandleStream stream;
    stream.WriteUInt8(kPlanetDataKind);
    stream.WriteInt32(fileClass);
    // An empty section: its length at offset 5 is 0, so the record count follows at offset 9 and
    // the first record at 13.
    stream.WriteInt32(0);
    stream.WriteInt32(SInt32(records.size()));
    for (const Bytes& record : records)
        stream.WriteExactly(record.data(), SInt32(record.size()));
    Bytes bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

Bytes BodyRecord(TStaticPlanet& body, PlanetKind kind)
{
    LHandleStream stream;
    WritePlanetRecordWithHeader(stream, body, 0, 0);
    Bytes bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    // The kind is overwritten after writing, so a whole body can be stored as a deleted record
    // too.
    bytes[0] = kind;
    return bytes;
}

std::unique_ptr<TStaticPlanet> PlainBody(SInt32 id, SInt32 parentID, const char* name, PlanetKind kind)
{
    auto body = std::make_unique<TStaticPlanet>(kind, id, parentID);
    Str255 text;
    // A Pascal string: the length byte comes first, so a name may have at most 255 characters.
    text[0] = UInt8(std::strlen(name));
    std::memcpy(text + 1, name, text[0]);
    body->SetPlanetName(text);
    body->fDiameter = 1e-6;
    body->fPictureID = SInt16(100 + id % 1000);
    body->SetOrbit(new TSmallBodyElements(0.1, 0.5 + id % 7, 30, 40, 5, 2451545.0, 1.0));
    return body;
}

std::string NameOf(const TStaticPlanet& body)
{
    Str255 name;
    body.GetPlanetName(name);
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

size_t RecordOffset(const Bytes& file, SInt32 n)
{
    // Hops from record to record by the length each one stores after its kind byte. Nothing is
    // checked, so the file must be sound and hold at least n - 1 records.
    size_t at = kPlanetFileHeaderSize + size_t(GetInt32(file, 5));
    for (SInt32 i = 1; i < n; ++i)
        at += kPlanetRecordHeaderSize + size_t(GetInt32(file, at + 1));
    return at;
}

bool AnsweringChooser::Choose(OPENFILENAMEA& block, bool open, DWORD& outError)
{
    ++fAsked;
    fTitle = block.lpstrTitle != nullptr ? block.lpstrTitle : "";
    fSuggested = block.lpstrFile != nullptr ? block.lpstrFile : "";
    fFolder = block.lpstrInitialDir != nullptr ? block.lpstrInitialDir : "";
    outError = 0;
    // False with a zero error is how the dialog reports a cancel.
    if (fAnswer.empty())
        return false;
    std::strncpy(block.lpstrFile, fAnswer.c_str(), block.nMaxFile);
    const std::string name = fAnswer.substr(fAnswer.find_last_of('\\') + 1);
    std::strncpy(block.lpstrFileTitle, name.c_str(), block.nMaxFileTitle);
    return true;
}

} // namespace PlanetDataTests
