/*
 * Gives file tests a folder to work in and converts between std::string and Pascal strings. The
 * process id and a counter form the folder's name, which keeps fixtures and parallel runs apart.
 * The folder exists from construction until the destructor deletes it.
 */
#include "scratch_folder_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <windows.h>

namespace {

int sFolderCount = 0;

} // namespace

ScratchFolder::ScratchFolder()
{
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    fFolder = std::string(temp) + "tbtest-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(++sFolderCount);
    std::filesystem::create_directories(fFolder);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    // The prefix lifts the MAX_PATH limit, so long paths made by a test can be deleted too. Errors
    // go to a code because a destructor must not throw.
    std::filesystem::remove_all(std::filesystem::path("\\\\?\\" + fFolder), ignored);
}

std::string ScratchFolder::Path(const std::string& name) const
{
    return name.empty() ? fFolder : fFolder + "\\" + name;
}

FileSpec ScratchFolder::Spec(const std::string& name, OSErr* err) const
{
    FileSpec spec{};
    OSErr result = TbMakeFileSpec(0, 0, PascalText(Path(name)), &spec);
    if (err != nullptr)
        *err = result;
    return spec;
}

void ScratchFolder::WriteBytes(const std::string& name, const std::vector<UInt8>& bytes) const
{
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<UInt8> ScratchFolder::ReadBytes(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    std::istreambuf_iterator<char> begin(in);
    std::istreambuf_iterator<char> end;
    return std::vector<UInt8>(begin, end);
}

PascalText::PascalText(const std::string& text)
{
    // A length byte holds at most 255, so 300 characters are cut to 255.
    size_t length = text.size() < 255 ? text.size() : 255;
    bytes[0] = static_cast<unsigned char>(length);
    std::memcpy(bytes + 1, text.data(), length);
}

std::string TextOf(ConstStringPtr text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}
