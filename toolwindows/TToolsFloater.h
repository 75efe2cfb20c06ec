// The window of the tools floater: the mouse tool of every sky view and
// the controls that steer the active one without menus (zoom, field of
// view, elevation, home, the viewing location, screen modes) and the
// toggles that show and hide the other floating windows.
#pragma once

#include "toolkit/ToolKeys.h"
#include "toolwindows/TToolFloater.h"

class LControlPane;
class LView;
class TElevationPopup;
class TFieldOfViewPopup;
class TLocationFloaterView;
class TScene;

class TToolsFloater : public TToolFloater, public LToolKeyTaker {
public:
    static constexpr OSType kClassID = FourCharCode("FlTo");
    static constexpr SInt16 kLayoutID = 1501;
    static constexpr UInt8 kToolCount = 8;

    explicit TToolsFloater(LStream& stream);
    ~TToolsFloater() override;

    void BuildDone() override;
    void ReceiveMessage(SInt32 message, void* parameter) override;

    // Selects a tool (0 to 7; others do nothing), which every sky view
    // then uses, and shows its cursor over the view under the mouse.
    void SetCurrentTool(UInt8 tool);
    UInt8 GetCurrentTool() const { return fCurrentTool; }
    // F3 to F10.
    void TakeToolKey(UInt8 tool) override { SetCurrentTool(tool); }
    // The tool the user chose last time.
    void RestoreCurrentTool();

    // Zoom in stops at the largest scale, zoom out at the view's least.
    void UpdateZoomButtons();
    // Down stops at the location's least elevation, up at 700 AU.
    void UpdateElevationButtons();
    void UpdateLocationDisplay();
    TLocationFloaterView* GetLocationView() const { return fLocationView; }
    // Turns the readout toggle on or off, which shows or hides the readout;
    // false without the toggle.
    Boolean SetReadoutToggle(Boolean shown);

    // The floater the sky views and the controls reach; none while it is
    // not built.
    static TToolsFloater* sToolsFloater;

protected:
    WindowState* GetWindowState() const override;
    void ActiveSceneChanged() override;

private:
    template <class Pane>
    Pane* FindMember(SInt32 paneID, const char* missingText);
    void FindMembers();
    void BuildLocationView();
    void InstallToolTips();
    void SelectToolButton(SInt16 tool, SInt32 value);
    void DoubleClickTool(SInt16 tool);
    void ChooseScreenMode(UInt8 mode);
    void ShowScreenModeButton(UInt8 mode);
    void ToggleFloater(LWindow* floater, Boolean shown, SInt32 value);
    void SendViewCommand(CommandT command);

    UInt8 fCurrentTool = 2;
    LControlPane* fTimeToggle = nullptr;
    LControlPane* fPlanetToggle = nullptr;
    LControlPane* fCoordinateToggle = nullptr;
    LControlPane* fTogglerToggle = nullptr;
    LPane* fLocationButton = nullptr;
    LPane* fElevationDown = nullptr;
    LPane* fElevationUp = nullptr;
    LPane* fHomeButton = nullptr;
    TElevationPopup* fElevationStateView = nullptr;
    LPane* fZoomOut = nullptr;
    LPane* fZoomIn = nullptr;
    LPane* fStandardZoomButton = nullptr;
    TFieldOfViewPopup* fZoomStateView = nullptr;
    LView* fScreenModeButtons = nullptr;
    LControlPane* fNormalScreen = nullptr;
    LControlPane* fFullWithMenuScreen = nullptr;
    LControlPane* fFullScreen = nullptr;
    TLocationFloaterView* fLocationView = nullptr;
};
