// Alerts without a screen: reading the resource, putting the parameters in
// and laying out the dialog template.
#include "toolbox/TbAlertTemplate.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Alert 300 of the test fixture: Save, Cancel, Don't Save; default 1, cancel 2.
const std::vector<UInt8> kThreeButtons = {
    0x00, 0x03, 0x00, 0x01, 0x00, 0x02,
    13, 'F', 'i', 'x', 't', 'u', 'r', 'e', ' ', 'A', 'l', 'e', 'r', 't',
    0x00, 21, 'C', 'l', 'o', 's', 'e', ' ', '"', '^', '1', '"', ' ', 'b', 'e', 'f', 'o', 'r', 'e', ' ',
    '^', '0', '?',
    4, 'S', 'a', 'v', 'e', 6, 'C', 'a', 'n', 'c', 'e', 'l',
    10, 'D', 'o', 'n', '\'', 't', ' ', 'S', 'a', 'v', 'e',
};

// Reads back what TbBuildAlertTemplate wrote.
struct TItem {
    UInt32 style;
    int x, y, cx, cy, id;
    UInt16 classAtom;
    std::wstring text;
};

struct TDialog {
    UInt32 style;
    int cx, cy;
    std::wstring title, font;
    std::vector<TItem> items;
    bool aligned = true;
};

// Walks the words in the order of a Win32 dialog template, so the order of the calls in Read is
// the format itself. It keeps a reference, so the words must outlive the reader: a vector passed
// as a temporary lasts until the end of the full expression, which is long enough for Read called
// in that same expression.
class TTemplateReader {
public:
    explicit TTemplateReader(const std::vector<UInt16>& words) : fWords(words) {}

    TDialog Read()
    {
        TDialog dialog;
        dialog.style = Long();
        // The extended style, which no test looks at; it must still be read to reach the item
        // count.
        Long();
        int count = Word();
        // This word and the next are the dialog's position, passed over.
        Word();
        Word();
        dialog.cx = Word();
        dialog.cy = Word();
        EXPECT_EQ(Word(), 0);   // menu
        EXPECT_EQ(Word(), 0);   // class
        dialog.title = Text();
        if (dialog.style & DS_SETFONT) {
            // The point size. It and the font name are present only with DS_SETFONT, so reading
            // them without the style would eat the first item's words.
            Word();
            dialog.font = Text();
        }
        for (int i = 0; i < count; ++i) {
            // Each item starts on a 32-bit boundary, and fAt counts 16-bit words: an item that
            // would start at word 27 starts at word 28. The texts before it have varying lengths,
            // so the padding word may or may not be there.
            if (fAt % 2)
                ++fAt;
            TItem item;
            item.style = Long();
            Long();
            item.x = Word();
            item.y = Word();
            item.cx = Word();
            item.cy = Word();
            item.id = Word();
            // 0xFFFF says that the class is given as an atom in the next word, not as a string.
            EXPECT_EQ(Word(), 0xFFFF);
            item.classAtom = Word();
            item.text = Text();
            EXPECT_EQ(Word(), 0);   // creation data
            dialog.items.push_back(item);
        }
        // Words left over would mean that the item count and the items written do not agree.
        EXPECT_EQ(fAt, fWords.size());
        return dialog;
    }

private:
    // Past the end this gives 0 and stays put, so a template cut short ends Text as well and fails
    // expectations instead of reading outside the vector.
    UInt16 Word() { return fAt < fWords.size() ? fWords[fAt++] : 0; }
    UInt32 Long()
    {
        // The low word comes first. It is read in a statement of its own because the operands of |
        // have no fixed order of evaluation, and two calls in one expression could swap the
        // halves.
        UInt32 low = Word();
        return low | (UInt32(Word()) << 16);
    }
    std::wstring Text()
    {
        std::wstring text;
        while (UInt16 unit = Word())
            text += wchar_t(unit);
        return text;
    }

