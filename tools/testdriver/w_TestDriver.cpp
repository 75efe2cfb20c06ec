// corvanel-testdriver: runs a Windows program and acts on the windows it
// shows, for end-to-end tests under Wine (or on Windows).
//
//   corvanel-testdriver [--timeout SECONDS] --exe PATH [--args TEXT] [--cwd DIR]
//                       [--step STEP]...
//
// The program is started with the command line "PATH" TEXT in folder DIR
// (default: the driver's own). The steps then run in order; each prints
// "ok: ..." when done. The first step that fails, or the overall timeout
// (default 30 s) running out, prints every window of the program, ends the
// program and prints "FAIL: reason" (exit code 1); otherwise the driver
// prints "PASS" (exit code 0). Usage errors give exit code 2. A program
// still running after the last step is ended.
//
// A step is one argument: a word and its parameters, separated by blanks;
// a parameter with blanks is written in double quotes ("\"" for a quote).
//
//   expect-window MATCH...  wait for a visible top-level window of the
//                           program that matches; it becomes the current
//                           window. Each MATCH is one of
//                             class=NAME      window class (any case)
//                             title=TEXT      exact title
//                             title~=TEXT     title contains TEXT (any case)
//                             text~=TEXT      a child window's text contains
//                                             TEXT (any case)
//                             hidden          hidden windows match too
//   find-hidden MATCH...    expect-window with hidden
//   dump                    print the current window and its children
//   press LABEL | press #ID click (once it exists) the current window's
//                           button with that text ('&' and case ignored) or
//                           control ID
//   fill-file PATH          in a file dialog (current window): type PATH as
//                           the file name and press the default button
//   command ID              send the current window menu command ID, as its
//                           menu bar would (the program's menus cannot be
//                           opened from another process under Wine)
//   set-edit N TEXT         put TEXT into the current window's Nth edit
//                           field (1 the first, in the window's own order)
//   expect-edit N TEXT      wait until the Nth edit field shows TEXT
//   expect-checked LABEL    wait until the button LABEL (or #ID) is checked
//   expect-gone             wait until the current window no longer exists
//   has-menu                check that the current window has a menu (its
//                           items cannot be read from another process
//                           under Wine)
//   screenshot PATH [content]
//                           save the current window, frame and all (with
//                           content: its client area alone), as it shows
//                           on the screen, as a PNG file (8-bit RGB)
//   expect-exit [CODE]      wait for the program to end; check its exit code
//   clock                   print the seconds since the program was started
//   memory                  print the program's peak working set so far
//   answer-all [PATH]       until the program ends: each visible window of
//                           the program with an OK button is named
//                           ("ok: told TITLE: TEXT") and its OK pressed; a
//                           file dialog gets PATH (when given) or Cancel.
//                           Then as expect-exit without a code. For runs
//                           whose windows cannot be known in advance, such
//                           as runs on damaged data.
//
// Example: expect a start-up failure box, dismiss it, expect exit code 0:
//   corvanel-testdriver --exe "Z:\tmp\x\Corvanel Grandis.exe"
//       --step "expect-window class=#32770 title=Corvanel text~=unable"
//       --step "press OK" --step "expect-exit 0"
#include "support/device_pixels.h"
#include "support/png_image.h"

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr auto kSettleTime = std::chrono::milliseconds(200);
constexpr auto kSettleLimit = std::chrono::seconds(5);
constexpr UINT kMessageTimeoutMs = 2000;
constexpr int kFileNameCombo = 0x47C;  // cmb13 of the common file dialogs
constexpr int kFileNameEdit = 0x480;   // edt1, the old-style dialogs' field

using Clock = std::chrono::steady_clock;

// --- Failure --------------------------------------------------------------

struct Failure {
    std::string reason;
};

[[noreturn]] void Fail(std::string reason)
{
    throw Failure{std::move(reason)};
}

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// --- Text helpers ---------------------------------------------------------

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const std::string& part)
{
    return Lower(text).find(Lower(part)) != std::string::npos;
}

std::string WithoutAmpersands(std::string text)
{
    std::erase(text, '&');
    return text;
}

