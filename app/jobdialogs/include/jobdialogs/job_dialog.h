// What every production job dialog shares: the numbered messages its job posts reach OnMessage on the
// GUI thread; the job runs on a thread of its own, started when the dialog is first shown; every way
// the dialog ends waits, still delivering messages, until that thread has ended. Minimising the dialog
// hides it and minimises the main window.
#pragma once

#include "core/clock.h"
#include "core/messages.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <thread>

class CJobControl;
class QCheckBox;
class QImage;
class QPushButton;

// Powers the computer off when a job asked to ("Shutdown the computer when done"); tests put a
// recorder in its place. An empty call restores the real one.
void SetShutdownCall(std::function<void()> fnShutdown);
void ShutdownComputer();

class CJobDialog : public QDialog {
public:
    explicit CJobDialog(QWidget* pParent);
    ~CJobDialog() override;

    // The job to run on the dialog's thread; none: the dialog only shows what is posted to it.
    void SetJob(std::function<int()> fnJob) { m_fnJob = std::move(fnJob); }
    // The window handle the job posts to.
    HWND NotifyWindow();
    // The skin's banner above the progress.
    void SetHintPicture(const QImage& picture);
    // Whether the job's thread has ended (true when there is none).
    bool IsJobDone() const { return !m_thread.joinable() || m_bJobDone.load(); }

    // Cancel (the button, Escape, closing the window). A dialog that ends with its job asks while the
    // job runs, then stops it; any other closes.
    void reject() override;

protected:
    // The dialog's own message, behind the job's last: its thread has ended.
    static constexpr UINT kJobThreadEnded = 0x8000 + 31;

    virtual void OnMessage(CMessage& message) = 0;
    // Every job posts its end before its thread ends; a dialog still waiting then ends as after a
    // failure, so that it never waits for ever.
    virtual void OnJobThreadEnded() = 0;
    // Called once, just before the job starts.
    virtual void OnInitDialog() {}

    // The dialog ends with its job: pCancel rejects the dialog, End stops the job through the control
    // and disables pCancel.
    void EndWithJob(CJobControl& control, QPushButton* pCancel);
    // Once: stops the job unless it ended by itself (bOk), waits for its thread and closes, with OK
    // after OnJobSucceeded or with Cancel (the job has told of its failure).
    void End(bool bOk);
    virtual void OnJobSucceeded() {}

    // Starts the job's thread (once); the dialog's first showing does, unless the dialog did before.
    void StartJob();
    // Waits until the job's thread has ended, delivering every message but user input meanwhile.
    void WaitForJob();
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* pWatched, QEvent* event) override;

    QCheckBox* m_pShutdown = nullptr; // 1186, made by the dialog that has one

private:
    std::function<int()> m_fnJob;
    CJobControl* m_pEndControl = nullptr;
    QPushButton* m_pEndCancel = nullptr;
    bool m_bEnding = false;
    std::thread m_thread;
    std::atomic<bool> m_bJobDone{false};
    bool m_bStarted = false;
    bool m_bDestroying = false;
};
