#include "toolwindows/TTimeFloater.h"

#include "app/TXApplication.h"

TTimeFloater::TTimeFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTimeFloater::~TTimeFloater() = default;

WindowState* TTimeFloater::GetWindowState() const
{
    return gXApplication != nullptr ? &gXApplication->fTimeWindowState : nullptr;
}

// The display draws from the situation's time, so a redraw shows it.
void TTimeFloater::UpdateTimeDisplay(TSituation* /*situation*/)
{
    InvalidateFrame();
}
