// A plug-in library that writes down what the program sends it: one line per
// operation, the operation's number and its block in hex, appended to the
// file named by the library's own path with ".log" added. Compile
// definitions turn it into the variants the loading tests need:
//   RECORDER_NOT_READY       answers the initialisation not ready
//   RECORDER_API=n           answers API type n (the program offers 2)
//   RECORDER_WINDOW          asks for a floating window, shown at start
//   RECORDER_WINDOW_HIDDEN   asks for one that starts hidden
//   RECORDER_LAYER           asks for a layer of its own
//   RECORDER_DRAW_TIME       offers a draw-time function that marks every
//                            object whose identifier is RECORDER_MARK_ID
//   RECORDER_NO_ENTRY        exports no "DoOperation"
//   RECORDER_QUIET_MARKS     with RECORDER_DRAW_TIME: its function logs
//                            nothing, for timing the program's side
//   RECORDER_ANSWERS_USER    adds an item of its own to the sky view's
//                            context menu and takes it when chosen; accepts
//                            a drag that offers text
// Each call of the draw-time function is logged as operation -1 with the
// draw record it was handed; the text of a drop it took as -2 with the
// text's bytes.
#include "websky/PluginInterface.h"

#include <windows.h>
#include <ole2.h>

#include <cstdio>
#include <cstring>

#ifndef RECORDER_API
#define RECORDER_API kPluginHostAPI
#endif
#ifndef RECORDER_MARK_ID
#define RECORDER_MARK_ID 0x43530000
#endif

