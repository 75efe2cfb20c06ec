// The data-tool commander: the last link of every command chain, made by the
// application object as its own super commander, so that a data-tool command
// reaches it from any window when nothing nearer handles the number.
//
// The converters are not in this version: their commands are listed and
// reported disabled, and none is handled yet.
#pragma once

#include "core/LCommander.h"

class LStream;

enum : CommandT {
    cmd_ConvertSAOCatalogue = 9008,
    cmd_ConvertLineList = 9009,       // a city list, or a series of dated documents
    cmd_MergeSAOCatalogue = 9011,
    cmd_ConvertCustomCatalogue = 9012,
};

class TConverterCommander : public LCommander {
public:
    // Made with no super commander; the application then attaches itself.
    TConverterCommander();
    ~TConverterCommander() override;

    void GetCommandStatus(CommandT command, Boolean& enabled, Boolean& usesMark, UInt16& mark,
                          StringPtr name) override;

    static bool IsConverterCommand(CommandT command);
};

// Converts the custom star catalogue of an open text stream into a chunked
// star file beside it. The caller keeps the stream.
void ConvertCustomCatalogue(LStream& stream);
