#include "spawn_thread.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

class CSpawnThread {
public:
    pid_t Owner() const { return m_owner; }

    void Start()
    {
        // Blocked in the thread: the process's signals go to the threads that expect them.
        sigset_t all, old;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &old);
        std::thread(&CSpawnThread::Serve, this).detach();
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }

    void Run(const std::function<void()>& fn)
    {
        const std::lock_guard caller(m_callerLock);
        std::unique_lock lock(m_lock);
        m_pCall = &fn;
        m_bDone = false;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_bDone; });
    }

private:
    [[noreturn]] void Serve()
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            m_changed.wait(lock, [this] { return m_pCall != nullptr; });
            (*m_pCall)();
            m_pCall = nullptr;
            m_bDone = true;
            m_changed.notify_all();
        }
    }

    const pid_t m_owner = getpid();
    std::mutex m_callerLock;
    std::mutex m_lock;
    std::condition_variable m_changed;
    const std::function<void()>* m_pCall = nullptr;
    bool m_bDone = false;
};

// Never freed: the thread serves until the process ends. A fork()ed process finds its parent's here,
// whose thread it does not have, and replaces it without touching it (its locks may be held for good).
std::atomic<CSpawnThread*> g_pThread{nullptr};

CSpawnThread& ThisProcessesThread()
{
    CSpawnThread* pThread = g_pThread.load();
    while (!pThread || pThread->Owner() != getpid()) {
        auto* pFresh = new CSpawnThread;
        if (g_pThread.compare_exchange_strong(pThread, pFresh)) {
            pFresh->Start();
            return *pFresh;
        }
        delete pFresh; // another caller made it first; pThread is now theirs
    }
    return *pThread;
}

} // namespace

void RunOnSpawnThread(const std::function<void()>& fn)
{
    ThisProcessesThread().Run(fn);
}
