#include "toolbox/w_TbProgramStrings.h"

#include <windows.h>

#include <algorithm>

std::string TbProgramString(UInt32 id)
{
    // A buffer size of 0 asks for the string in place, so that no length is
    // assumed; it is stored as UTF-16 and converted as the ANSI call would.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr)
        return {};
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string converted(std::size_t(std::max(bytes, 0)), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, 0, text, length, converted.data(), bytes, nullptr, nullptr);
    return converted;
}
