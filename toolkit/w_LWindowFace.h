// The face a framework window shows the window procedures and the event
// loop: each call of the routing becomes a call on the LWindow, its panes or
// the desktop's layers. Every LWindow carries one, so the routing never
// needs to know the toolkit's classes.
#pragma once

#include "toolkit/w_WindowRouting.h"

class LWindow;

class LWindowFace : public LFrameworkWindow {
public:
    explicit LWindowFace(LWindow& window) : fWindow(window) {}

    LCommander* GetWindowCommander() override;
    Boolean HasAttribute(UInt32 attribute) const override;
    Boolean IsEnabledActiveAndVisible() const override;
    Boolean IsActiveAndVisible() const override;
    Boolean IsFrontOfItsLayer() const override;
    HWND GetToolbar() const override;
    HWND GetBottomBar() const override;

    void ActivateInLayer() override;
    void ActivateWindow() override;
    void DeactivateWindow() override;
    void SetWindowDimensions(SInt16 width, SInt16 height) override;
    PortPtr GetWindowPort() override;
    void DrawInRegion(RgnHandle region) override;
    LRESULT HandleEraseBackground(HWND window, UINT message, WPARAM wParam,
                                  LPARAM lParam) override;
    LRESULT HandleNotify(HWND window, WPARAM wParam, LPARAM lParam) override;
    Boolean TakesHitAt(QDPoint clientPoint) override;
    void UpdateCursor(QDPoint clientPoint, const EventRecord& event) override;
    void DispatchClick(ClickRecord& click) override;
    void DispatchMiddleClick(ClickRecord& click) override;
    void DispatchRightClick(ClickRecord& click) override;
    void GetMinMaxSize(QDPoint& minimum, QDPoint& maximum) const override;
    Boolean PointInGrowBox(POINT screenPoint) override;
    void WindowRestored() override;
    void WindowMaximized() override;
    void WindowMinimized() override;

private:
    LWindow& fWindow;
};
