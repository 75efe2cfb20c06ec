// Byte-level helpers for the tests of option records and option lists.
#pragma once

#include "core/LHandleStream.h"
#include "toolbox/ToolboxTypes.h"

#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<UInt8>;

// Everything written to the stream so far; the marker is left at the end.
Bytes ContentsOf(LHandleStream& stream);
// A stream that holds bytes, its marker at the start.
void Fill(LHandleStream& stream, const Bytes& bytes);

// Builders of stored forms, most significant byte first.
void Append(Bytes& bytes, std::initializer_list<UInt8> more);
void AppendCode(Bytes& bytes, const char (&code)[5]);
void AppendInt32(Bytes& bytes, SInt32 value);
void AppendInt16(Bytes& bytes, SInt16 value);
void AppendPascal(Bytes& bytes, const std::string& text);
