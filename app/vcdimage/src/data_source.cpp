/*
 * Reads a file through an abstract source that opens itself on first use and tracks its read
 * position. Each public method of VcdDataSource calls EnsureOpen before reaching the Do* hooks, so
 * the source can be used right after creation and again after Close. FileSource implements the
 * hooks with stdio through a 128 KB buffer. OpenFileSource takes the size from stat once at
 * creation, so Size reports that figure, not the file's current length.
 */
#include "vcdimage/data_source.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kFileBufferSize = 0x20000;

class FileSource final : public VcdDataSource {
public:
    FileSource(std::string path, int64_t size) : m_path(std::move(path)), m_size(size) {}
    ~FileSource() override { Close(); }

protected:
    bool DoOpen() override
    {
        m_file = std::fopen(m_path.c_str(), "rb");
        if (m_file)
            std::setvbuf(m_file, nullptr, _IOFBF, kFileBufferSize);
        return m_file != nullptr;
    }
    bool DoSeek(uint64_t position) override { return fseeko(m_file, static_cast<off_t>(position), SEEK_SET) == 0; }
    int64_t DoSize() override { return m_size; }
    size_t DoRead(void* buffer, size_t count) override
    {
        const size_t read = std::fread(buffer, 1, count, m_file);
        // A short read sets the stream's end or error flag; clearing it lets a later seek and read
        // go ahead normally.
        if (read < count)
            std::clearerr(m_file);
        return read;
    }
    void DoClose() override
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
    bool DoDelete() override { return unlink(m_path.c_str()) == 0; }

private:
    const std::string m_path;
    const int64_t m_size;
    FILE* m_file = nullptr;
};

} // namespace

bool VcdDataSource::EnsureOpen()
{
    if (!m_bOpened) {
        m_bOpened = DoOpen();
        // The position is reset even when opening fails, so a later successful open starts from 0.
        m_position = 0;
    }
    return m_bOpened;
}

bool VcdDataSource::Seek(uint64_t position)
{
    if (!EnsureOpen())
        return false;
    // Skips the fseeko when the tracked position already matches, e.g. Seek(0) right after
    // opening.
    if (position == m_position)
        return true;
    if (!DoSeek(position))
        return false;
    m_position = position;
    return true;
}

int64_t VcdDataSource::Size()
{
    return EnsureOpen() ? DoSize() : -1;
}

size_t VcdDataSource::Read(void* buffer, size_t count)
{
    if (!EnsureOpen())
        return 0;
    const size_t read = DoRead(buffer, count);
    // Advances only by the bytes actually read, so after a short read the tracked position still
    // matches the file.
    m_position += read;
    return read;
}

void VcdDataSource::Close()
{
    if (m_bOpened)
        DoClose();
    m_bOpened = false;
    m_position = 0;
}

bool VcdDataSource::Delete()
{
    // Closes first so the file is not held open while it is unlinked.
    Close();
    return DoDelete();
}

std::unique_ptr<VcdDataSource> OpenFileSource(const std::string& path)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0)
        return nullptr;
    return std::make_unique<FileSource>(path, static_cast<int64_t>(status.st_size));
}
