/*
 * Clears a whole record, then marks its magnitude as not given.
 */
#include "layers/ObjectDrawRecord.h"

namespace {

constexpr SInt32 kNoMagnitude = 999;

} // namespace

void InitObjectDrawRecord(TObjectDrawRecord& record)
{
    record = TObjectDrawRecord{};
    record.fMagnitude = kNoMagnitude;
}
