// A bounded in-memory pipe between two threads of this process, for streams that need more buffer than
// a kernel pipe holds (1 MB of decoded sound, 10 MB of disc sectors). One writer, one reader; the
// writer blocks while it is full, the reader while it is empty, and either wait also ends when the
// caller's cancel event is set.
#pragma once

#include "core/event.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>

class CByteQueue {
public:
    explicit CByteQueue(size_t cbCapacity);
    CByteQueue(const CByteQueue&) = delete;
    CByteQueue& operator=(const CByteQueue&) = delete;

    // Writes all of it, waiting for room. broken_pipe when the reader has closed (then or before),
    // operation_canceled when pCancel was set while waiting (part of the data may have gone).
    std::error_code Write(const void* pData, size_t cbData, CEvent* pCancel = nullptr);
    // Waits until some data is there and takes up to cbBuffer bytes of it. cbRead 0 with no error is the
    // end of the stream: the writer has closed and everything it wrote has been read.
    std::error_code Read(void* pBuffer, size_t cbBuffer, size_t& cbRead, CEvent* pCancel = nullptr);

    // The writer is done: the reader gets what is left, then the end of the stream.
    void CloseWrite();
    // The reader gives up: pending and later writes fail with broken_pipe.
    void CloseRead();

    size_t Capacity() const { return m_cbCapacity; }

private:
    template <class Ready>
    std::error_code WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, CEvent* pCancel,
                              Ready ready);

    const size_t m_cbCapacity;
    std::unique_ptr<uint8_t[]> m_buffer;
    size_t m_head = 0; // next byte to read
    size_t m_size = 0; // bytes held
    bool m_bWriteClosed = false;
    bool m_bReadClosed = false;
    std::mutex m_lock;
    std::condition_variable m_readable;
    std::condition_variable m_writable;
};
