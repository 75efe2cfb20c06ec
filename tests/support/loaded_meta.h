// Whether bytes a chunked-data reader hands out lie inside what it loaded.
#pragma once

#include "layers/TChunkedData.h"

namespace TestSupport {

// Whether the bytes lie inside one of the reader's loaded meta chunks.
inline bool InsideLoadedMeta(const TChunkedData& data, const UInt8* bytes, SInt32 size)
{
    for (SInt32 entry = 0; entry < data.GetMetaCount(); ++entry) {
        const MetaIndexElement& element = data.GetMetaElementForTesting(entry);
        if (element.starDataRef != nullptr && bytes >= element.starDataRef &&
            bytes + size <= element.starDataRef + element.size)
            return true;
    }
    return false;
}

} // namespace TestSupport