// Splits a step into words; double quotes group blanks, \" is a quote.
std::vector<std::string> SplitWords(const std::string& step)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (size_t i = 0; i < step.size(); ++i) {
        char c = step[i];
        if (c == '\\' && i + 1 < step.size() && step[i + 1] == '"') {
            word += '"';
            ++i;
            any = true;
        } else if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (quoted)
        Fail("unclosed quotation mark in step: " + step);
    if (any)
        words.push_back(word);
    return words;
}

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"')
            out += "\\\"";
        else
            out += c;
    }
    return out + "\"";
}

std::string Hex(const void* handle)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
    return buffer;
}

// --- Windows of the program -------------------------------------------------

std::string ClassOf(HWND window)
{
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A top-level window's title, read without sending the program a message,
// so that a busy program cannot stall the driver.
std::string TitleOf(HWND window)
{
    char title[512] = "";
    GetWindowTextA(window, title, sizeof title);
    return title;
}

// A control's text through WM_GETTEXT, which the system carries across
// processes (GetWindowText would not read another process's edit fields).
std::string TextOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                             &length))
        return TitleOf(window);
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied))
        return TitleOf(window);
    text.resize(std::min<size_t>(copied, length));
    return text;
}

std::vector<HWND> TopWindowsOf(DWORD processId)
{
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId)
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> ChildrenOf(HWND window)
{
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

void DumpWindow(HWND window)
{
    Say("window " + Hex(window) + " class=" + Quoted(ClassOf(window)) + " title=" +
        Quoted(TitleOf(window)) + (IsWindowVisible(window) ? " visible" : " hidden"));
    for (HWND child : ChildrenOf(window)) {
        Say("  child class=" + Quoted(ClassOf(child)) +
            " id=" + std::to_string(GetDlgCtrlID(child)) + " text=" + Quoted(TextOf(child)));
    }
}

// --- Window matching ----------------------------------------------------------

struct Match {
    std::optional<std::string> className, title, titlePart, childText;
    bool hidden = false;

    std::string Describe() const
    {
        std::string d;
        if (className)
            d += " class=" + Quoted(*className);
        if (title)
            d += " title=" + Quoted(*title);
        if (titlePart)
            d += " title~=" + Quoted(*titlePart);
        if (childText)
            d += " text~=" + Quoted(*childText);
        if (hidden)
            d += " hidden";
        return d.empty() ? " (any window)" : d;
    }
};

Match ParseMatch(const std::vector<std::string>& words, bool hidden)
{
    Match m;
    m.hidden = hidden;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        auto value = [&](size_t prefix) { return w.substr(prefix); };
        if (w == "hidden")
            m.hidden = true;
        else if (w.starts_with("class="))
            m.className = value(6);
        else if (w.starts_with("title~="))
            m.titlePart = value(7);
        else if (w.starts_with("title="))
            m.title = value(6);
        else if (w.starts_with("text~="))
            m.childText = value(6);
        else
            Fail("unknown window condition '" + w + "' in " + words[0]);
    }
    return m;
}

bool Matches(HWND window, const Match& m)
{
    if (!m.hidden && !IsWindowVisible(window))
        return false;
    if (m.className && Lower(ClassOf(window)) != Lower(*m.className))
        return false;
    std::string title = TitleOf(window);
    if (m.title && title != *m.title)
        return false;
    if (m.titlePart && !Contains(title, *m.titlePart))
        return false;
    if (m.childText) {
        auto children = ChildrenOf(window);
        return std::any_of(children.begin(), children.end(),
                           [&](HWND child) { return Contains(TextOf(child), *m.childText); });
    }
    return true;
}

// --- The run ----------------------------------------------------------------

struct Options {
    int timeoutSeconds = 30;
    std::string exe, args, cwd;
    std::vector<std::string> steps;
};

class Run {
public:
    explicit Run(const Options& options)
        : fOptions(options), fDeadline(Clock::now() + std::chrono::seconds(options.timeoutSeconds))
    {
    }
    ~Run()
    {
        if (fProcess.hProcess) {
            CloseHandle(fProcess.hProcess);
            CloseHandle(fProcess.hThread);
        }
    }

