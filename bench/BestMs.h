#pragma once

// Timing of the benchmarks: the best of several rounds, the one least disturbed by the rest of
// the machine.
#include <algorithm>
#include <chrono>
#include <limits>

namespace bench {

template <class F>
double BestMs(int rounds, F&& run)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace bench
