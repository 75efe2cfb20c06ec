// The pieces of an alert that do not need a screen: reading the 'ALRT'
// resource, putting the parameter texts in, and laying out the dialog
// template that Win32 builds the alert from.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An alert resource as stored (big-endian): button count, default item,
// cancel item (2 bytes each; items from 1, 0 for none), the title as a Pascal
// string, the message length (2 bytes) and its bytes, then each button title
// as a Pascal string. Texts are in the Windows-1252 code page.
struct TbAlertSpec {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    SInt16 defaultItem = 0;
    SInt16 cancelItem = 0;
};

using TbAlertParams = std::array<std::string, 4>;

enum : int {
    kTbAlertMostButtons = 8,
    // Control ID of item n is kTbAlertItemBase + n, clear of IDOK and IDCANCEL,
    // which the dialog manager sends for Return and Escape.
    kTbAlertItemBase = 1000,
    kTbAlertMessageID = 999,
};

// False when the bytes are not a whole, consistent alert resource.
bool TbParseAlertResource(const UInt8* bytes, std::size_t size, TbAlertSpec& out);

// Replaces ^0 to ^3 by the parameter texts; the inserted texts are not
// searched again, and a caret before anything else stays as it is.
std::string TbSubstituteAlertParams(std::string_view text, const TbAlertParams& params);

// The alert description with the parameters put into every text, and line breaks of the
// message made Windows ones.
TbAlertSpec TbApplyAlertParams(const TbAlertSpec& spec, const TbAlertParams& params);

// A DLGTEMPLATE (with its items) for the alert, laid out in dialog units.
// Word-aligned storage, as DialogBoxIndirectParam requires.
std::vector<UInt16> TbBuildAlertTemplate(const TbAlertSpec& spec);
