/*
 * Shows the message boxes that jobs need, either through Qt or through a handler installed with
 * SetJobBoxHandler, which takes every box and report while it is set. CJobPrompter lets a job
 * thread ask the user. Each of its requests runs on the GUI thread through RunOnGuiThread and
 * blocks the worker until it is answered.
 */
#include "jobdialogs/job_boxes.h"

#include "jobdialogs/box_kinds.h"

#include "shelldialogs/report_dialogs.h"
#include "shellcore/localization.h"
#include "ui/shared_utils.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

std::mutex g_handlerMutex;
JobBoxHandler g_handler;

// The handler is copied under the lock, so replacing it while a box is up does not affect the call
// already in progress.
JobBoxHandler CurrentHandler()
{
    std::lock_guard lock(g_handlerMutex);
    return g_handler;
}

// Closing the box answers as its last button does (Cancel or No).
EBoxAnswer FromQtButton(int nButton, EBoxButtons eButtons)
{
    switch (nButton) {
    case QMessageBox::Ok: return EBoxAnswer::Ok;
    case QMessageBox::Retry: return EBoxAnswer::Retry;
    case QMessageBox::Yes: return EBoxAnswer::Yes;
    case QMessageBox::No: return EBoxAnswer::No;
    default: break;
    }
    // For example, Yes/No boxes answer No, Ok boxes answer Ok, and every other button set answers
    // Cancel.
    if (eButtons == EBoxButtons::YesNo)
        return EBoxAnswer::No;
    return eButtons == EBoxButtons::Ok ? EBoxAnswer::Ok : EBoxAnswer::Cancel;
}

} // namespace

void SetJobBoxHandler(JobBoxHandler handler)
{
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

EBoxAnswer ShowJobBox(QWidget* parent, const BurnQuestion& question)
{
    if (const JobBoxHandler handler = CurrentHandler())
        return handler(parent, question);
    QMessageBox box(ToQtIcon(question.eIcon),
                    QString::fromStdString(question.strCaption.empty() ? GetProductName() : question.strCaption),
                    QString::fromStdString(question.strText), ToQtButtons(question.eButtons), parent);
    return FromQtButton(box.exec(), question.eButtons);
}

void ShowJobErrorReport(QWidget* parent, const std::string& strText)
{
    if (const JobBoxHandler handler = CurrentHandler()) {
        BurnQuestion report;
        report.strText = strText;
        report.strCaption = "Error report";
        report.eIcon = EBoxIcon::Error;
        // The handler's answer is dropped, since a report has nothing to answer.
        handler(parent, report);
        return;
    }
    CErrorReportDlg dialog(strText, parent);
    dialog.exec();
}

bool AskJobQuestion(QWidget* parent, uint32_t nTextId)
{
    // Only an explicit Yes counts; closing the box answers No.
    return ShowJobBox(parent, QuestionById(nTextId, EBoxIcon::Question, EBoxButtons::YesNo)) == EBoxAnswer::Yes;
}

void ShowJobWarnings(QWidget* parent, const std::vector<std::string>& warnings)
{
    if (warnings.empty())
        return;
    // A folder of unreadable photos would make a box taller than the screen: five long warnings fit
    // on a 768-line one.
    constexpr size_t kShown = 5;
    BurnQuestion box;
    for (size_t i = 0; i < std::min(warnings.size(), kShown); ++i)
        box.strText += (i ? "\n\n" : "") + warnings[i];
    if (warnings.size() > kShown)
        box.strText += "\n\nAnd " + std::to_string(warnings.size() - kShown) + " more warnings.";
    box.eIcon = EBoxIcon::Warning;
    ShowJobBox(parent, box);
}

void RunOnGuiThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    // On the GUI thread the call runs at once; a blocking queued call from that thread would wait
    // on itself.
    if (QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    // The GUI thread keeps delivering queued calls while it waits for a job to end, so the worker's
    // question is answered even then.
    QMetaObject::invokeMethod(app, fn, Qt::BlockingQueuedConnection);
}

EBoxAnswer CJobPrompter::Ask(const BurnQuestion& question)
{
    // Cancel remains the answer only if the call never runs; the lambda writes the result before
    // the blocking call returns.
    EBoxAnswer eAnswer = EBoxAnswer::Cancel;
    RunOnGuiThread([&] { eAnswer = ShowJobBox(m_pParent, question); });
    return eAnswer;
}

void CJobPrompter::ReportError(const std::string& strText)
{
    RunOnGuiThread([&] { ShowJobErrorReport(m_pParent, strText); });
}

void CJobPrompter::ShowError(const std::string& strText)
{
    BurnQuestion box;
    box.strText = strText;
    box.eIcon = EBoxIcon::Error;
    // Sent through Ask so that it reaches the GUI thread; the answer is ignored.
    Ask(box);
}
