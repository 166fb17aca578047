// The program's own menu: each item carries a record with its text, an optional accelerator text (after
// the first tab), an optional bitmap and the caller's value. In style 2 owner-drawn items are colour
// swatches: the item text is the colour as a decimal number.
#pragma once

#include "cximage/dib.h"

#include <QMenu>
#include <QPixmap>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

constexpr unsigned MF_POPUP = 0x10, MF_OWNERDRAW = 0x100, MF_SEPARATOR = 0x800;

// The flags an item is appended with: owner-drawn ones get the owner-draw bit, popups never.
unsigned MenuItemFlags(unsigned nFlags, bool bOwnerDrawn);

} // namespace ui

struct MenuItemData {
    std::string szText;                  // up to the first tab, at most 127 characters
    std::optional<std::string> pszAccel; // after the first tab
    std::optional<QPixmap> pBitmap;
    uintptr_t dwValue = 0;
    int nWidth = 0;
    int nHeight = 0;
};

class CMenuVW : public QMenu {
public:
    explicit CMenuVW(QWidget* parent = nullptr);
    ~CMenuVW() override;

    void SetItemWidth(int nWidth) { m_nItemWidth = nWidth; }
    void SetItemHeight(int nHeight) { m_nItemHeight = nHeight; }
    void SetDrawStyle(int nStyle) { m_nDrawStyle = nStyle; }
    int GetDrawStyle() const { return m_nDrawStyle; }

    // A popup item (MF_POPUP) opens an empty submenu, reached through the action's menu().
    QAction* AppendItem(unsigned nFlags, int nCommandId, const std::string& text, int nBitmapId, uintptr_t dwValue,
                        bool bOwnerDrawn);
    const MenuItemData& GetItemData(int nIndex) const { return *m_items[nIndex]; }
    // The size the item takes in the menu: a separator is 6 high.
    QSize MeasureItem(int nIndex) const;

private:
    int m_nDrawStyle = 1;
    int m_nItemWidth = 25;
    int m_nItemHeight = 32;
    std::vector<std::unique_ptr<MenuItemData>> m_items;
    std::vector<unsigned> m_flags;
};
