// The deep-sky objects' shared texture is made once; a second making is
// reported and keeps the texture there is.
#include "layers/MessierTextureMap.h"
#include "support/assertion_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(MessierTextureMap, IsMadeOnce)
{
    TestSupport::AssertionCollector reports;
    MakeMessierTextureMap();
    TPictTexture* first = GetMessierTextureMap();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reports.Count(), 0u);
    MakeMessierTextureMap();
    EXPECT_EQ(reports.Count("!(sTextureMap == 0)"), 1u);
    EXPECT_EQ(GetMessierTextureMap(), first);
}

} // namespace
