// Only one copy of the program runs per user. Start-ups take "startup.lock" in the per-user runtime
// folder in turn; the first instance then holds "instance.lock" for as long as its guard lives and
// serves a local socket there, through which a later start brings it forward and hands over the
// project named on its command line. A lock that is free means no instance runs, whatever files an
// earlier one left behind: a later start then simply becomes the first.
#pragma once

#include "core/unique_fd.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

class QLocalServer;
class QLocalSocket;
class QWidget;

class CSingleInstance : public QObject {
    Q_OBJECT

public:
    // How long a start waits for another start-up, and a second start for the running instance.
    static constexpr std::chrono::milliseconds kDefaultWaitLimit{30000};

    // The guard belongs to the main window, which a later start brings forward.
    CSingleInstance(std::string strInstanceName, QWidget* pMainWindow);
    ~CSingleInstance() override;
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    void SetWaitLimit(std::chrono::milliseconds limit) { m_waitLimit = limit; }

    // Waits while another start-up holds the start-up lock, at most the wait limit. False (logged) when
    // the wait ran out or the lock file cannot be had; the start goes on without it.
    bool Lock();
    void Unlock();
    bool IsLocked() const { return m_startupLock.IsOpen(); }

    // An instance holds the instance lock: this one, once it has published, or another process.
    bool IsRunning() const;

    // Takes the instance lock, serves the hand-over socket and releases the start-up lock. False when
    // an instance already runs or the lock or socket cannot be had (logged); the start-up lock is then
    // kept until Unlock or the guard's end.
    bool Publish();

    // Brings the running instance forward and hands over pszPath (made absolute here; null or empty:
    // nothing to open) with nValue. True when the running instance acknowledged it within the wait
    // limit. Releases the start-up lock on every path.
    bool ActivateRunning(const char* pszPath, uint32_t nValue);

    virtual QString GetMappingName() const;
    // The window a later start brings forward: the main window the guard belongs to, or null.
    virtual QWidget* GetWindowToPublish() const;

signals:
    // A later start handed over a project to open (an empty path: it only asked to be shown). The
    // window has already been brought forward.
    void HandedOver(uint32_t nValue, const QString& strPath);

private:
    bool RuntimePath(const char* pszName, std::filesystem::path& path) const;
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* pSocket);
    void BringWindowForward() const;

    std::string m_strInstanceName;
    std::chrono::milliseconds m_waitLimit = kDefaultWaitLimit;
    UniqueFd m_startupLock;
    UniqueFd m_instanceLock; // held from Publish to the guard's end
    QLocalServer* m_pServer = nullptr;
};
