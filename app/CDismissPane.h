// A pane that goes away when clicked: the about box is covered by one, so a
// click anywhere on it closes the box at once. It draws nothing and holds
// no data beyond a control's record.
#pragma once

#include "toolkit/LControlPane.h"

class CDismissPane : public LControlPane {
public:
    static constexpr OSType kClassID = FourCharCode("Away");

    explicit CDismissPane(LStream& stream) : LControlPane(stream) {}
    static void* CreateFromStream(LStream* stream);

    // Tells the receivers on the press itself, without following the
    // mouse to its release: they may close the window this pane is in.
    void HandleClick(const SClickRecord& click) override;
};
