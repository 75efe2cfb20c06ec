// The print dialog on a machine without a printer: the user is told so in
// the program's own alert, and nothing is printed.
#include "resource_files_fixture.h"

#include "core/w_MacToolbox.h"
#include "support/alert_driver.h"
#include "support/window_shell.h"
#include "toolkit/w_UPrintDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The floating-point control word as the start-up shell keeps it, for the
// dialog to restore; the one found before comes back at the end.
class TStartupFPUControl {
public:
    TStartupFPUControl() : fBefore(gSavedFPUControl) { gSavedFPUControl = SaveFPUControl(); }
    ~TStartupFPUControl() { gSavedFPUControl = fBefore; }

private:
    FPUControl fBefore;
};

TEST(PrintDialog, WithoutAPrinterTheUserIsToldSo)
{
    TStartupFPUControl control;
    if (UPrintDialog::HasDefaultPrinter())
        GTEST_SKIP() << "this machine has a printer; the dialog would wait for a user";
    TestSupport::PrepareWindowOwner();
    TOpenResourceFile data(DataFolderResourcePath());
    ASSERT_TRUE(data.IsOpen()) << data.Path();

    PRINTDLGA record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = gAppWindow;
    record.Flags = PD_RETURNDC | PD_COLLATE | PD_NOSELECTION;
    record.nCopies = 1;
    TestSupport::TAlertDriver driver([](HWND dialog, TestSupport::TSeen&) { TestSupport::Click(dialog, 1); });
    EXPECT_FALSE(UPrintDialog::Run(record));
    const TestSupport::TSeen& seen = driver.Finish();
    ASSERT_TRUE(seen.found) << "no alert was shown";
    EXPECT_FALSE(seen.forced);
    EXPECT_NE(seen.message.find("no printer"), std::string::npos) << seen.message;
    EXPECT_EQ(record.hDC, nullptr);
}

} // namespace
