/*
 * Links a pop-up's chosen item to a scenery id in both directions by asking the global scenery
 * list, so nothing is cached here.
 */
#include "renderer/w_TSceneryPopup.h"

#include "core/UDebugging.h"
#include "renderer/TSceneryList.h"

void* TSceneryPopup::CreateFromStream(LStream* stream)
{
    // The cast comes first because the void pointer must hold the LPane address.
    return static_cast<LPane*>(new TSceneryPopup(*stream));
}

SInt32 GetPopupScenery(const LPane& popup)
{
    if (gScenery == nullptr) {
        SignalString_("gScenery == NULL");
        return 0;
    }
    return gScenery->GetSceneryIDAt(SInt16(popup.GetValue()));
}

void SetPopupScenery(LPane& popup, SInt32 sceneryID)
{
    if (gScenery == nullptr) {
        SignalString_("gScenery == NULL");
        popup.SetValue(1);
        return;
    }
    popup.SetValue(gScenery->MenuItemForScenery(sceneryID));
}
