/*
 * Builds a file's menu name in a local buffer and puts it on an item freshly added to the end of a
 * menu.
 */
#include "core/UFileMenuItem.h"

#include "core/LFile.h"
#include "core/LString.h"
#include "toolbox/TbMenus.h"

#include <cstring>
#include <string>

namespace {

void MenuNameOfFile(const FileSpec& spec, const char* ending, Str255 outName)
{
    LString255 name;
    GetDisplayName(spec, name);
    std::string text(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
    size_t found = text.find(ending);
    if (found != std::string::npos)
        text.erase(found, std::strlen(ending));
    // The display name has at most 255 characters and erasing only shortens it, so the length fits
    // its byte.
    outName[0] = UInt8(text.size());
    std::memcpy(outName + 1, text.data(), text.size());
}

} // namespace

SInt16 AppendFileMenuItem(Handle menu, const FileSpec& spec, const char* ending)
{
    static const unsigned char kPlaceholder[] = "\x04Temp";
    TbAppendMenuItems(menu, kPlaceholder);
    // Read after the append, the count is the new last item's number.
    SInt16 item = TbCountMenuItems(menu);
    Str255 name;
    MenuNameOfFile(spec, ending, name);
    TbSetMenuItemText(menu, item, name);
    return item;
}
