// Collects the texts of the assertions reported while a collector lives,
// through the debugger report mode, instead of letting them reach the
// debugger; gives back the report modes and debugger sink it found.
#pragma once

#include "core/UDebugging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace TestSupport {

class AssertionCollector {
public:
    // With quietThrows, thrown exceptions are not reported while it lives.
    explicit AssertionCollector(bool quietThrows = false)
        : fSavedSink(gDebuggerSink), fSavedAssertMode(gAssertReportMode),
          fSavedThrowMode(gThrowReportMode)
    {
        Collected().clear();
        gDebuggerSink = Capture;
        gAssertReportMode = reportMode_Debugger;
        if (quietThrows)
            gThrowReportMode = reportMode_None;
    }
    ~AssertionCollector()
    {
        gDebuggerSink = fSavedSink;
        gAssertReportMode = fSavedAssertMode;
        gThrowReportMode = fSavedThrowMode;
    }
    AssertionCollector(const AssertionCollector&) = delete;
    AssertionCollector& operator=(const AssertionCollector&) = delete;

    const std::vector<std::string>& Reported() const { return Collected(); }
    const std::vector<std::string>& All() const { return Collected(); }
    const std::vector<std::string>& Reports() const { return Collected(); }
    std::size_t Count() const { return Collected().size(); }
    std::size_t Count(const std::string& text) const
    {
        return std::size_t(std::count(Collected().begin(), Collected().end(), text));
    }
    void Clear() { Collected().clear(); }

    // The texts collected so far (shared by every collector).
    static std::vector<std::string>& Collected()
    {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static void Capture(const char* text) { Collected().emplace_back(text); }

    DebuggerSink fSavedSink;
    UInt8 fSavedAssertMode;
    UInt8 fSavedThrowMode;
};

using CapturedAssertions = AssertionCollector;

} // namespace TestSupport

namespace AstronomyTestSupport {
using AssertionLog = TestSupport::AssertionCollector;
} // namespace AstronomyTestSupport

using TAssertionRecorder = TestSupport::AssertionCollector;

// Also keeps thrown exceptions from being reported while it lives.
class AssertionCapture : public TestSupport::AssertionCollector {
public:
    AssertionCapture() : AssertionCollector(true) {}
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
