/*
 * Base of the job dialogs: runs the job set with SetJob on its own thread and turns the messages
 * it posts into OnMessage calls on the GUI thread. The first show calls OnInitDialog and then
 * starts the thread. When the job returns, the thread sets m_bJobDone and posts kJobThreadEnded,
 * which reaches OnJobThreadEnded. Dialogs that called EndWithJob finish through End, which stops a
 * failed job, waits for its thread, then rejects or accepts.
 */
#include "jobdialogs/job_dialog.h"

#include "jobdialogs/job_boxes.h"

#include "core/event.h"
#include "core/log.h"
#include "core/process.h"
#include "ui/ctrl_id.h"
#include "production/job_control.h"
#include "shellcore/string_table.h"
#include "ui/message_event.h"

#include <QApplication>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QWindowStateChangeEvent>

#include <chrono>
#include <mutex>

namespace {

std::mutex g_shutdownMutex;
std::function<void()> g_fnShutdown;

void PowerOff()
{
    TheLog().WriteLine("Shutting the computer down: the job asked to when done.");
    CChildProcess child;
    // Runs systemctl poweroff and waits for it; a failure to start or a nonzero exit is only
    // logged.
    if (const std::error_code ec = child.Start({.argv = {"systemctl", "poweroff"}})) {
        TheLog().WriteError("The computer could not be shut down: %s", ec.message().c_str());
        return;
    }
    child.WaitForExit(WAIT_INFINITE);
    if (child.ExitCode() != 0)
        TheLog().WriteError("The computer could not be shut down: systemctl ended with %d", child.ExitCode());
}

} // namespace

void SetShutdownCall(std::function<void()> fnShutdown)
{
    std::lock_guard lock(g_shutdownMutex);
    g_fnShutdown = std::move(fnShutdown);
}

void ShutdownComputer()
{
    std::function<void()> fn;
    {
        std::lock_guard lock(g_shutdownMutex);
        fn = g_fnShutdown;
    }
    // An installed call replaces the real power-off.
    if (fn)
        fn();
    else
        PowerOff();
}

CJobDialog::CJobDialog(QWidget* pParent) : QDialog(pParent) {}

CJobDialog::~CJobDialog()
{
    // What the job posts from now on finds no dialog to show it.
    m_bDestroying = true;
    // The join keeps the thread from outliving the dialog whose members it uses.
    WaitForJob();
}

HWND CJobDialog::NotifyWindow()
{
    return ui::WindowHandle(this);
}

void CJobDialog::WaitForJob()
{
    // Nothing to wait for when no thread was started or it was already joined.
    if (!m_thread.joinable())
        return;
    while (!m_bJobDone.load()) {
        // User input stays queued while the job's posted messages are handled; the 20 ms sleep
        // keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!m_bJobDone.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_thread.join();
    // What the job posted last is shown before the dialog goes.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CJobDialog::SetHintPicture(const QImage& picture)
{
    // The picture goes only into a label with id 1453, and only when the picture is not null.
    if (auto* label = qobject_cast<QLabel*>(ui::FindCtrl(this, 1453)); label != nullptr && !picture.isNull()) {
        label->setPixmap(QPixmap::fromImage(picture));
        label->show();
    }
}

bool CJobDialog::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QDialog::event(event);
    // Once destruction has begun, posted messages are swallowed without being handled.
    if (m_bDestroying)
        return true;
    CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    if (message.nMessage == kJobThreadEnded)
        OnJobThreadEnded();
    else
        OnMessage(message);
    return true;
}

void CJobDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog hidden on minimize and shown again would otherwise start the job a second time.
    if (m_bStarted)
        return;
    m_bStarted = true;
    OnInitDialog();
    StartJob();
}

void CJobDialog::StartJob()
{
    // With no job, or with a thread already started, this does nothing.
    if (!m_fnJob || m_thread.joinable())
        return;
    const HWND hWnd = NotifyWindow();
    m_thread = std::thread([this, hWnd] {
        m_fnJob();
        // Set before the post, so WaitForJob stops looping even before the end message is handled.
        m_bJobDone = true;
        // Behind whatever the job posted last, its end message among it.
        PostMessage(hWnd, kJobThreadEnded, 0, 0);
    });
}

void CJobDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    // The dialog goes out of sight with the main window; restoring the main window brings it back.
    QWidget* pMain = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    if (pMain != nullptr) {
        pMain->showMinimized();
        // The filter watches the main window for its restore, then shows the dialog again and
        // removes itself.
        pMain->installEventFilter(this);
    }
}

bool CJobDialog::eventFilter(QObject* pWatched, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && pWatched->isWidgetType() &&
        !(static_cast<QWidget*>(pWatched)->windowState() & Qt::WindowMinimized)) {
        pWatched->removeEventFilter(this);
        show();
    }
    return QDialog::eventFilter(pWatched, event);
}

void CJobDialog::EndWithJob(CJobControl& control, QPushButton* pCancel)
{
    m_pEndControl = &control;
    m_pEndCancel = pCancel;
    connect(pCancel, &QPushButton::clicked, this, &CJobDialog::reject);
}

void CJobDialog::End(bool bOk)
{
    // Only the first call ends the dialog.
    if (m_bEnding)
        return;
    m_bEnding = true;
    if (m_pEndCancel)
        m_pEndCancel->setEnabled(false);
    if (!bOk && m_pEndControl) {
        m_pEndControl->m_bStop = 1;
        m_pEndControl->CancelEvent().Set();
    }
    WaitForJob();
    if (!bOk) {
        QDialog::reject();
        return;
    }
    OnJobSucceeded();
    QDialog::accept();
}

void CJobDialog::reject()
{
    if (!m_pEndControl) {
        QDialog::reject();
        return;
    }
    if (m_bEnding)
        return;
    // A finished job ends without asking; a running one ends only after the user answers Yes.
    if (!IsJobDone() && !AskJobQuestion(this, IDS_VIDEO_CANCEL_QUESTION))
        return;
    setCursor(Qt::WaitCursor);
    End(false);
    unsetCursor();
}
