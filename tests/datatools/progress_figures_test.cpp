// The figures of the progress window: where the bar's black part ends and
// what the count box says, including the tasks that have no steps at all
// (an empty catalogue) and calls that report more than the whole task.
#include "datatools/TFeedbackWindow.h"

#include <gtest/gtest.h>

TEST(ProgressFigures, TheBarFillsInProportionAndNeverLeavesItsFrame)
{
    const struct {
        SInt32 left, right, total, remaining, edge;
    } cases[] = {
        {16, 324, 200, 150, 93},      // a quarter: 16 + 308 / 4
        {16, 324, 200, 200, 16},      // nothing done
        {16, 324, 200, 0, 324},       // all done
        {0, 10, 3, 2, 3},             // 3.33 is cut, not rounded
        {0, 10, 3, 1, 6},             // 6.67 too
        {16, 324, 0, 0, 16},          // no steps: empty, no division by zero
        {16, 324, 10, -5, 324},       // more done than the task holds
        {16, 324, 10, 25, 16},        // less than nothing done
        {0, 300, 0x7FFFFFFF, 0x3FFFFFFF, 150},   // counts near the 32-bit limit
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TFeedbackWindow::BarFillEdge(c.left, c.right, c.total, c.remaining), c.edge)
            << c.total << " steps, " << c.remaining << " left";
    }
}

TEST(ProgressFigures, TheBoxCountsStepsOrAWholePercentageDone)
{
    const struct {
        SInt32 done, total;
        Boolean percent;
        const char* text;
    } cases[] = {
        {0, 200, false, "0"},
        {150, 200, false, "150"},
        {250, 200, false, "250"},      // a count is shown as it is
        {0, 200, true, "0%"},
        {1, 3, true, "33%"},
        {2, 3, true, "66%"},           // cut, not rounded
        {3, 3, true, "100%"},
        {7, 3, true, "100%"},          // never above 100
        {-1, 3, true, "0%"},
        {0, 0, true, "0%"},            // no steps
        {0x7FFFFFFF, 0x7FFFFFFF, true, "100%"},   // no overflow on the way
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFeedbackWindow::CountText(c.done, c.total, c.percent), c.text) << c.done << "/" << c.total;
}
