#include "window_directory_fixture.h"

#include "toolbox/TbRegions.h"
#include "toolkit/LWindow.h"
#include "toolkit/UDesktop.h"

namespace {

// An LWindow as the window procedures see it.
class TWindowAdaptor : public LFrameworkWindow {
public:
    explicit TWindowAdaptor(LWindow* window) : fWindow(window) {}

    LCommander* GetWindowCommander() override { return fWindow; }
    Boolean HasAttribute(UInt32 attribute) const override { return fWindow->HasAttribute(attribute); }
    Boolean IsEnabledActiveAndVisible() const override
    {
        return fWindow->IsEnabledAndShown() && fWindow->IsActiveAndShown();
    }
    Boolean IsActiveAndVisible() const override { return fWindow->IsActiveAndShown(); }
    Boolean IsFrontOfItsLayer() const override { return UDesktop::IsFrontOfLayer(fWindow); }
    HWND GetToolbar() const override { return fWindow->GetToolbar(); }
    HWND GetBottomBar() const override { return fWindow->GetStatusBar(); }
    void ActivateInLayer() override { UDesktop::ActivateWindowInLayer(fWindow); }
    void ActivateWindow() override { fWindow->ActivatePane(); }
    void DeactivateWindow() override { fWindow->DeactivatePane(); }
    void SetWindowDimensions(SInt16 width, SInt16 height) override
    {
        fWindow->SetWindowDimensions(width, height);
    }
    PortPtr GetWindowPort() override { return fWindow->GetQuickDrawPort(); }
    void DrawInRegion(RgnHandle region) override { fWindow->DrawInRegion(region); }
    LRESULT HandleEraseBackground(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return fWindow->HandleEraseBackground(window, message, wParam, lParam);
    }
    LRESULT HandleNotify(HWND, WPARAM, LPARAM lParam) override
    {
        return fWindow->HandleNotify(reinterpret_cast<const NMHDR*>(lParam));
    }
    Boolean TakesHitAt(QDPoint point) override { return fWindow->TakesHitAt(point.h, point.v); }
    void UpdateCursor(QDPoint point, const EventRecord& event) override { fWindow->UpdateCursor(point, event); }
    void DispatchClick(ClickRecord& click) override { fWindow->HandleContentClick(click.macEvent); }
    void DispatchMiddleClick(ClickRecord&) override {}
    void DispatchRightClick(ClickRecord&) override {}
    void GetMinMaxSize(QDPoint& minimum, QDPoint& maximum) const override
    {
        fWindow->GetSizeLimits(minimum.h, minimum.v, maximum.h, maximum.v);
    }
    Boolean PointInGrowBox(POINT point) override
    {
        return fWindow->PointInGrowBox(QDPoint{SInt16(point.y), SInt16(point.x)});
    }
    void WindowRestored() override { fWindow->WindowRestored(); }
    void WindowMaximized() override { fWindow->WindowMaximized(); }
    void WindowMinimized() override { fWindow->WindowMinimized(); }

private:
    LWindow* fWindow;
};

} // namespace

TWindowDirectory::TWindowDirectory() : fSaved(gWindowDirectory)
{
    gWindowDirectory = this;
}

TWindowDirectory::~TWindowDirectory()
{
    gWindowDirectory = fSaved;
}

LFrameworkWindow* TWindowDirectory::FindWindowByHandle(HWND window)
{
    LWindow* found = LWindow::FindWindowByHandle(window);
    if (found == nullptr)
        return nullptr;
    std::unique_ptr<LFrameworkWindow>& adaptor = fAdaptors[found];
    if (adaptor == nullptr)
        adaptor = std::make_unique<TWindowAdaptor>(found);
    return adaptor.get();
}

HWND TWindowDirectory::ActiveModalWindow()
{
    LWindow* modal = UDesktop::ActiveModalWindow();
    return modal != nullptr ? modal->GetWin32Window() : nullptr;
}
