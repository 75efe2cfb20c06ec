// The scenery pop-up of the location editor ('LoSc'): a native pop-up whose
// menu is the scenery menu (709) of the scenery list, and the scenery ids it
// shows and sets through that list.
#pragma once

#include "toolkit/w_LNativePopupMenu.h"

class TSceneryPopup : public LNativePopupMenu {
public:
    static constexpr OSType kClassID = FourCharCode("LoSc");

    using LNativePopupMenu::LNativePopupMenu;
    static void* CreateFromStream(LStream* stream);
};

// The scenery id of the pop-up's chosen item: 0 for "None", the separator
// or an item without a file. Without the scenery list (before the
// application makes it or after it is gone) it is reported and 0.
SInt32 GetPopupScenery(const LPane& popup);
// Chooses the item of the scenery id, "None" for an id no file has. Without
// the scenery list it is reported and "None" is chosen.
void SetPopupScenery(LPane& popup, SInt32 sceneryID);
