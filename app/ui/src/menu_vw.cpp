/*
 * Builds a QMenu from item flags, text and optional bitmaps. For each item, AppendItem stores a
 * record, plus its adjusted flags at the same index, before adding the matching Qt action.
 * Owner-drawn items become widget actions that paint a colour swatch, with their colour taken from
 * the item text. MeasureItem answers sizes from the stored records.
 */
#include "ui/menu_vw.h"

#include "ui/gdi_painter.h"
#include "ui/program_bitmap.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidgetAction>

#include <cstdlib>

namespace ui {

unsigned MenuItemFlags(unsigned nFlags, bool bOwnerDrawn)
{
    // Popup items are never owner-drawn. Any other item asked to be owner-drawn gets MF_OWNERDRAW
    // added.
    if (!(nFlags & MF_POPUP) && bOwnerDrawn)
        nFlags |= MF_OWNERDRAW;
    return nFlags;
}

} // namespace ui

namespace {

constexpr size_t kMaxItemText = 127;

// A colour swatch item of style 2: framed in the button face and grey, raised while it is hovered; as
// wide as the menu's column.
class SwatchItem : public QWidget {
public:
    SwatchItem(const MenuItemData& data, const CMenuVW& menu, QAction* action)
        : m_data(data), m_menu(menu), m_action(action)
    {
        setMouseTracking(true);
        // The reported size is the least the item takes; like an owner-drawn item it spans its column.
        setMinimumSize(data.nWidth, data.nHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return minimumSize(); }

protected:
    // Other draw styles show the item text centred on the button face. Style 2 draws a grey-framed
    // colour patch inset by 3 pixels and raises its edge while the item is the menu's active
    // action.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor face = QApplication::palette().color(QPalette::Button);
        painter.fillRect(rect(), face);
        if (m_menu.GetDrawStyle() != 2) {
            painter.drawText(rect(), Qt::AlignCenter, QString::fromStdString(m_data.szText));
            return;
        }
        const QRect grey = rect().adjusted(3, 3, -3, -3);
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(grey.adjusted(0, 0, -1, -1));
        // The item text is read as a decimal colour value. Text that is not a number gives 0.
        const auto colour = static_cast<COLORREF>(std::strtol(m_data.szText.c_str(), nullptr, 10));
        painter.fillRect(grey.adjusted(1, 1, -1, -1), ui::ToQColor(colour));
        if (m_menu.activeAction() != m_action)
            return;
        QStyleOptionFrame edge;
        edge.initFrom(this);
        edge.rect = grey;
        edge.lineWidth = 1;
        edge.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_Frame, &edge, &painter, this);
    }

    // Entering and leaving only trigger a repaint, since the raised edge follows the menu's active
    // action.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    // Refers to a record that the menu owns through a unique_ptr. The record stays at the same
    // address while m_items grows, and lives as long as the menu.
    const MenuItemData& m_data;
    const CMenuVW& m_menu;
    QAction* m_action;
};

} // namespace

CMenuVW::CMenuVW(QWidget* parent) : QMenu(parent) {}

CMenuVW::~CMenuVW() = default;

QAction* CMenuVW::AppendItem(unsigned nFlags, int nCommandId, const std::string& text, int nBitmapId, uintptr_t dwValue,
                             bool bOwnerDrawn)
{
    auto record = std::make_unique<MenuItemData>();
    if (nBitmapId != 0)
        record->pBitmap = QPixmap::fromImage(ui::LoadProgramBitmap(nBitmapId));
    record->dwValue = dwValue;
    record->nWidth = m_nItemWidth;
    record->nHeight = m_nItemHeight;
    nFlags = ui::MenuItemFlags(nFlags, bOwnerDrawn);
    const size_t nTab = text.find('\t');
    // Text after a tab becomes the shortcut, and the label keeps at most 127 characters. For
    // example, "Open\tCtrl+O" gives "Open" and "Ctrl+O".
    record->szText = text.substr(0, std::min(nTab, kMaxItemText));
    if (nTab != std::string::npos)
        record->pszAccel = text.substr(nTab + 1);
    const MenuItemData& data = *record;
    m_items.push_back(std::move(record));
    // m_flags is kept parallel to m_items, so MeasureItem can use one index for both.
    m_flags.push_back(nFlags);

    QAction* action = nullptr;
    // Separator takes precedence over popup, and popup over owner-drawn. Only plain items get a
    // keyboard shortcut.
    if (nFlags & ui::MF_SEPARATOR) {
        action = addSeparator();
    } else if (nFlags & ui::MF_POPUP) {
        action = addMenu(QString::fromStdString(data.szText))->menuAction();
    } else if (nFlags & ui::MF_OWNERDRAW) {
        auto* swatch = new QWidgetAction(this);
        swatch->setDefaultWidget(new SwatchItem(data, *this, swatch));
        addAction(swatch);
        action = swatch;
    } else {
        action = addAction(QString::fromStdString(data.szText));
        if (data.pszAccel)
            action->setShortcut(QKeySequence(QString::fromStdString(*data.pszAccel)));
    }
    // Every action carries its command id in its data, including separators and popups.
    action->setData(nCommandId);
    return action;
}

QSize CMenuVW::MeasureItem(int nIndex) const
{
    const MenuItemData& data = *m_items[nIndex];
    // Separators are always 6 high. Other items report the size in force when they were added.
    return {data.nWidth, (m_flags[nIndex] & ui::MF_SEPARATOR) ? 6 : data.nHeight};
}
