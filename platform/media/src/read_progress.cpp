/*
 * Ties a thread to one CReadProgress and to the file it is reading, so that another thread can
 * list the files in use. A CBinding adds the thread's own Stream to the progress for its lifetime,
 * CReadingFile names the file for a scope and then puts back the name it replaced, and
 * NoteReadStep counts steps and calls the hook.
 */
#include "media/read_progress.h"

#include <algorithm>

struct CReadProgress::Stream {
    CReadProgress* pProgress = nullptr;
    const std::string* pFile = nullptr;
};

CReadProgress::Stream& CReadProgress::ThisThread()
{
    // One per thread; the progress keeps its address, so the binding must end before the thread
    // does.
    thread_local Stream stream;
    return stream;
}

std::vector<std::string> CReadProgress::GetFilesBeingRead() const
{
    std::vector<std::string> files;
    std::lock_guard lock(m_lock);
    // Two threads reading the same file list it once.
    for (const Stream* pStream : m_streams)
        if (pStream->pFile && std::find(files.begin(), files.end(), *pStream->pFile) == files.end())
            files.push_back(*pStream->pFile);
    return files;
}

CReadProgress::CBinding::CBinding(CReadProgress& progress) : m_progress(progress)
{
    Stream& stream = ThisThread();
    std::lock_guard lock(progress.m_lock);
    stream.pProgress = &progress;
    // The destructor finds the stream through ThisThread, so a binding must end on the thread that
    // made it.
    progress.m_streams.push_back(&stream);
}

CReadProgress::CBinding::~CBinding()
{
    Stream& stream = ThisThread();
    std::lock_guard lock(m_progress.m_lock);
    std::erase(m_progress.m_streams, &stream);
    stream.pProgress = nullptr;
}

void NoteReadStep()
{
    CReadProgress* pProgress = CReadProgress::ThisThread().pProgress;
    if (!pProgress)
        return;
    // Relaxed: a plain count that orders no other data.
    pProgress->m_nSteps.fetch_add(1, std::memory_order_relaxed);
    if (pProgress->m_stepHook)
        pProgress->m_stepHook(pProgress->m_stop);
}

// The watch reads the file under the progress's lock.
void CReadingFile::NameFile(const std::string* pFile)
{
    CReadProgress::Stream& stream = CReadProgress::ThisThread();
    // An unbound thread's stream is in no progress's list, so no other thread reads it.
    if (!stream.pProgress) {
        stream.pFile = pFile;
        return;
    }
    std::lock_guard lock(stream.pProgress->m_lock);
    stream.pFile = pFile;
}

// The previous name lets nested scopes restore the outer file when they end, in reverse order;
// strPath must outlive this object.
CReadingFile::CReadingFile(const std::string& strPath) : m_pPrevious(CReadProgress::ThisThread().pFile)
{
    NameFile(&strPath);
}

CReadingFile::~CReadingFile()
{
    NameFile(m_pPrevious);
}
