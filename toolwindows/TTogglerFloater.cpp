#include "toolwindows/TTogglerFloater.h"

TTogglerFloater::TTogglerFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTogglerFloater::~TTogglerFloater() = default;

void TTogglerFloater::BuildDone()
{
    TToolFloater::BuildDone();
}

void TTogglerFloater::AddLayerToggle(ConstStringPtr, CommandT, SInt32, Boolean) {}

void TTogglerFloater::UpdateToggles() {}
