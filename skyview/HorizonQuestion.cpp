/*
 * Asks a yes-or-no question in a modal dialog and waits for the answer. The function blocks until
 * a button gives a nonzero answer, then plays the matching sound.
 */
#include "skyview/HorizonQuestion.h"

#include "core/UDebugging.h"
#include "layers/THorizonOptions.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <memory>

Boolean AskSwitchToLocalOrientation()
{
    std::unique_ptr<LModalDialogHandler> handler;
    try {
        // Only a thrown ExceptionCode is turned into a no; other exception types pass to the
        // caller.
        handler = std::make_unique<LModalDialogHandler>(kSwitchToLocalLayout, DialogSuper());
    } catch (ExceptionCode) {
        SignalString_("the switch-to-local dialog could not be built");
        return false;
    }
    handler->GetDialog()->ShowPane();
    SInt32 answer = 0;
    while (answer == 0)
        answer = handler->RunModalStep();
    // Any nonzero answer other than the switch button counts as no.
    const Boolean agreed = answer == kSwitchToLocalButton;
    PlayDialogSound(agreed ? snd_DialogOK : snd_DialogCancel);
    return agreed;
}
