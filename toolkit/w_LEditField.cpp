/*
 * Wraps a Windows edit control in a pane that takes part in the command chain. Construction
 * creates the control, replaces its window procedure and stores the field's pointer in the
 * window's user data, which is how the procedure finds the field again. Characters go through
 * HandleKey first, where a filter or the commanders above may take them, and the rest reach the
 * system's procedure; other messages go straight there. That pointer also tells whether the field
 * still exists after a call that may have destroyed it.
 */
#include "toolkit/w_LEditField.h"

#include "core/LStream.h"
#include "core/UDebugging.h"
#include "core/UKeyState.h"
#include "toolbox/TbEnvironment.h"
#include "toolbox/TbText.h"
#include "toolkit/LView.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_WindowRouting.h"

WNDPROC LEditField::sDefaultEditFieldProc = nullptr;

namespace {

constexpr SInt16 kBeepTicks = 1;

UInt8 AttributesFor(Boolean box, Boolean wordWrap)
{
    // Wrapping and automatic scrolling exclude each other here: a field gets exactly one of the
    // two bits, and the box bit is independent of them.
    return UInt8((box ? editAttr_Box : 0) | (wordWrap ? editAttr_WordWrap : editAttr_AutoScroll));
}

DWORD EditStyleFor(UInt8 attributes)
{
    Boolean scrollH = (attributes & editAttr_AutoScroll) != 0;
    Boolean scrollV = scrollH;
    // Wrapped text grows downwards, never sideways.
    if ((attributes & editAttr_WordWrap) != 0) {
        scrollH = false;
        scrollV = true;
    }
    DWORD style = WS_CHILD | WS_TABSTOP;
    if (scrollH)
        style |= ES_AUTOHSCROLL;
    if (scrollV)
        style |= ES_AUTOVSCROLL;
    if ((attributes & editAttr_Box) != 0)
        style |= WS_BORDER;
    return style;
}

} // namespace

// Numbers without a filter, zero and negative ones included, give null. HandleKey then falls back
// on its own test for printing characters.
KeyFilterFunc KeyFilterOfNumber(SInt8 number)
{
    switch (number) {
    case 1:
        return IntegerKeyFilter;
    case 2:
        return AlphaNumericKeyFilter;
    case 3:
        return PrintingCharKeyFilter;
    default:
        return nullptr;
    }
}

// --- Construction --------------------------------------------------------------------

LEditField::LEditField(const SPaneInfo& info, ConstStringPtr text, SInt16 traitsID, SInt16 maxChars,
                       Boolean box, Boolean wordWrap, KeyFilterFunc filter, LCommander* super)
    : LPane(info), LCommander(super)
{
    InitEditField(text, traitsID, maxChars, AttributesFor(box, wordWrap), filter);
}

LEditField::LEditField(LStream& stream) : LPane(stream), LCommander()
{
    // The reads must keep this order, which is the layout of the stored field. The LPane part has
    // already been read from the same stream by the base constructor.
    Str255 text{};
    stream.ReadPascalString(text);
    const SInt16 traitsID = stream.ReadInt16();
    const SInt16 maxChars = stream.ReadInt16();
    const UInt8 attributes = stream.ReadUInt8();
    const SInt8 filterNumber = stream.ReadInt8();
    InitEditField(text, traitsID, maxChars, attributes, KeyFilterOfNumber(filterNumber));
}

void* LEditField::CreateFromStream(LStream* stream)
{
    return new LEditField(*stream);
}

void LEditField::InitEditField(ConstStringPtr text, SInt16 traitsID, SInt16 maxChars, UInt8 attributes,
                               KeyFilterFunc filter)
{
    // The window comes first, because the font, the limit and the selection below are all messages
    // sent to it.
    CreateEditWindow(attributes);
    SetDescriptor(text);
    SetTextTraitsID(traitsID);
    SetMaxChars(maxChars);
    mHasBox = (attributes & editAttr_Box) != 0;
    mWordWrap = (attributes & editAttr_WordWrap) != 0;
    mKeyFilter = filter;
    SelectAll();
}

