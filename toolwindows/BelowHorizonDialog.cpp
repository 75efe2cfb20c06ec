#include "toolwindows/BelowHorizonDialog.h"

#include "core/LString.h"
#include "layers/THorizonOptions.h"
#include "layers/TPlanetLayer.h"
#include "skyview/OptionsDialogCommon.h"
#include "skyview/SituationCommands.h"
#include "skyview/TScene.h"
#include "skyview/TSituation.h"
#include "toolkit/UModalDialogs.h"
#include "toolwindows/QuestionDialog.h"

#include <functional>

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
// Without the question the move goes on, as it would without a horizon:
// nothing is lost by it.
Boolean RunBelowHorizonDialog(TScene& scene, const std::function<void(LString&)>& makeText)
{
    scene.DrawNow();
    const SInt32 answer = AskQuestion(kBelowHorizonLayout, makeText);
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
    return RunBelowHorizonDialog(scene, [objectName](LString& text) { PutNameForStar(text, objectName); });
}
