// Group frames drawn by the program: an etched frame around a view's
// subpanes with a gap in its top edge for a title pane. A check-box group
// is such a frame whose title is a check box that enables the rest of the
// group when checked and disables it when not.
#pragma once

#include "core/LSender.h"
#include "toolkit/LView.h"

class LNativeCheckBox;

class CGroupFrameView : public LView {
public:
    // The pane and view records.
    explicit CGroupFrameView(LStream& stream);

    void DrawContent() override;

    LPane* GetTitlePaneForTesting() const { return mTitlePane; }

protected:
    // The pane that sits in the gap; nil leaves the gap at its narrowest.
    LPane* mTitlePane = nullptr;
};

class CCheckBoxGroup : public CGroupFrameView, public LReceiver, public LSender {
public:
    static constexpr OSType kClassID = FourCharCode("CChe");

    // After the pane and view records: the initial state (a byte, any
    // non-zero value on), the title's text traits (int16) and the title
    // (a Pascal string). The check box is made at once.
    explicit CCheckBoxGroup(LStream& stream);
    static void* CreateFromStream(LStream* stream);

    // Sets the check box and brings the rest of the group in line, without
    // a message from the group.
    void SetValue(SInt32 value) override;
    // The check box's clicks: the group follows, then tells its receivers.
    void ReceiveMessage(SInt32 message, void* parameter) override;
    // The subpanes a layout built inside the group follow the check box too.
    void BuildDone() override;

    LNativeCheckBox* GetCheckBoxForTesting() const { return mCheckBox; }

private:
    void MakeCheckBox(Boolean on, SInt16 traitsID, ConstStringPtr title);
    void UpdateSubpanes();

    LNativeCheckBox* mCheckBox = nullptr;
};
