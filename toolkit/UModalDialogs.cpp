/*
 * Runs the question and message dialogs. BuildAnsweringDialog makes a handler from a layout, the
 * texts go into its panes, and RunUntilAnswered shows the window and steps it until a button
 * message arrives. If the layout gives no usable dialog, the system's message box shows the same
 * message and title, and its result is turned into the same button IDs. ShowLayoutDialog alone has
 * no such fallback.
 */
#include "toolkit/UModalDialogs.h"

#include "core/UDebugging.h"
#include "core/w_MacToolbox.h"
#include "toolbox/TbResources.h"
#include "toolkit/LModalDialogHandler.h"
#include "toolkit/LWindow.h"

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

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
    // Tested before the pane is looked up, so a layout without the pane is not reported when no
    // text was meant for it.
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

// The first button message.
SInt32 RunUntilAnswered(LModalDialogHandler& handler)
{
    LWindow* dialog = handler.GetDialog();
    // Callers set the texts before this point, so the dialog is shown with them in place.
    dialog->ShowPane();
    SInt32 message = 0;
    // Zero means no answer yet. Any other message ends the loop, so the result need not be OK or
    // Cancel.
    while (message == 0)
        message = handler.RunModalStep();
    return message;
}

// The layout's dialog when it can be built whole and its OK button is
// heard, else nil: a damaged layout or button list would leave no box at
// all, or one whose OK never answers.
std::unique_ptr<LModalDialogHandler> BuildAnsweringDialog(SInt16 layout)
{
    std::unique_ptr<LModalDialogHandler> handler;
    // Only an ExceptionCode leads to the fallback; other exceptions, such as a failed allocation,
    // pass on to the caller.
    try {
        handler = std::make_unique<LModalDialogHandler>(layout, gTopCommander);
    } catch (ExceptionCode) {
        return nullptr;
    }
    if (!handler->HearsButton(kDialogOKButtonID)) {
        SignalString_("the dialog's OK button is not heard");
        // Returning here destroys the handler just built, before the caller puts up the system
        // box.
        return nullptr;
    }
    return handler;
}

// Turns a list item into the C++ string the system box needs, dropping the length byte; no list or
// no item gives an empty text.
std::string ListText(SInt16 list, SInt16 item)
{
    if (list == kNoStringItem || item == kNoStringItem)
        return std::string();
    Str255 string;
    TbGetIndexedString(string, list, item);
    return std::string(reinterpret_cast<const char*>(string + 1), string[0]);
}

// In place of a dialog that cannot be built: the system's box, made from no
// resource, whose buttons always answer.
SInt32 RunSystemBox(const std::string& message, const std::string& title, bool asks)
{
    const UINT style = asks ? MB_OKCANCEL | MB_ICONQUESTION : MB_OK | MB_ICONINFORMATION;
    // Every result but IDOK counts as Cancel, including the 0 that MessageBoxA returns when it
    // fails.
    return MessageBoxA(gAppWindow, message.c_str(), title.c_str(), style) == IDOK ? kDialogOKButtonID
                                                                                   : kDialogCancelButtonID;
}

SInt32 RunDialog(SInt16 layout, SInt16 list, SInt16 title, std::initializer_list<SDialogText> texts,
                 bool asks)
{
    std::unique_ptr<LModalDialogHandler> handler = BuildAnsweringDialog(layout);
    if (handler == nullptr)
        return RunSystemBox(ListText(list, texts.begin()->item), ListText(list, title), asks);
    LWindow* dialog = handler->GetDialog();
    // Without a list no item number means anything, so the layout keeps all its texts and its
    // title.
    if (list != kNoStringItem) {
        for (const SDialogText& text : texts)
            SetDialogText(dialog, list, text);
        SetWindowTitle(dialog, list, title);
    }
    return RunUntilAnswered(*handler);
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
    // Only the OK button's ID is a yes; any other message that ends the dialog is a no.
    return RunDialog(kAskDialogLayout, list, title, {MessageText(message), OKText(ok), cancelText},
                     true) == kDialogOKButtonID;
}

void UModalDialogs::ShowMessageDialog(SInt16 list, SInt16 message, SInt16 title)
{
    RunDialog(kMessageDialogLayout, list, title, {MessageText(message)}, false);
}

void UModalDialogs::ShowMessageDialogWithDetail(SInt16 list, SInt16 message, SInt16 title, SInt16 ok)
{
    RunDialog(kMessageDialogLayout, list, title, {MessageText(message), OKText(ok)}, false);
}

void UModalDialogs::ShowMessageText(SInt16 list, SInt16 title, ConstStringPtr text)
{
    // RunDialog takes its texts by item number, so a text made at run time repeats its steps here:
    // build or fall back, fill, title, run.
    std::unique_ptr<LModalDialogHandler> handler = BuildAnsweringDialog(kMessageDialogLayout);
    if (handler == nullptr) {
        RunSystemBox(std::string(reinterpret_cast<const char*>(text + 1), text[0]), ListText(list, title),
                     false);
        return;
    }
    LWindow* dialog = handler->GetDialog();
    if (LPane* pane = dialog->FindPaneWithID(kDialogMessagePaneID))
        pane->SetDescriptor(text);
    else
        SignalString_("messageCaption == NULL");
    SetWindowTitle(dialog, list, title);
    RunUntilAnswered(*handler);
}

void UModalDialogs::ShowLayoutDialog(SInt16 layout)
{
    // Built directly, so an exception from the constructor reaches the caller, and the layout
    // needs no OK button.
    LModalDialogHandler handler(layout, gTopCommander);
    if (handler.GetDialog() != nullptr)
        RunUntilAnswered(handler);
}
