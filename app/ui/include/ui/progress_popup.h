// A small window with a text, optionally a progress bar, and a Cancel button, shown while the GUI
// thread itself does long work (reading or writing a project, adding files). The worker calls it
// between steps: PumpMessages keeps the program responsive and lets the user cancel, and the owner is
// disabled while the popup is modal. The caller creates it on the heap, reads IsCancelled after each
// pump and deletes it; deleting enables the owner again.
//
// CProgressPopup is the shell's project read/write popup (window made at once, button collapsed: Esc
// cancels); CProgressPopupEx the "Add Files" popup (window made by ShowModal, button beside the bar).
#pragma once

#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class CProgressPopup {
public:
    // Makes the window at once, owned by the parent (or, without one, by the main window).
    CProgressPopup(QWidget* pParent, const QString& title, bool bShowBar, bool bSmooth);
    virtual ~CProgressPopup();
    CProgressPopup(const CProgressPopup&) = delete;
    CProgressPopup& operator=(const CProgressPopup&) = delete;

    // Makes the window if it does not exist yet (owned by the main window; only then does the title
    // count), disables the owner chain and takes the focus.
    bool ShowModal(const QString& title, bool bSmooth);
    // Nothing while the window does not exist. The step is accepted for the callers' sake: positions
    // are only ever set, never stepped.
    void SetRange(int nLower, int nUpper, int nStep);
    // Shows the window, puts the percentage into the caption when it changed and moves the bar.
    // Returns the bar's previous position (the stored one while the window does not exist).
    int SetPos(int nPos);
    // The text as it stands (never used as a format). Nothing while the window does not exist.
    void SetText(const QString& text);
    // Delivers what is waiting; with bCancelOnEsc an Esc among it cancels.
    void PumpMessages(bool bCancelOnEsc);
    bool IsCancelled() const { return m_bCancelled; }

    // The popup window; null before it is made (or after its owner took it down).
    QWidget* GetWindow() const { return m_pWnd.data(); }

protected:
    CProgressPopup(bool bShowBar, bool bButtonBesideBar);

private:
    bool Create(QWidget* pParent, const QString& title, bool bSmooth);
    void LayOut();
    void Cancel();

    // Deleted here, or by its owner when that goes first.
    QPointer<QWidget> m_pWnd;
    QLabel* m_pText = nullptr;
    QProgressBar* m_pBar = nullptr;
    QPushButton* m_pCancel = nullptr;
    QPointer<QWidget> m_pDisabledOwner;
    int m_nTextLines = 3;
    int m_nPos = 0;
    int m_nShownPercent = 0;
    int m_nUpper = 100;
    int m_nLower = 0;
    QString m_title = "Progress";
    QString m_cancelText = " Cancel ";
    bool m_bCancelled = false;
    bool m_bModal = false;
    bool m_bShowBar;
    bool m_bButtonBesideBar;
};

class CProgressPopupEx : public CProgressPopup {
public:
    // The window is made later, by ShowModal.
    explicit CProgressPopupEx(bool bShowBar);
};
