/*
 * Packs a magnitude code and byte size into one index word.
 */
#include "layers/StarFileLayout.h"

UInt32 BrightnessFieldOfCode(SInt32 code)
{
    // Code 150 gives 550 / 4 = 137, which unpacks to 148.
    const SInt32 field = (code + 400) / 4;
    if (field < 0)
        return 0;
    return field > SInt32(kMostBrightnessField) ? kMostBrightnessField : UInt32(field);
}

SInt16 CodeOfBrightnessField(UInt32 field)
{
    return SInt16(SInt32(field) * 4 - 400);
}

UInt32 PackChunkWord(SInt32 code, SInt32 size)
{
    return (BrightnessFieldOfCode(code) << 22) | (UInt32(size) & UInt32(kMostChunkBytes));
}