void LEditField::CreateEditWindow(UInt8 attributes)
{
    QDRect frame{};
    // Without a port frame the control starts at the origin in the pane's own size. The order is
    // top, left, bottom, right, so a height of 20 and a width of 100 give {0, 0, 20, 100}.
    if (!ComputePortFrame(frame))
        frame = {0, 0, mHeight, mWidth};
    {
        LNativeClipHolder clip(this);
        fWin32Pane = CreateWindowExA(0, "edit", "", EditStyleFor(attributes), frame.left, frame.top,
                                     frame.right - frame.left, frame.bottom - frame.top, GetWin32Window(),
                                     HMENU(INT_PTR(kEditFieldControlID)), GetModuleHandleA(nullptr), nullptr);
    }
    if (fWin32Pane == nullptr)
        return;
    const WNDPROC defaultProc =
        WNDPROC(SetWindowLongPtrA(fWin32Pane, GWLP_WNDPROC, LONG_PTR(&EditFieldWindowProc)));
    // Every edit window of the class has the same procedure; another one
    // would mean someone subclassed the class itself under us.
    if (sDefaultEditFieldProc != nullptr)
        SignalIfNot_(sDefaultEditFieldProc == defaultProc);
    // The system's procedure is stored before the user data is set, because EditFieldWindowProc
    // needs it for any message that arrives while the window has no field yet.
    sDefaultEditFieldProc = defaultProc;
    SetWindowLongPtrA(fWin32Pane, GWLP_USERDATA, LONG_PTR(this));
}

LEditField::~LEditField()
{
    // From here on the window procedure only forwards to the system's.
    if (fWin32Pane != nullptr)
        SetWindowLongPtrA(fWin32Pane, GWLP_USERDATA, 0);
}

