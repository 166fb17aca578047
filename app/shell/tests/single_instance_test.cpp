/*
 * Checks how start-ups sharing one program name coordinate through a lock file and a local socket
 * in the test's runtime folder. Lock waits for an earlier start-up. IsRunning tells whether an
 * instance already serves, and Publish starts serving and releases the start-up lock.
 * ActivateRunning hands a file to the serving instance, which raises its window and emits
 * HandedOver. Later starts run on a worker thread through RunLaterStart, so that the first
 * instance, on the test thread's event loop, can answer them.
 */
#include "shell/handover_message.h"
#include "shell/single_instance.h"

#include "testsupport/scoped_env.h"
#include "testsupport/scratch_folder.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Each test has a runtime folder of its own, so that its locks and socket meet nobody else's.
class SingleInstanceTest : public testing::Test {
protected:
    testsupport::ScratchFolder m_scratch;
    testsupport::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_scratch.Path().c_str()};

    std::filesystem::path RuntimeFile(const char* pszName) const { return m_scratch.Path() / "lumivane" / pszName; }
};

// Runs what a later start does on a thread of its own (its waits block), while this thread's event loop
// lets the running instance answer.
void RunLaterStart(const std::function<void()>& laterStart)
{
    // Atomic because the worker thread sets it while the test thread's wait loop reads it.
    std::atomic<bool> bDone = false;
    std::thread thread([&] {
        laterStart();
        bDone = true;
    });
    // qWaitFor keeps the test thread's event loop running for up to 20 seconds. That loop is what
    // lets the first instance serve the blocking later start.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bDone.load(); }, 20000));
    // Joined before returning, so the lambda's references to this frame's locals never outlive it.
    thread.join();
}

} // namespace

TEST_F(SingleInstanceTest, ALaterStartBringsTheFirstForwardAndHandsOverItsFileMadeAbsolute)
{
    QWidget mainWindow;
    // Minimized, so that the hand-over can be seen to restore the window.
    mainWindow.showMinimized();
    CSingleInstance first("Lumivane", &mainWindow);
    ASSERT_TRUE(first.Lock());
    ASSERT_FALSE(first.IsRunning());
    ASSERT_TRUE(first.Publish());
    // After Publish the start-up lock is released, so a start-up waiting in Lock can go on and
    // find the instance running.
    EXPECT_FALSE(first.IsLocked()) << "publishing lets waiting start-ups go on";
    QSignalSpy handedOver(&first, &CSingleInstance::HandedOver);

    bool bLocked = false, bRunning = false, bAcknowledged = false, bStillLocked = true;
    RunLaterStart([&] {
        CSingleInstance later("Lumivane", nullptr);
        bLocked = later.Lock();
        bRunning = later.IsRunning();
        // The relative path is sent as current_path()/album/trip.lmv, as checked below, and the
        // call returns only once the first instance has acknowledged it.
        bAcknowledged = later.ActivateRunning("album/trip.lmv", 0);
        bStillLocked = later.IsLocked();
    });
    EXPECT_TRUE(bLocked);
    EXPECT_TRUE(bRunning);
    EXPECT_TRUE(bAcknowledged);
    EXPECT_FALSE(bStillLocked);
    ASSERT_EQ(handedOver.count(), 1);
    // The first signal argument carries ActivateRunning's second argument, here 0; the second
    // carries the absolute path.
    EXPECT_EQ(handedOver[0][0].toUInt(), 0u);
    EXPECT_EQ(handedOver[0][1].toString().toStdString(), (std::filesystem::current_path() / "album/trip.lmv").string());
    EXPECT_FALSE(mainWindow.isMinimized());

    // Without a file the later start only brings the first forward.
    RunLaterStart([&] { EXPECT_TRUE(CSingleInstance("Lumivane", nullptr).ActivateRunning(nullptr, 0)); });
    ASSERT_EQ(handedOver.count(), 2);
    EXPECT_TRUE(handedOver[1][1].toString().isEmpty());
}