    void Start();
    void Step(const std::string& step);
    void EndIfRunning(const char* why);
    void DumpAll();

private:
    template <class Ready> void WaitFor(const std::string& what, Ready ready);
    bool Exited(DWORD* code = nullptr) const;
    HWND Current(const std::string& step) const;
    HWND FindButton(HWND window, const std::string& label) const;
    void Click(HWND button) const;

    void ExpectWindow(const std::vector<std::string>& words, bool hidden);
    void Press(const std::vector<std::string>& words);
    void FillFile(const std::vector<std::string>& words);
    void Command(const std::vector<std::string>& words);
    HWND EditField(const std::vector<std::string>& words, const char* step);
    void SetEdit(const std::vector<std::string>& words);
    void ExpectEdit(const std::vector<std::string>& words);
    void ExpectChecked(const std::vector<std::string>& words);
    void ExpectGone();
    void HasMenu();
    void Screenshot(const std::vector<std::string>& words);
    void ExpectExit(const std::vector<std::string>& words);
    void ShowClock() const;
    void ShowMemory() const;
    void AnswerAll(const std::vector<std::string>& words);
    bool AnswerWindow(HWND window, const std::string& filePath);

    const Options& fOptions;
    std::vector<HWND> fAnswered;
    Clock::time_point fDeadline;
    PROCESS_INFORMATION fProcess{};
    Clock::time_point fStarted;
    HWND fCurrent = nullptr;
};

void Run::Start()
{
    std::string commandLine = "\"" + fOptions.exe + "\"";
    if (!fOptions.args.empty())
        commandLine += " " + fOptions.args;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    const char* folder = fOptions.cwd.empty() ? nullptr : fOptions.cwd.c_str();
    // Under a loaded Wine a start now and then fails inside the emulator
    // (error 1359, an internal error) and succeeds when asked again.
    bool started = false;
    for (int attempt = 0; attempt < 2 && !started; ++attempt) {
        if (attempt > 0)
            Sleep(500);
        started = CreateProcessA(fOptions.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, folder, &startup, &fProcess);
    }
    if (!started)
        Fail("cannot start " + Quoted(fOptions.exe) + " (error " + std::to_string(GetLastError()) +
             ")");
    fStarted = Clock::now();
    Say("ok: started " + commandLine + (folder ? " in " + Quoted(fOptions.cwd) : ""));
}

bool Run::Exited(DWORD* code) const
{
    if (WaitForSingleObject(fProcess.hProcess, 0) != WAIT_OBJECT_0)
        return false;
    if (code)
        GetExitCodeProcess(fProcess.hProcess, code);
    return true;
}

// Polls until ready() answers true; the program ending first or the overall
// timeout is a failure.
template <class Ready> void Run::WaitFor(const std::string& what, Ready ready)
{
    for (;;) {
        if (ready())
            return;
        DWORD code = 0;
        if (Exited(&code))
            Fail("the program ended with exit code " + std::to_string(code) + " while waiting for " +
                 what);
        if (Clock::now() >= fDeadline)
            Fail("timed out after " + std::to_string(fOptions.timeoutSeconds) +
                 " s waiting for " + what);
        std::this_thread::sleep_for(kPollInterval);
    }
}

HWND Run::Current(const std::string& step) const
{
    if (!fCurrent)
        Fail(step + ": no current window (use expect-window first)");
    if (!IsWindow(fCurrent))
        Fail(step + ": the current window " + Hex(fCurrent) + " no longer exists");
    return fCurrent;
}

void Run::ExpectWindow(const std::vector<std::string>& words, bool hidden)
{
    Match match = ParseMatch(words, hidden);
    HWND found = nullptr;
    WaitFor("a window with" + match.Describe(), [&] {
        for (HWND window : TopWindowsOf(fProcess.dwProcessId)) {
            if (Matches(window, match)) {
                found = window;
                return true;
            }
        }
        return false;
    });
    fCurrent = found;
    Say("ok: " + words[0] + match.Describe() + " -> " + Hex(found) + " class=" +
        Quoted(ClassOf(found)) + " title=" + Quoted(TitleOf(found)));
}

