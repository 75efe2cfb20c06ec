#include "toolwindows/TPlanetFloater.h"

#include "skyview/TXApplication.h"

TPlanetFloater::TPlanetFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TPlanetFloater::~TPlanetFloater() = default;

WindowState* TPlanetFloater::GetWindowState() const
{
    return gXApplication != nullptr ? &gXApplication->fPlanetsWindowState : nullptr;
}

void TPlanetFloater::UpdatePlanetList()
{
    const WindowState* state = GetWindowState();
    if (state == nullptr || !state->valid)
        return;
}
