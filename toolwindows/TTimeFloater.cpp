#include "toolwindows/TTimeFloater.h"

#include "skyview/TXApplication.h"

TTimeFloater::TTimeFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTimeFloater::~TTimeFloater() = default;

WindowState* TTimeFloater::GetWindowState() const
{
    return gXApplication != nullptr ? &gXApplication->fTimeWindowState : nullptr;
}
