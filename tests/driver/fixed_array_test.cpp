/*
 * Checks one-based indexing, storage with the first index fastest, and the exception for an index
 * out of bounds, on arrays of one to three dimensions.
 */
#include "records/fixed_array.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kavri {
namespace {

TEST(FixedArray, IndicesCountFromOneAndAreChecked) {
    Array2<int, 3, 2> a;
    a(1, 1) = 11;
    a(3, 1) = 31;
    a(1, 2) = 12;
    // The first index runs fastest.
    EXPECT_EQ(a.values()[0], 11);
    EXPECT_EQ(a.values()[2], 31);
    EXPECT_EQ(a.values()[3], 12);
    EXPECT_THROW(a(0, 1), std::out_of_range);
    EXPECT_THROW(a(4, 1), std::out_of_range);
    EXPECT_THROW(a(1, 3), std::out_of_range);

    Array3<float, 2, 2, 2> b;
    b(2, 2, 2) = 1.0f;
    // The offset is (2-1) + (2-1)*2 + (2-1)*4 = 7, the last of eight elements.
    EXPECT_EQ(b.values()[7], 1.0f);
    EXPECT_THROW(b(1, 1, 0), std::out_of_range);

    // Elements given no value are zero.
    const Array1<short, 4> c = makeArray1<short, 4>(5, 6);
    EXPECT_EQ(c(2), 6);
    EXPECT_EQ(c(4), 0);
    EXPECT_THROW(c(5), std::out_of_range);
}

}  // namespace
}  // namespace kavri
