/*
 * Builds a toolbar from the default button table and answers what Win32 asks about it afterwards.
 * The control is told the record size first, then given its pictures and then its buttons.
 * Notifications go through one switch: the customisation dialog's questions are answered from the
 * full table by position, tool tips from the default table by command. The texts of Undo and Redo
 * come from the caller's function instead of the string table.
 */
#include "skyview/w_SkyToolbar.h"

#include "core/MultiUndoer.h"
#include "core/w_MacToolbox.h"
#include "toolkit/LPane.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The order matters: the customisation dialog asks for buttons by their position here. Each entry
// gives picture, command and text ID, and the picture numbers run from 0 to 45 in step with the
// positions.
constexpr SToolbarButton kFullButtons[] = {
    {0, 112, 1000},   {1, 113, 1001},   {2, 114, 1002},   {3, 111, 1003},   {4, 3000, 1004},
    {5, 102, 1005},   {6, 103, 1006},   {7, 105, 1007},   {8, 4500, 1008},  {9, 4004, 1009},
    {10, 109, 1010},  {11, 4001, 1011}, {12, 4002, 1012}, {13, 6100, 1013}, {14, 6101, 1014},
    {15, 6102, 1015}, {16, 6103, 1016}, {17, 6104, 1017}, {18, 6106, 1018}, {19, 6107, 1019},
    {20, 6108, 1020}, {21, 6109, 1021}, {22, 6110, 1022}, {23, 6001, 1023}, {24, 6002, 1024},
    {25, 6003, 1025}, {26, 6004, 1026}, {27, 6111, 1027}, {28, 6112, 1028}, {29, 6113, 1029},
    {30, 6114, 1030}, {31, 6115, 1031}, {32, 6116, 1032}, {33, 6117, 1033}, {34, 6118, 1034},
    {35, 5002, 1035}, {36, 5809, 1036}, {37, 5810, 1037}, {38, 6005, 1038}, {39, 5201, 1039},
    {40, 5205, 1040}, {41, 5204, 1041}, {42, 4010, 1042}, {43, 5001, 1043}, {44, 4003, 1044},
    {45, 4015, 1045},
};

// The text ID of 0 is what marks a separator; ToolbarButtonRecord and the tool-tip search both
// test it.
constexpr SToolbarButton kSeparator{0, 0, 0};

// The flips here carry the commands that set one flip rather than toggle
// it; the zenith button is only here.
constexpr SToolbarButton kDefaultButtons[] = {
    {3, 111, 1003},   {4, 3000, 1004},  kSeparator,
    {5, 102, 1005},   {6, 103, 1006},   {7, 105, 1007},   kSeparator,
    {11, 4001, 1011}, {12, 4002, 1012}, kSeparator,
    {9, 4004, 1009},  {45, 4015, 1045}, {44, 4003, 1044}, kSeparator,
    {27, 6111, 1027}, {28, 6112, 1028}, {29, 6113, 1029}, {30, 6114, 1030}, {46, 6124, 1046}, kSeparator,
    {8, 4500, 1008},  {42, 4010, 1042}, kSeparator,
    {35, 5002, 1035}, {43, 5001, 1043}, {39, 5201, 1039}, {40, 5205, 1040}, {41, 5204, 1041},
    {38, 6005, 1038}, {23, 6001, 1023}, {24, 6002, 1024}, {25, 6003, 1025}, {26, 6004, 1026}, kSeparator,
    {36, 5814, 1036}, {37, 5815, 1037},
};

// The separators' text, which Win32 never shows.
constexpr SInt32 kSeparatorTextID = 1000;

// Copies at most size - 1 characters and always ends the copy.
void CopyText(const std::string& text, char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return;
    // One place is kept for the ending zero: with a size of 80, a text of 100 characters is cut to
    // 79.
    const size_t count = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
}

Boolean AnswerButtonInfo(NMTOOLBARA* info)
{
    const auto full = FullToolbarButtons();
    // The dialog asks for item 0, 1, 2 and so on until the answer is false, so with 46 buttons the
    // refusal of item 46 ends its list.
    if (info->iItem < 0 || size_t(info->iItem) >= full.size())
        return false;
    const SToolbarButton& button = full[size_t(info->iItem)];
    info->tbButton = ToolbarButtonRecord(button);
    if (info->pszText != nullptr && info->cchText > 0) {
        // The room counts the ending zero, hence the limit plus one: a buffer of 300 is filled
        // with at most 255 characters, a buffer of 100 with 99.
        const int room = std::min(info->cchText, kButtonTextLimit + 1);
        // LoadStringA answers 0 when the string is not found; the text is then made empty so that
        // the dialog does not show what was in the buffer.
        if (LoadStringA(gAppInstance, UINT(button.textID), info->pszText, room) == 0)
            info->pszText[0] = '\0';
    }
    return true;
}

