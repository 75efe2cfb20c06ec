// A stand-in for a web browser that takes requests by DDE, for the tests of
// the browser connection: it registers one service, accepts any topic, logs
// each request's topic and item as a line "topic|item", and answers the
// window-information request with the bytes of a file.
//
//   fake_browser SERVICE LOG-FILE READY-EVENT [REPLY-FILE]
//
// It sets the named event once the service is registered and runs until it
// is ended.
#include <windows.h>
#include <ddeml.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

DWORD gInstance = 0;
std::string gLogPath;
std::string gReply;

std::string Text(HSZ handle)
{
    char buffer[512] = {};
    DdeQueryStringA(gInstance, handle, buffer, sizeof buffer, CP_WINANSI);
    return buffer;
}

void Log(const std::string& line)
{
    // Opened for each line so that the tests read every line as soon as it
    // is written.
    if (FILE* log = std::fopen(gLogPath.c_str(), "ab")) {
        std::fputs((line + "\n").c_str(), log);
        std::fclose(log);
    }
}

HDDEDATA CALLBACK Serve(UINT type, UINT, HCONV, HSZ topic, HSZ item, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    switch (type) {
    case XTYP_CONNECT:
        return reinterpret_cast<HDDEDATA>(TRUE);
    case XTYP_REQUEST: {
        const std::string topicText = Text(topic);
        Log(topicText + "|" + Text(item));
        if (topicText == "WWW_GetWindowInfo" && !gReply.empty())
            return DdeCreateDataHandle(gInstance, reinterpret_cast<LPBYTE>(gReply.data()), DWORD(gReply.size()), 0,
                                       item, CF_TEXT, 0);
        return nullptr;
    }
    default:
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    gLogPath = argv[2];
    if (argc > 4) {
        std::ifstream reply(argv[4], std::ios::binary);
        gReply.assign(std::istreambuf_iterator<char>(reply), std::istreambuf_iterator<char>());
    }
    if (DdeInitializeA(&gInstance, Serve, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0) != DMLERR_NO_ERROR)
        return 3;
    HSZ service = DdeCreateStringHandleA(gInstance, argv[1], CP_WINANSI);
    if (DdeNameService(gInstance, service, nullptr, DNS_REGISTER) == nullptr)
        return 4;
    if (HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3])) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
