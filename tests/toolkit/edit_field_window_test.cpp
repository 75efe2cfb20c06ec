// Edit fields in real windows: typed keys arrive as Win32 messages at the
// focused "edit" child and pass its key filter, the command chain and the
// control itself; numbers, focus offers and target handling.
#include "assertion_recorder.h"
#include "edit_keys_fixture.h"
#include "resource_files_fixture.h"

#include "core/LBufferStream.h"
#include "core/LCommander.h"
#include "core/UClassRegistry.h"
#include "toolbox/TbKeys.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LEditField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr SInt16 kEditWind = 1400;

// Counts what the field tells its subclasses.
class TCountingField : public LEditField {
public:
    using LEditField::LEditField;
    void TextChanged() override { ++changes; }
    // Counts the keys that the field hands on to its control: three for "12a3" in an integer
    // field, and none for a Return that the chain takes.
    void KeyPassed() override { ++passed; }
    int changes = 0;
    int passed = 0;
};

class EditFieldTest : public TEditWindowTest {
protected:
    void SetUp() override
    {
        TEditWindowTest::SetUp();
        // The commanders form a chain: the window answers to fTop, the recorder made below to the
        // window, and each field from MakeField to the recorder. A key the field doesn't keep
        // therefore meets the recorder first.
        fWindow = new LWindow(kEditWind, windAttr_AcceptsClicks, &fTop);
        fWindow->ShowPane();
        fChain = new TKeyRecorder(fWindow);
    }

    // Builds a field under fChain and makes it the target, which also gives its control the Win32
    // focus, so that keys typed afterwards arrive there. It uses whatever fChain is at the time of
    // the call, so a test with its own chain must install it first.
    TCountingField* MakeField(KeyFilterFunc filter, const char* text = "",
                              SPaneInfo info = {7, 120, 22, true, true, {}, 20, 20, 0, nullptr})
    {
        // A default argument can't name a non-static member, so a null superview stands for the
        // test's window.
        if (info.superView == nullptr)
            info.superView = fWindow;
        auto* field = new TCountingField(info, Pascal(text).AsStringPtr(), 0, 255, true, false, filter, fChain);
        field->CompleteBuild();
        LCommander::ChangeTarget(field);
        return field;
    }

    LWindow* fWindow = nullptr;
    TKeyRecorder* fChain = nullptr;
};

// --- Key filters through real messages ------------------------------------------------

TEST_F(EditFieldTest, AnIntegerFieldTakesDigitsAndEditingKeysAndRefusesLetters)
{
    TCountingField* field = MakeField(IntegerKeyFilter);
    ASSERT_EQ(GetFocus(), field->GetWin32Pane());

    // The refused "a" beeps once, is not handed to the control and leaves the text alone, so four
    // typed characters give three passed keys.
    fKeys.Type("12a3");
    EXPECT_EQ(FieldText(field), "123");
    EXPECT_EQ(fKeys.Beeps(), 1);
    EXPECT_EQ(field->passed, 3);
    EXPECT_GE(field->changes, 3);   // each accepted digit changed the text

    // Backspace removes the last digit; Left then moves the caret, so the
    // next digit goes in before the "2".
    fKeys.Press(VK_BACK);
    EXPECT_EQ(FieldText(field), "12");
    fKeys.Press(VK_LEFT);
    fKeys.Type("7");
    EXPECT_EQ(FieldText(field), "172");
    EXPECT_EQ(fKeys.Beeps(), 1);
    EXPECT_EQ(field->GetValue(), 172);

    // Tab is not for the field: it climbs the chain and changes nothing.
    fKeys.Press(VK_TAB);
    // The recorder takes the Tab here, so it does not go on to the control.
    EXPECT_EQ(fChain->keys, std::vector<UInt8>{9});
    EXPECT_EQ(FieldText(field), "172");
}

