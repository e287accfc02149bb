#include "setuplogic/product_run.h"

#include <gtest/gtest.h>

#include "fake_system.h"

namespace {

// The name is a kernel object's: no backslash (it would name a namespace),
// bounded length, and one name for the spellings of one product.
TEST(ProductRunName, IsOneKernelNameForEverySpellingOfTheProduct) {
  EXPECT_EQ(ProductRunName("Foo"), ProductRunName("FOO"));
  EXPECT_NE(ProductRunName("Foo"), ProductRunName("Foo 2"));
  EXPECT_EQ(ProductRunName("Maker\\Foo").find('\\'), std::string::npos);
  EXPECT_LE(ProductRunName(std::string(5000, 'x')).size(), 200u);
}

TEST(ProductRun, IsHeldByOneRunAtATimeAndFreedWhenItGoes) {
  TFakeSystem system;
  {
    const TProductRun first(system, "Foo");
    const TProductRun second(system, "foo");
    const TProductRun other(system, "Bar");
    EXPECT_TRUE(first.Claimed());
    EXPECT_FALSE(second.Claimed());
    EXPECT_TRUE(other.Claimed());
  }
  EXPECT_TRUE(system.RunNames().empty());
  EXPECT_TRUE(TProductRun(system, "Foo").Claimed());
}

}  // namespace
