// A pop-up menu shown by a Win32 drop-down list whose items come from a
// 'MENU' resource. The value is the selected item, from 1; items whose text
// is "-" are separators, which can never stay selected. A caption beside
// the box, in the pop-up's superview, shows the title.
#pragma once

#include "core/LString.h"
#include "toolkit/w_LStdControl.h"

class LString;

constexpr SInt32 kTitleCaptionID = FourCharCode("CoTi");

// Popup flags of a layout.
enum : SInt16 {
    kPopupFixedWidth = 0x0001,   // the box keeps its frame's width
};

class LNativePopupMenu : public LStdControl {
public:
    // titleStyle holds the title's style in its high byte and its
    // justification in its low byte.
    LNativePopupMenu(const SPaneInfo& info, SInt32 valueMessage, SInt32 titleStyle, SInt16 menuID,
                     SInt16 titleWidth, SInt16 popupFlags, SInt16 traitsID, ConstStringPtr title,
                     SInt32 userValue, SInt16 initialItem);
    // The control record carries the title's style, the menu ID and the
    // title width; then come the flags, traits, title, a 32-bit value and
    // the initial item (0 for the first).
    explicit LNativePopupMenu(LStream& stream);

    void BuildComboBox(SInt16 initialItem);
    // The user picked an item.
    void SelectionChanged();
    void SetValue(SInt32 value) override;

    SInt16 CountPopupItems() const;
    // Answers the new count. The box widens to the item unless its width is
    // fixed or the item is wider than the frame allows.
    SInt16 AppendPopupItem(const LString& text);
    void DeletePopupItem(SInt16 item);
    void GetPopupItemText(SInt16 item, LString& text) const;

    virtual void GetTitleRect(QDRect& rect);
    void ShownHook() override;
    void HiddenHook() override;
    void SyncNativeWindowFrame(Boolean redraw) override;

    LPane* GetTitleCaptionForTesting() const { return mTitleCaption; }
    SInt16 GetMenuID() const { return mMenuID; }
    SInt16 GetTitleWidthForTesting() const { return mTitleWidth; }
    SInt16 GetTitleJustificationForTesting() const { return mTitleJustification; }

private:
    void InitPopup(SInt32 titleStyle, SInt16 menuID, SInt16 titleWidth, SInt16 popupFlags,
                   SInt16 traitsID, ConstStringPtr title, SInt32 userValue);
    QDRect BoxFrame() const;
    SInt32 NarrowToItems(Handle menu, SInt16 count, SInt32 width);
    SInt32 MeasureItem(ConstStringPtr text);
    void MakeTitleCaption();
    void WidenToItem(SInt32 needed);
    int DroppedHeight() const;

    LPane* mTitleCaption = nullptr;
    SInt16 mTraitsID = 0;
    LString255 mTitle;
    SInt16 mMenuID = 0;
    SInt16 mTitleWidth = 0;
    SInt16 mTitleStyle = 0;
    SInt16 mTitleJustification = 0;
    Boolean mFixedWidth = false;
    Boolean mSecondFlag = false;
    SInt32 mUserValue = 0;
};
