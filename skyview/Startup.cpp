/*
 * Starts the program from its command line: sets the report modes, prepares the heap, then takes a
 * path out of the command tail and checks it. The tail is a Pascal string, with its length in the
 * first byte, and the helpers turn it into standard strings. Results are shown to the user in
 * message boxes.
 */
#include "skyview/Startup.h"

#include "core/UDebugging.h"
#include "core/UMemoryMgr.h"
#include "core/w_MacToolbox.h"
#include "toolbox/Toolbox.h"

#include <windows.h>

#include <cstring>
#include <string_view>

namespace {

enum : SInt16 {
    kCommandLineStrings = 10053,
    kBadCommandLineTitle = 22,
    kBadCommandLineMessage = 23,
};

constexpr SInt32 kHeapMasterBlocks = 18;

// The view points into the tail and skips the length byte, so it is valid only as long as the tail
// is.
std::string_view TailText(ConstStringPtr tail)
{
    return std::string_view(reinterpret_cast<const char*>(tail + 1), tail[0]);
}

std::string IndexedString(SInt16 list, SInt16 item)
{
    Str255 text;
    TbGetIndexedString(text, list, item);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void ShowMessage(SInt16 list, SInt16 messageItem, SInt16 titleItem, const std::string& detail = {})
{
    std::string message = IndexedString(list, messageItem) + detail;
    std::string title = IndexedString(list, titleItem);
    MessageBoxA(gAppWindow, message.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

// A Pascal string's length byte holds at most 255, so a longer path is turned down before it is
// copied.
bool PathResolves(const std::string& path)
{
    if (path.empty() || path.size() > 255)
        return false;
    Str255 pascalPath;
    pascalPath[0] = UInt8(path.size());
    path.copy(reinterpret_cast<char*>(pascalPath + 1), path.size());
    FileSpec spec;
    return TbMakeFileSpec(0, 0, pascalPath, &spec) == noErr;
}

} // namespace

// Takes what lies between the first and the last quote, so spaces inside the path survive. A tail
// of "C:\a b.cat" in quotes followed by /x gives C:\a b.cat; without quotes the whole tail is
// returned, spaces included.
std::string CommandLinePath(ConstStringPtr tail)
{
    std::string_view text = TailText(tail);
    size_t first = text.find('"');
    size_t last = text.rfind('"');
    size_t start = first == std::string_view::npos ? 0 : first + 1;
    // With a single quote, first and last are the same, so last is below start and everything
    // after the quote is taken.
    if (last == std::string_view::npos || last < start)
        return std::string(text.substr(start));
    return std::string(text.substr(start, last - start));
}

// A tail of no or one character holds no usable path, and /p anywhere in it refuses it too.
bool IsRefusedCommandTail(ConstStringPtr tail)
{
    return tail[0] <= 1 || TailText(tail).find("/p") != std::string_view::npos;
}

void ConvertCommandLineCatalogue(ConstStringPtr tail)
{
    std::string path = CommandLinePath(tail);
    // The tail is tested first, so the path of a refused one is never looked up.
    if (IsRefusedCommandTail(tail) || !PathResolves(path)) {
        ShowMessage(kCommandLineStrings, kBadCommandLineMessage, kBadCommandLineTitle);
        return;
    }
    // Until the catalogue converter is in, say what would be converted.
    std::string message = "This build does not convert catalogues yet. It would convert:\n" + path;
    MessageBoxA(gAppWindow, message.c_str(), "Corvanel Grandis", MB_OK | MB_ICONINFORMATION);
}

void AppMain()
{
    // The report modes are set before the heap is prepared, so they already hold during that step.
    gThrowReportMode = reportMode_None;
    gAssertReportMode = reportMode_Break;
    PrepareHeap(kHeapMasterBlocks);

    Str255 tail;
    // Copies the length byte and just the characters it counts; the rest of the buffer stays
    // unset.
    std::memcpy(tail, gCommandLine, size_t(gCommandLine[0]) + 1);
    ConvertCommandLineCatalogue(tail);
}
