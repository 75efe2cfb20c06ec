#include "toolkit/w_LWindowFace.h"

#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"

namespace {

// The routing's click record and the panes' share their layout; only the
// names of the two points differ.
SClickRecord PaneClickOf(const ClickRecord& click)
{
    return SClickRecord{click.where, click.whereAgain, click.macEvent, click.delay};
}

} // namespace

LCommander* LWindowFace::GetWindowCommander()
{
    return &fWindow;
}

Boolean LWindowFace::HasAttribute(UInt32 attribute) const
{
    return fWindow.HasAttribute(attribute);
}

Boolean LWindowFace::IsEnabledActiveAndVisible() const
{
    return fWindow.IsEnabledAndShown() && fWindow.IsActiveAndShown();
}

Boolean LWindowFace::IsActiveAndVisible() const
{
    return fWindow.IsActiveAndShown();
}

Boolean LWindowFace::IsFrontOfItsLayer() const
{
    return UDesktop::IsFrontOfLayer(&fWindow);
}

HWND LWindowFace::GetToolbar() const
{
    return fWindow.GetToolbar();
}

HWND LWindowFace::GetBottomBar() const
{
    return fWindow.GetStatusBar();
}

// Windows activates a clicked window without keeping the layers: it may
// leave a document behind another one, where every click on it would be
// taken for a click that only selects, or raise it above the palettes. The
// document is put in front of its own layer first.
void LWindowFace::ActivateInLayer()
{
    if (fWindow.HasAttribute(windAttr_DocumentLayer) && !UDesktop::IsFrontOfLayer(&fWindow))
        UDesktop::SelectWindowInLayer(&fWindow);
    UDesktop::ActivateWindowInLayer(&fWindow);
}

void LWindowFace::ActivateWindow()
{
    fWindow.ActivatePane();
}

void LWindowFace::DeactivateWindow()
{
    fWindow.DeactivatePane();
}

void LWindowFace::SetWindowDimensions(SInt16 width, SInt16 height)
{
    fWindow.SetWindowDimensions(width, height);
}

PortPtr LWindowFace::GetWindowPort()
{
    return fWindow.GetQuickDrawPort();
}

// The paint pass has just made the port current with its origin at zero; a
// focus kept from before would draw with the wrong origin and clip.
void LWindowFace::DrawInRegion(RgnHandle region)
{
    LView::DropDrawingFocus(nullptr);
    fWindow.DrawInRegion(region);
    LView::DropDrawingFocus(nullptr);
}

LRESULT LWindowFace::HandleEraseBackground(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam)
{
    return fWindow.HandleEraseBackground(window, message, wParam, lParam);
}

LRESULT LWindowFace::HandleNotify(HWND, WPARAM, LPARAM lParam)
{
    return fWindow.HandleNotify(reinterpret_cast<NMHDR*>(lParam)) ? 1 : 0;
}

// A window's port coordinates are its client coordinates.
Boolean LWindowFace::TakesHitAt(QDPoint clientPoint)
{
    return fWindow.TakesHitAt(clientPoint.h, clientPoint.v);
}

void LWindowFace::UpdateCursor(QDPoint clientPoint, const EventRecord& event)
{
    fWindow.UpdateCursor(clientPoint, event);
}

void LWindowFace::DispatchClick(ClickRecord& click)
{
    SClickRecord paneClick = PaneClickOf(click);
    fWindow.DispatchClick(paneClick);
}

void LWindowFace::DispatchMiddleClick(ClickRecord& click)
{
    SClickRecord paneClick = PaneClickOf(click);
    fWindow.DispatchMiddleClick(paneClick);
}

void LWindowFace::DispatchRightClick(ClickRecord& click)
{
    SClickRecord paneClick = PaneClickOf(click);
    fWindow.DispatchRightClick(paneClick);
}

void LWindowFace::GetMinMaxSize(QDPoint& minimum, QDPoint& maximum) const
{
    SInt16 minW = 0, minH = 0, maxW = 0, maxH = 0;
    fWindow.GetSizeLimits(minW, minH, maxW, maxH);
    minimum = QDPoint{minH, minW};
    maximum = QDPoint{maxH, maxW};
}

Boolean LWindowFace::PointInGrowBox(POINT screenPoint)
{
    return fWindow.PointInGrowBox(QDPoint{SInt16(screenPoint.y), SInt16(screenPoint.x)});
}

void LWindowFace::WindowRestored()
{
    fWindow.WindowRestored();
}

void LWindowFace::WindowMaximized()
{
    fWindow.WindowMaximized();
}

void LWindowFace::WindowMinimized()
{
    fWindow.WindowMinimized();
}
