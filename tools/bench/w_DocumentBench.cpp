// How fast a sky document opens and saves: a document of 200 selections
// (bare sky points, each read whole and then dropped, as an opened
// document does with them) saved through its temporary file and opened
// again, beside plain writes and reads of the same bytes, measured in the
// same run for about a second each. Prints one line per figure and the
// ratios, whose target is at most 3.
#include "app/ProgramClasses.h"
#include "core/LBufferStream.h"
#include "core/LHandleStream.h"
#include "core/UDebugging.h"
#include "layers/TSelection.h"
#include "skyview/SkyDocumentFile.h"
#include "skyview/w_SkyDocumentBytes.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"

#include "BenchClock.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The least time each figure's loop runs: a run that begins before the second is up is finished
// and counted, so a figure rests on at least one run.
constexpr double kSecondsPerFigure = 1.0;
constexpr int kSelections = 200;
constexpr WindowState kWindow{40, 60, 440, 700, 1, 0};

const SViewInfo kPlainImage{0, 0, 0, 0, 1, 1, 0};

// The scene that is saved and each scene read back are given these same pane values.
SPaneInfo DetachedPane()
{
    return SPaneInfo{FourCharCode("SkyV"), 400, 300, true, true, {}, 0, 0, 0, nullptr};
}

// Milliseconds per run of the work, over about a second.
double MillisecondsPer(const std::function<void()>& work)
{
    const double start = BenchSeconds();
    double elapsed = 0;
    long runs = 0;
    while (elapsed < kSecondsPerFigure) {
        work();
        ++runs;
        elapsed = BenchSeconds() - start;
    }
    // The clock is read after every run and the last overrun stays in the total, so time and count
    // match: 334 runs in 1.002 s give 3 ms.
    return 1000.0 * elapsed / double(runs);
}

// Gives an empty vector if the file cannot be opened. Open and the plain read both come through
// here, so their ratio leaves the cost of parsing and building the objects.
std::vector<UInt8> ReadWhole(const std::string& path)
{
    std::vector<UInt8> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD read = 0;
    ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

void WriteWhole(const std::string& path, const std::vector<UInt8>& bytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    // Without the flush the figure could stop at the copy into the system's cache, before the
    // bytes reach the disk.
    FlushFileBuffers(file);
    CloseHandle(file);
}

std::vector<UInt8> Saved(TSituation& situation, TScene& scene)
{
    LHandleStream stream;
    WriteSkyDocument(stream, kWindow, situation, {&scene});
    std::vector<UInt8> bytes(size_t(stream.GetLength()));
    // Back to the first byte, since the read starts at the marker.
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

// The stream is read strictly in order: head, situation, view count, scene. The head's version
// steers each later read. The count is passed over because Saved writes exactly one scene.
void Open(const std::string& path)
{
    std::vector<UInt8> bytes = ReadWhole(path);
    LBufferStream stream(bytes.data(), SInt32(bytes.size()));
    const SInt32 version = ReadSkyDocumentHead(stream).fVersion;
    TSituation situation(&stream, version, nullptr);
    ReadSkyDocumentViewCount(stream, version);
    TScene scene(&stream, version, DetachedPane(), kPlainImage, &situation, false);
}

} // namespace

int main()
{
    RegisterProgramClasses();
    TSituation::InitSettingsStatics();
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "document-bench.qvf";
    const std::string plainPath = std::string(folder) + "document-bench-plain.qvf";

    TSituation situation;
    // Every selection gets a different vector that is the same on each run: i = 1 gives 1048576,
    // 536870912, -262144, and i = 199 still fits in 32 bits.
    for (int i = 0; i < kSelections; ++i)
        situation.fSelectedList->Append(new TSpaceSelection(TFixedVector{i << 20, 1 << 29, -(i << 18)}));
    TScene scene(DetachedPane(), kPlainImage, &situation, 0.3, 1.2, 400 / 0.9, false);
    const std::vector<UInt8> bytes = Saved(situation, scene);

    // The bytes are made anew in each run, so the figure covers both serializing and replacing the
    // file.
    const double save = MillisecondsPer([&] {
        const std::vector<UInt8> whole = Saved(situation, scene);
        ReplaceSkyDocumentFile(path, whole.data(), SInt32(whole.size()));
    });
    const double build = MillisecondsPer([&] { Saved(situation, scene); });
    const double plainWrite = MillisecondsPer([&] { WriteWhole(plainPath, bytes); });
    // Has to follow the save figure, whose last run leaves the file read here. A thrown code is
    // caught within the run, so the later figures and the deletions still take place.
    const double open = MillisecondsPer([&] {
        try {
            Open(path);
        } catch (ExceptionCode code) {
            std::printf("the document could not be opened (%ld)\n", long(code));
        }
    });
    const double plainRead = MillisecondsPer([&] { ReadWhole(plainPath); });
    DeleteFileA(path.c_str());
    DeleteFileA(plainPath.c_str());

    std::printf("Sky document of %d selections, %zu bytes:\n", kSelections, bytes.size());
    std::printf("  save %8.3f ms, plain write and flush of its bytes %8.3f ms, ratio %5.2f (target: at most 3)\n",
                save, plainWrite, plainWrite > 0 ? save / plainWrite : 0.0);
    // The rest is save less build: 5.0 ms and 0.5 ms would leave 4.5 ms.
    std::printf("  of which making the bytes %8.3f ms; the rest goes to the temporary file and its move\n", build);
    std::printf("  open %8.3f ms, plain read of its bytes %8.3f ms, ratio %5.2f (target: at most 3)\n", open,
                plainRead, plainRead > 0 ? open / plainRead : 0.0);
    return 0;
}
