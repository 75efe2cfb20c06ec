#include "toolwindows/TTimeFloater.h"

#include "skyview/TXApplication.h"

TTimeFloater::TTimeFloater(LStream& stream)
    : TToolFloater(stream)
{
}

TTimeFloater::~TTimeFloater() = default;

namespace {

constexpr SInt32 kTimePane = FourCharCode("TimV");
constexpr SInt32 kStepPane = FourCharCode("SteV");
constexpr SInt32 kFlowButtons[] = {FourCharCode("Reve"), FourCharCode("Stop"), FourCharCode("Forw"),
                                   FourCharCode("Real")};

void InvalidatePane(LView* window, SInt32 paneID)
{
    if (LPane* pane = window->FindPaneWithID(paneID))
        pane->InvalidateFrame();
}

} // namespace

void TTimeFloater::UpdateTimeDisplay(TSituation* /*situation*/)
{
    InvalidatePane(this, kTimePane);
}

void TTimeFloater::UpdateFlowButtons()
{
    for (SInt32 button : kFlowButtons)
        InvalidatePane(this, button);
}

void TTimeFloater::UpdateStepDisplay()
{
    InvalidatePane(this, kStepPane);
}

WindowState* TTimeFloater::GetWindowState() const
{
    return gXApplication != nullptr ? &gXApplication->fTimeWindowState : nullptr;
}
