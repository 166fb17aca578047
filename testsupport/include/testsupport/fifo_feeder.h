// Stands in for a tool that writes into a FIFO (mkisofs streaming an image): a thread opens the FIFO for
// writing, writes the data and closes it, or with a hold event keeps its end open until that event is set
// (a tool that stalls); it sets `holding` once all its data is written and the hold has begun.
#pragma once

#include "core/event.h"

#include <cstdint>
#include <filesystem>
#include <thread>
#include <vector>

namespace testsupport {

class FifoFeeder {
public:
    FifoFeeder() = default;
    ~FifoFeeder() { Join(); }
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

    // The hold event, when given, must outlive the feeder or be set before it goes.
    void Start(const std::filesystem::path& fifo, std::vector<uint8_t> data, CEvent* pHold = nullptr);
    void Join();

    CEvent holding;

private:
    std::thread m_thread;
};

} // namespace testsupport
