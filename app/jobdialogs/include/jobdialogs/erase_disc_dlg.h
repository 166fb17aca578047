// The erase dialog: blanks the rewritable disc in the engine's recorder, quickly or fully, on a thread
// of its own, showing the time it takes; it closes when the erase has ended. A drive without a disc says
// so and the dialog stays.
#pragma once

#include "jobdialogs/job_dialog.h"

#include "production/erase_disc.h"

class CBurnEngine;
class QComboBox;
class QLabel;
class QPushButton;

class CEraseDiscDlg : public CJobDialog {
public:
    static constexpr int IDD = 218;
    static constexpr int IDC_METHOD = 1243;
    static constexpr int IDC_DESCRIPTION = 1263;

    explicit CEraseDiscDlg(CBurnEngine* pEngine, QWidget* pParent = nullptr, EraseDiscTiming timing = {});

    // The Erase button.
    void OnErase();

protected:
    void OnMessage(CMessage& message) override;
    void OnJobThreadEnded() override;

private:
    void ShowDescription();

    CBurnEngine* m_pEngine;
    EraseDiscTiming m_timing;
    QComboBox* m_pMethod;
    QLabel* m_pDescription;
    QPushButton* m_pErase;
    QPushButton* m_pCancel;
    std::string m_strFailure; // why the erase failed; empty after success
};
