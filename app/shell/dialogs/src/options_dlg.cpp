/*
 * An options dialog with a category list on the left and, on the right, a gradient caption over a
 * stacked page area. The list draws its rows through a delegate, which takes the selection picture
 * and icons from the list; the list loads them from bitmaps under the program folder. Choosing a
 * row shows the matching page and caption through ShowCategory. OK lets each page apply its
 * settings through OnOK before the dialog closes, and records whether the general page reports a
 * project change.
 */
#include "shelldialogs/options_dlg.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"
#include "shelldialogs/album_defaults_page.h"
#include "shelldialogs/temp_folder_page.h"

#include "ui/gdi_geometry.h"
#include "ui/shared_utils.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kListWidth = 104;
// Indexed by category number in ShowCategory: entry 0 for the general page, entry 1 for the album
// defaults page.
constexpr const char* kCaptions[] = {"Gerneral options", "Album Default Options"};

// Draws a category: the selection picture 2 pixels in, the icon with its left edge 16 pixels left of the
// centre and its top 4 pixels down, the name centred in the band 18 to 6 pixels above the bottom.
class CategoryDelegate : public QStyledItemDelegate {
public:
    explicit CategoryDelegate(COptionsCategoryList* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row gets the same fixed height, in keeping with setUniformItemSizes in the list's
        // constructor.
        return {option.rect.width(), COptionsCategoryList::kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect rect = option.rect;
        painter->fillRect(rect, ui::ToQColor(COptionsCategoryList::kBackground));
        if (option.state & QStyle::State_Selected)
            painter->drawImage(rect.left() + 2, rect.top(), m_pList->GetSelectionPicture());
        // The icon number stored by AddCategory is read back from the item's UserRole data. A
        // number outside the strip draws no icon.
        const QImage icon = m_pList->GetIcon(index.data(Qt::UserRole).toInt());
        if (!icon.isNull())
            painter->drawImage(rect.center().x() - 16, rect.top() + 4, icon);
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        const QRect text(rect.left(), rect.bottom() + 1 - 18, rect.width(), 12);
        painter->drawText(text, Qt::AlignCenter | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
    }

private:
    COptionsCategoryList* m_pList;
};

} // namespace

COptionsCategoryList::COptionsCategoryList(QWidget* pParent) : QListWidget(pParent)
{
    // The delegate gets the list as its parent, so the list deletes it.
    setItemDelegate(new CategoryDelegate(this));
    setUniformItemSizes(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ui::ToQColor(kBackground));
    setPalette(colours);
}

// A missing file leaves a null image. GetIcon then returns an empty image, and a null selection
// picture draws nothing.
void COptionsCategoryList::LoadPictures(const std::string& strProgramFolder)
{
    const QString images = QString::fromStdString(strProgramFolder) + "/images/";
    m_selection = QImage(images + "opt_listbox_select.bmp");
    m_icons = QImage(images + "opt_images_list_normal.bmp");
}

void COptionsCategoryList::AddCategory(const QString& text, int nIcon)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, nIcon);
}

QImage COptionsCategoryList::GetIcon(int n) const
{
    // The strip holds square icons side by side, each as wide as the strip is high. A strip 32
    // high and 64 wide holds icons 0 and 1; n = 2 fails because (2 + 1) * 32 = 96 exceeds 64.
    const int nSide = m_icons.height();
    if (nSide == 0 || n < 0 || (n + 1) * nSide > m_icons.width())
        return {};
    QImage icon = m_icons.copy(n * nSide, 0, nSide, nSide).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < nSide; ++y) {
        auto* row = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < nSide; ++x)
            if ((row[x] & 0xFFFFFF) == 0xFF00FF)
                row[x] = 0;
    }
    return icon;
}

CCaptionStatic::CCaptionStatic(QWidget* pParent) : QWidget(pParent)
{
    setMinimumHeight(24);
}

void CCaptionStatic::SetText(const QString& text)
{
    m_text = text;
    // update schedules a repaint so the new text shows.
    update();
}

void CCaptionStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, QColor(0xAC, 0xC4, 0xDD));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
    QFont font("Arial");
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    const int nAscent = painter.fontMetrics().ascent();
    painter.setPen(QColor(0, 0, 0, 0xC8));
    // The text is drawn twice: first a translucent black copy one pixel right and down as a
    // shadow, then the white text over it.
    painter.drawText(18, 4 + nAscent, m_text);
    painter.setPen(Qt::white);
    painter.drawText(17, 3 + nAscent, m_text);
}

COptionsDlg::COptionsDlg(QWidget* pParent, CMinorSkin* pSkin) : QDialog(pParent)
{
    setWindowTitle("Options");
    m_pCategories = MakeCtrl<COptionsCategoryList>(IDC_CATEGORIES, this);
    m_pCategories->LoadPictures(GetExeFolder());
    m_pCategories->AddCategory("General", 0);
    m_pCategories->AddCategory("Album Default", 1);
    m_pCategories->setFixedWidth(kListWidth);
    m_pCaption = MakeCtrl<CCaptionStatic>(IDC_CAPTION, this);
    QWidget* area = MakeCtrl<QWidget>(IDC_PAGE_AREA, this);
    m_pGeneral = new CTempFolderPage(area);
    m_pAlbumDefaults = new CAlbumDefaultsPage(area, pSkin);
    // One place for both pages, as large as the larger: the dialog keeps its size whichever shows.
    m_pPages = new QStackedLayout(area);
    m_pPages->setContentsMargins(0, 0, 0, 0);
    m_pPages->addWidget(m_pGeneral);
    m_pPages->addWidget(m_pAlbumDefaults);
    // A page's size counts only while it is the current one: the place is made as large as the larger
    // now, or the dialog would grow the first time the other page shows.
    QSize largest;
    // Each page is made current only to be measured. The loop leaves the last page current, and
    // ShowCategory(0) below makes the first current again.
    for (int i = 0; i < m_pPages->count(); ++i) {
        m_pPages->setCurrentIndex(i);
        largest = largest.expandedTo(area->sizeHint());
    }
    area->setMinimumSize(largest);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Control ids 1 and 2 let LocalizeDialog find these buttons' texts.
    ui::SetCtrlId(buttons->button(QDialogButtonBox::Ok), 1);
    ui::SetCtrlId(buttons->button(QDialogButtonBox::Cancel), 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(m_pCaption);
    right->addWidget(area, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_pCategories);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    connect(m_pCategories, &QListWidget::currentRowChanged, this, [this](int nRow) {
        // currentRowChanged gives -1 when no row is current, and that leaves the page as it is.
        if (nRow >= 0)
            ShowCategory(nRow);
    });
    m_pCategories->setCurrentRow(0);
    // Called as well as setCurrentRow, because the row signal fires only when the row changes.
    // Either way, the first page and its caption show.
    ShowCategory(0);
    LocalizeDialog(this, IDD);
}

void COptionsDlg::ShowCategory(int n)
{
    // The row is taken modulo 3. Rows 0 and 1 pick a page and its caption. A remainder of 2, as
    // for row 2 or 5, hides both pages and keeps the caption.
    const int nCategory = n % 3;
    if (nCategory < 2) {
        m_pPages->setCurrentIndex(nCategory);
        // setCurrentIndex does nothing when the index is unchanged, so a page hidden by the branch
        // below is shown here explicitly.
        m_pPages->currentWidget()->show();
        m_pCaption->SetText(kCaptions[nCategory]);
    } else {
        m_pGeneral->hide();
        m_pAlbumDefaults->hide();
    }
}

void COptionsDlg::accept()
{
    // Both pages apply their values before the base accept closes the dialog. Only the general
    // page's result sets m_bProjectChanged.
    m_bProjectChanged = m_pGeneral->OnOK();
    m_pAlbumDefaults->OnOK();
    QDialog::accept();
}

bool COptionsDlg::CorrectionChanged() const
{
    // Reflects the general page only.
    return m_pGeneral->CorrectionChanged();
}