HWND Run::FindButton(HWND window, const std::string& label) const
{
    bool byId = label.size() > 1 && label[0] == '#';
    int id = byId ? std::atoi(label.c_str() + 1) : 0;
    for (HWND child : ChildrenOf(window)) {
        if (byId ? GetDlgCtrlID(child) == id
                 : Lower(WithoutAmpersands(TextOf(child))) == Lower(WithoutAmpersands(label)))
            return child;
    }
    return nullptr;
}

// Posted, so that a modal loop the click starts in the program never blocks
// the driver.
void Run::Click(HWND button) const
{
    if (!PostMessageA(button, BM_CLICK, 0, 0))
        Fail("cannot post a click to " + Hex(button) + " (error " + std::to_string(GetLastError()) +
             ")");
}

void Run::Press(const std::vector<std::string>& words)
{
    if (words.size() != 2)
        Fail("press takes one label or #ID");
    HWND window = Current("press");
    HWND button = nullptr;
    WaitFor("a button " + Quoted(words[1]) + " in window " + Hex(window), [&] {
        if (!IsWindow(window))
            Fail("press: window " + Hex(window) + " closed before its button was found");
        button = FindButton(window, words[1]);
        return button != nullptr;
    });
    Click(button);
    Say("ok: press " + Quoted(words[1]) + " -> " + Hex(button));
}

// The edit field of the file name: inside the combo box (Wine nests an edit
// in a combo box in a ComboBoxEx32), or the old-style dialogs' own field.
HWND FileNameField(HWND dialog)
{
    HWND combo = GetDlgItem(dialog, kFileNameCombo);
    if (combo && Lower(ClassOf(combo)) == "edit")
        return combo;
    if (combo) {
        for (HWND child : ChildrenOf(combo)) {
            if (Lower(ClassOf(child)) == "edit")
                return child;
        }
    }
    return GetDlgItem(dialog, kFileNameEdit);
}

void Run::FillFile(const std::vector<std::string>& words)
{
    if (words.size() != 2)
        Fail("fill-file takes one path");
    HWND dialog = Current("fill-file");
    HWND field = FileNameField(dialog);
    if (!field)
        Fail("fill-file: window " + Hex(dialog) + " has no file name field");
    // A dialog that has just appeared may still be filling itself in.
    WaitFor("the file name field to take " + Quoted(words[1]), [&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(words[1].c_str()),
                            SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
        return TextOf(field) == words[1];
    });
    DWORD_PTR defId = 0;
    SendMessageTimeoutA(dialog, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &defId);
    int id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (!button)
        Fail("fill-file: no default button " + std::to_string(id));
    std::string label = TextOf(button);
    Click(button);
    Say("ok: fill-file " + Quoted(words[1]) + " and press " + Quoted(label));
}

// Posted, like a click: the command may start a modal loop in the program.
// A hidden window takes it too, such as the application's own.
void Run::Command(const std::vector<std::string>& words)
{
    if (words.size() != 2)
        Fail("command takes one command number");
    char* end = nullptr;
    const long id = std::strtol(words[1].c_str(), &end, 10);
    if (end == words[1].c_str() || *end != '\0' || id <= 0 || id > 0xFFFF)
        Fail("command: " + Quoted(words[1]) + " is no command number (1 to 65535)");
    HWND window = Current("command");
    if (!PostMessageA(window, WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0))
        Fail("cannot post command " + words[1] + " to " + Hex(window) + " (error " +
             std::to_string(GetLastError()) + ")");
    Say("ok: command " + words[1] + " -> " + Hex(window));
}

// The Nth edit field of the current window, waited for: a dialog that has
// just appeared may still be making its fields.
HWND Run::EditField(const std::vector<std::string>& words, const char* step)
{
    if (words.size() != 3)
        Fail(std::string(step) + " takes a field number and a text");
    const int number = std::atoi(words[1].c_str());
    if (number <= 0)
        Fail(std::string(step) + ": " + Quoted(words[1]) + " is no field number (1 the first)");
    HWND window = Current(step);
    HWND field = nullptr;
    WaitFor("edit field " + words[1] + " of window " + Hex(window), [&] {
        if (!IsWindow(window))
            Fail(std::string(step) + ": window " + Hex(window) + " closed");
        int seen = 0;
        for (HWND child : ChildrenOf(window)) {
            if (Lower(ClassOf(child)) == "edit" && ++seen == number) {
                field = child;
                return true;
            }
        }
        return false;
    });
    return field;
}

