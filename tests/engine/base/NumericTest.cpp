// truncToInt: a cast's truncation inside the int range, saturation outside it, NaN answered.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/Numeric.h"
#include "engine/base/Value.h"

using engine::truncToInt;

namespace {

// Checks how doubles and text become int at the edges of the range, through truncToInt() and
// Value::asInt(). Fractions are cut towards zero, input beyond the range gives the nearer limit,
// and NaN gives 0 or the fallback passed in.
TEST(Numeric, TruncToIntSaturates) {
    const struct {
        double in;
        int out;
    } cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {2147483646.9, 2147483646},
        {2147483647.5, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483649.0, INT_MIN},
        {1e30, INT_MAX},
        {-1e30, INT_MIN},
        {INFINITY, INT_MAX},
        {-INFINITY, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(truncToInt(c.in), c.out) << c.in;
    EXPECT_EQ(truncToInt(NAN), 0);
    EXPECT_EQ(truncToInt(NAN, -7), -7);
}

TEST(Numeric, ValueAsIntStaysInRange) {
    EXPECT_EQ(engine::Value(1e30).asInt(), INT_MAX);
    EXPECT_EQ(engine::Value(-1e30).asInt(), INT_MIN);
    EXPECT_EQ(engine::Value(std::nan("")).asInt(), 0);
    // Text saturates as well, and reading stops at the first character that is no digit.
    EXPECT_EQ(engine::Value("99999999999").asInt(), INT_MAX);
    EXPECT_EQ(engine::Value("-12abc").asInt(), -12);
}

}  // namespace
