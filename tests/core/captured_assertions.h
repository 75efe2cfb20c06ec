// Collects the texts of the assertions that fire while it lives, instead of
// letting them reach the debugger.
#pragma once

#include "core/UDebugging.h"

#include <string>
#include <vector>

namespace TestSupport {

class CapturedAssertions {
public:
    CapturedAssertions()
        : fSavedSink(gDebuggerSink), fSavedMode(gAssertReportMode)
    {
        Texts().clear();
        gDebuggerSink = Capture;
        gAssertReportMode = reportMode_Debugger;
    }
    ~CapturedAssertions()
    {
        gDebuggerSink = fSavedSink;
        gAssertReportMode = fSavedMode;
    }
    CapturedAssertions(const CapturedAssertions&) = delete;
    CapturedAssertions& operator=(const CapturedAssertions&) = delete;

    const std::vector<std::string>& All() const { return Texts(); }
    void Clear() { Texts().clear(); }

private:
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }
    static void Capture(const char* text) { Texts().emplace_back(text); }

    DebuggerSink fSavedSink;
    UInt8 fSavedMode;
};

} // namespace TestSupport
