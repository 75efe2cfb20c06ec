#include "toolwindows/TPlanetFloater.h"

TPlanetFloater::TPlanetFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TPlanetFloater::~TPlanetFloater() = default;
