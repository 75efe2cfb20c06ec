#pragma once

#include "toolbox/TbGeometry.h"

// Rectangles compared edge by edge, so that a test can say which differed
// through EXPECT_TRUE's own message.
inline bool SameRect(const QDRect& a, const QDRect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
