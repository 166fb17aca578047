// Asked by the burn view when the temporary folder's disk is too full: "&Yes" opens the Options dialog
// (the main window's "&Options..." command, posted) and ends with Accepted, "&No" with Rejected.
#pragma once

#include "core/messages.h"
#include "ui/command_routing.h"

#include <QDialog>

inline constexpr WPARAM ID_OPTIONS_COMMAND = 32788;

class CDiskSpaceWarningDlg : public QDialog {
public:
    static constexpr int IDD = 224;

    // hMainWnd: the window the Options command is posted to.
    explicit CDiskSpaceWarningDlg(HWND hMainWnd, QWidget* pParent = nullptr);

private:
    HWND m_hMainWnd;
};
