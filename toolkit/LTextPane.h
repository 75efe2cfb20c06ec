// Panes that hold a text and the text traits it is shown in: the base of
// captions and group frames. The text is kept here; a pane with a Win32
// child (a group frame) also passes every change on to the child.
#pragma once

#include "core/LString.h"
#include "toolkit/LPane.h"

class LTextPane : public LPane {
public:
    LTextPane(const SPaneInfo& info, ConstStringPtr text, SInt16 traitsID);
    // The pane record, then the text (a Pascal string) and the int16
    // traits ID.
    explicit LTextPane(LStream& stream);

    // The text read as a decimal number; 0 when it is none.
    SInt32 GetValue() const override;
    void SetValue(SInt32 value) override;
    StringPtr GetDescriptor(Str255 descriptor) const override;
    void SetDescriptor(ConstStringPtr descriptor) override;

    SInt16 GetTextTraitsID() const { return mTextTraitsID; }
    virtual void SetTextTraitsID(SInt16 traitsID);

protected:
    LString255 mText;
    SInt16 mTextTraitsID = 0;

private:
    void TextChanged();
};
