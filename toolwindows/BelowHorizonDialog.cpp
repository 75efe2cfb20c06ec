#include "toolwindows/BelowHorizonDialog.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "layers/THorizonOptions.h"
#include "layers/TPlanetLayer.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <functional>
#include <memory>

namespace {

void HideHorizon(TScene& scene)
{
    TSituation* situation = scene.fSituation;
    if (situation == nullptr || situation->fPlanetLayer == nullptr)
        return;
    situation->fPlanetLayer->GetHorizonOptions()->HideOption();
    scene.ForceRedraw();
}

// The caption's text is made by the caller from the layout's own text.
Boolean RunBelowHorizonDialog(TScene& scene, const std::function<void(LString&)>& makeText)
{
    scene.DrawNow();
    std::unique_ptr<LModalDialogHandler> handler;
    try {
        handler = std::make_unique<LModalDialogHandler>(kBelowHorizonLayout, DialogSuper());
    } catch (ExceptionCode) {
        // Without the question the move goes on, as it would without a
        // horizon: nothing is lost by it.
        SignalString_("the below-horizon dialog could not be built");
        return true;
    }
    LWindow* dialog = handler->GetDialog();
    if (LPane* caption = dialog->FindPaneWithID(kDialogMessagePaneID)) {
        Str255 text{};
        caption->GetDescriptor(text);
        LString255 message(text);
        makeText(message);
        caption->SetDescriptor(message.AsStringPtr());
    } else {
        SignalString_("!(messageCaption != 0)");
    }
    dialog->ShowPane();
    SInt32 answer = 0;
    while (answer == 0)
        answer = handler->RunModalStep();
    if (answer == kDialogOKButtonID) {
        PlayDialogSound(snd_DialogOK);
        HideHorizon(scene);
    } else if (answer == kDialogCancelButtonID) {
        PlayDialogSound(snd_DialogCancel);
    }
    return answer != kDialogCancelButtonID;
}

} // namespace

Boolean ConfirmMoveBelowHorizon(TScene& scene, ConstStringPtr message)
{
    return RunBelowHorizonDialog(scene, [message](LString& text) { text.Assign(message); });
}

Boolean ConfirmObjectBelowHorizon(TScene& scene, ConstStringPtr objectName)
{
    return RunBelowHorizonDialog(scene, [objectName](LString& text) {
        const SInt32 star = text.PositionOf("*", 1);
        if (star > 0)
            text.ReplaceChars(star, 1, objectName + 1, objectName[0]);
    });
}
