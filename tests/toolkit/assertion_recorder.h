// Collects the texts of the assertions reported while it lives, instead of
// letting them reach the debugger.
#pragma once

#include "core/UDebugging.h"

#include <algorithm>
#include <string>
#include <vector>

// Takes over assertion reporting for its lifetime: construction saves the global sink and report
// mode, empties the text list and installs a sink that appends to it; destruction puts both
// globals back. The list is shared by all instances, so a nested recorder wipes what the outer one
// had gathered.
class TAssertionRecorder {
public:
    TAssertionRecorder() : fSavedSink(gDebuggerSink), fSavedMode(gAssertReportMode)
    {
        Texts().clear();
        gDebuggerSink = [](const char* text) { Texts().emplace_back(text); };
        gAssertReportMode = reportMode_Debugger;
    }
    ~TAssertionRecorder()
    {
        gDebuggerSink = fSavedSink;
        gAssertReportMode = fSavedMode;
    }
    TAssertionRecorder(const TAssertionRecorder&) = delete;
    TAssertionRecorder& operator=(const TAssertionRecorder&) = delete;

    const std::vector<std::string>& Reported() const { return Texts(); }
    std::size_t Count(const std::string& text) const { return std::size_t(std::count(Texts().begin(), Texts().end(), text)); }
    void Clear() { Texts().clear(); }

private:
    // Static because the sink captures nothing and so has no object to reach.
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }

    DebuggerSink fSavedSink;
    UInt8 fSavedMode;
};
