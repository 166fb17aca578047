/*
 * A bounded ring buffer of bytes that carries data from a writing thread to a reading thread under
 * one mutex. Write blocks while the ring is full and Read blocks while it is empty. Both wait
 * through WaitUntil, each on its own condition variable, and each wakes the other side after
 * moving bytes. CloseRead makes pending and later writes fail with broken_pipe. CloseWrite lets a
 * blocked Read return zero bytes once the ring is drained.
 */
#include "core/byte_queue.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

// A blocked side looks at the cancel event this often; CEvent cannot wake our condition variables.
constexpr auto CANCEL_POLL_INTERVAL = std::chrono::milliseconds(10);

} // namespace

// A capacity of 0 is raised to 1, so the modulo arithmetic on m_cbCapacity never divides by zero.
CByteQueue::CByteQueue(size_t cbCapacity)
    : m_cbCapacity(std::max<size_t>(cbCapacity, 1)), m_buffer(new uint8_t[m_cbCapacity])
{}

template <class Ready>
std::error_code CByteQueue::WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, CEvent* pCancel,
                                      Ready ready)
{
    // The predicate is checked before every wait, so a ready state never waits and spurious
    // wake-ups are harmless.
    while (!ready()) {
        if (pCancel && pCancel->IsSet())
            return std::make_error_code(std::errc::operation_canceled);
        if (pCancel)
            cv.wait_for(lock, CANCEL_POLL_INTERVAL);
        else
            cv.wait(lock);
    }
    return {};
}

std::error_code CByteQueue::Write(const void* pData, size_t cbData, CEvent* pCancel)
{
    auto p = static_cast<const uint8_t*>(pData);
    std::unique_lock lock(m_lock);
    while (cbData > 0) {
        std::error_code ec =
            WaitUntil(lock, m_writable, pCancel, [this] { return m_bReadClosed || m_size < m_cbCapacity; });
        if (ec)
            return ec;
        if (m_bReadClosed)
            return std::make_error_code(std::errc::broken_pipe);
        // Fill the free space up to the end of the ring, then (next round) from its start.
        const size_t tail = (m_head + m_size) % m_cbCapacity;
        // Example: capacity 8, head 6, size 1 gives tail 7 and 7 bytes free but only 1 up to the
        // end, so 1 byte goes now and the rest wraps to index 0 next round.
        const size_t cb = std::min({cbData, m_cbCapacity - m_size, m_cbCapacity - tail});
        std::memcpy(&m_buffer[tail], p, cb);
        m_size += cb;
        p += cb;
        cbData -= cb;
        m_readable.notify_one();
    }
    return {};
}

std::error_code CByteQueue::Read(void* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel)
{
    cbRead = 0;
    // A zero-length buffer returns at once without waiting, so it cannot tell end of data from an
    // empty ring.
    if (cbBuffer == 0)
        return {};
    auto p = static_cast<uint8_t*>(pBuffer);
    std::unique_lock lock(m_lock);
    std::error_code ec = WaitUntil(lock, m_readable, pCancel, [this] { return m_size > 0 || m_bWriteClosed; });
    if (ec)
        return ec;
    // When CloseWrite woke the wait with nothing buffered, this loop does not run and cbRead stays
    // 0, which is how the reader sees end of data.
    while (cbRead < cbBuffer && m_size > 0) {
        const size_t cb = std::min({cbBuffer - cbRead, m_size, m_cbCapacity - m_head});
        std::memcpy(p + cbRead, &m_buffer[m_head], cb);
        m_head = (m_head + cb) % m_cbCapacity;
        m_size -= cb;
        cbRead += cb;
    }
    m_writable.notify_one();
    return {};
}

void CByteQueue::CloseWrite()
{
    std::lock_guard guard(m_lock);
    m_bWriteClosed = true;
    m_readable.notify_all();
}

void CByteQueue::CloseRead()
{
    std::lock_guard guard(m_lock);
    m_bReadClosed = true;
    m_writable.notify_all();
}
