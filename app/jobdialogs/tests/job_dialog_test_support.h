// What the job dialogs' tests share: a scripted answer to every box the dialogs show, a recorder in
// place of the shutdown, and a way to read a control's text.
#pragma once

#include "jobdialogs/job_boxes.h"
#include "jobdialogs/job_dialog.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"
#include "ui/percent_progress_ctrl.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>
#include <string>
#include <vector>

class JobDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetJobBoxHandler([this](QWidget*, const BurnQuestion& question) {
            m_boxes.push_back(question.nTextId != 0 ? std::to_string(question.nTextId) : question.strText);
            if (m_answers.empty())
                return EBoxAnswer::Ok;
            const EBoxAnswer eAnswer = m_answers.front();
            m_answers.pop_front();
            return eAnswer;
        });
        SetShutdownCall([this] { ++m_nShutdowns; });
    }
    void TearDown() override
    {
        SetJobBoxHandler({});
        SetShutdownCall({});
    }

    static std::string Text(QWidget* pDialog, int nId)
    {
        QWidget* pCtrl = ui::FindCtrl(pDialog, nId);
        if (auto* label = qobject_cast<QLabel*>(pCtrl))
            return label->text().toStdString();
        if (auto* bar = dynamic_cast<CPercentProgressCtrl*>(pCtrl))
            return bar->GetWindowText();
        ADD_FAILURE() << "no text control " << nId;
        return {};
    }
    static void Send(QWidget* pDialog, UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0, std::string payload = {})
    {
        ui::SendMessage(pDialog, nMessage, wParam, lParam, std::move(payload));
    }
    // Delivers what is queued until the predicate holds (a few seconds at most).
    template <typename Predicate>
    static bool PumpUntil(Predicate done)
    {
        for (int i = 0; i < 500 && !done(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    std::vector<std::string> m_boxes; // what each box said: its string id, or its text
    std::deque<EBoxAnswer> m_answers; // the answers, in order; then OK
    int m_nShutdowns = 0;
};