// Null means that the window has no field, either because construction has not got that far or
// because the destructor has cleared the pointer.
LEditField* LEditField::FromWindow(HWND window)
{
    return reinterpret_cast<LEditField*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// --- Settings ------------------------------------------------------------------------

void LEditField::SetMaxChars(SInt16 maxChars)
{
    mMaxChars = maxChars;
    SignalIf_(fWin32Pane == NULL);
    // The limit applies to what the user enters; text already in the control is not shortened.
    SendMessageA(fWin32Pane, EM_LIMITTEXT, WPARAM(maxChars), 0);
}

void LEditField::SetTextTraitsID(SInt16 traitsID)
{
    mTextTraitsID = traitsID;
    // FALSE asks for no immediate redraw, so a caller that changes the font of a visible field
    // must see to the drawing.
    SendMessageA(fWin32Pane, WM_SETFONT, WPARAM(UTextTraits::GetTraitsFont(traitsID)), FALSE);
}

void LEditField::SelectAll()
{
    SignalIf_(fWin32Pane == NULL);
    // Selecting also moves the keyboard focus, so every caller of SelectAll, InitEditField among
    // them, asks for the focus too.
    SetFocus(fWin32Pane);
    // The range from 0 to -1 stands for the whole text, whatever its length.
    SendMessageA(fWin32Pane, EM_SETSEL, 0, -1);
}

// --- Values --------------------------------------------------------------------------

SInt32 LEditField::GetValue() const
{
    Str255 text{};
    GetDescriptor(text);
    SInt32 value = 0;
    // An empty field counts as 0 and is not given to the number parser.
    if (text[0] != 0)
        TbTextToNumber(text, &value);
    return value;
}

void LEditField::SetValue(SInt32 value)
{
    Str255 text{};
    TbNumberToText(value, text);
    SetDescriptor(text);
}

// --- Drawing and states --------------------------------------------------------------

void LEditField::DrawContent()
{
    SignalIf_(fWin32Pane == NULL);
    SendMessageA(fWin32Pane, WM_PAINT, 0, 0);
}

void LEditField::HiddenHook()
{
    PassTargetUp();
}

void LEditField::DisabledHook()
{
    PassTargetUp();
}

// A field that can no longer be typed into must not keep the keys.
void LEditField::PassTargetUp()
{
    // Hiding or disabling a field that is not on duty must leave the target where it is.
    if (IsOnDuty())
        ChangeTarget(GetSuperCommander());
}

// --- Commands and keys ---------------------------------------------------------------

Boolean LEditField::HandleCommand(CommandT command, void* parameter)
{
    switch (command) {
    case cmd_TakeTabFocus:
        if (!TakesTabFocus())
            return false;
        SelectAll();
        return true;
    case cmd_SelectAll:
        SelectAll();
        return true;
    default:
        return LCommander::HandleCommand(command, parameter);
    }
}

// Only a field the user can see and type into takes the focus from a tab
// chain; one scrolled out of its superview's revealed area is skipped.
Boolean LEditField::TakesTabFocus()
{
    QDRect frame{};
    if (mVisible != triState_On || mSuperView == nullptr || !ComputePortFrame(frame))
        return false;
    // A field from 200 to 220 in a view revealed from 0 to 150 leaves an empty part and is
    // skipped, while one from 140 to 160 still shows 10 units and qualifies.
    const QDRect part = IntersectQDRects(frame, mSuperView->GetRevealedRect());
    return !IsEmptyQDRect(part) && IsEnabledAndShown();
}

Boolean LEditField::HandleKey(const EventRecord& event)
{
    // This result stands only when there is no filter: printing characters go to the field and
    // others to the commanders. The low byte of the message is the character.
    KeyFilterResult result =
        IsPrintingChar(UInt8(event.message & 0xFF)) ? keyFilter_Accept : keyFilter_NotForField;
    // Alt makes a key a command, whatever the field would make of it.
    if ((event.modifiers & cmdKey) != 0)
        result = keyFilter_NotForField;
    else if (mKeyFilter != nullptr)
        result = mKeyFilter(event);

    switch (result) {
    case keyFilter_NotForField:
        // The commanders decide whether the key is used up. If they return false,
        // HandleCharMessage still passes it to the edit control.
        return LCommander::HandleKey(event);
    case keyFilter_Refuse:
        TbBeep(kBeepTicks);
        // Returning true after the beep keeps the refused character out of the text.
        return true;
    default:
        // False means not handled here, which lets the system's procedure insert the character.
        return false;
    }
}

void LEditField::TargetGained()
{
    SignalIf_(fWin32Pane == NULL);
    SetFocus(fWin32Pane);
}

// --- The window procedure ------------------------------------------------------------

LRESULT CALLBACK LEditField::EditFieldWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LEditField* field = FromWindow(window);
    // This also serves a window that outlives its field, so messages sent during its destruction
    // still get the system's handling.
    if (field == nullptr)
        return CallWindowProcA(sDefaultEditFieldProc, window, message, wParam, lParam);
    if (message != WM_CHAR)
        return CallWindowProcA(sDefaultEditFieldProc, field->fWin32Pane, message, wParam, lParam);
    // A failure in a key handler must not unwind through the system's frames
    // that called us; the event loop throws it again after dispatching.
    try {
        return HandleCharMessage(field, message, wParam, lParam);
    } catch (...) {
        KeepWindowProcedureFailure();
        return 0;
    }
}

LRESULT LEditField::HandleCharMessage(LEditField* field, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle is copied now, because after HandleKey the field may be gone and could no longer
    // be asked for it.
    const HWND window = field->fWin32Pane;
    EventRecord event{};
    event.message = UInt32(wParam);
    event.modifiers = GetModifierBits();
    const Boolean handled = field->HandleKey(event);
    // The key may have closed the field's window, and the field with it.
    field = FromWindow(window);
    if (field == nullptr)
        return 0;
    if (handled) {
        field->DrawInRegion(nullptr);
        return 0;
    }
    // The system's procedure changes the text here, so KeyPassed runs only after the new character
    // is in place.
    const LRESULT result = CallWindowProcA(sDefaultEditFieldProc, window, message, wParam, lParam);
    // A text-change hook may close the window too.
    if (LEditField* still = FromWindow(window))
        still->KeyPassed();
    return result;
}