void Run::SetEdit(const std::vector<std::string>& words)
{
    HWND field = EditField(words, "set-edit");
    WaitFor("edit field " + words[1] + " to take " + Quoted(words[2]), [&] {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(words[2].c_str()),
                            SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
        return TextOf(field) == words[2];
    });
    Say("ok: set-edit " + words[1] + " " + Quoted(words[2]) + " -> " + Hex(field));
}

void Run::ExpectEdit(const std::vector<std::string>& words)
{
    HWND field = EditField(words, "expect-edit");
    std::string shown;
    WaitFor("edit field " + words[1] + " to show " + Quoted(words[2]), [&] {
        shown = TextOf(field);
        return shown == words[2];
    });
    Say("ok: expect-edit " + words[1] + " " + Quoted(shown));
}

void Run::ExpectChecked(const std::vector<std::string>& words)
{
    if (words.size() != 2)
        Fail("expect-checked takes one label or #ID");
    HWND window = Current("expect-checked");
    WaitFor("button " + Quoted(words[1]) + " of window " + Hex(window) + " to be checked", [&] {
        if (!IsWindow(window))
            Fail("expect-checked: window " + Hex(window) + " closed");
        HWND button = FindButton(window, words[1]);
        DWORD_PTR state = 0;
        return button != nullptr &&
               SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs, &state) &&
               state == BST_CHECKED;
    });
    Say("ok: expect-checked " + Quoted(words[1]));
}

void Run::ExpectGone()
{
    HWND window = Current("expect-gone");
    WaitFor("window " + Hex(window) + " to close", [&] { return !IsWindow(window); });
    fCurrent = nullptr;
    Say("ok: expect-gone " + Hex(window));
}

// Wine keeps a menu's items in the process that made it, so another
// process can see that a window has a menu but cannot read its items.
void Run::HasMenu()
{
    HWND window = Current("has-menu");
    HMENU menu = GetMenu(window);
    if (!menu)
        Fail("has-menu: window " + Hex(window) + " has no menu");
    Say("ok: has-menu " + Hex(menu));
}

// The screen's area of the window: all of it, or with content its client
// area alone, which leaves out the frame whose size depends on the
// system's metrics.
RECT ScreenAreaOf(HWND window, bool contentOnly)
{
    RECT area{};
    if (contentOnly) {
        GetClientRect(window, &area);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    } else
        GetWindowRect(window, &area);
    return area;
}

// Another process's window cannot be drawn into a context of the driver,
// but the screen shows it.
TestSupport::TRgbImage ScreenPixelsIn(const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {};
    HDC screen = GetDC(nullptr);
    TestSupport::TRgbImage image = TestSupport::CopyDeviceArea(screen, area.left, area.top, width, height);
    ReleaseDC(nullptr, screen);
    return image;
}

bool SameImage(const TestSupport::TRgbImage& a, const TestSupport::TRgbImage& b)
{
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The window is brought to the front and asked to draw itself, so that
// what lies on it is its own. Its program draws in its own time, after the
// request has erased the window, so the screen is read until two readings
// a moment apart agree: a reading taken mid-drawing holds half a window.
TestSupport::TRgbImage SettledPixelsOf(HWND window, bool contentOnly)
{
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    const auto deadline = Clock::now() + kSettleLimit;
    TestSupport::TRgbImage image;
    for (;;) {
        std::this_thread::sleep_for(kSettleTime);
        TestSupport::TRgbImage again = ScreenPixelsIn(ScreenAreaOf(window, contentOnly));
        if (SameImage(image, again) || Clock::now() > deadline)
            return again;
        image = std::move(again);
    }
}

void Run::Screenshot(const std::vector<std::string>& words)
{
    const bool contentOnly = words.size() == 3 && words[2] == "content";
    if (words.size() != 2 && !contentOnly)
        Fail("screenshot takes one path, and content for the client area alone");
    HWND window = Current("screenshot");
    const TestSupport::TRgbImage image = SettledPixelsOf(window, contentOnly);
    if (image.pixels.empty())
        Fail("screenshot: window " + Hex(window) + " has no area");
    if (!TestSupport::WritePng(words[1], image))
        Fail("screenshot: cannot write " + Quoted(words[1]));
    Say("ok: screenshot " + Hex(window) + " " + std::to_string(image.width) + "x" +
        std::to_string(image.height) + " -> " + Quoted(words[1]));
}

// For benchmarks: the time between two clock steps is what the program
// took for the steps between them.
void Run::ShowClock() const
{
    std::chrono::duration<double> since = Clock::now() - fStarted;
    char text[64];
    std::snprintf(text, sizeof text, "ok: clock %.3f s", since.count());
    Say(text);
}

void Run::ShowMemory() const
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(fProcess.hProcess, &counters, sizeof counters))
        Fail("memory: cannot read the program's memory use (error " +
             std::to_string(GetLastError()) + ")");
    Say("ok: memory peak " + std::to_string(counters.PeakWorkingSetSize) + " bytes");
}

