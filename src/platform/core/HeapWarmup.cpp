/*
 * Writes a heap block page by page on a second thread, so that its pages already have memory
 * behind them when the block is freed.
 */
#include "platform/core/HeapWarmup.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::uintptr_t kHugePage = 2u << 20;

// Where the system allows it, the block's whole 2 MB pages are taken as huge pages: one fault
// each instead of 512.
void AskForHugePages(char* block, std::size_t bytes)
{
    // Rounds the start up and the end down: a block from 1 MB to 7 MB asks for 2 MB to 6 MB, and a
    // small one may contain no whole huge page.
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

CHeapWarmup::CHeapWarmup(std::size_t bytes)
    : m_block(static_cast<char*>(std::malloc(bytes)))
    , m_bytes(m_block ? bytes : 0)
{
    // Without a block no thread starts.
    if (!m_block)
        return;
    m_writer = std::thread([this] {
        AskForHugePages(m_block, m_bytes);
        std::size_t done = 0;
        while (done < m_bytes && !m_stop.load(std::memory_order_relaxed)) {
            const std::size_t step = std::min(kPage, m_bytes - done);
            std::memset(m_block + done, 0, step);
            done += step;
            m_warmed.store(done, std::memory_order_relaxed);
        }
    });
}

CHeapWarmup::~CHeapWarmup()
{
    Release();
}

void CHeapWarmup::Release()
{
    // The writer must have ended before the block is freed. A second call joins nothing and frees
    // null.
    m_stop = true;
    if (m_writer.joinable())
        m_writer.join();
    std::free(m_block);
    m_block = nullptr;
}