    const std::vector<UInt16>& fWords;
    std::size_t fAt = 0;
};

TbAlertSpec ThreeButtonSpec()
{
    TbAlertSpec spec;
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(TbParseAlertResource(kThreeButtons.data(), kThreeButtons.size(), spec));
    return spec;
}

} // namespace

TEST(AlertResource, ReadsEveryField)
{
    TbAlertSpec spec = ThreeButtonSpec();
    EXPECT_EQ(spec.title, "Fixture Alert");
    EXPECT_EQ(spec.message, "Close \"^1\" before ^0?");
    EXPECT_EQ(spec.buttons, (std::vector<std::string>{"Save", "Cancel", "Don't Save"}));
    EXPECT_EQ(spec.defaultItem, 1);
    EXPECT_EQ(spec.cancelItem, 2);
}

TEST(AlertResource, RefusesEveryCutShortCopy)
{
    // Tries each length from 0 up to one byte less than the whole, so the cut falls inside the
    // numbers, at a length byte and inside a text. The bytes past the cut are still there in
    // memory, so a parser that ignores the size would wrongly succeed.
    for (std::size_t size = 0; size < kThreeButtons.size(); ++size) {
        TbAlertSpec spec;
        EXPECT_FALSE(TbParseAlertResource(kThreeButtons.data(), size, spec)) << "size " << size;
    }
    TbAlertSpec spec;
    // A null pointer is refused even when the size claims ten bytes.
    EXPECT_FALSE(TbParseAlertResource(nullptr, 10, spec));
}

TEST(AlertResource, RefusesItemNumbersOutsideItsButtons)
{
    // In turn: no buttons, nine buttons where three titles follow, a default past the last button,
    // and a cancel item past it. The numbers are 16 bits with the high byte first, so bytes 1, 3
    // and 5 are the low halves of the count, the default and the cancel item.
    struct {
        UInt8 countLow, defaultLow, cancelLow;
    } cases[] = {{0, 0, 0}, {9, 1, 0}, {3, 4, 0}, {3, 1, 4}};
    for (auto c : cases) {
        std::vector<UInt8> bytes = kThreeButtons;
        bytes[1] = c.countLow;
        bytes[3] = c.defaultLow;
        bytes[5] = c.cancelLow;
        TbAlertSpec spec;
        EXPECT_FALSE(TbParseAlertResource(bytes.data(), bytes.size(), spec))
            << int(c.countLow) << " buttons, default " << int(c.defaultLow) << ", cancel "
            << int(c.cancelLow);
    }
}

TEST(AlertParams, ReplaceCaretDigitsOnce)
{
    // Parameter 2 looks like a parameter itself, which would show a second pass over the result,
    // and parameter 3 is empty, so its mark vanishes.
    TbAlertParams params = {"zero", "one", "^0", ""};
    struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"^0 ^1 ^3!", "zero one !"},
        {"^2", "^0"},                     // an inserted text is not searched again
        {"^^0", "^zero"},
        {"^4 ^a ^", "^4 ^a ^"},           // not a parameter: kept
        {"^0^0", "zerozero"},
        {"", ""},
    };
    for (auto c : cases)
        EXPECT_EQ(TbSubstituteAlertParams(c.text, params), c.expected) << c.text;
}

TEST(AlertParams, GoIntoEveryTextAndMessageBreaksBecomeWindowsOnes)
{
    TbAlertSpec spec;
    spec.title = "T ^0";
    // One break of each kind: LF, CR and CR LF. The pair must stay one break; converting its two
    // characters separately would put an empty line before d.
    spec.message = "a\nb\rc\r\nd ^1";
    spec.buttons = {"^2", "OK"};
    TbAlertSpec shown = TbApplyAlertParams(spec, {"x", "y", "z", ""});
    EXPECT_EQ(shown.title, "T x");
    EXPECT_EQ(shown.message, "a\r\nb\r\nc\r\nd y");
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"z", "OK"}));
}

