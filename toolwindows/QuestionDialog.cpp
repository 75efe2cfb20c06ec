#include "toolwindows/QuestionDialog.h"

#include "core/LString.h"
#include "core/UDebugging.h"
#include "skyview/OptionsDialogCommon.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"
#include "toolkit/UModalDialogs.h"

#include <memory>

SInt32 AskQuestion(SInt16 layout, const std::function<void(LString&)>& makeText)
{
    std::unique_ptr<LModalDialogHandler> handler;
    try {
        handler = std::make_unique<LModalDialogHandler>(layout, DialogSuper());
    } catch (ExceptionCode) {
        SignalString_("the question dialog could not be built");
        return 0;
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
    return answer;
}

void PutNameForStar(LString& text, ConstStringPtr name)
{
    const SInt32 star = text.PositionOf("*", 1);
    if (star > 0)
        text.ReplaceChars(star, 1, name + 1, name[0]);
}
