/*
 * Subtracts a stored start reading from a fresh one; construction takes the first start reading,
 * so elapsed time can be asked at once.
 */
#include "core/TStopwatch.h"

#include "toolbox/TbTime.h"

TStopwatch::TStopwatch()
{
    StartStopwatch();
}

void TStopwatch::StartStopwatch()
{
    TbReadMicroseconds(fStart);
    fLast[0] = fStart[0];
    fLast[1] = fStart[1];
}

UInt32 TStopwatch::ElapsedThousandths()
{
    TbReadMicroseconds(fLast);
    return (fLast[0] - fStart[0]) / 1000;
}
