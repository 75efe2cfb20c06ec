// Collects the assertions reported while an AssertionLog lives, through the
// debugger report mode, so that a test can count them.
#pragma once

#include "core/UDebugging.h"

#include <cstddef>
#include <string>
#include <vector>

namespace AstronomyTestSupport {

inline std::vector<std::string> sReports;

inline void CaptureReport(const char* text)
{
    sReports.emplace_back(text);
}

class AssertionLog {
public:
    AssertionLog()
    {
        sReports.clear();
        fSavedSink = gDebuggerSink;
        fSavedMode = gAssertReportMode;
        gDebuggerSink = CaptureReport;
        gAssertReportMode = reportMode_Debugger;
    }
    ~AssertionLog()
    {
        gDebuggerSink = fSavedSink;
        gAssertReportMode = fSavedMode;
    }
    AssertionLog(const AssertionLog&) = delete;
    AssertionLog& operator=(const AssertionLog&) = delete;

    std::size_t Count() const { return sReports.size(); }
    const std::vector<std::string>& Reports() const { return sReports; }

private:
    DebuggerSink fSavedSink;
    UInt8 fSavedMode;
};

} // namespace AstronomyTestSupport
