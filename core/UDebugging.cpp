/*
 * Reports assertions and throws, and raises the failure codes. The sites enter through
 * SignalAssertion and ThrowFailure, which hand Report their own mode byte and alert number; Report
 * then shows an alert, writes to the debugger sink or breaks. SignalAssertion goes back to its
 * site, while ThrowFailure throws whatever the mode is. Both modes start as none, so reports
 * appear only once a mode is set.
 */
#include "core/UDebugging.h"

#include "toolbox/Toolbox.h"

#include <windows.h>

#include <cstring>

UInt8 gAssertReportMode = reportMode_None;
UInt8 gThrowReportMode = reportMode_None;

static void WriteToDebugger(const char* text)
{
    OutputDebugStringA(text);
}

DebuggerSink gDebuggerSink = WriteToDebugger;

namespace {

enum : SInt16 {
    kThrowAlertID = 251,
    kAssertAlertID = 252,
};

void CopyToPascal(const char* text, Str255 out)
{
    size_t length = std::strlen(text);
    // The length byte of a Pascal string cannot count beyond 255, so longer text is cut there.
    if (length > 255)
        length = 255;
    out[0] = UInt8(length);
    std::memcpy(out + 1, text, length);
}

void ShowReportAlert(SInt16 alertID, ConstStringPtr first, ConstStringPtr fileName, SInt32 line)
{
    Str255 lineText;
    TbNumberToText(line, lineText);
    // A lone zero length byte is a complete empty Pascal string, here for the fourth parameter,
    // which has nothing to show.
    const unsigned char empty[1] = {0};
    TbParamText(first, fileName, lineText, empty);
    TbAlert(alertID);
}

// One report by the given mode. The debugger path gets its own copy of the
// text, since it turns that copy into a C string in place.
void Report(UInt8 mode, SInt16 alertID, const char* text, const char* fileName, SInt32 line)
{
    Str255 alertText, debuggerText, fileText;
    CopyToPascal(text, alertText);
    CopyToPascal(text, debuggerText);
    CopyToPascal(fileName, fileText);
    switch (mode) {
    case reportMode_Alert:
        ShowReportAlert(alertID, alertText, fileText, line);
        break;
    case reportMode_Debugger:
        SendDebuggerMessage(debuggerText);
        break;
    case reportMode_Break:
        // Assertions fire in normal use; without a debugger to catch the
        // break it would end the program, so the text is only logged then.
        if (IsDebuggerPresent())
            BreakIntoDebugger();
        else
            SendDebuggerMessage(debuggerText);
        break;
    default:
        break;
    }
}

} // namespace

void ReportAssertAlert(ConstStringPtr condition, ConstStringPtr fileName, SInt32 line)
{
    ShowReportAlert(kAssertAlertID, condition, fileName, line);
}

void ReportThrowAlert(ConstStringPtr codeText, ConstStringPtr fileName, SInt32 line)
{
    ShowReportAlert(kThrowAlertID, codeText, fileName, line);
}

void SendDebuggerMessage(StringPtr text)
{
    TbPascalToC(text);
    // After the conversion the characters begin where the length byte stood, so the same pointer
    // now serves as the C string.
    gDebuggerSink(reinterpret_cast<const char*>(text));
}

void BreakIntoDebugger()
{
    (void)GetLastError();
    DebugBreak();
}

void SignalAssertion(const char* condition, const char* fileName, SInt32 line)
{
    Report(gAssertReportMode, kAssertAlertID, condition, fileName, line);
}

void ThrowFailure(ExceptionCode code, const char* fileName, SInt32 line)
{
    if (gThrowReportMode != reportMode_None) {
        Str255 codeText;
        TbNumberToText(code, codeText);
        // Report wants a C string, so the digits get a zero byte behind them: -108 has length 4,
        // and the zero goes to index 5.
        codeText[codeText[0] + 1] = 0;
        Report(gThrowReportMode, kThrowAlertID, reinterpret_cast<const char*>(codeText + 1),
               fileName, line);
    }
    // A handler must name ExceptionCode or its underlying type, since C++ does not convert between
    // integer types when it matches a catch.
    throw code;
}

ExceptionCode MemoryFailureCode()
{
    // The throw macros fetch this code before ThrowFailure runs, because the alert makes Toolbox
    // calls of its own that could change the stored error.
    OSErr err = TbMemError();
    return err != noErr ? ExceptionCode(err) : err_NoMemory;
}

ExceptionCode ResourceFailureCode()
{
    OSErr err = TbResError();
    // When the Toolbox recorded no error, the fallback keeps a nil handle from being thrown as
    // noErr.
    return err != noErr ? ExceptionCode(err) : err_NoResource;
}
