#pragma once

// Timing of the benchmarks: the best of several rounds, the one least disturbed by the rest of
// the machine.
#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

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

// As above, with an untimed set-up before each round.
template <class Setup, class F>
double BestMs(int rounds, Setup&& setup, F&& run)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        setup();
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Two runs timed in turn, a b a b ..., so that both see the machine as it is at the time; the
// best time of each.
template <class A, class B>
std::pair<double, double> BestMsInTurn(int rounds, A&& a, B&& b)
{
    double bestA = std::numeric_limits<double>::max();
    double bestB = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        bestA = std::min(bestA, BestMs(1, a));
        bestB = std::min(bestB, BestMs(1, b));
    }
    return {bestA, bestB};
}

} // namespace bench
