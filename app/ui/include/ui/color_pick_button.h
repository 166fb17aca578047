// The program's colour button: a swatch of the current colour with a drop-down arrow. A click opens the
// palette popup under it; a chosen colour becomes the button's and is posted to its notify window (its
// parent unless set) as message 1963 (colour, control id).
#pragma once

#include "cximage/dib.h"

#include <QAbstractButton>
#include <QDialog>

#include <functional>
#include <optional>

class CColorPaletteDlg : public QDialog {
public:
    // The system colour dialog; std::nullopt when cancelled.
    using OtherColourChooser = std::function<std::optional<COLORREF>(QWidget* parent)>;

    static constexpr int kFirstCellId = 5101;
    static constexpr int kOtherId = 5121;

    // Placed for the button (its rectangle on the screen) and the screen's size.
    CColorPaletteDlg(const QRect& button, QSize screen, QWidget* parent = nullptr);

    // The cell 0 to 19 chosen; -1 while none.
    int m_nSelected = -1;

    void ChooseCell(int nCell);
    void ChooseOther();

    // Tests replace the system dialog; an empty chooser restores it.
    static void SetOtherColourChooser(OtherColourChooser chooser);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What lies under a point of the dialog is pressed: a cell is chosen, "Other..." opened.
    void PressChildAt(QPoint point);
    void Close(int nResult);

    bool m_bPressedInside = false;
};

class CColorPickButton : public QAbstractButton {
public:
    static constexpr unsigned kColourChosenMessage = 1963;

    explicit CColorPickButton(QWidget* parent = nullptr);

    COLORREF m_crColor = 0;
    COLORREF m_crBkColor = 0xD8E9EC; // (236, 233, 216)

    // Owners pass their page's skin colour; the button paints no background with it.
    void SetBkColor(COLORREF color);
    // The page that stores the colour, where a layout made a group box the button's parent.
    void SetNotifyWindow(QWidget* pWindow) { m_pNotify = pWindow; }

    // Room for the swatch, and for the button's text when it has one.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override {}

private:
    void OnClicked();

    QWidget* m_pNotify = nullptr;
};
