/*
 * Shows a menu resource as a Win32 drop-down list with a separate caption pane for its title.
 * Construction runs in a fixed order: InitPopup unpacks the layout's fields, then BuildComboBox
 * sizes the box, makes the caption and the window, and appends the items. Values count from 1
 * while the combo box counts from 0, so each message that takes or answers an index converts
 * between them. A user's pick enters through SelectionChanged and ends in SetValue, which brings
 * the stored value and the box's selection together.
 */
#include "toolkit/w_LNativePopupMenu.h"

#include "core/LBufferStream.h"
#include "core/LStream.h"
#include "core/UClassRegistry.h"
#include "core/UDebugging.h"
#include "toolbox/TbByteOrder.h"
#include "toolbox/TbMenus.h"
#include "toolbox/TbResources.h"
#include "toolkit/LDrawingStateSavers.h"
#include "toolkit/LView.h"
#include "toolkit/PelloryGDI.h"
#include "toolkit/UReanimator.h"
#include "toolkit/UTextTraits.h"
#include "toolkit/w_WindowRouting.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

constexpr ResType kResType_MENU = FourCharCode("MENU");
// There is no CBS_SORT, so items keep the order of the menu and an item's number is its index plus
// 1. CBS_HASSTRINGS makes the owner-drawn box keep the item texts, which are read back later.
constexpr DWORD kPopupStyle = kNativeTabStopStyle | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                              CBS_HASSTRINGS;
constexpr SInt16 kSecondPopupFlag = 0x0004;
constexpr int kDropDownHeight = 300;
constexpr int kSmallBoxHeight = 16;
constexpr SInt32 kItemMargin = 20;
constexpr size_t kLongestItemText = 250;
constexpr SInt16 kCaptionGap = 5;

SInt32 VerticalScrollBarWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

// Appends the value in big-endian order; any width but 4 must be 2, and then just the low 16 bits
// are kept. A value of 258 with width 2 appends the bytes 1 and 2.
void PutBig(std::vector<UInt8>& bytes, SInt32 value, int width)
{
    bytes.resize(bytes.size() + std::size_t(width));
    // Taken after the resize, which may move the vector's storage.
    UInt8* at = bytes.data() + bytes.size() - width;
    if (width == 4)
        TbBigEndian::WriteS32(at, value);
    else
        TbBigEndian::WriteS16(at, SInt16(value));
}

// The stream record of a caption: its pane record, text and traits.
std::vector<UInt8> CaptionRecord(const SPaneInfo& info, ConstStringPtr text, SInt16 traitsID)
{
    std::vector<UInt8> bytes;
    PutBig(bytes, info.paneID, 4);
    PutBig(bytes, info.width, 2);
    PutBig(bytes, info.height, 2);
    bytes.push_back(info.visible);
    bytes.push_back(info.enabled);
    for (Boolean edge : {info.bindings.left, info.bindings.top, info.bindings.right, info.bindings.bottom})
        bytes.push_back(edge);
    PutBig(bytes, info.left, 4);
    PutBig(bytes, info.top, 4);
    PutBig(bytes, info.userCon, 4);
    PutBig(bytes, -1, 4);   // the superview being built
    // The first byte of a Pascal string is its length, and it is copied too: "Size" adds 5 bytes.
    // With the 30 bytes before it and the 2 of the traits ID, that record is 37 bytes long.
    bytes.insert(bytes.end(), text, text + text[0] + 1);
    PutBig(bytes, traitsID, 2);
    return bytes;
}

} // namespace

LNativePopupMenu::LNativePopupMenu(const SPaneInfo& info, SInt32 valueMessage, SInt32 titleStyle,
                                   SInt16 menuID, SInt16 titleWidth, SInt16 popupFlags, SInt16 traitsID,
                                   ConstStringPtr title, SInt32 userValue, SInt16 initialItem)
    : LStdControl(info, valueMessage, titleStyle, menuID, titleWidth)
{
    InitPopup(titleStyle, menuID, titleWidth, popupFlags, traitsID, title, userValue);
    BuildComboBox(initialItem == 0 ? 1 : initialItem);
}

LNativePopupMenu::LNativePopupMenu(LStream& stream) : LStdControl(stream)
{
    const SInt16 popupFlags = stream.ReadInt16();
    const SInt16 traitsID = stream.ReadInt16();
    Str255 title{};
    stream.ReadPascalString(title);
    const SInt32 userValue = stream.ReadInt32();
    const SInt16 initialItem = stream.ReadInt16();
    // The base class has read the control record into its value, minimum and maximum, but for a
    // pop-up these carry the title style, menu ID and title width. They must be unpacked here,
    // before BuildComboBox overwrites them with the real value and range.
    InitPopup(mValue, SInt16(mMinimum), SInt16(mMaximum), popupFlags, traitsID, title, userValue);
    BuildComboBox(initialItem == 0 ? 1 : initialItem);
}

