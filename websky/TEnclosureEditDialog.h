// Edits one bookmark's title and address. OK writes the fields into the
// bookmark (which marks it changed, so the caller stores it back); Cancel
// leaves it as it was. An address too long to edit is shown cut, cannot be
// changed, and a notice says so.
#pragma once

#include "toolkit/LDialogWindow.h"

class TEnclosure;

constexpr SInt16 kEnclosureEditLayout = 3081;

class TEnclosureEditDialog : public LDialogWindow {
public:
    static constexpr OSType kClassID = FourCharCode("EncE");

    explicit TEnclosureEditDialog(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void SetUpEditDialog(TEnclosure* enclosure);
    void ReceiveMessage(SInt32 message, void* parameter) override;

private:
    TEnclosure* fEnclosure = nullptr;
};
