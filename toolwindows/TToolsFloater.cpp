#include "toolwindows/TToolsFloater.h"

#include "skyview/TXApplication.h"

TToolsFloater::TToolsFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TToolsFloater::~TToolsFloater() = default;

WindowState* TToolsFloater::GetWindowState() const
{
    return gXApplication != nullptr ? &gXApplication->fToolsWindowState : nullptr;
}
