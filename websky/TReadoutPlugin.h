// The coordinate readout: a plug-in of the program itself, added in every
// run. It has a window and no menu items but its Window item, and it hears
// of the object under the mouse through the same operation as the
// libraries.
#pragma once

#include "websky/TPlugin.h"

// The readout's window, its size and its place when none is kept.
constexpr SInt16 kReadoutWindowLayout = 3004;
constexpr SInt16 kReadoutWidth = 340;
constexpr SInt16 kReadoutHeight = 38;
constexpr SInt16 kReadoutDefaultLeft = 14;
constexpr SInt16 kReadoutDefaultAboveBottom = 121;

class TReadoutPlugin : public TPlugin {
public:
    LWindow* MakeWindow(const PluginInitRecord& record, UInt32 attributes) override;
    void AddWindowItem(SInt16 number) override;
    // Through the tools floater's toggle, so that the two agree.
    void ToggleWindow() override;
    SInt32 DoOperation(SInt32 operation, void* block) override;

private:
    void AnswerInitialisation(PluginInitRecord& record);
};
