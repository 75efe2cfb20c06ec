/*
 * Turns the bytes of a stored alert into a dialog template in three steps: parsing into a
 * TbAlertSpec, putting the parameter texts in, and laying out the message and a row of buttons.
 * TReader walks the input with bounds checks and TTemplateWriter collects the output as 16-bit
 * words. Applying the parameters must come before building, because widths and line counts are
 * worked out from the final texts. Nothing is kept between calls.
 */
#include "toolbox/TbAlertTemplate.h"

#include "toolbox/TbByteOrder.h"

#include <windows.h>

#include <algorithm>

namespace {

// Layout in dialog units: an average character is about 4 wide, a line 8 high.
constexpr int kMargin = 7;
// With kCharWidth this gives 220 / 4 = 55 characters to an estimated line.
constexpr int kMessageWidth = 220;
constexpr int kCharWidth = 4;
constexpr int kLineHeight = 8;
constexpr int kGapAboveButtons = 10;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kButtonPadding = 16;
constexpr int kMinButtonWidth = 50;
constexpr UInt16 kFontPoints = 8;

constexpr UInt16 kButtonClass = 0x0080;
constexpr UInt16 kStaticClass = 0x0082;

// A cursor over bytes it does not own, which must outlive it. Each read checks what is left first
// and gives false when the data is too short.
class TReader {
public:
    TReader(const UInt8* bytes, std::size_t size) : fBytes(bytes), fSize(size) {}

    bool Word(UInt16& out)
    {
        // fAt never passes fSize, so this unsigned subtraction cannot wrap round.
        if (fSize - fAt < 2)
            return false;
        out = TbBigEndian::ReadU16(fBytes + fAt);
        fAt += 2;
        return true;
    }
    bool Text(std::size_t length, std::string& out)
    {
        if (fSize - fAt < length)
            return false;
        out.assign(reinterpret_cast<const char*>(fBytes + fAt), length);
        fAt += length;
        return true;
    }
    bool Pascal(std::string& out)
    {
        if (fAt >= fSize)
            return false;
        // The length byte stays consumed even if the text after it is cut short, so after a
        // failure the reader is no longer at the start of the string.
        std::size_t length = fBytes[fAt++];
        return Text(length, out);
    }

private:
    const UInt8* fBytes;
    std::size_t fSize;
    std::size_t fAt = 0;
};

// Builds a dialog template word by word, little-endian as Win32 reads it.
class TTemplateWriter {
public:
    void Word(UInt16 value) { fWords.push_back(value); }
    void Long(UInt32 value)
    {
        // The low word goes first, so 0x12345678 is stored as 0x5678, 0x1234.
        Word(UInt16(value & 0xFFFF));
        Word(UInt16(value >> 16));
    }
    // Items start on 4-byte boundaries.
    void AlignToLong()
    {
        // Counted from the start of the template: an odd number of words means two bytes past a
        // 4-byte boundary, and one zero word fills the gap.
        if (fWords.size() % 2)
            Word(0);
    }
    // Windows-1252 text as a null-terminated UTF-16 string.
    void Text(const std::string& text)
    {
        if (!text.empty()) {
            // The first call only counts the UTF-16 units and the second converts. The length is
            // passed explicitly, so no terminator is included and the one below is added for empty
            // text too.
            int count = MultiByteToWideChar(1252, 0, text.data(), int(text.size()), nullptr, 0);
            std::wstring wide(std::size_t(count), L'\0');
            MultiByteToWideChar(1252, 0, text.data(), int(text.size()), wide.data(), count);
            for (wchar_t unit : wide)
                Word(UInt16(unit));
        }
        Word(0);
    }
    // Writes one DLGITEMTEMPLATE. The order and width of the fields are fixed by Win32, so none
    // can be moved or left out.
    void Item(UInt32 style, int x, int y, int cx, int cy, int id, UInt16 classAtom,
              const std::string& text)
    {
        AlignToLong();
        Long(style | WS_CHILD | WS_VISIBLE);
        Long(0);
        Word(UInt16(x));
        Word(UInt16(y));
        Word(UInt16(cx));
        Word(UInt16(cy));
        Word(UInt16(id));
        // 0xFFFF says that a predefined class atom follows instead of a class name.
        Word(0xFFFF);
        Word(classAtom);
        Text(text);
        Word(0);    // no creation data
    }
    std::vector<UInt16> Take() { return std::move(fWords); }

private:
    std::vector<UInt16> fWords;
};

// Lines the message needs at the estimated character width, wrapping at
// spaces and breaking words longer than a line. The dialog measures the
// real text when it opens; this only gives the template a near size.
int EstimateLines(const std::string& message)
{
    const std::size_t perLine = kMessageWidth / kCharWidth;
    int lines = 0;
    std::size_t start = 0;
    // The <= lets an empty last paragraph count: "a\n" gives two lines and an empty message one.
    while (start <= message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos)
            end = message.size();
        std::size_t column = 0;
        int paragraphLines = 1;
        std::size_t at = start;
        while (at < end) {
            std::size_t space = message.find(' ', at);
            std::size_t wordEnd = std::min(space == std::string::npos ? end : space, end);
            std::size_t word = wordEnd - at;
            // Two words of 30 characters: the first leaves column at 31, and 31 + 30 is over 55,
            // so the second starts a new line.
            if (column > 0 && column + word > perLine) {
                ++paragraphLines;
                column = 0;
            }
            // A word of 120 characters shrinks to 65 and then 10, adding two lines, and the last
            // 10 begin the column count.
            while (word > perLine) {
                ++paragraphLines;
                word -= perLine;
            }
            // The extra one is the space after the word.
            column += word + 1;
            at = wordEnd + 1;
        }
        lines += paragraphLines;
        start = end + 1;
    }
    return std::max(lines, 1);
}

