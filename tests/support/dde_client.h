// A DDE client of its own instance, as the shell or another program is to
// the program's DDE server: run it on a second thread while the test
// thread turns the program's event loop, which answers it.
#pragma once

#include <windows.h>
#include <ddeml.h>

#include <string>
#include <vector>

namespace TestSupport {

constexpr DWORD kDdeTransactionTimeoutMs = 5000;

// What the client saw of one execute transaction.
struct TDdeAnswer {
    bool acknowledged = false;
    UINT error = 0;
};

struct TDdeClientRun {
    bool connected = false;
    std::vector<TDdeAnswer> answers;
};

inline HDDEDATA CALLBACK DdeClientCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return nullptr;
}

// Connects to the program's service and the topic and sends each command
// (as raw bytes, so that any length and content go).
inline TDdeClientRun RunDdeClient(const std::string& topicName, const std::vector<std::string>& commands)
{
    TDdeClientRun run;
    DWORD instance = 0;
    if (DdeInitializeA(&instance, DdeClientCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return run;
    HSZ service = DdeCreateStringHandleA(instance, "Corvanel", CP_WINANSI);
    HSZ topic = DdeCreateStringHandleA(instance, topicName.c_str(), CP_WINANSI);
    HCONV conversation = DdeConnect(instance, service, topic, nullptr);
    run.connected = conversation != nullptr;
    for (const std::string& command : commands) {
        if (conversation == nullptr)
            break;
        DWORD result = 0;
        std::vector<BYTE> bytes(command.begin(), command.end());
        bytes.push_back(0);
        HDDEDATA answer = DdeClientTransaction(bytes.data(), DWORD(bytes.size()), conversation, nullptr, 0,
                                               XTYP_EXECUTE, kDdeTransactionTimeoutMs, &result);
        run.answers.push_back({answer != nullptr, answer != nullptr ? 0 : DdeGetLastError(instance)});
    }
    if (conversation != nullptr)
        DdeDisconnect(conversation);
    DdeFreeStringHandle(instance, service);
    DdeFreeStringHandle(instance, topic);
    DdeUninitialize(instance);
    return run;
}

} // namespace TestSupport
