// A write-only file that is opened on first use ("wb" through a 128 KB buffer) and remembers whether
// anything written to it failed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class VcdDataSink {
public:
    explicit VcdDataSink(std::string path) : m_path(std::move(path)) {}
    ~VcdDataSink();
    VcdDataSink(const VcdDataSink&) = delete;
    VcdDataSink& operator=(const VcdDataSink&) = delete;

    // Each returns false when this or an earlier operation failed.
    bool Seek(uint64_t position);
    bool Write(const void* data, size_t count);
    bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Flushes and closes; false when any of the file's writing failed.
    bool Close();
    const std::string& Path() const { return m_path; }

private:
    bool EnsureOpen();

    const std::string m_path;
    FILE* m_file = nullptr;
    uint64_t m_position = 0;
    bool m_bFailed = false;
};
