#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

// Warms the heap for the start-up: a block taken from the main thread's heap is written page
// by page on another core while the main thread sets the application up. Freed by Release(),
// its pages serve the windows, pictures and back buffers of the first paint without a page
// fault each (on virtual machines a first touch of a page costs about ten microseconds, and the
// first chart touches several megabytes). Release() stops the writing where it stands, so the
// main thread never waits for more than one page.
class CHeapWarmup
{
public:
    explicit CHeapWarmup(std::size_t bytes);
    ~CHeapWarmup();
    CHeapWarmup(const CHeapWarmup&) = delete;
    CHeapWarmup& operator=(const CHeapWarmup&) = delete;

    // Ends the warming and gives the block back to the heap; further calls do nothing.
    void Release();
    // Bytes written before Release() stopped the warming.
    std::size_t WarmedBytes() const { return m_warmed.load(); }

private:
    char* m_block = nullptr;
    std::size_t m_bytes = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<std::size_t> m_warmed{0};
    std::thread m_writer;
};
