// Typing into edit fields through real Win32 messages: characters and key
// presses posted to the window that has the keyboard focus and dispatched
// by a message pump, modifier keys held through the key source, and the
// beeps counted instead of sounded.
#pragma once

#include "core/LCommander.h"
#include "core/LString.h"
#include "resource_files_fixture.h"
#include "toolbox/TbEventRecord.h"
#include "toolkit/LPane.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

class TEditKeys {
public:
    TEditKeys();
    ~TEditKeys();
    TEditKeys(const TEditKeys&) = delete;
    TEditKeys& operator=(const TEditKeys&) = delete;

    // Each character as the WM_CHAR that a key press gives.
    void Type(const char* text);
    // WM_KEYDOWN and WM_KEYUP of a virtual key, turned into characters by
    // TranslateMessage as the event loop does.
    void Press(UINT virtualKey);
    // Modifier keys down for the framework's key-state queries.
    void Hold(UINT virtualKey);
    void ReleaseAll();

    int Beeps() const;
    void ResetBeeps();
};

// Records the keys that climb the command chain to it; takes them when told.
class TKeyRecorder : public LCommander {
public:
    explicit TKeyRecorder(LCommander* super) : LCommander(super) {}
    Boolean HandleKey(const EventRecord& event) override
    {
        keys.push_back(UInt8(event.message & 0xFF));
        modifiers = event.modifiers;
        return takeKeys;
    }
    std::vector<UInt8> keys;
    UInt16 modifiers = 0;
    Boolean takeKeys = true;
};

// Windows for edit fields: the start-up shell's window classes and hidden
// owner window, the test layouts open, a key recorder on top of the command
// chain, and every window gone at the end.
class TEditWindowTest : public testing::Test {
public:
    TEditWindowTest();

protected:
    void SetUp() override;
    void TearDown() override;

    TKeyRecorder fTop{nullptr};
    TOpenResourceFile fLayouts;
    TEditKeys fKeys;
};

// Dispatches every waiting message, then throws what a window procedure kept.
void PumpMessages();

// The text of a pane's Win32 window.
std::string FieldText(LPane* pane);

// A Pascal copy of a C text.
LString255 Pascal(const char* text);

// A 30-byte pane record, shown and enabled, joining the default view.
std::vector<UInt8> PaneRecord(SInt32 paneID, SInt16 width, SInt16 height, SInt32 left, SInt32 top);

// Registers the creators of the windows, views, edit fields and tab chains
// that the test layouts hold.
void RegisterEditLayoutClasses();
