#pragma once

#include <cstdlib>

namespace print {

// The framework's rounding multiply-divide: halves away from zero; -1 for a divisor of 0.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long num = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (num < 0) != (c < 0);
    const long long q = (std::llabs(num) + half) / std::llabs(c);
    return int(negative ? -q : q);
}

} // namespace print