void LNativePopupMenu::InitPopup(SInt32 titleStyle, SInt16 menuID, SInt16 titleWidth, SInt16 popupFlags,
                                 SInt16 traitsID, ConstStringPtr title, SInt32 userValue)
{
    mTitleStyle = SInt16((titleStyle >> 8) & 0xFF);
    // The low byte is sign-extended, so a titleStyle of 0x01FF gives style 1 and justification -1.
    mTitleJustification = SInt16(SInt8(titleStyle & 0xFF));
    mMenuID = menuID;
    mTitleWidth = titleWidth;
    mFixedWidth = (popupFlags & kPopupFixedWidth) != 0;
    mSecondFlag = (popupFlags & kSecondPopupFlag) != 0;
    mTraitsID = traitsID;
    mTitle = LString255(title);
    mUserValue = userValue;
}

// --- Building -----------------------------------------------------------------------

QDRect LNativePopupMenu::BoxFrame() const
{
    QDRect frame = NativeFrame();
    frame.bottom -= 2;
    frame.left += mTitleWidth;
    return frame;
}

void LNativePopupMenu::BuildComboBox(SInt16 initialItem)
{
    mValue = initialItem;
    QDRect box = BoxFrame();
    Handle menu = TbGetResource(kResType_MENU, mMenuID);
    if (menu == nullptr)
        SignalString_("menuHandle == NULL");
    // Without the menu resource the box is still built, with no items.
    const SInt16 count = menu != nullptr ? TbCountMenuItems(menu) : 0;
    if (!mFixedWidth)
        box.right = SInt16(box.left + NarrowToItems(menu, count, box.right - box.left));
    MakeTitleCaption();

    box.top -= 3;
    box.bottom -= 3;
    // Top and bottom moved up together, so the height is still that of BoxFrame. A native frame 17
    // high leaves a box 15 high, which gets the small control ID.
    const int controlID = box.bottom - box.top < kSmallBoxHeight ? kControlID_SmallPopupMenu
                                                                 : kControlID_PopupMenu;
    CreateNativeWindow("combobox", nullptr, kPopupStyle, controlID, box, kDropDownHeight);
    SetNativeFont(mTraitsID);

    for (SInt16 item = 1; item <= count; ++item) {
        Str255 text{};
        TbGetMenuItemText(menu, item, text);
        AppendPopupItem(LString255(text));
    }
    // Appending narrowed the range item by item and pulled the value down
    // with it; the initial item is the one the box starts with.
    mMinimum = 1;
    mMaximum = count;
    // The inner maximum keeps the upper bound at 1 or more, as std::clamp needs bounds in order.
    // An initial item of 7 in a menu of 5 becomes 5; an empty menu gives 1.
    mValue = std::clamp<SInt32>(initialItem, 1, std::max<SInt32>(count, 1));
    if (fWin32Pane != nullptr)
        SendMessageA(fWin32Pane, CB_SETCURSEL, WPARAM(mValue - 1), 0);
}

// The box is narrowed to its widest item, never widened here.
SInt32 LNativePopupMenu::NarrowToItems(Handle menu, SInt16 count, SInt32 width)
{
    SInt32 widest = 0;
    for (SInt16 item = 1; item <= count; ++item) {
        Str255 text{};
        TbGetMenuItemText(menu, item, text);
        widest = std::max(widest, MeasureItem(text));
    }
    // Adds room for the scroll bar and a margin to the widest text. A widest item of 80 and a
    // scroll bar of 17 need 117: a box 150 wide shrinks to 117, and one 100 wide stays as it is.
    const SInt32 needed = widest + VerticalScrollBarWidth() + kItemMargin;
    return needed < width ? needed : width;
}

SInt32 LNativePopupMenu::MeasureItem(ConstStringPtr text)
{
    // Must be declared before the traits are applied, so that it holds the text state from before
    // the measuring.
    LSavedTextState savedText;
    UTextTraits::ApplyTextTraits(mTraitsID);
    return gGDI.MeasureText(text);
}

