// The checked fixed-size arrays: every index is checked against the declared bounds.
#include <gtest/gtest.h>

#include "core/base/fixed_array.h"

namespace avistrel {
namespace {

TEST(FixedArrayTest, IndexOutsideDeclaredBoundsThrows) {
    FixedArray<double, 3, 2> a;
    a(3, 2) = 1.5;
    EXPECT_DOUBLE_EQ(a(3, 2), 1.5);
    EXPECT_THROW(a(4, 0), IndexError);
    EXPECT_THROW(a(0, 3), IndexError);
    EXPECT_THROW(a(-1, 0), IndexError);
    EXPECT_TRUE((FixedArray<double, 3, 2>::inBounds(0, 2)));
    EXPECT_FALSE((FixedArray<double, 3, 2>::inBounds(0, 3)));
}

}  // namespace
}  // namespace avistrel
