// A flat button for a status bar that opens a list above itself. Choosing an item posts 1126 (control
// id, index) to the button's parent and to the main window; the popup posts 1127 (1 shown, 0 hidden)
// to the main window whenever it shows or hides. Hovering the button shows the prompt of its control
// id in the main window's status line.
#pragma once

#include "cximage/dib.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>

#include <memory>
#include <vector>

class CDropListButton;

namespace ui {

// The popup's rectangle on the screen: the list h high, its bottom one pixel above the button's top,
// its left at the button's left, grown by one pixel on every side for the border.
QRect DropListPopupRect(const QRect& button, int nPopupWidth, int nListHeight);
// The list's height: all items, or at most nMaxHeight (the list then scrolls).
int DropListHeight(int nCount, int nItemHeight, int nMaxHeight);

} // namespace ui

class CDropListBox : public QListWidget {
public:
    explicit CDropListBox(QWidget* parent = nullptr);

    // Returns the new item's index.
    int AddItem(const QString& text);
    void RemoveAllItems();
    void SetBkColor(COLORREF color);
    void SetSelBkColor(COLORREF color);
    // Only the first call counts: the items take the font's height.
    void SetFont(const QFont& font);
    int GetItemHeight() const { return m_nItemHeight; }

    int m_nCurSel = 0;

    // Draws item nIndex into rect.
    void DrawItem(QPainter& painter, const QRect& rect, int nIndex, bool bSelected) const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Every item is a plain one in black.
    struct Item {
        COLORREF crText = 0;
        COLORREF crSelText = 0;
    };

    // The current item is chosen, or, released outside the list, the choice stays as it was.
    void Choose(bool bInside);

    std::vector<Item> m_items;
    bool m_bFontSet = false;
    int m_nItemHeight = 16;
    COLORREF m_crBack = 0xFFFFFF;
    COLORREF m_crSelBack = 0xEFF7F7; // (247, 247, 239)
};

class CDropListPopup : public QWidget {
public:
    explicit CDropListPopup(CDropListButton* owner);

    CDropListBox* m_pList;
    CDropListButton* m_pOwner;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class CDropListButton : public QPushButton {
public:
    static constexpr unsigned kChosenMessage = 1126;
    static constexpr unsigned kShownMessage = 1127;
    static constexpr COLORREF kDefault = 0xFFFFFFFF;

    explicit CDropListButton(QWidget* parent = nullptr);
    ~CDropListButton() override;

    // A colour of kDefault takes the default; a null font makes the button's own. The second colour is
    // accepted for the callers' sake; nothing is drawn in it.
    bool Create(const QString& text, const QRect& rect, QWidget* parent, int nCtrlID, COLORREF crBack, COLORREF crHover,
                COLORREF crText, COLORREF crSecond, const QFont* pFont, COLORREF crListBack, COLORREF crBorder);

    CDropListPopup* GetPopup() const { return m_pPopup.get(); }
    bool IsListShown() const { return m_bListShown; }

    int m_nPopupWidth = 0;
    int m_nMaxListHeight = 100;
    bool m_bUpdateText = true;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void OpenPopup();
    // Sends the main window a status tip with the prompt text.
    void ShowPrompt();
    void OnChosen(int nIndex);

    int m_nCtrlID = 0;
    bool m_bHover = false;
    bool m_bListShown = false;
    COLORREF m_crNormal = 0xCDD9DD; // (221, 217, 205)
    COLORREF m_crHover = 0xD9E5E9;  // (233, 229, 217)
    COLORREF m_crBorder = 0;
    COLORREF m_crText = 0;
    QFont m_font;
    std::unique_ptr<CDropListPopup> m_pPopup;
};
