// A row of image buttons drawn from four strips, each the whole bar in one state: normal, highlighted
// (under the mouse), clicked (pressed) and disabled. Button i's rectangle is both where its picture is
// taken from in the strip of its state and where it is drawn. A click (press and release on the same
// enabled button) posts (notify message, button index, 0) to the notify window.
#pragma once

#include "core/messages.h"
#include "cximage/dib.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class CCoolButtonBar : public QWidget {
public:
    // The skin's step bars hold at most 100 buttons, its dialog bars at most 50.
    static constexpr int kMaxStepBarButtons = 100;
    static constexpr int kMaxDialogBarButtons = 50;
    enum Strip { Normal, Highlighted, Clicked, Disabled };
    using StripPaths = std::array<std::string, 4>; // in Strip order

    explicit CCoolButtonBar(int nMaxButtons = kMaxStepBarButtons, QWidget* parent = nullptr);

    // Whether the bar can take that many buttons (1 to its maximum); a refusal is logged with the name.
    bool AcceptsButtonCount(int nCount, const std::string& name) const;
    // Takes copies of the rectangles, the strip paths and the tooltips (one per rectangle; missing ones
    // are empty) and loads the strips; every button is enabled. A count the bar refuses leaves it as it
    // was: false.
    bool Init(const std::vector<CxRect>& rects, const StripPaths& strips, const std::vector<std::string>& tips);
    // The same for a new skin, keeping which buttons are disabled.
    bool OnBitmapChanged(const std::vector<CxRect>& rects, const StripPaths& strips,
                         const std::vector<std::string>& tips);

    // Message 0 posts nothing.
    void SetNotifyMessage(HWND hWnd, UINT nMessage);
    // Any value but 0 shows each button's tooltip.
    void EnableToolTip(int nValue) { m_nToolTip = nValue; }
    // The size of the strips; without them, what the buttons cover.
    QSize GetSize() const;

    void EnableButton(int nIndex, bool bRepaint) { SetButtonEnabled(nIndex, true, bRepaint); }
    void DisableButton(int nIndex, bool bRepaint) { SetButtonEnabled(nIndex, false, bRepaint); }
    void EnableAllButtons(bool bRepaint);
    void DisableAllButtons(bool bRepaint);
    bool IsButtonEnabled(int nIndex) const;
    int GetButtonCount() const { return static_cast<int>(m_rects.size()); }

    QSize sizeHint() const override { return GetSize(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool Configure(const std::vector<CxRect>& rects, const StripPaths& strips, const std::vector<std::string>& tips,
                   bool bKeepEnabled);
    void SetButtonEnabled(int nIndex, bool bEnabled, bool bRepaint);
    // The enabled button under the point; -1 for none.
    int HitTest(QPoint point) const;
    Strip StripOf(int nButton) const;

    int m_nMaxButtons;
    std::vector<CxRect> m_rects;
    std::vector<std::string> m_tips;
    std::vector<bool> m_enabled;
    std::array<QImage, 4> m_strips;
    HWND m_hNotify = 0;
    UINT m_nNotifyMessage = 0;
    int m_nToolTip = 0;
    int m_nHover = -1;
    int m_nPressed = -1;
};
