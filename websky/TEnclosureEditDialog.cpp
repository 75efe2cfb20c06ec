/*
 * Moves a bookmark's title and address into two text fields and, on OK, back again.
 * SetUpEditDialog must come first: it keeps the pointer that ReceiveMessage later writes through,
 * fills the fields and connects the controls. Text passes through Pascal strings both ways, which
 * bounds what a field can carry. Whether the address may be changed is asked of the enclosure both
 * when showing it and when storing it.
 */
#include "websky/TEnclosureEditDialog.h"

#include "astronomy/TTimeFlowHost.h"
#include "core/UDebugging.h"
#include "core/UPascalString.h"
#include "toolkit/LPaneDrawingAddOns.h"
#include "toolkit/UModalDialogs.h"
#include "toolkit/UReanimator.h"
#include "websky/TEnclosure.h"

namespace {

constexpr SInt32 kTitleField = FourCharCode("Titl");
constexpr SInt32 kAddressField = FourCharCode("URLe");
constexpr SInt32 kTooLongNotice = FourCharCode("Warn");
constexpr SInt16 kConfirmSound = 9090;
constexpr SInt16 kCancelSound = 9052;

void PlaySound(SInt16 sound)
{
    if (gTimeFlowHost != nullptr)
        gTimeFlowHost->PlaySoundResource(sound);
}

// A Str255 has one length byte, so at most 255 characters fit; a longer text is cut here before
// the conversion.
void ShowText(LPane& field, const std::string& text)
{
    Str255 pascalText;
    CToPascalString(pascalText, text.substr(0, 255).c_str());
    field.SetDescriptor(pascalText);
}

std::string FieldText(const LPane& field)
{
    Str255 text;
    field.GetDescriptor(text);
    return PascalToStdString(text);
}

} // namespace

TEnclosureEditDialog::TEnclosureEditDialog(LStream& stream) : LDialogWindow(stream)
{
}

void* TEnclosureEditDialog::CreateFromStream(LStream* stream)
{
    return static_cast<LPane*>(new TEnclosureEditDialog(*stream));
}

void TEnclosureEditDialog::SetUpEditDialog(TEnclosure* enclosure)
{
    // The pointer is kept and nothing is copied, so the enclosure has to live until the dialog has
    // handled its last message.
    fEnclosure = enclosure;
    if (enclosure == nullptr) {
        SignalString_("fEnclosure == NULL");
        return;
    }
    if (LPane* title = FindPaneWithID(kTitleField)) {
        title->AddAddOn(new LEraseBackgroundAddOn(true));
        ShowText(*title, enclosure->GetEnclosureTitle());
    } else {
        SignalString_("anEditField == NULL");
    }
    if (LPane* address = FindPaneWithID(kAddressField)) {
        address->AddAddOn(new LEraseBackgroundAddOn(true));
        const std::string content = enclosure->CopyContent();
        if (SInt32(content.size()) > kMaxURLLengthForEditing)
            SignalString_("!(lengthOfText <= kMaxURLLengthForEditing)");
        // Only the shown text is cut, never the enclosure's own: of a 300-character address the
        // field gets the first 240, and the enclosure still holds all 300.
        ShowText(*address, content.substr(0, size_t(kMaxURLLengthForEditing)));
        LPane* notice = FindPaneWithID(kTooLongNotice);
        if (enclosure->IsContentEditable()) {
            address->EnablePane();
            if (notice != nullptr)
                notice->HidePane();
        } else {
            address->DisablePane();
            if (notice != nullptr)
                notice->ShowPane();
        }
    } else {
        SignalString_("anEditField == NULL");
    }
    UReanimator::ConnectReceivers(this, this, kEnclosureEditLayout);
}

void TEnclosureEditDialog::ReceiveMessage(SInt32 message, void* parameter)
{
    switch (message) {
    case kDialogOKButtonID:
        if (fEnclosure != nullptr) {
            if (LPane* title = FindPaneWithID(kTitleField))
                fEnclosure->SetTitle(FieldText(*title));
            // Without this test an address shown cut would be written back cut, and one of 300
            // characters would lose its last 60. The title is stored either way.
            if (fEnclosure->IsContentEditable()) {
                if (LPane* address = FindPaneWithID(kAddressField)) {
                    const std::string text = FieldText(*address);
                    // The length goes with the bytes because the content is kept without a
                    // terminator. An emptied field gives length 0.
                    fEnclosure->SetContent(text.data(), SInt32(text.size()));
                } else {
                    SignalString_("anEditField == NULL");
                }
            }
        }
        PlaySound(kConfirmSound);
        break;
    case kDialogCancelButtonID:
        PlaySound(kCancelSound);
        break;
    default:
        LDialogWindow::ReceiveMessage(message, parameter);
        break;
    }
}
