#include "toolkit/UModalDialogs.h"

#include "core/UDebugging.h"
#include "toolbox/TbResources.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"

#include <initializer_list>

namespace {

// A text for one pane of the dialog; missing is reported when the layout
// lacks the pane, and the text is then skipped.
struct SDialogText {
    SInt32 paneID;
    SInt16 item;
    const char* missing;
};

void SetDialogText(LWindow* dialog, SInt16 list, const SDialogText& text)
{
    if (text.item == kNoStringItem)
        return;
    LPane* pane = dialog->FindPaneWithID(text.paneID);
    if (pane == nullptr) {
        SignalString_(text.missing);
        return;
    }
    Str255 string;
    TbGetIndexedString(string, list, text.item);
    pane->SetDescriptor(string);
}

void SetWindowTitle(LWindow* dialog, SInt16 list, SInt16 item)
{
    if (item == kNoStringItem)
        return;
    Str255 string;
    TbGetIndexedString(string, list, item);
    dialog->SetDescriptor(string);
}

// The first button message; without a dialog there is nothing to wait for.
SInt32 RunUntilAnswered(LModalDialogHandler& handler)
{
    LWindow* dialog = handler.GetDialog();
    if (dialog == nullptr)
        return 0;
    dialog->ShowPane();
    SInt32 message = 0;
    while (message == 0)
        message = handler.RunModalStep();
    return message;
}

SInt32 RunDialog(SInt16 layout, SInt16 list, SInt16 title, std::initializer_list<SDialogText> texts)
{
    LModalDialogHandler handler(layout, gTopCommander);
    LWindow* dialog = handler.GetDialog();
    if (dialog != nullptr && list != kNoStringItem) {
        for (const SDialogText& text : texts)
            SetDialogText(dialog, list, text);
        SetWindowTitle(dialog, list, title);
    }
    return RunUntilAnswered(handler);
}

SDialogText MessageText(SInt16 item)
{
    return {kDialogMessagePaneID, item, "messageCaption == NULL"};
}

SDialogText OKText(SInt16 item)
{
    return {kDialogOKButtonID, item, "okButton == NULL"};
}

} // namespace

Boolean UModalDialogs::ShowAskDialog(SInt16 list, SInt16 message, SInt16 title, SInt16 ok, SInt16 cancel)
{
    const SDialogText cancelText{kDialogCancelButtonID, cancel, "cancelButton == NULL"};
    return RunDialog(kAskDialogLayout, list, title, {MessageText(message), OKText(ok), cancelText}) ==
           kDialogOKButtonID;
}

void UModalDialogs::ShowMessageDialog(SInt16 list, SInt16 message, SInt16 title)
{
    RunDialog(kMessageDialogLayout, list, title, {MessageText(message)});
}

void UModalDialogs::ShowMessageDialogWithDetail(SInt16 list, SInt16 message, SInt16 title, SInt16 ok)
{
    RunDialog(kMessageDialogLayout, list, title, {MessageText(message), OKText(ok)});
}

void UModalDialogs::ShowMessageText(SInt16 list, SInt16 title, ConstStringPtr text)
{
    LModalDialogHandler handler(kMessageDialogLayout, gTopCommander);
    if (LWindow* dialog = handler.GetDialog()) {
        if (LPane* pane = dialog->FindPaneWithID(kDialogMessagePaneID))
            pane->SetDescriptor(text);
        else
            SignalString_("messageCaption == NULL");
        SetWindowTitle(dialog, list, title);
    }
    RunUntilAnswered(handler);
}

void UModalDialogs::ShowLayoutDialog(SInt16 layout)
{
    RunDialog(layout, kNoStringItem, kNoStringItem, {});
}
