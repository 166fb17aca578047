/*
 * Keeps a single running instance per instance name. A startup flock makes concurrent starts take
 * turns, and the first one publishes by holding an instance lock file and listening on a local
 * socket named from the instance name. A later start that finds the instance lock held sends its
 * path and value over that socket and waits for a one-byte acknowledgement. The running instance
 * then raises its window and emits HandedOver. Publish and ActivateRunning both release the
 * startup lock, so each start holds it only until it has decided which role it plays.
 */
#include "shell/single_instance.h"

#include "core/files.h"
#include "core/log.h"
#include "shell/handover_message.h"

#include <QApplication>
#include <QByteArrayView>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kLockPollInterval{20};

// Opens (creating) a lock file of the runtime folder; closed when nothing could be opened (errno set).
UniqueFd OpenLockFile(const std::filesystem::path& path)
{
    // O_NOFOLLOW refuses a symlink at the lock's name, mode 0600 limits a newly created file to
    // its owner, and O_CLOEXEC keeps the descriptor out of child processes.
    return UniqueFd(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}

// An exclusive flock without waiting: true when taken, false with errno set otherwise.
bool TryLockExclusive(int fd)
{
    // Retries when a signal interrupts the call, so EINTR never reads as a lock failure.
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Narrows the count to int for Qt waits and log formatting.
int Milliseconds(std::chrono::milliseconds duration)
{
    return static_cast<int>(duration.count());
}

} // namespace

CSingleInstance::CSingleInstance(std::string strInstanceName, QWidget* pMainWindow)
    : QObject(pMainWindow), m_strInstanceName(std::move(strInstanceName))
{}

CSingleInstance::~CSingleInstance()
{
    Unlock();
    if (m_pServer)
        m_pServer->close(); // before the instance lock goes, so no later start finds our socket answering
}

// On failure, path is left untouched and the reason is logged.
bool CSingleInstance::RuntimePath(const char* pszName, std::filesystem::path& path) const
{
    std::filesystem::path folder;
    if (const std::error_code error = GetUserRuntimeFolder(folder)) {
        TheLog().WriteError("Single instance: no runtime folder: %s", error.message().c_str());
        return false;
    }
    path = folder / pszName;
    return true;
}

// Polls every 20 ms until m_waitLimit runs out. EWOULDBLOCK means another start holds the lock,
// and any other error gives up at once. A false result lets the caller carry on without the lock.
bool CSingleInstance::Lock()
{
    if (IsLocked())
        return true;
    std::filesystem::path path;
    if (!RuntimePath("startup.lock", path))
        return false;
    UniqueFd fd = OpenLockFile(path);
    if (!fd.IsOpen()) {
        TheLog().WriteError("Single instance: cannot open %s: %s", path.c_str(), strerror(errno));
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + m_waitLimit;
    while (!TryLockExclusive(fd.Get())) {
        if (errno != EWOULDBLOCK) {
            TheLog().WriteError("Single instance: cannot lock %s: %s", path.c_str(), strerror(errno));
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            TheLog().WriteError("Single instance: another start-up held %s for %d ms; starting without it",
                                path.c_str(), Milliseconds(m_waitLimit));
            return false;
        }
        std::this_thread::sleep_for(kLockPollInterval);
    }
    // Moving the descriptor into the member keeps the flock. If it stayed local, it would close
    // and release the lock on return.
    m_startupLock = std::move(fd);
    return true;
}

void CSingleInstance::Unlock()
{
    m_startupLock.Reset();
}

// An instance that holds the lock itself always counts as running.
bool CSingleInstance::IsRunning() const
{
    if (m_instanceLock.IsOpen())
        return true;
    std::filesystem::path path;
    if (!RuntimePath("instance.lock", path))
        return false;
    // Our own probe on a fresh descriptor: it is refused exactly while some instance holds the lock.
    const UniqueFd probe = OpenLockFile(path);
    // When the probe does get the lock, it holds it only until the descriptor closes on return. A
    // lock file that cannot be opened counts as no instance running.
    return probe.IsOpen() && !TryLockExclusive(probe.Get()) && errno == EWOULDBLOCK;
}

// The instance lock is taken before the socket is served, and the startup lock is released only
// after listening succeeds. A start waiting in Lock therefore sees a lock and an answering socket
// together.
bool CSingleInstance::Publish()
{
    if (IsRunning())
        return false;
    std::filesystem::path lockPath, socketPath;
    if (!RuntimePath("instance.lock", lockPath) || !RuntimePath(GetMappingName().toUtf8().constData(), socketPath))
        return false;
    UniqueFd fd = OpenLockFile(lockPath);
    if (!fd.IsOpen() || !TryLockExclusive(fd.Get())) {
        TheLog().WriteError("Single instance: cannot take %s: %s", lockPath.c_str(), strerror(errno));
        return false;
    }
    // Holding the instance lock, any socket left at the name is an earlier instance's leftover.
    const QString socketName = QString::fromStdString(socketPath.string());
    QLocalServer::removeServer(socketName);
    auto* pServer = new QLocalServer(this);
    // Restricts connections to the current user.
    pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!pServer->listen(socketName)) {
        TheLog().WriteError("Single instance: cannot serve %s: %s", socketPath.c_str(),
                            pServer->errorString().toUtf8().constData());
        // On failure, fd goes out of scope and releases the instance lock with it.
        delete pServer;
        return false;
    }
    connect(pServer, &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    m_pServer = pServer;
    m_instanceLock = std::move(fd);
    Unlock();
    return true;
}

void CSingleInstance::OnNewConnection()
{
    // Drains every pending connection. Each socket deletes itself once it disconnects. Data
    // already buffered is parsed at once instead of waiting for the next readyRead.
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] { OnReadyRead(pSocket); });
        if (pSocket->bytesAvailable() > 0)
            OnReadyRead(pSocket);
    }
}

