// The web-sky settings window: whether bookmarks may be added and edited,
// whether objects with bookmarks are marked in the sky and in what colour,
// and the bookmarks export. It works on copies; only OK hands them to the
// plug-in, so Cancel (or closing) leaves the settings as they were.
#pragma once

#include "toolkit/LDialogWindow.h"

class TVarnPlugin;

constexpr SInt16 kWebSkySettingsLayout = 3080;

class TEnclosureDialog : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("EncD");

    explicit TEnclosureDialog(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // Shows the plug-in's settings in the panes.
    void SetUpEnclosureDialog(TVarnPlugin* plugin);
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TVarnPlugin* fEnclosurePlugin = nullptr;
    Boolean fAllowEdits = true;
    Boolean fShowMarks = false;
    RGBColor fMarkColour = {65535, 0, 0};
};
