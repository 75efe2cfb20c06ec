/*
 * Feeds edit fields posted key messages and puts test versions in place of the toolbox's key-state
 * source and beep. Those versions are plain functions, so the held keys and the beep count live in
 * file-level variables shared by all TEditKeys objects; making or destroying one clears the held
 * keys for all. Keystrokes go to whichever window has the focus at that moment, so a field needs
 * the focus before typing starts. Each keystroke is pumped before the next is posted, and a
 * failure kept by a window procedure is thrown out of that pump.
 */
#include "edit_keys_fixture.h"

#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "core/w_MacToolbox.h"
#include "support/test_layouts.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LTabChain.h"
#include "toolkit/LWindow.h"
#include "toolkit/w_LEditField.h"
#include "toolkit/w_WindowRouting.h"

#include "support/window_shell.h"

#include <set>

namespace {

std::set<SInt32> sHeldKeys;
int sBeeps = 0;

// Answers in the form of GetKeyState, where the high bit means the key is down.
SInt16 HeldKeyState(SInt32 virtualKey)
{
    return sHeldKeys.count(virtualKey) != 0 ? SInt16(0x8000) : SInt16(0);
}

bool NotSwapped()
{
    return false;
}

void CountBeep(SInt16)
{
    ++sBeeps;
}

// Builds the lParam of a key message: repeat count 1, the scan code from bit 16, and for a release
// bits 30 and 31 set. Scan code 0x1C gives 0x001C0001 down and 0xC01C0001 up.
LPARAM KeyParam(UINT virtualKey, bool up)
{
    const LPARAM scan = LPARAM(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC)) << 16;
    return up ? (scan | 1 | (LPARAM(3) << 30)) : (scan | 1);
}

} // namespace

TEditKeys::TEditKeys()
{
    static const TbKeySource source = {HeldKeyState, NotSwapped};
    TbSetKeySourceForTesting(&source);
    TbSetBeepListenerForTesting(CountBeep);
    sHeldKeys.clear();
    sBeeps = 0;
}

TEditKeys::~TEditKeys()
{
    TbSetKeySourceForTesting(nullptr);
    TbSetBeepListenerForTesting(nullptr);
    sHeldKeys.clear();
}

void TEditKeys::Type(const char* text)
{
    for (const char* c = text; *c != 0; ++c) {
        // Without the UInt8 cast, a signed char above 127 would be sign-extended in the WPARAM.
        PostMessageA(GetFocus(), WM_CHAR, WPARAM(UInt8(*c)), 1);
        PumpMessages();
    }
}

void TEditKeys::Press(UINT virtualKey)
{
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, virtualKey, KeyParam(virtualKey, false));
    PostMessageA(focus, WM_KEYUP, virtualKey, KeyParam(virtualKey, true));
    PumpMessages();
}

void TEditKeys::Hold(UINT virtualKey)
{
    sHeldKeys.insert(SInt32(virtualKey));
}

void TEditKeys::ReleaseAll()
{
    sHeldKeys.clear();
}

int TEditKeys::Beeps() const
{
    return sBeeps;
}

void TEditKeys::ResetBeeps()
{
    sBeeps = 0;
}

TEditWindowTest::TEditWindowTest() : fLayouts(TestSupport::TestLayoutsPath()) {}

void TEditWindowTest::SetUp()
{
    TestSupport::PrepareWindowOwner();
    ASSERT_TRUE(fLayouts.IsOpen());
}

void TEditWindowTest::TearDown()
{
    // Walks a copy, so the loop stays valid if deleting a window changes the list.
    for (LWindow* window : std::vector<LWindow*>(LWindow::WindowList()))
        delete window;
    LCommander::SetTargetCommander(nullptr);
}

void PumpMessages()
{
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    RethrowWindowProcedureFailure();
}

std::string FieldText(LPane* pane)
{
    char text[256] = {};
    GetWindowTextA(pane->GetWin32Pane(), text, sizeof text);
    return text;
}

LString255 Pascal(const char* text)
{
    LString255 result;
    result.Assign(text);
    return result;
}

std::vector<UInt8> PaneRecord(SInt32 paneID, SInt16 width, SInt16 height, SInt32 left, SInt32 top)
{
    std::vector<UInt8> bytes;
    // Appends the low bytes of a value, highest first: put(300, 2) gives 0x01, 0x2C.
    auto put = [&](SInt32 value, int size) {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
            bytes.push_back(UInt8(value >> shift));
    };
    put(paneID, 4), put(width, 2), put(height, 2);
    bytes.insert(bytes.end(), {1, 1, 0, 0, 0, 0});
    put(left, 4), put(top, 4), put(0, 4), put(-1, 4);
    return bytes;
}

void RegisterEditLayoutClasses()
{
    RegisterClassCreator(FourCharCode("wind"), [](LStream* stream) -> void* { return new LWindow(*stream); });
    RegisterClassCreator(FourCharCode("view"), [](LStream* stream) -> void* { return new LView(*stream); });
    RegisterClassCreator(FourCharCode("edit"), LEditField::CreateFromStream);
    RegisterClassCreator(FourCharCode("tabg"), LTabChain::CreateFromStream);
}
