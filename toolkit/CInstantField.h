// An edit field that tells its receivers of every change of its text at
// once, with its own pane ID as the message and itself as the parameter;
// otherwise a plain edit field.
#pragma once

#include "core/LSender.h"
#include "toolkit/w_LEditField.h"

class CInstantField : public LEditField, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("Lumi");

    // The edit-field record only.
    explicit CInstantField(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    void TextChanged() override;
};
