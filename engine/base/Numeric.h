// Numeric: the one checked float-to-int conversion, for numbers that come from files.
#pragma once

#include <climits>
#include <cmath>

namespace engine {

// Truncates toward zero like a cast, without its undefined behaviour: values past the int range
// answer INT_MIN or INT_MAX, and NaN answers `ifNaN`.
inline int truncToInt(double v, int ifNaN = 0) {
    if (std::isnan(v)) return ifNaN;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

}  // namespace engine
