/*
 * Works out which tool a click uses from the chosen tool, the modifier keys and Space. The choice
 * itself is not changed.
 */
#include "skyview/SceneTools.h"

#include "core/UKeyState.h"
#include "layers/TPreferences.h"
#include "layers/TSkyViewHost.h"

SInt16 EffectiveTool(SInt16 chosenTool, UInt16 modifiers, Boolean spaceDown)
{
    // Shift is tested first and wins over Control: both with Space give the location tool.
    if (modifiers & shiftKey)
        return spaceDown ? kLocationTool : kMagnifierTool;
    // With the magnifier chosen, Control falls through, so Control with Space gives the hand.
    if ((modifiers & controlKey) && chosenTool != kMagnifierTool)
        return spaceDown ? kConstellationTool : kArrowTool;
    if (spaceDown)
        return kHandTool;
    return chosenTool;
}

SInt16 GetEffectiveTool(UInt16 modifiers)
{
    const SInt16 chosen = gSkyViewHost != nullptr ? SInt16(gSkyViewHost->GetPreferences().fCurrentTool)
                                                  : SInt16(kArrowTool);
    return EffectiveTool(chosen, modifiers, IsCharacterKeyDown(' '));
}
