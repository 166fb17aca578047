/*
 * Three CPcmOutput destinations for PCM data: a file descriptor, a CByteQueue and a CNamedPipe,
 * each made by its factory function. Each destructor calls Close. The queue and pipe are held by
 * reference, so they must outlive the output made for them.
 */
#include "korrin/pcm_output.h"

#include "core/signals.h"
#include "core/unique_fd.h"
#include "core/write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

class CPcmFileOutput : public CPcmOutput {
public:
    explicit CPcmFileOutput(int fd) : m_fd(fd) {}
    ~CPcmFileOutput() override { Close(); }

    // The cancel event is ignored here; WriteAll is handed the whole buffer.
    std::error_code Write(const void* pData, size_t cbData, CEvent*) override
    {
        return WriteAll(m_fd.Get(), pData, cbData);
    }

    std::error_code Close() override
    {
        // Once the descriptor is no longer open, Close returns success without touching it.
        if (!m_fd.IsOpen())
            return {};
        return m_fd.Close();
    }

private:
    UniqueFd m_fd;
};

class CPcmQueueOutput : public CPcmOutput {
public:
    explicit CPcmQueueOutput(CByteQueue& queue) : m_queue(queue) {}
    ~CPcmQueueOutput() override { Close(); }

    std::error_code Write(const void* pData, size_t cbData, CEvent* pCancel) override
    {
        return m_queue.Write(pData, cbData, pCancel);
    }

    std::error_code Close() override
    {
        // The flag keeps a later Close, such as the destructor's, from closing the queue's write
        // end again.
        if (!m_bClosed)
            m_queue.CloseWrite();
        m_bClosed = true;
        return {};
    }

private:
    CByteQueue& m_queue;
    bool m_bClosed = false;
};

class CPcmPipeOutput : public CPcmOutput {
public:
    explicit CPcmPipeOutput(CNamedPipe& pipe) : m_pipe(pipe) {}
    ~CPcmPipeOutput() override { Close(); }

    std::error_code Write(const void* pData, size_t cbData, CEvent* pCancel) override
    {
        return m_pipe.Write(pData, cbData, pCancel);
    }

    std::error_code Close() override
    {
        m_pipe.Close();
        return {};
    }

private:
    CNamedPipe& m_pipe;
};

} // namespace

std::unique_ptr<CPcmOutput> CreatePcmFileOutput(const std::string& strPath, std::error_code& ec)
{
    IgnoreSigPipe(); // the path may be a FIFO whose reader can go away
    // O_TRUNC empties an existing file, and a new one is created readable and writable by its
    // owner only.
    const int fd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is read at once, before any other call can change it.
        ec.assign(errno, std::generic_category());
        return nullptr;
    }
    ec.clear();
    return std::make_unique<CPcmFileOutput>(fd);
}

std::unique_ptr<CPcmOutput> MakePcmQueueOutput(CByteQueue& queue)
{
    return std::make_unique<CPcmQueueOutput>(queue);
}

std::unique_ptr<CPcmOutput> MakePcmPipeOutput(CNamedPipe& pipe)
{
    return std::make_unique<CPcmPipeOutput>(pipe);
}
