// A sky document's bytes on the disk. The file is read whole while no one
// writes it, and written whole through a temporary file beside it, which
// replaces it only once it is complete: a failed or interrupted save leaves
// the old document as it was.
#pragma once

#include "toolbox/ToolboxTypes.h"

#include <string>
#include <vector>

// The whole file at path. A file that someone is writing answers fBsyErr:
// half written, it would read as damaged. Otherwise the error of opening
// or reading it.
OSErr ReadSkyDocumentBytes(const std::string& path, std::vector<UInt8>& outBytes);

// Writes the bytes as the file at path; the error of the step that failed,
// after which path is as it was.
OSErr ReplaceSkyDocumentFile(const std::string& path, const void* bytes, SInt32 count);
