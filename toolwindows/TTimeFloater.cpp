#include "toolwindows/TTimeFloater.h"

#include "layers/TSkyViewHost.h"

TTimeFloater::TTimeFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTimeFloater::~TTimeFloater() = default;

WindowState* TTimeFloater::GetWindowState() const
{
    return gSkyViewHost != nullptr ? gSkyViewHost->GetToolWindowState(EToolWindow::kTime)
                                   : nullptr;
}

// The display draws from the situation's time, so a redraw shows it.
void TTimeFloater::UpdateTimeDisplay(TSituation* /*situation*/)
{
    InvalidateFrame();
}
