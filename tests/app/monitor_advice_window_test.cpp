// The display-mode advice (layout 3059 of the data folder): whatever button
// ends it, the advice is given again next time unless 'Show' was checked.
#include "toolkit/dialog_desktop_fixture.h"

#include "app/w_MonitorCheck.h"
#include "core/UClassRegistry.h"
#include "toolkit/LPane.h"
#include "toolkit/LWindow.h"
#include "toolkit/UReanimator.h"
#include "toolkit/w_LNativeCheckBox.h"

#include <gtest/gtest.h>

namespace {

void* MakeCheckBox(LStream* stream)
{
    return new LNativeCheckBox(*stream);
}

class MonitorAdvice : public DialogDesktop {
protected:
    void SetUp() override
    {
        DialogDesktop::SetUp();
        // The layout's check box can only be built once its class ID has a creator, so this must
        // come before a test runs the dialog.
        RegisterClassCreator(kClassID_NativeCheckBox, MakeCheckBox);
    }
};

} // namespace

TEST_F(MonitorAdvice, AdviceReturnsUnlessTheCheckBoxWasChecked)
{
    // Both keys are tried with the box checked and unchecked: the expected answer follows the box
    // alone, never the key.
    const struct {
        const char* what;
        bool check;
        WPARAM key;
        bool again;
    } cases[] = {
        {"OK", false, VK_RETURN, true},
        {"Later", false, VK_ESCAPE, true},
        {"OK, not again", true, VK_RETURN, false},
        {"Later, not again", true, VK_ESCAPE, false},
    };
    for (const auto& c : cases) {
        bool startedUnchecked = false;
        // The script acts on the dialog while RunMonitorDialog is running, so it must exist before
        // that call. ASSERT_NE leaves only the lambda; startedUnchecked then stays false and fails
        // its own check below.
        TDialogScript script([&](LWindow* dialog) {
            LPane* box = dialog->FindPaneWithID(kMonitorShowCheckBox);
            ASSERT_NE(box, nullptr);
            // Read before the box is changed, to show that a check from an earlier case does not
            // carry over.
            startedUnchecked = box->GetValue() == 0;
            if (c.check)
                box->SetValue(1);
            PostKey(dialog->GetWin32Window(), c.key);
        });
        EXPECT_EQ(RunMonitorDialog(), c.again) << c.what;
        EXPECT_TRUE(script.fActed) << c.what;
        EXPECT_FALSE(script.fForced) << c.what;
        EXPECT_TRUE(startedUnchecked) << c.what;
    }
    // After all four runs no dialog may be left in the window list.
    EXPECT_TRUE(LWindow::WindowList().empty());
}
