#include "toolwindows/TToolsFloater.h"

TToolsFloater::TToolsFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TToolsFloater::~TToolsFloater() = default;