TEST_F(EditFieldTest, EveryBuiltInFilterJudgesTheTypedCharacters)
{
    struct Case {
        KeyFilterFunc filter;
        const char* typed;
        const char* kept;
        int beeps;
    };
    // The beeps equal the characters refused: "4x-2." loses x, the minus and the point, which
    // leaves "42" after 3 beeps. A null filter refuses nothing.
    const Case cases[] = {
        {IntegerKeyFilter, "4x-2.", "42", 3},
        {FloatKeyFilter, "-1x.5e", "-1.5", 2},
        {AlphaNumericKeyFilter, "a1-B_", "a1B", 2},
        {PrintingCharKeyFilter, "a1-B_ ", "a1-B_ ", 0},
        {nullptr, "a1-B_ ", "a1-B_ ", 0},
    };
    for (const Case& c : cases) {
        TCountingField* field = MakeField(c.filter);
        // The beep count runs on from one case to the next, so it is cleared before each string is
        // typed.
        fKeys.ResetBeeps();
        fKeys.Type(c.typed);
        EXPECT_EQ(FieldText(field), c.kept) << c.typed;
        EXPECT_EQ(fKeys.Beeps(), c.beeps) << c.typed;
        // Each field goes before the next one is made, so that only one is in the window at a
        // time.
        delete field;
    }
}

TEST_F(EditFieldTest, TabAndReturnGoToTheChainFirstAndToTheControlWhenNobodyTakesThem)
{
    TCountingField* field = MakeField(nullptr, "ab");
    fKeys.Press(VK_RETURN);
    EXPECT_EQ(fChain->keys, std::vector<UInt8>{13});
    EXPECT_EQ(field->passed, 0);

    // From here the recorder still notes each key but no longer takes it, so the key goes on to
    // the control. The list keeps the first Return, which is why it ends as 13, 9, 13 while only
    // two keys were passed.
    fChain->takeKeys = false;
    fKeys.Press(VK_TAB);
    fKeys.Press(VK_RETURN);
    EXPECT_EQ(fChain->keys, (std::vector<UInt8>{13, 9, 13}));
    EXPECT_EQ(field->passed, 2);
    EXPECT_EQ(FieldText(field), "ab");   // a one-line control keeps neither
}

TEST_F(EditFieldTest, AKeyTypedWithAltGoesToTheChainWhateverTheFilter)
{
    // Both entries are cast because a braced list needs a single element type, and a function name
    // and nullptr share none.
    for (KeyFilterFunc filter : {KeyFilterFunc(IntegerKeyFilter), KeyFilterFunc(nullptr)}) {
        TCountingField* field = MakeField(filter);
        fChain->keys.clear();
        // Alt must be down before the key is typed, and it is released before the next round so
        // that it can't affect other keys.
        fKeys.Hold(VK_MENU);
        fKeys.Type("7");
        fKeys.ReleaseAll();
        // The integer filter would accept a 7 typed alone; with Alt it reaches the chain instead
        // and the field stays empty.
        EXPECT_EQ(fChain->keys, std::vector<UInt8>{'7'});
        // Both bits must be set; comparing the masked value with the whole mask would fail if only
        // one were.
        EXPECT_EQ(fChain->modifiers & (cmdKey | optionKey), cmdKey | optionKey);
        EXPECT_EQ(FieldText(field), "");
        delete field;
    }
}

TEST_F(EditFieldTest, AKeyThatClosesTheFieldsWindowEndsTheKeyQuietly)
{
    class TClosingChain : public TKeyRecorder {
    public:
        TClosingChain(LCommander* super, LWindow* window) : TKeyRecorder(super), fWindow(window) {}
        Boolean HandleKey(const EventRecord&) override
        {
            // Deleting the window destroys this commander too, in the middle of handling the key,
            // so after this line nothing may touch a member; returning a constant is all that is
            // left to do.
            delete fWindow;
            return true;
        }
        LWindow* fWindow;
    };
    // Replaces the recorder from SetUp before MakeField runs, so that the new field answers to
    // this chain.
    fChain = new TClosingChain(fWindow, fWindow);   // deleted with the window
    TAssertionRecorder recorder;   // the desktop finds no window left to activate
    MakeField(IntegerKeyFilter);
    fKeys.Press(VK_TAB);
    EXPECT_TRUE(LWindow::WindowList().empty());
    // The field's control went with the window. Had the rest of the key's handling used the
    // field's missing control, it would be counted under this text.
    EXPECT_EQ(recorder.Count("fWin32Pane == NULL"), 0u);
}

TEST_F(EditFieldTest, AFailureInAKeyHandlerIsThrownAgainAfterTheMessage)
{
    class TFailingChain : public TKeyRecorder {
    public:
        using TKeyRecorder::TKeyRecorder;
        // The exception starts inside the handling of a window message, where Win32's own calls
        // lie between the handler and the test. The same code, -43, must still come out of Press.
        Boolean HandleKey(const EventRecord&) override { throw ExceptionCode(-43); }
    };
    fChain = new TFailingChain(fWindow);
    TCountingField* field = MakeField(IntegerKeyFilter);
    try {
        fKeys.Press(VK_TAB);
        // Reached only if the key returned normally, which would mean the failure was swallowed.
        ADD_FAILURE() << "no throw";
    } catch (ExceptionCode code) {
        EXPECT_EQ(code, -43);
    }
    // The field works on.
    fKeys.Type("5");
    EXPECT_EQ(FieldText(field), "5");
}

