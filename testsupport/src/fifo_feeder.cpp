#include "testsupport/fifo_feeder.h"

#include "core/unique_fd.h"
#include "core/write_all.h"

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

void FifoFeeder::Start(const std::filesystem::path& fifo, std::vector<uint8_t> data, CEvent* pHold)
{
    Join();
    holding.Reset();
    m_thread = std::thread([this, fifo, data = std::move(data), pHold] {
        const UniqueFd fd(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
        const bool bDelivered = fd.IsOpen() && !WriteAll(fd.Get(), data.data(), data.size());
        if (pHold != nullptr) {
            if (bDelivered) // an open or a write that failed leaves the waiter to time out
                holding.Set();
            pHold->Wait(10000);
        }
    });
}

void FifoFeeder::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace testsupport
