// The three buttons of the tools floater that switch the active sky
// window between a normal window and the two full-screen modes: flat icon
// buttons whose face looks the same in every state, with a double line
// under the icon while disabled.
#pragma once

#include "toolkit/CBevelButton.h"

class TScreenModeButton : public CIconBevelButton {
public:
    static constexpr OSType kClassID = FourCharCode("Full");

    using CIconBevelButton::CIconBevelButton;

    void DrawFaceNormal(QDRect r) override;
    void DrawFacePushed(QDRect r) override { DrawFaceNormal(r); }
    void DrawFaceDisabled(QDRect r) override { DrawFaceNormal(r); }
    void DrawContentDisabled(QDRect r) override;
};