TEST_F(EditFieldTest, AnUpdateFromAnEditWindowWithoutAFieldIsReported)
{
    // The stray control has the same class and control ID as a real field's, but no field object
    // stands behind it, so only the search for its field can tell the difference.
    HWND stray = CreateWindowExA(0, "edit", "", WS_CHILD, 0, 0, 50, 20, fWindow->GetWin32Window(),
                                 HMENU(INT_PTR(kEditFieldControlID)), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(stray, nullptr);
    TAssertionRecorder recorder;
    // WM_COMMAND carries the control ID in the low word of its first parameter and the
    // notification in the high word; the second parameter is the control's handle.
    SendMessageA(fWindow->GetWin32Window(), WM_COMMAND, MAKEWPARAM(kEditFieldControlID, EN_UPDATE),
                 LPARAM(stray));
    EXPECT_EQ(recorder.Count("anEditField == NULL"), 1u);
    DestroyWindow(stray);
}

// --- Numbers, limits and the control's styles -------------------------------------------

TEST_F(EditFieldTest, NumbersAreTheFieldsDecimalText)
{
    TCountingField* field = MakeField(IntegerKeyFilter);
    EXPECT_EQ(field->GetValue(), 0);   // empty
    // Set from code, the value bypasses the key filter: a typed minus would be refused by this
    // field.
    field->SetValue(-12);
    EXPECT_EQ(FieldText(field), "-12");
    EXPECT_EQ(field->GetValue(), -12);
    // Reading the number accepts a sign and stops at the first character that is no digit, so
    // "+35kg" gives 35.
    field->SetDescriptor(Pascal("+35kg").AsStringPtr());
    EXPECT_EQ(field->GetValue(), 35);
}

TEST_F(EditFieldTest, TheMaximumLengthLimitsTyping)
{
    TCountingField* field = MakeField(nullptr);
    field->SetMaxChars(3);
    // The limit has to reach the control itself, which then drops the "d" and "e" of the five
    // letters typed.
    EXPECT_EQ(SendMessageA(field->GetWin32Pane(), EM_GETLIMITTEXT, 0, 0), 3);
    fKeys.Type("abcde");
    EXPECT_EQ(FieldText(field), "abc");
}

TEST_F(EditFieldTest, TheStylesFollowTheBoxWrapAndScrollAttributes)
{
    auto styleOf = [](LEditField* field) { return GetWindowLongPtrA(field->GetWin32Pane(), GWL_STYLE); };
    const SPaneInfo info{8, 100, 20, true, true, {}, 10, 10, 0, fWindow};
    // From parameters, no word wrap means automatic scrolling both ways.
    LEditField plain(info, Pascal("").AsStringPtr(), 0, 10, false, false, nullptr, fChain);
    EXPECT_NE(styleOf(&plain) & ES_AUTOHSCROLL, 0);
    EXPECT_NE(styleOf(&plain) & ES_AUTOVSCROLL, 0);
    EXPECT_FALSE(plain.HasBoxForTesting());
    EXPECT_EQ(styleOf(&plain) & ES_MULTILINE, 0);
    // A wrapped field keeps vertical scrolling but must not have ES_AUTOHSCROLL, since a Win32
    // edit control with that style does not wrap its lines.
    LEditField wrapped(info, Pascal("").AsStringPtr(), 0, 10, true, true, nullptr, fChain);
    EXPECT_EQ(styleOf(&wrapped) & ES_AUTOHSCROLL, 0);
    EXPECT_NE(styleOf(&wrapped) & ES_AUTOVSCROLL, 0);
    EXPECT_TRUE(wrapped.HasBoxForTesting());
    EXPECT_TRUE(wrapped.WrapsWordsForTesting());
    EXPECT_EQ(GetDlgCtrlID(plain.GetWin32Pane()), kEditFieldControlID);

    // From a stream, attributes 0 scroll neither way. (The control draws
    // its box itself and takes WS_BORDER out of its style.)
    struct Case {
        // All the bits in present must be set in the control's style and none of those in absent;
        // bits named in neither are not judged.
        UInt8 attributes;
        LONG_PTR present;
        LONG_PTR absent;
        bool box;
    };
    // Here 0x20 turns on scrolling both ways and 0x80 gives the box. Adding 0x40 to 0x20 takes the
    // horizontal scrolling away again, so 0x60 leaves only the vertical.
    const Case cases[] = {
        {0x00, 0, ES_AUTOHSCROLL | ES_AUTOVSCROLL, false},
        {0x20, ES_AUTOHSCROLL | ES_AUTOVSCROLL, 0, false},
        {0x80, 0, ES_AUTOHSCROLL | ES_AUTOVSCROLL, true},
        {0x60, ES_AUTOVSCROLL, ES_AUTOHSCROLL, false},
    };
    for (const Case& c : cases) {
        std::vector<UInt8> record = PaneRecord(9, 100, 20, 10, 40);
        // After the pane's part come the text "hi" behind its length byte, bytes ending in the
        // maximum length 12, the attributes under test, and filter number 1, the integer filter.
        record.insert(record.end(), {2, 'h', 'i', 0, 0, 0, 12, c.attributes, 1});
        LBufferStream stream(record.data(), SInt32(record.size()));
        // A field built from a stream is given no parents as arguments. It takes its view and its
        // super commander from these two globals, so they are set before each construction.
        gDefaultView = fWindow;
        gDefaultSuper = fChain;
        LEditField field(stream);
        EXPECT_EQ(styleOf(&field) & c.present, c.present) << int(c.attributes);
        EXPECT_EQ(styleOf(&field) & c.absent, 0) << int(c.attributes);
        EXPECT_EQ(field.HasBoxForTesting(), c.box) << int(c.attributes);
        EXPECT_EQ(FieldText(&field), "hi");
        EXPECT_EQ(field.GetMaxCharsForTesting(), 12);
        EXPECT_EQ(field.GetKeyFilterForTesting(), KeyFilterFunc(IntegerKeyFilter));
        EXPECT_EQ(field.GetSuperCommander(), fChain);
    }
}

TEST(EditFieldFilters, AStreamsFilterNumberPicksABuiltInFilter)
{
    EXPECT_EQ(KeyFilterOfNumber(1), KeyFilterFunc(IntegerKeyFilter));
    EXPECT_EQ(KeyFilterOfNumber(2), KeyFilterFunc(AlphaNumericKeyFilter));
    EXPECT_EQ(KeyFilterOfNumber(3), KeyFilterFunc(PrintingCharKeyFilter));
    // Numbers outside 1 to 3, negative ones included, give no filter, and a field without a filter
    // refuses no character.
    for (SInt8 other : {SInt8(0), SInt8(4), SInt8(-1)})
        EXPECT_EQ(KeyFilterOfNumber(other), nullptr) << int(other);
}

// --- Focus offers and the target ----------------------------------------------------------

TEST_F(EditFieldTest, OnlyAFieldShownInsideTheRevealedAreaAndEnabledTakesTheFocus)
{
    // The view shows an area 200 wide of an image 1000 wide, so it can be scrolled until its
    // fields are out of sight.
    auto* view = new LView(SPaneInfo{2, 200, 100, true, true, {}, 0, 0, 0, fWindow},
                           SViewInfo{1000, 100, 0, 0, 1, 1, 0});
    view->CompleteBuild();
    TCountingField* field = MakeField(nullptr, "abc", SPaneInfo{7, 80, 20, true, true, {}, 10, 10, 0, view});
    TCountingField* other = MakeField(nullptr, "xyz", SPaneInfo{8, 80, 20, true, true, {}, 10, 40, 0, view});
    ASSERT_EQ(GetFocus(), other->GetWin32Pane());

    // The result tells whether the offer was taken. Taking it also selects the whole text, hence
    // the selection from 0 to 3.
    EXPECT_TRUE(field->HandleCommand(cmd_TakeTabFocus, nullptr));
    EXPECT_EQ(GetFocus(), field->GetWin32Pane());
    // Both start with values that the checks below reject, so a message that filled in nothing
    // would be noticed.
    DWORD start = 1, end = 0;
    SendMessageA(field->GetWin32Pane(), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 3u);

    // The field covers 10 to 90 in the image. Scrolled by 500 it lies from -490 to -410, outside
    // the view's 0 to 200.
    view->ScrollImageTo(500, 0, false);
    EXPECT_FALSE(field->HandleCommand(cmd_TakeTabFocus, nullptr));
    // Each obstacle is removed before the next is put in place, so that each refusal has a single
    // cause.
    view->ScrollImageTo(0, 0, false);
    field->DisablePane();
    EXPECT_FALSE(field->HandleCommand(cmd_TakeTabFocus, nullptr));
    field->EnablePane();
    field->HidePane();
    EXPECT_FALSE(field->HandleCommand(cmd_TakeTabFocus, nullptr));

    // Select All works whatever the field's state, and other commands climb.
    EXPECT_TRUE(other->HandleCommand(cmd_SelectAll, nullptr));
    // Select All moves the focus to its field as well.
    EXPECT_EQ(GetFocus(), other->GetWin32Pane());
    // Nobody up the chain takes this command, so the answer is false.
    EXPECT_FALSE(other->HandleCommand(4242, nullptr));
}

TEST_F(EditFieldTest, HidingOrDisablingTheTargetFieldHandsTheTargetToItsSuper)
{
    TCountingField* field = MakeField(nullptr);
    ASSERT_TRUE(field->IsCurrentTarget());
    field->HidePane();
    EXPECT_EQ(LCommander::GetTarget(), fChain);
    // Hiding took the target away, so after showing the field the test makes it the target again
    // before trying the same with disabling.
    field->ShowPane();
    LCommander::ChangeTarget(field);
    EXPECT_EQ(GetFocus(), field->GetWin32Pane());
    field->DisablePane();
    EXPECT_EQ(LCommander::GetTarget(), fChain);

    // A field that is not the target leaves the target alone.
    field->EnablePane();
    field->HidePane();
    EXPECT_EQ(LCommander::GetTarget(), fChain);
}

TEST_F(EditFieldTest, DestroyingTheTargetFieldHandsTheTargetToItsSuper)
{
    TCountingField* field = MakeField(nullptr);
    // The handle is fetched before the delete, since afterwards the field can't be asked for it.
    // The target must also have moved on, or it would point at a destroyed commander.
    HWND control = field->GetWin32Pane();
    delete field;
    EXPECT_EQ(LCommander::GetTarget(), fChain);
    EXPECT_FALSE(IsWindow(control));
}

TEST_F(EditFieldTest, AFieldWithoutAWindowReportsEachUseOfIt)
{
    // The recorder must exist before the field, because the constructor already reports. MakeField
    // is no use here: it would replace the null superview with the window.
    TAssertionRecorder recorder;
    LEditField orphan(SPaneInfo{9, 50, 20, true, true, {}, 0, 0, 0, nullptr}, Pascal("").AsStringPtr(), 0, 5, false, false,
                      nullptr, fChain);
    EXPECT_EQ(orphan.GetWin32Pane(), nullptr);
    EXPECT_GE(recorder.Count("fWin32Pane == NULL"), 2u);   // the length and the selection
    // Dropping the constructor's reports lets the next count cover just the two calls below, one
    // report for each.
    recorder.Clear();
    orphan.TargetGained();
    orphan.DrawContent();
    EXPECT_EQ(recorder.Count("fWin32Pane == NULL"), 2u);
}

// --- Built from a layout --------------------------------------------------------------

TEST_F(EditFieldTest, ALayoutsFieldsReadTheirRecords)
{
    // The classes are registered before the build, so that the layout's fields can be created as
    // their own types.
    RegisterEditLayoutClasses();
    // This is a second window beside the one from SetUp, built from the layout with the same
    // number.
    LWindow* window = LWindow::BuildWindowFromResource(1400, &fTop);
    ASSERT_NE(window, nullptr);
    // The lookup returns a general pane; the cast gives null for another class, which the next
    // line catches along with a missing pane.
    auto* field = dynamic_cast<LEditField*>(window->FindPaneWithID(15));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(FieldText(field), "Fifteen");
    // Exactly the length of "Fifteen", so the text fills the field to its limit.
    EXPECT_EQ(field->GetMaxCharsForTesting(), 7);
    EXPECT_TRUE(field->HasBoxForTesting());
    EXPECT_EQ(field->GetKeyFilterForTesting(), KeyFilterFunc(AlphaNumericKeyFilter));
    auto* first = dynamic_cast<LEditField*>(window->FindPaneWithID(11));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKeyFilterForTesting(), KeyFilterFunc(IntegerKeyFilter));
    EXPECT_EQ(first->GetValue(), 11);
}

} // namespace
