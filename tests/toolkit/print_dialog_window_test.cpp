// The print dialog on a machine without a printer: the user is told so in
// the program's own alert, and nothing is printed.
#include "resource_files_fixture.h"

#include "support/alert_driver.h"
#include "support/window_shell.h"
#include "toolkit/w_UPrintDialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool HasDefaultPrinter()
{
    PRINTDLGA probe{};
    probe.lStructSize = sizeof probe;
    probe.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
    const BOOL found = PrintDlgA(&probe);
    GlobalFree(probe.hDevMode);
    GlobalFree(probe.hDevNames);
    return found != FALSE;
}

TEST(PrintDialog, WithoutAPrinterTheUserIsToldSo)
{
    if (HasDefaultPrinter())
        GTEST_SKIP() << "this machine has a printer; the dialog would wait for a user";
    TestSupport::PrepareWindowOwner();
    // As the start-up shell keeps it, for the dialog to restore.
    const FPUControl savedBefore = gSavedFPUControl;
    gSavedFPUControl = SaveFPUControl();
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
    gSavedFPUControl = savedBefore;
}

} // namespace