// Width from the title length, with a lower limit: "Cancel" gives 6 * 4 + 16 = 40 and is raised to
// 50, while ten characters give 56.
int ButtonWidth(const std::string& title)
{
    return std::max<int>(kMinButtonWidth, int(title.size()) * kCharWidth + kButtonPadding);
}

// Makes every CR, LF or CR LF a CR LF, so text that already has Windows breaks comes out
// unchanged.
std::string WindowsLineBreaks(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // Skips the LF of a pair, which would otherwise become a second break.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

// Works on a local spec, so out changes only when the whole resource was read. Bytes left over
// after the last button title are accepted.
bool TbParseAlertResource(const UInt8* bytes, std::size_t size, TbAlertSpec& out)
{
    if (bytes == nullptr)
        return false;
    TReader reader(bytes, size);
    UInt16 count = 0, defaultItem = 0, cancelItem = 0, messageLength = 0;
    TbAlertSpec spec;
    if (!reader.Word(count) || !reader.Word(defaultItem) || !reader.Word(cancelItem))
        return false;
    // Items run from 1 to count, with 0 for none. The words are unsigned, so a stored negative
    // number reads as a large one and is refused here.
    if (count < 1 || count > kTbAlertMostButtons || defaultItem > count || cancelItem > count)
        return false;
    if (!reader.Pascal(spec.title) || !reader.Word(messageLength) ||
        !reader.Text(messageLength, spec.message))
        return false;
    spec.buttons.resize(count);
    for (std::string& button : spec.buttons) {
        if (!reader.Pascal(button))
            return false;
    }
    spec.defaultItem = SInt16(defaultItem);
    spec.cancelItem = SInt16(cancelItem);
    out = std::move(spec);
    return true;
}

std::string TbSubstituteAlertParams(std::string_view text, const TbAlertParams& params)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes before the look at the next character, so a caret at the very end
        // is copied as it is. With "Sky ^1" as parameter 0, "Save ^0?" becomes "Save Sky ^1?".
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
            out += params[std::size_t(text[i + 1] - '0')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TbAlertSpec TbApplyAlertParams(const TbAlertSpec& spec, const TbAlertParams& params)
{
    TbAlertSpec shown = spec;
    shown.title = TbSubstituteAlertParams(spec.title, params);
    // Breaks are converted after the substitution, so those inside a parameter text are covered
    // too.
    shown.message = WindowsLineBreaks(TbSubstituteAlertParams(spec.message, params));
    for (std::string& button : shown.buttons)
        button = TbSubstituteAlertParams(button, params);
    return shown;
}

std::vector<UInt16> TbBuildAlertTemplate(const TbAlertSpec& spec)
{
    int rowWidth = 0;
    for (const std::string& button : spec.buttons)
        rowWidth += ButtonWidth(button) + kButtonGap;
    // Takes off the gap counted after the last button; this relies on there being at least one.
    // Two buttons of minimum width give 50 + 4 + 50 = 104.
    rowWidth -= kButtonGap;
    // For that row the width is 220 + 14 = 234. A one-line message puts the buttons at 7 + 8 + 10
    // = 25 and makes the dialog 25 + 14 + 7 = 46 high.
    const int width = std::max(kMessageWidth, rowWidth) + 2 * kMargin;
    const int messageHeight = EstimateLines(spec.message) * kLineHeight;
    const int buttonTop = kMargin + messageHeight + kGapAboveButtons;
    const int height = buttonTop + kButtonHeight + kMargin;

    TTemplateWriter writer;
    // DS_SETFONT obliges the template to carry a point size and a face name right after the title.
    writer.Long(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_SETFOREGROUND);
    writer.Long(0);
    // The buttons and the message; it must match the number of Item calls below.
    writer.Word(UInt16(spec.buttons.size() + 1));
    writer.Word(0);
    writer.Word(0);
    writer.Word(UInt16(width));
    writer.Word(UInt16(height));
    writer.Word(0);     // no menu
    writer.Word(0);     // the standard dialog class
    writer.Text(spec.title);
    writer.Word(kFontPoints);
    writer.Text("MS Shell Dlg");

    // Document names and source paths go into the message: no '&' mnemonics.
    writer.Item(SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, kMargin, kMargin, kMessageWidth,
                messageHeight, kTbAlertMessageID, kStaticClass, spec.message);
    // Sets the row against the right margin: 234 - 7 - 104 = 123 in the example above.
    int x = width - kMargin - rowWidth;
    for (std::size_t i = 0; i < spec.buttons.size(); ++i) {
        const int item = int(i) + 1;
        UInt32 style = WS_TABSTOP | (item == spec.defaultItem ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Only the first button opens a group, so the arrow keys move among all the buttons.
        if (i == 0)
            style |= WS_GROUP;
        const int buttonWidth = ButtonWidth(spec.buttons[i]);
        writer.Item(style, x, buttonTop, buttonWidth, kButtonHeight, kTbAlertItemBase + item,
                    kButtonClass, spec.buttons[i]);
        x += buttonWidth + kButtonGap;
    }
    return writer.Take();
}