TEST_F(SingleInstanceTest, StartUpsWaitForEachOtherOnlyUntilTheFirstHasPublished)
{
    CSingleInstance first("Lumivane", nullptr);
    CSingleInstance later("Lumivane", nullptr);
    // The short limit makes the blocked Lock give up after 100 ms instead of waiting on the first,
    // which holds the lock until it publishes.
    later.SetWaitLimit(100ms);
    ASSERT_TRUE(first.Lock());
    EXPECT_FALSE(later.Lock()) << "the wait ends at its limit";
    ASSERT_TRUE(first.Publish());
    EXPECT_TRUE(later.Lock());
    EXPECT_TRUE(later.IsRunning());
    // A second Publish under the same name fails while the first instance serves.
    EXPECT_FALSE(later.Publish()) << "only one instance serves";
}

TEST_F(SingleInstanceTest, WhatAnEndedInstanceLeftBehindMakesTheNextStartTheFirst)
{
    {
        CSingleInstance ended("Lumivane", nullptr);
        ASSERT_TRUE(ended.Lock());
        ASSERT_TRUE(ended.Publish());
    }
    // A killed instance leaves its socket file behind.
    ASSERT_TRUE(std::filesystem::exists(RuntimeFile("instance.lock")));
    // Writes a stale file under the socket's own name. The next start must still lock, see no
    // running instance, publish over it and answer a hand-over.
    m_scratch.Write("lumivane/QSX_MMF_Lumivane", "left by a killed instance");

    QWidget mainWindow;
    CSingleInstance next("Lumivane", &mainWindow);
    ASSERT_TRUE(next.Lock());
    EXPECT_FALSE(next.IsRunning());
    ASSERT_TRUE(next.Publish());
    RunLaterStart([&] { EXPECT_TRUE(CSingleInstance("Lumivane", nullptr).ActivateRunning("/x.lmv", 0)); });
}

TEST_F(SingleInstanceTest, ALaterStartGivesUpOnAnInstanceThatDoesNotAnswerAndReleasesTheStartUpLock)
{
    // An instance on its way out: it still holds its lock but serves no socket any more.
    CSingleInstance probe("Lumivane", nullptr);
    ASSERT_TRUE(probe.Lock());
    probe.Unlock();
    // Takes an exclusive flock on the lock file directly, so the lock is held while no socket is
    // served; the probe above only created the folder and file.
    const int fd = open(RuntimeFile("instance.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);

    CSingleInstance later("Lumivane", nullptr);
    // 200 ms bounds the waits, so that giving up on the silent holder ends the test quickly.
    later.SetWaitLimit(200ms);
    ASSERT_TRUE(later.Lock());
    EXPECT_TRUE(later.IsRunning());
    EXPECT_FALSE(later.ActivateRunning("/x.lmv", 0));
    // A failed hand-over still releases the start-up lock.
    EXPECT_FALSE(later.IsLocked());
    close(fd);
}

TEST_F(SingleInstanceTest, APeerWhoseHandOverIsNoPathGetsNoAnswerAndNothingIsOpened)
{
    CSingleInstance first("Lumivane", nullptr);
    ASSERT_TRUE(first.Lock());
    ASSERT_TRUE(first.Publish());
    QSignalSpy handedOver(&first, &CSingleInstance::HandedOver);

    // Starts non-empty, so that an empty value afterwards shows readAll really returned nothing.
    QByteArray answer = "none";
    RunLaterStart([&] {
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(RuntimeFile("QSX_MMF_Lumivane").string()));
        ASSERT_TRUE(socket.waitForConnected(5000));
        // Sends an encoded hand-over with a relative path straight to the socket, skipping
        // ActivateRunning, which would have made it absolute. The server gives no answer and emits
        // no signal for it.
        socket.write(EncodeHandOver({0, QStringLiteral("relative/trip.lmv")}));
        socket.waitForBytesWritten(5000);
        socket.waitForDisconnected(5000);
        answer = socket.readAll();
    });
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(handedOver.count(), 0);
}
