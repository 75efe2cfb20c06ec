#include "toolwindows/TToolsFloater.h"

#include "app/TXApplication.h"

TToolsFloater::TToolsFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TToolsFloater::~TToolsFloater() = default;

WindowState* TToolsFloater::GetWindowState() const
{
    return gXApplication != nullptr ? &gXApplication->fToolsWindowState : nullptr;
}

// The window's panes draw from the active view's location, so a redraw
// shows the new one.
void TToolsFloater::UpdateElevationButtons()
{
    InvalidateFrame();
}

void TToolsFloater::UpdateLocationDisplay()
{
    InvalidateFrame();
}
