// The execute commands that the DDE server understands: Open("path") and
// Print("path"), the markers taken from the program's string table. A
// command is read with its exact case and must be nothing but an opening
// marker, a full path and the closing marker; anything else is refused, so
// that no text around the markers can slip into the path.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <cstddef>
#include <string>

// The DDE texts of the program file's string table.
enum : UInt32 {
    kStrDdeService = 8,
    kStrDdeTopic = 9,
    kStrDdeOpenMarker = 10,
    kStrDdePrintMarker = 11,
    kStrDdeCloseMarker = 12,
};

enum EDdeVerb : UInt8 {
    ddeVerb_None = 0,      // not a command the server takes
    ddeVerb_Open = 1,
    ddeVerb_Print = 2,
};

struct SDdeRequest {
    EDdeVerb verb = ddeVerb_None;
    std::string path;
};

// The three markers of the grammar.
struct SDdeMarkers {
    std::string open;       // Open("
    std::string print;      // Print("
    std::string close;      // ")
};

class UDdeCommand {
public:
    // The longest command taken, in bytes; a longer one is refused whole
    // rather than cut, since a cut command would name another file.
    static constexpr size_t kMaxCommandLength = 255;

    // The markers of the program file's string table (strings 10 to 12).
    static SDdeMarkers LoadMarkers();

    // Reads the command text in bytes[0, count): it ends at its first zero
    // byte or at count. ddeVerb_None when it is too long, empty, or does not
    // follow the grammar.
    static SDdeRequest Parse(const char* bytes, size_t count, const SDdeMarkers& markers);

    // Whether path is a full path: a drive and a (back)slash, or a network
    // share's two backslashes.
    static bool IsFullPath(const std::string& path);
};
