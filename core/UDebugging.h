// Failure reporting: every failure in the program is either an assertion
// (reported, then execution goes on) or a throw (reported, then one 32-bit
// code is thrown up to a catch site). Two mode bytes choose how each reports.
#pragma once

#include "toolbox/ToolboxTypes.h"

// The one type every throw site throws and every catch site catches.
using ExceptionCode = SInt32;

enum EReportMode : UInt8 {
    reportMode_None = 0,
    reportMode_Alert = 1,       // alert 252 (assertions) or 251 (throws)
    reportMode_Debugger = 2,    // the text goes to the debugger output
    reportMode_Break = 3,       // a debugger break, when a debugger is attached
};

extern UInt8 gAssertReportMode;
extern UInt8 gThrowReportMode;

// Failure codes that are not Toolbox errors.
constexpr ExceptionCode err_NilPointer = 0x6E696C50;   // 'nilP'
constexpr ExceptionCode err_AssertionFailed = 0x61737274; // 'asrt'
constexpr ExceptionCode err_NoMemory = -108;
constexpr ExceptionCode err_NoResource = -192;

// Where the debugger text goes; tests swap it to read what was sent.
using DebuggerSink = void (*)(const char* text);
extern DebuggerSink gDebuggerSink;

void ReportAssertAlert(ConstStringPtr condition, ConstStringPtr fileName, SInt32 line);
void ReportThrowAlert(ConstStringPtr codeText, ConstStringPtr fileName, SInt32 line);
void SendDebuggerMessage(StringPtr text);   // converts the text to C in place
void BreakIntoDebugger();

// What an assertion site and a throw site do when they fire. The file name is
// the site's source file name with its extension.
void SignalAssertion(const char* condition, const char* fileName, SInt32 line);
[[noreturn]] void ThrowFailure(ExceptionCode code, const char* fileName, SInt32 line);

// The source file name of a site, without its folders, fixed at compile time.
consteval const char* SiteFileName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p != 0; ++p) {
        if (*p == '/' || *p == '\\')
            name = p + 1;
    }
    return name;
}

#define SITE_FILE_ SiteFileName(__FILE__)

// Assertion sites. SignalIfNot_ reports "!(condition)" when it does not hold;
// SignalIf_ reports the failing situation itself; SignalString_ reports a text.
#define SignalIfNot_(cond) \
    do { if (!(cond)) SignalAssertion("!(" #cond ")", SITE_FILE_, __LINE__); } while (0)
#define SignalIf_(cond) \
    do { if (cond) SignalAssertion(#cond, SITE_FILE_, __LINE__); } while (0)
#define SignalString_(text) SignalAssertion(text, SITE_FILE_, __LINE__)

// Throw sites.
#define Throw_(code) ThrowFailure(ExceptionCode(code), SITE_FILE_, __LINE__)
#define ThrowIfOSErr_(err) \
    do { OSErr e_ = OSErr(err); if (e_ != 0) ThrowFailure(ExceptionCode(e_), SITE_FILE_, __LINE__); } while (0)
#define ThrowIfNil_(p) \
    do { if ((p) == nullptr) ThrowFailure(err_NilPointer, SITE_FILE_, __LINE__); } while (0)
#define ThrowIf_(cond) \
    do { if (cond) ThrowFailure(err_AssertionFailed, SITE_FILE_, __LINE__); } while (0)
#define ThrowIfNot_(cond) ThrowIf_(!(cond))

// A memory or resource failure throws the Toolbox's own error, or the fallback
// code when the Toolbox has none to give.
ExceptionCode MemoryFailureCode();
ExceptionCode ResourceFailureCode();
#define ThrowIfMemFail_(p) \
    do { if ((p) == nullptr) ThrowFailure(MemoryFailureCode(), SITE_FILE_, __LINE__); } while (0)
#define ThrowIfResFail_(h) \
    do { if ((h) == nullptr) ThrowFailure(ResourceFailureCode(), SITE_FILE_, __LINE__); } while (0)