// The text a system box shows: its static children, joined. (The program's
// own dialogs draw their captions, which another process cannot read.)
std::string MessageTextOf(HWND window)
{
    std::string text;
    for (HWND child : ChildrenOf(window)) {
        if (Lower(ClassOf(child)) != "static")
            continue;
        std::string part = TextOf(child);
        if (!part.empty())
            text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

// One window's answer, once per window; false when it has nothing to press.
bool Run::AnswerWindow(HWND window, const std::string& filePath)
{
    if (std::find(fAnswered.begin(), fAnswered.end(), window) != fAnswered.end())
        return false;
    if (FileNameField(window) != nullptr) {
        fAnswered.push_back(window);
        if (filePath.empty()) {
            if (HWND cancel = GetDlgItem(window, IDCANCEL))
                Click(cancel);
            Say("ok: cancelled the file dialog " + Quoted(TitleOf(window)));
        } else {
            fCurrent = window;
            FillFile({"fill-file", filePath});
        }
        return true;
    }
    HWND ok = FindButton(window, "OK");
    if (ok == nullptr || !IsWindowVisible(ok) || !IsWindowEnabled(ok))
        return false;
    fAnswered.push_back(window);
    Say("ok: told " + Quoted(TitleOf(window)) + ": " + Quoted(MessageTextOf(window)));
    Click(ok);
    return true;
}

void Run::AnswerAll(const std::vector<std::string>& words)
{
    if (words.size() > 2)
        Fail("answer-all takes at most one path");
    const std::string filePath = words.size() == 2 ? words[1] : std::string();
    for (;;) {
        DWORD code = 0;
        if (Exited(&code)) {
            Say("ok: the program ended with exit code " + std::to_string(code) + " after " +
                std::to_string(fAnswered.size()) + " answered windows");
            return;
        }
        if (Clock::now() >= fDeadline)
            Fail("timed out after " + std::to_string(fOptions.timeoutSeconds) +
                 " s answering the program's windows");
        for (HWND window : TopWindowsOf(fProcess.dwProcessId)) {
            if (IsWindowVisible(window))
                AnswerWindow(window, filePath);
        }
        WaitForSingleObject(fProcess.hProcess, DWORD(kPollInterval.count()));
    }
}

void Run::ExpectExit(const std::vector<std::string>& words)
{
    if (words.size() > 2)
        Fail("expect-exit takes at most one exit code");
    for (;;) {
        DWORD code = 0;
        if (Exited(&code)) {
            if (words.size() == 2 && std::to_string(code) != words[1])
                Fail("the program ended with exit code " + std::to_string(code) + ", expected " +
                     words[1]);
            Say("ok: the program ended with exit code " + std::to_string(code));
            return;
        }
        if (Clock::now() >= fDeadline)
            Fail("timed out after " + std::to_string(fOptions.timeoutSeconds) +
                 " s waiting for the program to end");
        WaitForSingleObject(fProcess.hProcess, DWORD(kPollInterval.count()));
    }
}

void Run::Step(const std::string& step)
{
    std::vector<std::string> words = SplitWords(step);
    if (words.empty())
        Fail("empty step");
    const std::string& verb = words[0];
    if (verb == "expect-window")
        ExpectWindow(words, false);
    else if (verb == "find-hidden")
        ExpectWindow(words, true);
    else if (verb == "dump") {
        DumpWindow(Current("dump"));
        Say("ok: dump");
    } else if (verb == "press")
        Press(words);
    else if (verb == "fill-file")
        FillFile(words);
    else if (verb == "command")
        Command(words);
    else if (verb == "set-edit")
        SetEdit(words);
    else if (verb == "expect-edit")
        ExpectEdit(words);
    else if (verb == "expect-checked")
        ExpectChecked(words);
    else if (verb == "expect-gone")
        ExpectGone();
    else if (verb == "has-menu")
        HasMenu();
    else if (verb == "screenshot")
        Screenshot(words);
    else if (verb == "expect-exit")
        ExpectExit(words);
    else if (verb == "clock")
        ShowClock();
    else if (verb == "memory")
        ShowMemory();
    else if (verb == "answer-all")
        AnswerAll(words);
    else
        Fail("unknown step '" + verb + "'");
}

void Run::DumpAll()
{
    if (!fProcess.hProcess)
        return;
    auto windows = TopWindowsOf(fProcess.dwProcessId);
    Say("windows of the program: " + std::to_string(windows.size()));
    for (HWND window : windows)
        DumpWindow(window);
}

void Run::EndIfRunning(const char* why)
{
    if (fProcess.hProcess && !Exited()) {
        TerminateProcess(fProcess.hProcess, 1);
        WaitForSingleObject(fProcess.hProcess, 5000);
        Say(std::string("note: ended the program (") + why + ")");
    }
}

// --- Command line -------------------------------------------------------------

[[noreturn]] void Usage(const std::string& problem)
{
    std::fprintf(stderr,
                 "corvanel-testdriver: %s\n"
                 "usage: corvanel-testdriver [--timeout SECONDS] --exe PATH [--args TEXT] "
                 "[--cwd DIR] [--step STEP]...\n",
                 problem.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (i + 1 >= argc)
            Usage("option " + name + " needs a value");
        std::string value = argv[++i];
        if (name == "--timeout") {
            options.timeoutSeconds = std::atoi(value.c_str());
            if (options.timeoutSeconds <= 0)
                Usage("--timeout needs a positive number of seconds, not '" + value + "'");
        } else if (name == "--exe")
            options.exe = value;
        else if (name == "--args")
            options.args = value;
        else if (name == "--cwd")
            options.cwd = value;
        else if (name == "--step")
            options.steps.push_back(value);
        else
            Usage("unknown option " + name);
    }
    if (options.exe.empty())
        Usage("--exe is required");
    return options;
}

// Catches misspelt steps before the program is started.
void CheckSteps(const std::vector<std::string>& steps)
{
    static const char* const kVerbs[] = {"expect-window", "find-hidden", "dump",     "press",
                                         "fill-file",     "expect-gone", "has-menu", "expect-exit",
                                         "clock",         "memory",   "answer-all",  "screenshot",
                                         "command",       "set-edit", "expect-edit", "expect-checked"};
    for (size_t i = 0; i < steps.size(); ++i) {
        std::vector<std::string> words;
        try {
            words = SplitWords(steps[i]);
        } catch (const Failure& failure) {
            Usage("step " + std::to_string(i + 1) + ": " + failure.reason);
        }
        if (words.empty() || std::find(std::begin(kVerbs), std::end(kVerbs), words[0]) == std::end(kVerbs))
            Usage("step " + std::to_string(i + 1) + " " + Quoted(steps[i]) + " has no known step word");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Options options = ParseOptions(argc, argv);
    CheckSteps(options.steps);
    Run run(options);
    size_t done = 0;
    bool started = false;
    try {
        run.Start();
        started = true;
        for (; done < options.steps.size(); ++done)
            run.Step(options.steps[done]);
    } catch (const Failure& failure) {
        run.DumpAll();
        run.EndIfRunning("failed");
        std::string where = started && done < options.steps.size()
                                ? "step " + std::to_string(done + 1) + " " + Quoted(options.steps[done]) + ": "
                                : "";
        Say("FAIL: " + where + failure.reason);
        return 1;
    }
    run.EndIfRunning("still running after the last step");
    Say("PASS");
    return 0;
}
