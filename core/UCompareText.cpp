#include "core/UCompareText.h"

#include "core/UDebugging.h"

#include <windows.h>

SInt16 CompareTextSystem(const void* text1, const void* text2, SInt16 length1, SInt16 length2)
{
    // A negative length would make the system read up to a zero byte.
    int result = CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, static_cast<const char*>(text1),
                                length1 < 0 ? 0 : length1, static_cast<const char*>(text2),
                                length2 < 0 ? 0 : length2);
    switch (result) {
    case CSTR_LESS_THAN:
        return -1;
    case CSTR_EQUAL:
        return 0;
    case CSTR_GREATER_THAN:
        return 1;
    default:
        SignalString_("Unknow result");
        return 1;
    }
}
