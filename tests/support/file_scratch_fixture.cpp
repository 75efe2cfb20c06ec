/*
 * Gives tests a folder, a resource file and a catcher of reports that are undone when they go out
 * of scope. ScratchFolder's other methods reach their files through Path, and FileKindStrings puts
 * its resource file in such a folder, so the folder must be declared first: the file is closed in
 * one destructor and deleted in the other. Reports points the global sink and report modes at a
 * list of texts that all its instances share.
 */
#include "support/file_scratch_fixture.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace FileTests {

namespace {

int sFolderCount = 0;

// The sink is handed only a text, with no object to keep it in, so the list lives here and not in
// Reports.
std::vector<std::string>& ReportTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

void CaptureReport(const char* text)
{
    ReportTexts().emplace_back(text);
}

} // namespace

ScratchFolder::ScratchFolder(const std::string& purpose)
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    fFolder = std::string(temp) + "corvanel-" + purpose + "-" + std::to_string(GetCurrentProcessId()) +
              "-" + std::to_string(++sFolderCount);
    // Process ids come round again, so a folder left behind by a run that died may have this very
    // name; its files would otherwise turn up in the new test.
    std::error_code ignored;
    std::filesystem::remove_all(fFolder, ignored);
    std::filesystem::create_directories(fFolder);
}

ScratchFolder::~ScratchFolder()
{
    // Hidden and read-only files refuse to go otherwise.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(fFolder, ignored))
        SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::filesystem::remove_all(fFolder, ignored);
}

std::string ScratchFolder::Path(const std::string& name) const
{
    return name.empty() ? fFolder : fFolder + "\\" + name;
}

FileSpec ScratchFolder::Spec(const std::string& name) const
{
    return SpecOf(Path(name));
}

void ScratchFolder::Write(const std::string& name, const Bytes& bytes) const
{
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void ScratchFolder::Write(const std::string& name, const std::string& text) const
{
    Write(name, Bytes(text.begin(), text.end()));
}

// A missing file reads as no bytes, just like an empty one; Exists tells the two apart.
Bytes ScratchFolder::Read(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ScratchFolder::Exists(const std::string& name) const
{
    return GetFileAttributesA(Path(name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

PascalText::PascalText(const std::string& text)
{
    // The length has one byte, so a text of 300 characters keeps its first 255, which with that
    // byte fill the Str255.
    const size_t length = text.size() < 255 ? text.size() : 255;
    fText[0] = UInt8(length);
    std::memcpy(fText + 1, text.data(), length);
}

FileSpec SpecOf(const std::string& path)
{
    FileSpec spec{};
    TbMakeFileSpec(0, 0, PascalText(path), &spec);
    return spec;
}

Bytes BE(std::initializer_list<SInt32> numbers)
{
    Bytes out;
    for (SInt32 number : numbers) {
        // Made unsigned before the shifts: 258 gives 00 00 01 02, and -2 gives FF FF FF FE.
        const UInt32 bits = UInt32(number);
        out.insert(out.end(), {UInt8(bits >> 24), UInt8(bits >> 16), UInt8(bits >> 8), UInt8(bits)});
    }
    return out;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// ---------------------------------------------------------------------------

std::vector<std::string> FileKindStrings::Defaults()
{
    using namespace std::string_literals;
    // The s suffix keeps the zeros inside the filters, where a plain literal would end at the
    // first. Strings are found by their place, so the empty one must stay to keep the documents
    // filter fifth.
    return {
        "Corvanel Options (*.qvo)\0*.qvo\0"s,   // 1 options filter
        ".qvo",                                 // 2 options ending
        "Movies (*.mov)\0*.mov\0"s,             // 3
        "",                                     // 4
        "Corvanel Files (*.qvf)\0*.qvf\0"s,     // 5 documents filter
        ".qvf",                                 // 6 document ending
        "Star Data (*.ssd)\0*.ssd\0"s,          // 7
    };
}

FileKindStrings::FileKindStrings(const ScratchFolder& folder, std::vector<std::string> items)
{
    const FileSpec spec = folder.Spec("file-kinds.qtr");
    TbCreateResourceFile(&spec, 0, 0, -1);
    fRef = TbOpenResourceFile(&spec, 3);
    // The count is 16 bits, high byte first (seven items give 00 07), and then each item follows
    // its own length byte, so an item may have 255 characters at most.
    Bytes list = {UInt8(items.size() >> 8), UInt8(items.size())};
    for (const std::string& item : items) {
        list.push_back(UInt8(item.size()));
        list.insert(list.end(), item.begin(), item.end());
    }
    Handle data = TbNewHandle(SInt32(list.size()));
    std::memcpy(*data, list.data(), list.size());
    TbAddResource(data, FourCharCode("STR#"), 10063, nullptr);
}

FileKindStrings::~FileKindStrings()
{
    if (fRef != -1)
        TbCloseResourceFile(fRef);
}

// ---------------------------------------------------------------------------

Reports::Reports(bool throwsToo)
    : fSavedSink(gDebuggerSink), fSavedAssertMode(gAssertReportMode), fSavedThrowMode(gThrowReportMode)
{
    // Texts of an earlier Reports may still be in the shared list. The old sink and modes were
    // saved before this body runs, so they can be replaced now.
    ReportTexts().clear();
    gDebuggerSink = CaptureReport;
    gAssertReportMode = reportMode_Debugger;
    gThrowReportMode = throwsToo ? reportMode_Debugger : reportMode_None;
}

// Nested instances must end in reverse order, or an older sink and modes would be put back over
// newer ones.
Reports::~Reports()
{
    gDebuggerSink = fSavedSink;
    gAssertReportMode = fSavedAssertMode;
    gThrowReportMode = fSavedThrowMode;
}

const std::vector<std::string>& Reports::All() const
{
    return ReportTexts();
}

bool Reports::Contains(const std::string& text) const
{
    for (const std::string& report : ReportTexts()) {
        if (report.find(text) != std::string::npos)
            return true;
    }
    return false;
}

void Reports::Clear()
{
    ReportTexts().clear();
}

} // namespace FileTests