void CSingleInstance::OnReadyRead(QLocalSocket* pSocket)
{
    // What has arrived so far waits in the socket's buffer until the whole hand-over is there; a peek
    // never takes more than one hand-over can hold.
    const QByteArray received = pSocket->peek(8 + kMaxHandOverPathBytes + 1);
    HandOver handOver;
    switch (ParseHandOver(received, handOver)) {
    case EHandOverParse::NeedMore: return;
    case EHandOverParse::Invalid:
        TheLog().WriteError("Single instance: a later start sent %lld bytes that are no hand-over",
                            static_cast<long long>(received.size()));
        pSocket->abort();
        return;
    case EHandOverParse::Complete: break;
    }
    // The parsed bytes are only now discarded. The one-byte acknowledgement is flushed before
    // disconnecting so the sender can read it.
    pSocket->readAll();
    pSocket->write(&kHandOverAcknowledged, 1);
    pSocket->flush();
    pSocket->disconnectFromServer();
    // The window is raised before the signal, so handlers run with the window already in front.
    BringWindowForward();
    emit HandedOver(handOver.nValue, handOver.strPath);
}

void CSingleInstance::BringWindowForward() const
{
    QWidget* pWindow = GetWindowToPublish();
    if (!pWindow)
        return;
    if (pWindow->isMinimized())
        pWindow->showNormal();
    // A modal dialog in front of the window is what the user must see first.
    QWidget* pFront = QApplication::activeModalWidget();
    if (!pFront)
        pFront = pWindow;
    pFront->raise();
    pFront->activateWindow();
}

// The path is made absolute because the running instance may have a different working directory. A
// path that fails to resolve or is not valid UTF-8 is dropped, and the window is still brought
// forward. The connect, write and read waits each get the full wait limit. Only the
// acknowledgement byte makes the result true, and the startup lock is released either way.
bool CSingleInstance::ActivateRunning(const char* pszPath, uint32_t nValue)
{
    HandOver handOver;
    handOver.nValue = nValue;
    if (pszPath && *pszPath) {
        std::error_code error;
        const std::string path = std::filesystem::absolute(pszPath, error).lexically_normal().string();
        if (error || !QByteArrayView(path).isValidUtf8())
            TheLog().WriteError("Single instance: %s cannot be handed over; only showing the running instance",
                                pszPath);
        else
            handOver.strPath = QString::fromStdString(path);
    }
    std::filesystem::path socketPath;
    bool bAcknowledged = false;
    if (RuntimePath(GetMappingName().toUtf8().constData(), socketPath)) {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(socketPath.string()));
        const int limit = Milliseconds(m_waitLimit);
        if (socket.waitForConnected(limit)) {
            socket.write(EncodeHandOver(handOver));
            if (socket.waitForBytesWritten(limit) && socket.waitForReadyRead(limit))
                bAcknowledged = socket.read(1) == QByteArray(1, kHandOverAcknowledged);
        }
        if (!bAcknowledged)
            TheLog().WriteError("Single instance: the running instance did not answer: %s",
                                socket.errorString().toUtf8().constData());
    }
    Unlock();
    return bAcknowledged;
}

QString CSingleInstance::GetMappingName() const
{
    // The socket name comes from the instance name, so differently named instances do not share a
    // socket.
    return QStringLiteral("QSX_MMF_") + QString::fromStdString(m_strInstanceName);
}

QWidget* CSingleInstance::GetWindowToPublish() const
{
    // The parent given at construction is resolved to its top-level window, and a parent that is
    // not a widget gives null.
    auto* pWindow = qobject_cast<QWidget*>(parent());
    return pWindow ? pWindow->window() : nullptr;
}
