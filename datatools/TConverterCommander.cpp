#include "datatools/TConverterCommander.h"

#include "core/w_MacToolbox.h"
#include "toolkit/UDesktop.h"

#include <windows.h>

TConverterCommander::TConverterCommander()
    : LCommander(nullptr)
{
}

TConverterCommander::~TConverterCommander() = default;

bool TConverterCommander::IsConverterCommand(CommandT command)
{
    switch (command) {
    case cmd_ConvertSAOCatalogue:
    case cmd_ConvertLineList:
    case cmd_MergeSAOCatalogue:
    case cmd_ConvertCustomCatalogue:
        return true;
    default:
        return false;
    }
}

void TConverterCommander::GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark,
                                           UInt16& mark, StringPtr name)
{
    if (IsConverterCommand(command)) {
        // Disabled until the converters are in.
        enabled = false;
        usesMark = false;
    } else {
        LCommander::GetCommandStatus(command, enabled, usesMark, mark, name);
    }
    if (UDesktop::ActiveModalWindow() != nullptr)
        enabled = false;
}

void ConvertCustomCatalogue(LStream&)
{
    MessageBoxA(gAppWindow, "This version cannot convert custom star catalogues yet.",
                "Corvanel Grandis", MB_OK | MB_ICONINFORMATION);
}
