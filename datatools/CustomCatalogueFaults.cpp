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
    return SInt16(std::min<SInt32>(code, kKindPrefixTextFault) - 499);
}

LString255 CustomFaultMessage(const TCustomTextFault& fault)
{
    const SInt16 item = CustomFaultMessageItem(fault.fCode);
    if (item == 0)
        return LString255();
    LString255 message(kCustomFaultStrings, item);
    const unsigned char* text = message.ConstTextPtr();
    for (UInt8 i = 0; i < message.Length(); ++i) {
        if (text[i] == '*') {
            const LString255 number(fault.fLine);
            message.ReplaceChars(i + 1, 1, number.ConstTextPtr(), number.Length());
            break;
        }
    }
    return message;
}
