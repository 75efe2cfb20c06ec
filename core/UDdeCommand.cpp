/*
 * Splits a DDE execute command into a verb and a path. LoadMarkers supplies the marker texts;
 * Parse checks the closing marker, then the opening one, then the path left between them. A failed
 * check returns the request as constructed, with ddeVerb_None and an empty path, so callers need
 * only look at the verb.
 */
#include "core/UDdeCommand.h"

#include "core/w_MacToolbox.h"
#include "toolbox/w_TbProgramStrings.h"

#include <windows.h>

#include <cctype>
#include <cstring>

namespace {

bool BeginsWith(const std::string& text, const std::string& start)
{
    // An empty marker matches nothing; otherwise an empty marker text would match every command.
    return !start.empty() && text.size() >= start.size() &&
           text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return !end.empty() && text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

SDdeMarkers UDdeCommand::LoadMarkers()
{
    return {TbProgramString(kStrDdeOpenMarker), TbProgramString(kStrDdePrintMarker),
            TbProgramString(kStrDdeCloseMarker)};
}

SDdeRequest UDdeCommand::Parse(const char* bytes, size_t count, const SDdeMarkers& markers)
{
    SDdeRequest request;
    const size_t length = bytes != nullptr ? strnlen(bytes, count) : 0;
    if (length == 0 || length > kMaxCommandLength)
        return request;
    const std::string text(bytes, length);
    if (!EndsWith(text, markers.close))
        return request;
    EDdeVerb verb = ddeVerb_None;
    size_t start = 0;
    if (BeginsWith(text, markers.open)) {
        verb = ddeVerb_Open;
        start = markers.open.size();
    } else if (BeginsWith(text, markers.print)) {
        verb = ddeVerb_Print;
        start = markers.print.size();
    }
    // The markers may not share bytes. Open(") begins and ends correctly in 7 bytes, but the
    // markers need 6 + 2 = 8; without this test the unsigned length below would wrap and leave a
    // stray bracket as the path.
    if (verb == ddeVerb_None || start + markers.close.size() > text.size())
        return request;
    std::string path = text.substr(start, text.size() - start - markers.close.size());
    // A quotation mark inside would mean a second command or a marker
    // standing in the path; no file name can hold one anyway.
    if (!IsFullPath(path) || path.find('"') != std::string::npos)
        return request;
    request.verb = verb;
    request.path = std::move(path);
    return request;
}

bool UDdeCommand::IsFullPath(const std::string& path)
{
    // The UInt8 cast matters because isalpha is undefined for the negative values that bytes above
    // 127 have in a signed char.
    const bool drive = path.size() >= 3 && std::isalpha(UInt8(path[0])) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    // The third character must differ from a backslash, so a run of three is refused.
    const bool share = path.size() >= 3 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
    return drive || share;
}
