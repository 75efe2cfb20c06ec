/*
 * Maps a fault code to its message item and puts the line number into the text.
 */
#include "datatools/CustomCatalogueFaults.h"

#include <algorithm>

SInt16 CustomFaultMessageItem(SInt32 code)
{
    if (code < kUnknownKeywordFault || code > kLastCustomFault)
        return 0;
    if (code == kLastCustomFault)
        return 26;
    // The three texts too long for their slot (517 to 519) share one message.
    if (code >= kCancelledFault)
        return SInt16(code - 501);
    // Codes 500 to 517 give items 1 to 18; 518 and 519 are lowered to 517 and so give 18 too. The
    // branch above gives 520 to 522 items 19 to 21.
    return SInt16(std::min<SInt32>(code, kKindPrefixTextFault) - 499);
}

LString255 CustomFaultMessage(const TCustomTextFault& fault)
{
    const SInt16 item = CustomFaultMessageItem(fault.fCode);
    if (item == 0)
        return LString255();
    LString255 message(kCustomFaultStrings, item);
    ReplaceFirstStar(message, fault.fLine);
    return message;
}

void ReplaceFirstStar(LString& text, SInt32 number)
{
    const unsigned char* chars = text.ConstTextPtr();
    for (UInt8 i = 0; i < text.Length(); ++i) {
        if (chars[i] == '*') {
            const LString255 digits(number);
            // i counts from 0 but ReplaceChars from 1.
            text.ReplaceChars(i + 1, 1, digits.ConstTextPtr(), digits.Length());
            return;
        }
    }
}
