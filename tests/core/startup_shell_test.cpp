/*
 * Checks three start-up helpers that work through globals: the command tail kept as a Pascal
 * string, the program's folder, and the saved floating-point control state.
 */
#include "core/w_MacToolbox.h"

#include <gtest/gtest.h>

#include <string>

TEST(StartupShell, CommandTailKeepsOneTo254Characters)
{
    const struct {
        size_t length;
        // 255 characters would still fit a length byte, but a tail over 254 is dropped whole, not
        // cut.
        size_t kept;
    } cases[] = {{0, 0}, {1, 1}, {254, 254}, {255, 0}, {1000, 0}};
    for (const auto& c : cases) {
        std::string tail(c.length, 'q');
        KeepCommandTail(tail.c_str());
        EXPECT_EQ(gCommandLine[0], c.kept) << c.length;
        if (c.kept > 0) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(gCommandLine + 1), gCommandLine[0]), tail);
        }
    }
    KeepCommandTail(nullptr);
    EXPECT_EQ(gCommandLine[0], 0);
}

TEST(StartupShell, ProgramFolderKeepsItsBackslash)
{
    ASSERT_TRUE(KeepProgramFolder(nullptr));
    char program[MAX_PATH + 1];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string folder = gAppFolderPath;
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(std::string(program).substr(0, folder.size()), folder);
    // No backslash after the kept prefix means that the folder ends at the last one, just before
    // the file name.
    EXPECT_EQ(std::string(program).find('\\', folder.size()), std::string::npos);
}

TEST(StartupShell, FloatingPointStateIsRestoredWhole)
{
    FPUControl start = SaveFPUControl();
    FPUControl changed = start;
    // XOR flips both rounding bits, so the new value differs from the current one in any mode
    // while the other bits stay.
    changed.x87 = UInt16(changed.x87 ^ 0x0C00);         // rounding control
    changed.mxcsr = changed.mxcsr ^ 0x6000;              // rounding control
    LoadFPUControl(changed);
    FPUControl seen = SaveFPUControl();
    EXPECT_EQ(seen.x87, changed.x87);
    EXPECT_EQ(seen.mxcsr, changed.mxcsr);
    gSavedFPUControl = start;
    RestoreFPUControl();
    seen = SaveFPUControl();
    EXPECT_EQ(seen.x87, start.x87);
    EXPECT_EQ(seen.mxcsr, start.mxcsr);
}
