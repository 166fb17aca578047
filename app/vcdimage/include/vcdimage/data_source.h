// Read-only byte sources of the disc image writer. Opening is lazy: every operation opens the source
// first when it is not open; closing resets the position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class VcdDataSource {
public:
    virtual ~VcdDataSource() = default;

    // Each returns false (or 0 bytes, or -1 for Size) when the source cannot be opened or fails.
    bool Seek(uint64_t position);
    int64_t Size();
    size_t Read(void* buffer, size_t count);
    void Close();
    // Removes what the source reads from (the file), closing it first.
    bool Delete();
    uint64_t Position() const { return m_position; }

protected:
    virtual bool DoOpen() = 0;
    virtual bool DoSeek(uint64_t position) = 0;
    virtual int64_t DoSize() = 0;
    virtual size_t DoRead(void* buffer, size_t count) = 0;
    virtual void DoClose() = 0;
    virtual bool DoDelete() = 0;

private:
    bool EnsureOpen();

    bool m_bOpened = false;
    uint64_t m_position = 0;
};

// A source on a file; null when the file's status cannot be read.
std::unique_ptr<VcdDataSource> OpenFileSource(const std::string& path);
