// The web album job's progress dialog: which album is being made and its progress. At a successful end
// it congratulates the user and hands the first album's index page to the burn view, which opens it;
// after a failure or a cancel it closes with Cancel (the generator has told of its errors).
#pragma once

#include "jobdialogs/job_dialog.h"

#include <functional>
#include <string>

class CJobControl;
class CPercentProgressCtrl;
class QLabel;
class QPushButton;

// Posted to the burn view at a successful end with the index page's path as its payload (empty: none).
constexpr UINT WM_WEBALBUM_OPEN_INDEX = 10513;

class CWebAlbumDlg : public CJobDialog {
public:
    static constexpr int IDD = 378;
    static constexpr int IDC_MESSAGE = 1263;
    static constexpr int IDC_PROGRESS = 1264;

    // fnIndexPath gives the first written album's index page once the job has ended.
    CWebAlbumDlg(CJobControl& control, int nAlbumCount, std::function<std::string()> fnIndexPath,
                 QWidget* pParent = nullptr);

    // The burn view told at the end; 0: none.
    void SetOwnerView(HWND hView) { m_hOwnerView = hView; }

protected:
    void OnInitDialog() override;
    void OnMessage(CMessage& message) override;
    void OnJobThreadEnded() override { End(false); }
    void OnJobSucceeded() override;

private:
    CJobControl& m_control;
    int m_nAlbumCount;
    std::function<std::string()> m_fnIndexPath;
    HWND m_hOwnerView = 0;
    QLabel* m_pMessage;
    CPercentProgressCtrl* m_pBar;
    QPushButton* m_pCancel;
};
