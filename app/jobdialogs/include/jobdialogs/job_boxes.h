// What a job asks or tells the user while its dialog runs: message boxes by string id, and the error
// report after a failure. A job's worker thread never shows a window: its questions run on the GUI
// thread while the worker waits for the answer. Tests put a handler in place of the boxes.
#pragma once

#include "production/dvd_job.h"
#include "production/web_album_generator.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

// An error report comes to the handler as a question with the error icon, the caption "Error report"
// and OK.
using JobBoxHandler = std::function<EBoxAnswer(QWidget* parent, const BurnQuestion& question)>;
// An empty handler restores the real boxes.
void SetJobBoxHandler(JobBoxHandler handler);

// Shows the box modally on the calling thread, which must be the GUI thread.
EBoxAnswer ShowJobBox(QWidget* parent, const BurnQuestion& question);
// The error report dialog with the text.
void ShowJobErrorReport(QWidget* parent, const std::string& strText);
// A yes-or-no question by string id with the question icon: true for Yes.
bool AskJobQuestion(QWidget* parent, uint32_t nTextId);
// After a job has ended: what it went without (a photo it could not read, a wait it shortened), in one
// box with the warning icon; nothing when there is nothing to tell.
void ShowJobWarnings(QWidget* parent, const std::vector<std::string>& warnings);

// The prompter the job cores get from their dialog: callable from any thread.
class CJobPrompter : public IDVDJobPrompter, public IWebAlbumPrompter {
public:
    explicit CJobPrompter(QWidget* parent) : m_pParent(parent) {}
    EBoxAnswer Ask(const BurnQuestion& question) override;
    void ReportError(const std::string& strText) override;
    void ShowError(const std::string& strText) override;

private:
    QWidget* m_pParent;
};

// Runs fn on the GUI thread and returns when it has run (at once when called there).
void RunOnGuiThread(const std::function<void()>& fn);
