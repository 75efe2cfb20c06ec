// A plug-in: something the program talks to through the numbered operations
// of PluginInterface.h, whether a library of the plug-in folder or a part of
// the program itself. It may have a window, take idle time, and offer menu
// items that the manager routes back to it.
#pragma once

#include "core/LIdler.h"
#include "toolbox/ToolboxTypes.h"
#include "websky/PluginInterface.h"

class LWindow;

// The window items' attributes: a close box, clicks accepted and acting at
// once; a floating window also hides while the program is in the background.
constexpr UInt32 kPluginWindowAttributes = 0x18500000;
constexpr UInt32 kPluginFloatingAttributes = 0x40080000;

class TPlugin : public LIdler {
public:
    TPlugin() = default;
    ~TPlugin() override;
    TPlugin(const TPlugin&) = delete;
    TPlugin& operator=(const TPlugin&) = delete;

    void IdleTick(const EventRecord& event) override;

    // The initialisation exchange (operation 0) and what its answer asks for:
    // window, idle time, menu items. Throws 'asrt' when the plug-in answers
    // not ready.
    virtual void Initialize(SInt16 number);
    virtual LWindow* MakeWindow(const PluginInitRecord& record, UInt32 attributes);
    virtual void AddAboutItem(SInt16 number) {}
    virtual void AddSettingsItem(SInt16 number) {}
    virtual void AddWindowItem(SInt16 number) {}
    virtual void ToggleWindow();
    virtual SInt32 DoOperation(SInt32 operation, void* block) = 0;

    // Operation 8 (idle) or 9 (a click in the window) with the reply block.
    void SendOperationWithReply(SInt32 operation, const EventRecord& event);
    void HideForSuspend();
    void ShowAfterResume();

    SInt16 GetNumber() const { return fNumber; }
    LWindow* GetWindow() const { return fWindow; }
    Boolean IsWindowShown() const;
    // The answers of the initialisation that the manager acts on.
    Boolean AnsweredWebSky() const { return fAnsweredWebSky; }
    SInt32 GetLayerOrder() const { return fLayerOrder; }

protected:
    LWindow* fWindow = nullptr;

private:
    Boolean fWindowWasShown = false;
    Boolean fFloating = false;
    Boolean fAnsweredWebSky = false;
    SInt16 fNumber = -1;
    SInt32 fLayerOrder = 0;
};
