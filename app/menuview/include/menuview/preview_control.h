// The remote control of the menu preview: 17 command buttons (1 to 4 move the highlight, 5 activates,
// 6 plays the menu, 7 enters the menu, 8 stops, 9 to 17 play albums 1 to 9), each posting
// (notify message, command, 0) to the notify window, and a play-time display. The tab page that holds
// it keeps it centred on white and turns play positions into time.
#pragma once

#include "core/messages.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QToolButton;

// "hh:mm:ss" of a position in preview frames (20 a second).
std::string FormatPlayTime(uint32_t nFrames);

class CPreviewControl : public QWidget {
public:
    static constexpr int IDC = 1145;
    static constexpr int kCommands = 17;

    explicit CPreviewControl(QWidget* parent = nullptr);

    void SetNotifyMessage(HWND hWnd, UINT nMessage);
    QSize GetSize() const { return size(); }
    void ShowPlayTime(const std::string& text);
    std::string GetPlayTime() const;

    // Commands count from 1; others are ignored. The repaint flag repaints the control at once.
    void EnableAllButtons(bool bRepaint);
    void DisableAllButtons(bool bRepaint);
    void EnableButton(int nCommand, bool bRepaint);
    void DisableButton(int nCommand, bool bRepaint);
    bool IsButtonEnabled(int nCommand) const;
    QToolButton* GetButton(int nCommand) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SetEnabled(int nCommand, bool bEnabled, bool bRepaint);

    std::array<QToolButton*, kCommands> m_buttons{};
    QLabel* m_pTime = nullptr;
    HWND m_hNotify = 0;
    UINT m_nNotifyMessage = 0;
};

class CPreviewControlPage : public QWidget {
public:
    static constexpr int IDD = 174;

    explicit CPreviewControlPage(QWidget* parent = nullptr);

    // Buttons notify the page's parent (the choose-menu page); call once the page has its parent.
    void OnInitDialog();
    void ShowPlayTime(uint32_t nFrames);
    CPreviewControl* GetControl() const { return m_pControl; }

protected:
    // Centres the control in the page at its own size.
    void OnSize();
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CPreviewControl* m_pControl;
};
