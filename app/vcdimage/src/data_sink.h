// A write-only file that is opened on first use ("wb" through a 128 KB buffer) and remembers whether
// anything written to it failed, and why.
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
    // Why the first failed operation failed, in the system's words and naming the file; empty while
    // nothing failed.
    std::string GetError() const;

private:
    bool EnsureOpen();
    // Records the first failure's reason; false.
    bool Failed(int nError);

    const std::string m_path;
    FILE* m_file = nullptr;
    uint64_t m_position = 0;
    bool m_bFailed = false;
    int m_nError = 0;
};
