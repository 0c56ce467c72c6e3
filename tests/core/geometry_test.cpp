#include "core/geometry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vorlen {
namespace {

TEST(Geometry, BoundsOfARectAreItsCornerAndSize) {
    EXPECT_EQ(boundsOf(Rect{-3, 10, 3, 778}), (Bounds{-3, 10, 6, 768}));
    EXPECT_EQ(boundsOf(Rect{}), (Bounds{}));
    EXPECT_EQ(boundsOf(Rect{5, 5, 2, 4}), (Bounds{5, 5, -3, -1})) << "edges the wrong way round give a negative size";
}

TEST(Geometry, BoundsOfARectWiderThan32BitsWrap) {
    EXPECT_EQ(boundsOf(Rect{INT32_MIN, 0, INT32_MAX, 1}), (Bounds{INT32_MIN, 0, -1, 1}));
}

}  // namespace
}  // namespace vorlen