void AnswerToolTip(NMTTDISPINFOA* tip, const ToolTipTextSource& undoTexts)
{
    const SInt32 command = SInt32(tip->hdr.idFrom);
    const auto defaults = DefaultToolbarButtons();
    // Separators have command 0 and are passed over by their text ID. The match is by command, so
    // 5814 finds its button while 5809, which shares picture 36 but stands only in the full table,
    // does not.
    const auto found = std::find_if(defaults.begin(), defaults.end(),
                                    [command](const SToolbarButton& b) { return b.textID != 0 && b.command == command; });
    // A button taken from the full list alone has no tool tip.
    if (found == defaults.end())
        return;
    if (command == cmd_Undo || command == cmd_Redo) {
        // The text is copied into the notification's own buffer because the string from the source
        // is gone after this statement. Without a source the tip is empty.
        CopyText(undoTexts ? undoTexts(command) : std::string(), tip->szText, std::size(tip->szText));
        tip->lpszText = tip->szText;
        return;
    }
    // With an instance and a resource ID in place of a pointer, the tool-tip control loads the
    // string itself.
    tip->hinst = gAppInstance;
    tip->lpszText = MAKEINTRESOURCEA(found->textID);
}

} // namespace

std::span<const SToolbarButton> FullToolbarButtons()
{
    return kFullButtons;
}

std::span<const SToolbarButton> DefaultToolbarButtons()
{
    return kDefaultButtons;
}

TBBUTTON ToolbarButtonRecord(const SToolbarButton& button)
{
    TBBUTTON record{};
    // For a separator Win32 takes this field as a width in pixels, not as a picture; the 0 there
    // asks for the default width.
    record.iBitmap = button.image;
    record.idCommand = button.command;
    record.fsState = TBSTATE_ENABLED;
    record.fsStyle = button.textID == 0 ? BYTE(BTNS_SEP) : BYTE(BTNS_BUTTON);
    record.dwData = 0;
    record.iString = button.textID == 0 ? kSeparatorTextID : button.textID;
    return record;
}

HWND MakeSkyToolbar(HWND window, Boolean visible)
{
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | CCS_TOP;
    if (visible)
        style |= WS_VISIBLE;
    // The zero position and size are enough, since CCS_TOP makes the control place itself along
    // the top of its parent. The control ID travels in the menu argument, as for other child
    // windows.
    HWND toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 0, 0, window,
                                   reinterpret_cast<HMENU>(std::intptr_t(kToolbarControlID)), gAppInstance, nullptr);
    if (toolbar == nullptr)
        return nullptr;
    // The size of the structure as this program has it, 32 bytes on x86-64.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    if (HWND tips = LPane::GetToolTipWindow())
        SendMessageA(toolbar, TB_SETTOOLTIPS, WPARAM(tips), 0);
    TBADDBITMAP bitmap{gAppInstance, UINT_PTR(kToolbarBitmapID)};
    // The strip is added to an empty image list, so its pictures are numbered from 0 and match the
    // image fields of the tables, up to 46 for the zenith.
    SendMessageA(toolbar, TB_ADDBITMAP, kToolbarImageCount, LPARAM(&bitmap));
    TBBUTTON records[std::size(kDefaultButtons)];
    std::transform(std::begin(kDefaultButtons), std::end(kDefaultButtons), records, ToolbarButtonRecord);
    SendMessageA(toolbar, TB_ADDBUTTONSA, std::size(records), LPARAM(records));
    return toolbar;
}

Boolean AnswerToolbarNotify(NMHDR* header, Boolean windowActive, const ToolTipTextSource& undoTexts)
{
    if (header == nullptr)
        return false;
    switch (int(header->code)) {
    case int(TBN_QUERYDELETE):
    case int(TBN_QUERYINSERT):
        // Win32 asks before a button is removed or inserted; true allows it at every position.
        return true;
    case int(TBN_GETBUTTONINFOA):
        return AnswerButtonInfo(reinterpret_cast<NMTOOLBARA*>(header));
    case int(TTN_NEEDTEXTA):
        if (windowActive)
            AnswerToolTip(reinterpret_cast<NMTTDISPINFOA*>(header), undoTexts);
        // A tip's text goes back inside the structure, so the answer is false whether or not one
        // was filled in.
        return false;
    default:
        return false;
    }
}
