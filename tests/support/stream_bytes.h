// The bytes a stream holds, and the document version set for a while: for
// tests of stored forms.
#pragma once

#include "astronomy/TSituationModel.h"
#include "core/LHandleStream.h"

#include <vector>

namespace TestSupport {

inline std::vector<UInt8> StreamBytes(LHandleStream& stream)
{
    std::vector<UInt8> bytes(size_t(stream.GetLength()));
    stream.MoveMarker(0, kStreamFromStart);
    stream.ReadExactly(bytes.data(), SInt32(bytes.size()));
    return bytes;
}

// Sets the document version for the life of the object.
class DocumentVersion {
public:
    explicit DocumentVersion(SInt16 version) { gDocumentVersion = version; }
    ~DocumentVersion() { gDocumentVersion = kCurrentDocumentVersion; }
    DocumentVersion(const DocumentVersion&) = delete;
    DocumentVersion& operator=(const DocumentVersion&) = delete;
};

} // namespace TestSupport
