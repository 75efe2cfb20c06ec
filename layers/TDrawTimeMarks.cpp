/*
 * The batch default asks about each record singly, even after a hit, since every outMarked entry
 * must be filled.
 */
#include "layers/TDrawTimeMarks.h"

TDrawTimeMarks* gDrawTimeMarks = nullptr;

Boolean TDrawTimeMarks::AskDrawTimeFuncsInTurn(TObjectDrawRecord* records, size_t count, Boolean* outMarked)
{
    Boolean any = false;
    for (size_t n = 0; n < count; ++n) {
        outMarked[n] = AskDrawTimeFuncs(records[n]) ? 1 : 0;
        any = any || outMarked[n];
    }
    return any;
}
