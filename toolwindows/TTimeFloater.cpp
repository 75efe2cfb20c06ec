#include "toolwindows/TTimeFloater.h"

TTimeFloater::TTimeFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTimeFloater::~TTimeFloater() = default;
