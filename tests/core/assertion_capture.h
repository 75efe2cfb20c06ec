// Collects the assertion texts reported while it lives, and gives back the
// report modes and debugger sink it found.
#pragma once

#include "core/UDebugging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AssertionCapture {
public:
    AssertionCapture()
        : fSavedSink(gDebuggerSink), fSavedAssertMode(gAssertReportMode),
          fSavedThrowMode(gThrowReportMode)
    {
        Texts().clear();
        gDebuggerSink = [](const char* text) { Texts().emplace_back(text); };
        gAssertReportMode = reportMode_Debugger;
        gThrowReportMode = reportMode_None;
    }
    ~AssertionCapture()
    {
        gDebuggerSink = fSavedSink;
        gAssertReportMode = fSavedAssertMode;
        gThrowReportMode = fSavedThrowMode;
    }
    AssertionCapture(const AssertionCapture&) = delete;
    AssertionCapture& operator=(const AssertionCapture&) = delete;

    const std::vector<std::string>& Reported() const { return Texts(); }
    void Clear() { Texts().clear(); }

private:
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }

    DebuggerSink fSavedSink;
    UInt8 fSavedAssertMode;
    UInt8 fSavedThrowMode;
};

// The code a call throws, or 0 (with a test failure) when it throws nothing.
template <typename Call>
ExceptionCode ThrownCode(Call&& call)
{
    try {
        call();
    } catch (ExceptionCode code) {
        return code;
    }
    ADD_FAILURE() << "nothing was thrown";
    return 0;
}