TEST(AlertTemplate, HoldsTheMessageAndTheButtonsInOrder)
{
    // The single byte E9 in the name must become the one wide character U+00E9 in the template.
    TbAlertSpec spec = TbApplyAlertParams(ThreeButtonSpec(), {"closing", "Caf\xE9.xdoc", "", ""});
    std::vector<UInt16> words = TbBuildAlertTemplate(spec);
    TDialog dialog = TTemplateReader(words).Read();

    // Windows wants a dialog template in memory to start on a 32-bit boundary, which the element
    // type UInt16 does not ask for by itself.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(words.data()) % 4, 0u);
    EXPECT_TRUE(dialog.style & DS_MODALFRAME);
    EXPECT_TRUE(dialog.style & WS_CAPTION);
    EXPECT_EQ(dialog.title, L"Fixture Alert");
    // Stops the test here on failure, since the items are indexed below: the message first, then
    // three buttons.
    ASSERT_EQ(dialog.items.size(), 4u);

    const TItem& message = dialog.items[0];
    // 0x0082 is the system's atom for a static control; 0x0080 below is the one for a button.
    EXPECT_EQ(message.classAtom, 0x0082);
    EXPECT_EQ(message.text, L"Close \"Caf\u00e9.xdoc\" before closing?");
    // Without this style an ampersand in a document name would be taken as a shortcut mark and not
    // shown.
    EXPECT_TRUE(message.style & SS_NOPREFIX);

    const wchar_t* titles[] = {L"Save", L"Cancel", L"Don't Save"};
    int right = 0;
    for (int i = 0; i < 3; ++i) {
        const TItem& button = dialog.items[std::size_t(i) + 1];
        EXPECT_EQ(button.classAtom, 0x0080);
        EXPECT_EQ(button.text, titles[i]);
        // Item numbers count from 1, so Save has the id kTbAlertItemBase + 1.
        EXPECT_EQ(button.id, kTbAlertItemBase + i + 1);
        // The low four bits of a button's style hold its type; the bits above them are left out of
        // the comparison.
        EXPECT_EQ(button.style & 0x0F, UInt32(i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON));
        // Each button must start at or after the right edge of the one before.
        EXPECT_GE(button.x, right) << "buttons overlap";
        EXPECT_GE(button.y, message.y + message.cy);
        right = button.x + button.cx;
    }
    EXPECT_LE(right, dialog.cx);
    EXPECT_LE(dialog.items.back().y + dialog.items.back().cy, dialog.cy);
}

TEST(AlertTemplate, GrowsWithTheMessageAndTheButtonRow)
{
    TbAlertSpec shortSpec;
    shortSpec.message = "Short.";
    shortSpec.buttons = {"OK"};
    TbAlertSpec longSpec = shortSpec;
    // A run of 600 letters without a space, then an empty line and a last line: the height must
    // count wrapped lines as well as breaks.
    longSpec.message = std::string(600, 'w') + "\r\n\r\nend";
    TbAlertSpec wideSpec = shortSpec;
    wideSpec.buttons = std::vector<std::string>(8, "A rather long button title");

    TDialog shortDialog = TTemplateReader(TbBuildAlertTemplate(shortSpec)).Read();
    TDialog longDialog = TTemplateReader(TbBuildAlertTemplate(longSpec)).Read();
    TDialog wideDialog = TTemplateReader(TbBuildAlertTemplate(wideSpec)).Read();
    EXPECT_GT(longDialog.cy, shortDialog.cy + 8 * 10);
    // A long message makes the dialog taller and leaves its width alone; a long row of buttons is
    // what widens it.
    EXPECT_EQ(longDialog.cx, shortDialog.cx);
    EXPECT_GT(wideDialog.cx, shortDialog.cx);
    const TItem& last = wideDialog.items.back();
    EXPECT_LE(last.x + last.cx, wideDialog.cx);
    EXPECT_GE(wideDialog.items[1].x, 0);
}
