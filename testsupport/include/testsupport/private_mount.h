// A small file system of the test's own on a folder, in a mount namespace private to the test process
// and the tools it starts: a full or read-only disk met without touching the machine's. The namespace
// is entered once, while the process still has one thread; it needs root (as CI has).
#pragma once

#include <cstdint>
#include <filesystem>

namespace testsupport {

class PrivateMount {
public:
    // A tmpfs of `bytes` on `folder`, which must exist. Throws std::runtime_error with the reason when
    // it cannot be mounted.
    PrivateMount(const std::filesystem::path& folder, uint64_t bytes);
    // Unmounts it, with whatever it holds.
    ~PrivateMount();
    PrivateMount(const PrivateMount&) = delete;
    PrivateMount& operator=(const PrivateMount&) = delete;

    // From now on nothing can be written there (or again, with false).
    void SetReadOnly(bool bReadOnly);

private:
    std::filesystem::path m_folder;
    uint64_t m_bytes;
};

} // namespace testsupport