namespace {

HMODULE sModule = nullptr;
constexpr int32_t kDrawTimeCall = -1;
constexpr int32_t kDroppedText = -2;
// The command of the recorder's context-menu item: one of its own.
constexpr UINT kRecorderContextCommand = 0x5243;

// The size of the block an operation carries; 0 when its parameter is no
// block (none, or a handle passed in its place).
size_t BlockSize(int32_t operation)
{
    switch (operation) {
    case kPluginInitialize: return sizeof(PluginInitRecord);
    case kPluginSceneChanged:
    case kPluginViewChanged: return sizeof(PluginViewRecord);
    case kPluginIdle:
    case kPluginWindowClick: return sizeof(PluginReplyBlock);
    case kPluginDrawLayer: return sizeof(PluginLayerRecord);
    case kPluginSelectionChanged:
    case kPluginHoverChanged: return sizeof(PluginObjectInfo);
    case kPluginBuildContextMenu: return sizeof(PluginContextMenuRecord);
    case kPluginContextCommand: return sizeof(PluginContextCommandRecord);
    case kPluginDragOver: return sizeof(PluginDragRecord);
    case kPluginDrop: return sizeof(PluginDropRecord);
    case kPluginDrawTimeFunctions: return sizeof(PluginFunctionRecord);
    case kPluginFindName: return sizeof(PluginFindRecord);
    case kDrawTimeCall: return sizeof(PluginDrawRecord);
    default: return 0;
    }
}

void Record(int32_t operation, const void* block, size_t blockSize = 0)
{
    char path[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameA(sModule, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    std::strcpy(path + length, ".log");
    FILE* log = std::fopen(path, "ab");
    if (log == nullptr)
        return;
    std::fprintf(log, "%d", int(operation));
    const size_t size = block == nullptr ? 0 : blockSize != 0 ? blockSize : BlockSize(operation);
    if (size > 0) {
        std::fputc(' ', log);
        const auto* bytes = static_cast<const unsigned char*>(block);
        for (size_t i = 0; i < size; ++i)
            std::fprintf(log, "%02x", bytes[i]);
    } else if (block != nullptr) {
        std::fprintf(log, " @%016llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(block)));
    }
    std::fputc('\n', log);
    std::fclose(log);
}

void AnswerInitialisation(PluginInitRecord& record)
{
    record.api = RECORDER_API;
#ifdef RECORDER_NOT_READY
    record.ready = 0;
#else
    record.ready = 1;
#endif
    record.hasSettings = 1;
#if defined(RECORDER_WINDOW) || defined(RECORDER_WINDOW_HIDDEN)
    record.hasWindow = 1;
#ifdef RECORDER_WINDOW
    record.windowShown = 1;
#endif
    record.windowLayout = 9000;
    record.floating = 1;
    record.windowTop = 200;
    record.windowLeft = 40;
    record.windowBottom = 260;
    record.windowRight = 240;
#endif
#ifdef RECORDER_LAYER
    record.layerOrder = 650;
#endif
}

#ifdef RECORDER_DRAW_TIME
int32_t TakesPart()
{
    return 1;
}

void MarkOne(PluginDrawRecord* record)
{
#ifndef RECORDER_QUIET_MARKS
    Record(kDrawTimeCall, record);
#endif
    if (record->identifier == RECORDER_MARK_ID)
        record->mark = 1;
}
#endif

#ifdef RECORDER_ANSWERS_USER
FORMATETC TextFormat()
{
    return FORMATETC{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The drag reference is the drag's data object: a drag is taken when it
// offers text.
bool OffersText(void* drag)
{
    FORMATETC format = TextFormat();
    return drag != nullptr && static_cast<IDataObject*>(drag)->QueryGetData(&format) == S_OK;
}

void RecordDroppedText(void* drag)
{
    FORMATETC format = TextFormat();
    STGMEDIUM medium{};
    if (drag == nullptr || static_cast<IDataObject*>(drag)->GetData(&format, &medium) != S_OK)
        return;
    if (medium.tymed == TYMED_HGLOBAL) {
        if (const char* text = static_cast<const char*>(GlobalLock(medium.hGlobal))) {
            Record(kDroppedText, text, strnlen(text, GlobalSize(medium.hGlobal)));
            GlobalUnlock(medium.hGlobal);
        }
    }
    ReleaseStgMedium(&medium);
}

void AnswerUser(int32_t operation, void* block)
{
    switch (operation) {
    case kPluginBuildContextMenu:
        AppendMenuA(static_cast<HMENU>(static_cast<PluginContextMenuRecord*>(block)->menuHandle), MF_STRING,
                    kRecorderContextCommand, "Recorder: Look Here");
        break;
    case kPluginContextCommand: {
        auto& record = *static_cast<PluginContextCommandRecord*>(block);
        if (record.command == int32_t(kRecorderContextCommand))
            record.handled = 1;
        break;
    }
    case kPluginDragOver: {
        auto& record = *static_cast<PluginDragRecord*>(block);
        record.accept = OffersText(record.drag) ? 1 : 0;
        break;
    }
    case kPluginDrop:
        RecordDroppedText(static_cast<PluginDropRecord*>(block)->drag);
        break;
    default:
        break;
    }
}
#endif

int32_t Operate(int32_t operation, void* block)
{
    Record(operation, block);
    if (block == nullptr)
        return 0;
    if (operation == kPluginInitialize)
        AnswerInitialisation(*static_cast<PluginInitRecord*>(block));
#ifdef RECORDER_ANSWERS_USER
    AnswerUser(operation, block);
#endif
#ifdef RECORDER_DRAW_TIME
    if (operation == kPluginDrawTimeFunctions) {
        auto& functions = *static_cast<PluginFunctionRecord*>(block);
        functions.drawTimeFunction = &MarkOne;
        functions.setupFunction = &TakesPart;
    }
#endif
    return 0;
}

} // namespace

#ifdef RECORDER_NO_ENTRY
extern "C" __declspec(dllexport) int32_t Operation(int32_t operation, void* block)
{
    return Operate(operation, block);
}
#else
extern "C" __declspec(dllexport) int32_t DoOperation(int32_t operation, void* block)
{
    return Operate(operation, block);
}
#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        sModule = instance;
    return TRUE;
}