// The caption is made by its class ID, as a layout would make it, so the
// pop-up needs no more of it than its pane.
void LNativePopupMenu::MakeTitleCaption()
{
    QDRect rect{};
    GetTitleRect(rect);
    SPaneInfo info{};
    info.paneID = kTitleCaptionID;
    // An empty title has an all-zero rectangle, which would give a width of -5 without the lower
    // limit of 0.
    info.width = SInt16(std::max(rect.right - rect.left - kCaptionGap, 0));
    info.height = SInt16(rect.bottom - rect.top);
    info.visible = mVisible != triState_Off;
    info.enabled = true;
    // The caption follows the right or bottom edge just when the pop-up is not also bound to the
    // opposite one. If it took both bindings it would stretch with the pop-up, though the title's
    // width is fixed.
    info.bindings = {mBindings.left, mBindings.top, Boolean(mBindings.right && !mBindings.left),
                     Boolean(mBindings.bottom && !mBindings.top)};
    info.left = rect.left;
    info.top = rect.top;
    std::vector<UInt8> record = CaptionRecord(info, mTitle.AsStringPtr(), mTraitsID);
    LBufferStream stream(record.data(), SInt32(record.size()));
    // Add-ons that a layout gives after the pop-up are still the pop-up's.
    LView* const savedDefault = gDefaultView;
    LAttachable* const savedLast = gLastAttachable;
    // The record names its superview as -1, the one being built, so the pop-up's own superview
    // must stand there while the caption is made. That makes the two siblings. Both globals are
    // put back afterwards.
    gDefaultView = mSuperView;
    mTitleCaption = static_cast<LPane*>(MakeObjectByClassID(kClassID_Caption, &stream));
    gDefaultView = savedDefault;
    gLastAttachable = savedLast;
}

// Reached from the constructors through MakeTitleCaption, at which time a subclass's override is
// not called yet.
void LNativePopupMenu::GetTitleRect(QDRect& rect)
{
    rect = {0, 0, 0, 0};
    if (mTitle.Length() == 0)
        return;
    LSavedTextState savedText;
    LSavedColors savedColours;
    UTextTraits::ApplyTextTraits(mTraitsID);
    FontMetrics metrics{};
    gGDI.GetFontMetrics(metrics);
    ComputeLocalFrame(rect);
    rect.right = SInt16(rect.left + mTitleWidth - 2);
    rect.top += 2;
    rect.bottom -= 2;
    // Centres the ascent alone in the inset frame, then lifts the line by 2. For a frame from 0 to
    // 20 with ascent 11 and descent 3, the inset runs from 2 to 18, the top becomes 2 + 2 - 2 = 2
    // and the bottom 16.
    rect.top = SInt16(rect.top + ((rect.bottom - rect.top) - metrics.ascent) / 2 - 2);
    rect.bottom = SInt16(rect.top + metrics.ascent + metrics.descent);
}

// --- Items --------------------------------------------------------------------------

SInt16 LNativePopupMenu::CountPopupItems() const
{
    if (fWin32Pane == nullptr)
        return 0;
    return SInt16(SendMessageA(fWin32Pane, CB_GETCOUNT, 0, 0));
}

SInt16 LNativePopupMenu::AppendPopupItem(const LString& text)
{
    const std::string item = NativeText(text.AsStringPtr());
    if (SendMessageA(fWin32Pane, CB_ADDSTRING, 0, LPARAM(item.c_str())) == CB_ERR)
        SignalString_("result == CB_ERR");
    if (!mFixedWidth)
        WidenToItem(VerticalScrollBarWidth() + MeasureItem(text.AsStringPtr()) + kItemMargin);
    // The range follows the count that the box reports, so an item that failed to be added does
    // not enlarge it.
    const SInt16 count = CountPopupItems();
    SetMaximum(count);
    SetMinimum(1);
    return count;
}

// An item wider than the frame allows leaves the box as it is.
void LNativePopupMenu::WidenToItem(SInt32 needed)
{
    if (fWin32Pane == nullptr || needed > mWidth - mTitleWidth)
        return;
    RECT box{};
    GetWindowRect(fWin32Pane, &box);
    if (needed <= box.right - box.left)
        return;
    // GetWindowRect answers screen coordinates, but MoveWindow places a child in its parent's
    // client coordinates.
    POINT corner{box.left, box.top};
    ScreenToClient(GetParent(fWin32Pane), &corner);
    MoveWindow(fWin32Pane, corner.x, corner.y, needed, DroppedHeight(), TRUE);
}

// The height of the box with its list dropped, which moving the box must
// keep: a box moved to its closed height could show no items.
int LNativePopupMenu::DroppedHeight() const
{
    RECT box{}, list{};
    GetWindowRect(fWin32Pane, &box);
    SendMessageA(fWin32Pane, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&list));
    // The list's bottom is measured from the top of the box: a box from 100 to 121 with a list
    // ending at 400 gives 300. The closed height is the least answer.
    return std::max<int>(list.bottom - box.top, box.bottom - box.top);
}

