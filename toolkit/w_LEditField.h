// One-line edit fields: a pane and a commander shown by a real Win32 "edit"
// child whose window procedure is replaced by ours. The Win32 control edits,
// draws and keeps the text; the field filters typed characters through an
// optional key filter, limits the length, takes its font from text traits,
// converts its text to and from numbers, and joins the command chain and
// tab chains. Subclasses hear of every change through the two hooks.
#pragma once

#include "core/LCommander.h"
#include "toolkit/LPane.h"
#include "toolkit/UKeyFilters.h"

// The control ID of every edit field's Win32 window; its notifications are
// recognised by it.
constexpr int kEditFieldControlID = 4410;

enum : CommandT {
    cmd_TakeTabFocus = 201,   // a tab chain offers the focus
    cmd_SelectAll = 116,
};

// Bits of the attributes byte of the stream record.
enum : UInt8 {
    editAttr_Box = 0x80,
    editAttr_WordWrap = 0x40,
    editAttr_AutoScroll = 0x20,
};

class LEditField : public LPane, public LCommander {
public:
    LEditField(const SPaneInfo& info, ConstStringPtr text, SInt16 traitsID, SInt16 maxChars,
               Boolean box, Boolean wordWrap, KeyFilterFunc filter, LCommander* super);
    explicit LEditField(LStream& stream);
    ~LEditField() override;

    static void* CreateFromStream(LStream* stream);
    // The field whose Win32 window this is, or nil.
    static LEditField* FromWindow(HWND window);

    // LPane operations.
    SInt32 GetValue() const override;
    void SetValue(SInt32 value) override;
    void DrawContent() override;
    void HiddenHook() override;
    void DisabledHook() override;

    // LCommander operations.
    Boolean HandleCommand(CommandT command, void* parameter) override;
    Boolean HandleKey(const EventRecord& event) override;
    void TargetGained() override;

    // Operations added by edit fields.
    virtual void SetMaxChars(SInt16 maxChars);
    virtual void SetTextTraitsID(SInt16 traitsID);
    virtual void SetKeyFilter(KeyFilterFunc filter) { mKeyFilter = filter; }
    virtual void SelectAll();
    // The text is about to change on screen (EN_UPDATE).
    virtual void TextChanged() {}
    // A typed character went to the Win32 control.
    virtual void KeyPassed() {}

    KeyFilterFunc GetKeyFilterForTesting() const { return mKeyFilter; }
    SInt16 GetMaxCharsForTesting() const { return mMaxChars; }
    SInt16 GetTextTraitsID() const { return mTextTraitsID; }
    Boolean HasBoxForTesting() const { return mHasBox; }
    Boolean WrapsWordsForTesting() const { return mWordWrap; }

private:
    void InitEditField(ConstStringPtr text, SInt16 traitsID, SInt16 maxChars, UInt8 attributes,
                       KeyFilterFunc filter);
    void CreateEditWindow(UInt8 attributes);
    Boolean TakesTabFocus();
    void PassTargetUp();

    static LRESULT CALLBACK EditFieldWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT HandleCharMessage(LEditField* field, UINT message, WPARAM wParam, LPARAM lParam);

    KeyFilterFunc mKeyFilter = nullptr;
    SInt16 mMaxChars = 0;
    SInt16 mTextTraitsID = 0;
    Boolean mHasBox = false;
    Boolean mWordWrap = false;

    static WNDPROC sDefaultEditFieldProc;
};

// The filter of a stream record's filter number: 1 integer, 2 letters and
// digits, 3 printing characters, anything else none.
KeyFilterFunc KeyFilterOfNumber(SInt8 number);
