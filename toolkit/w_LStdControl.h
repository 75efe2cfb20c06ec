// Controls shown by a real Win32 child control. The pane keeps the value,
// range and value message; the child window shows them and reports what
// the user does. Each child keeps its object in its user data and carries a
// fixed control ID, by which the framework's window procedure hands the
// child's notifications back to the object.
#pragma once

#include "toolkit/LControlPane.h"

#include <string>

// The control IDs of the framework's child controls.
enum : int {
    kControlID_PopupMenu = 4400,
    kControlID_SmallPopupMenu = 4401,   // less than 16 pixels high: smaller items
    kControlID_ScrollBar = 4402,
    kControlID_PushButton = 4403,
    kControlID_RadioButton = 4404,
    kControlID_CheckBox = 4405,
};

// Every child starts disabled and becomes enabled with its pane.
constexpr DWORD kNativeControlStyle = WS_CHILD | WS_DISABLED;
constexpr DWORD kNativeTabStopStyle = kNativeControlStyle | WS_TABSTOP;

class LStdControl : public LControlPane {
public:
    LStdControl(const SPaneInfo& info, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                SInt32 maximum);
    explicit LStdControl(LStream& stream);
    ~LStdControl() override;

    // A changed bound runs the base operation, then RangeChanged.
    void SetMinimum(SInt32 minimum) override;
    void SetMaximum(SInt32 maximum) override;
    virtual void RangeChanged() {}

    SInt32 GetReferenceValueForTesting() const { return mReferenceValue; }
    Boolean IsScaledForTesting() const { return mScaled; }

    // The object of a framework child control, or nil.
    static LStdControl* FromNativeWindow(HWND child);

protected:
    // The frame in the parent window's client coordinates; a frame beyond
    // 16-bit coordinates is placed at (0, 0).
    QDRect NativeFrame() const;
    // Makes the child in the containing window, drawing clipped to this pane
    // meanwhile, and gives it this object as its user data.
    HWND CreateNativeWindow(const char* className, const char* title, DWORD style, int controlID,
                            const QDRect& rect, int extraHeight = 0);
    void SetNativeFont(SInt16 traitsID);
    // The three buttons: creates the child with the title and the traits' font.
    void CreateButtonWindow(DWORD style, int controlID, SInt16 traitsID, ConstStringPtr title,
                            SInt32 referenceValue);
    // Shows the pressed look of a button child.
    void SetNativePressed(Boolean inside, Boolean wasInside);
    void SetNativeCheck(SInt32 value);

    SInt32 mReferenceValue = 0;
    Boolean mScaled = false;
};

// A title as a C string of at most 255 characters.
std::string NativeText(ConstStringPtr text);
