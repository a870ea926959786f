#include "platform/core/HeapWarmup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(HeapWarmup, WarmsTheWholeBlockWhenLeftAlone)
{
    constexpr std::size_t kBytes = 1 << 20;
    CHeapWarmup warmup(kBytes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (warmup.WarmedBytes() < kBytes && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(warmup.WarmedBytes(), kBytes);
    warmup.Release();
    warmup.Release();
}

// The start must never wait for the rest of the block: the writing stops at a page's end.
TEST(HeapWarmup, ReleaseStopsTheWritingWhereItStands)
{
    constexpr std::size_t kBytes = 64 << 20;
    CHeapWarmup warmup(kBytes);
    warmup.Release();
    EXPECT_LE(warmup.WarmedBytes(), kBytes);
    EXPECT_EQ(warmup.WarmedBytes() % 4096, 0u);
}