void LNativePopupMenu::DeletePopupItem(SInt16 item)
{
    if (SendMessageA(fWin32Pane, CB_DELETESTRING, WPARAM(item - 1), 0) == CB_ERR)
        SignalString_("result == CB_ERR");
    SetMaximum(CountPopupItems());
    SetMinimum(1);
}

void LNativePopupMenu::GetPopupItemText(SInt16 item, LString& text) const
{
    std::string itemText;
    const bool found = ReadComboItemText(fWin32Pane, item - 1, itemText);
    if (!found || itemText.size() > kLongestItemText)
        SignalString_("(stringLength == CB_ERR) || (stringLength > 250)");
    text.StoreText(itemText.data(), SInt32(itemText.size()));
}

// --- Value --------------------------------------------------------------------------

void LNativePopupMenu::SetValue(SInt32 value)
{
    if (value > SHRT_MAX)
        SignalString_("inValue > SHRT_MAX");
    if (value < SHRT_MIN)
        SignalString_("inValue < SHRT_MIN");
    // Out-of-range values are signalled above and then still clamped to the item range.
    value = ClampToRange(value);
    if (value != mValue)
        LStdControl::SetValue(value);
    // Checked even when the value did not change: after a rejected separator the value is the old
    // one, but the box still shows the separator and must be moved back. CB_SETCURSEL sends no
    // selection notification, so this does not lead back into SelectionChanged.
    if (fWin32Pane != nullptr && SendMessageA(fWin32Pane, CB_GETCURSEL, 0, 0) != value - 1)
        SendMessageA(fWin32Pane, CB_SETCURSEL, WPARAM(value - 1), 0);
}

// A separator cannot stay selected: the selection moves on past it in the
// direction it moved, but never to the first item nor past the last.
void LNativePopupMenu::SelectionChanged()
{
    LRESULT selection = SendMessageA(fWin32Pane, CB_GETCURSEL, 0, 0);
    if (selection == CB_ERR) {
        SignalString_("newSelection == CB_ERR");
        return;
    }
    std::string text;
    const bool found = ReadComboItemText(fWin32Pane, int(selection), text);
    if (!found || text.size() > kLongestItemText)
        SignalString_("(stringLength == CB_ERR) || (stringLength > 250)");
    if (text == "-") {
        // Both numbers are indexes from 0 here. With 5 items and a separator at index 2, a pick
        // coming from index 1 goes on to 3 and one coming from index 4 goes on to 1. A separator
        // at index 1 picked from below returns to the current item, since index 0 is never chosen
        // this way.
        const LRESULT current = mValue - 1;
        if (selection > current && selection < mMaximum - 1)
            selection = selection + 1;
        else if (selection < current && selection >= mMinimum + 1)
            selection = selection - 1;
        else
            selection = current;
    }
    SetValue(SInt32(selection + 1));
}

// --- Showing ------------------------------------------------------------------------

void LNativePopupMenu::ShownHook()
{
    // The caption is a pane of the superview, not a child of the pop-up, so it has to be shown and
    // hidden along with it.
    if (mTitleCaption != nullptr)
        mTitleCaption->ShowPane();
}

void LNativePopupMenu::HiddenHook()
{
    if (mTitleCaption != nullptr)
        mTitleCaption->HidePane();
}

void LNativePopupMenu::SyncNativeWindowFrame(Boolean redraw)
{
    if (fWin32Pane == nullptr)
        return;
    QDRect frame{};
    // Without a port frame the window keeps its size but is parked at the far corner of the
    // coordinate range. A pane 20 high and 150 wide ends at -32748 and -32618.
    if (!ComputePortFrame(frame))
        frame = {-32768, -32768, SInt16(mHeight - 32768), SInt16(mWidth - 32768)};
    frame.bottom -= 2;
    frame.left += mTitleWidth;
    QDRect revealed{};
    const Boolean hidden = SuperRevealed(revealed) && IsEmptyQDRect(IntersectQDRects(frame, revealed));
    // Hiding comes before the move and showing after it, so the window does not appear at a place
    // it is leaving or has not reached.
    if (hidden && IsWindowVisible(fWin32Pane))
        ShowWindow(fWin32Pane, SW_HIDE);
    // The height given to a drop-down box includes its list, so the frame's own height is just the
    // lower limit.
    const int height = std::max(DroppedHeight(), frame.bottom - frame.top);
    SignalIfNot_(MoveWindow(fWin32Pane, frame.left, frame.top, frame.right - frame.left, height, redraw));
    if (!hidden && !IsWindowVisible(fWin32Pane) && IsShownOnScreen())
        ShowWindow(fWin32Pane, SW_SHOW);
}
