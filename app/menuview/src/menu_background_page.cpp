/*
 * Edits the list of menu background images kept in the project, plus its gray-scale option. Add,
 * delete, selection and gray-scale changes are written to the project, and each of them posts a
 * reparse request to the parent page so the preview is rebuilt. Additions, deletions and
 * gray-scale changes also mark the project and its menu encoding dirty. Refresh reloads every
 * control from the project, both at construction and when the tab-page handler asks for it.
 */
#include "menuview/menu_background_page.h"

#include "menu_widgets.h"

#include "menuview/dialog_texts.h"
#include "menuview/menu_file_list.h"
#include "menuview/menu_messages.h"
#include "menuview/menu_template_list.h"

#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include "korrin/dvd_project.h"
#include "orbelle/dvd_menu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr const char* kLastPhotoPath = "LastPhotoPath";
// Pairs of name|pattern ended by "||"; menu_file_list turns this into Qt name filters.
constexpr const char* kFilter = "Image Files(*.jpg;*.bmp)|*.jpg;*.bmp|\t\tjpeg (*.jpg)|*.jpg|Bitmap(*.bmp)|*.bmp||";

} // namespace

CMenuBackgroundPage::CMenuBackgroundPage(CDVDProject* pProject, QWidget* parent)
    : QWidget(parent), m_pProject(pProject), m_pList(new QListWidget), m_pDelete(new QPushButton),
      m_pGrayScale(new QCheckBox)
{
    ui::SetCtrlId(this, IDD);
    PaintWithMenuPageColour(this);
    auto* pAdd = new QPushButton;
    ui::SetCtrlId(pAdd, IDC_ADD);
    ui::SetCtrlId(m_pDelete, IDC_DELETE);
    ui::SetCtrlId(m_pList, IDC_LIST);
    ui::SetCtrlId(m_pGrayScale, IDC_GRAY_SCALE);

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(new QLabel(QString::fromStdString(MenuLabelText("Change the background image of the menu"))), 0,
                       0, 1, 2);
    pLayout->addWidget(m_pList, 1, 0, 3, 1);
    pLayout->addWidget(pAdd, 1, 1);
    pLayout->addWidget(m_pDelete, 2, 1);
    pLayout->setRowStretch(3, 1);
    pLayout->addWidget(m_pGrayScale, 4, 0, 1, 2);
    // Runs after the layout has placed the controls inside this page, so they can be looked up by
    // their ids.
    LocalizeMenuDialog(this, IDD);

    connect(pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(m_pGrayScale, &QCheckBox::clicked, this, [this] { OnGrayScale(); });
    Refresh();
}

bool CMenuBackgroundPage::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    // Every message event is consumed here, whether or not the tab-page handler acts on it;
    // Refresh is its callback for reloading.
    HandleTabPageMessage(this, IDD, *static_cast<ui::MessageEvent*>(event), [this] { Refresh(); });
    return true;
}

void CMenuBackgroundPage::Select(int nIndex)
{
    {
        // Blocking signals keeps a programmatic selection from reaching OnSelChange, which would
        // change the group image index and post another reparse.
        const QSignalBlocker blocker(m_pList);
        m_pList->setCurrentRow(nIndex);
    }
    m_pDelete->setEnabled(nIndex >= 0);
}

void CMenuBackgroundPage::Refresh()
{
    FillPathList(m_pList, m_pProject->GetOrbelleBackgroundImages());
    // An empty list selects -1, which also disables Delete.
    Select(m_pList->count() > 0 ? 0 : -1);
    m_pGrayScale->setChecked(m_pProject->GetOptionsData()->optDiskMenuData.bGrayScale != 0);
}

void CMenuBackgroundPage::ChangedForMenu()
{
    m_pProject->Put_bDirty(1);
    m_pProject->Put_bMenuEncodeDirty(1);
}

void CMenuBackgroundPage::OnAdd()
{
    const std::optional<ChosenFiles> chosen = ChooseMenuFiles(this, ReadLastFolder(kLastPhotoPath), kFilter);
    // A cancelled or empty choice leaves the project and the stored last folder untouched.
    if (!chosen || chosen->files.empty())
        return;
    StoreLastFolder(kLastPhotoPath, chosen->strFolder);
    for (const std::string& path : chosen->files) {
        m_pProject->GetOrbelleBackgroundImages().push_back(path);
        ChangedForMenu();
        // List signals stay blocked while rows are added, so only the final Select below decides
        // the selection.
        const QSignalBlocker blocker(m_pList);
        m_pList->addItem(QString::fromStdString(path));
    }
    // The newest image becomes current and the menu's group image: with 2 images and 3 added,
    // nLast is 4.
    const int nLast = m_pList->count() - 1;
    Select(nLast);
    g_DVDMenu.SetGroupImageKeyIndex(nLast);
    if (parentWidget())
        ui::PostMessage(parentWidget(), WM_MENU_REPARSE_REQUEST, 0, 0);
}

void CMenuBackgroundPage::OnDelete()
{
    const int nIndex = DeleteSelectedPath(m_pList, m_pProject->GetOrbelleBackgroundImages());
    // A negative index means nothing was removed, so nothing is marked changed or reparsed.
    if (nIndex < 0)
        return;
    ChangedForMenu();
    if (parentWidget())
        ui::PostMessage(parentWidget(), WM_MENU_REPARSE_REQUEST, 0, 0);
    // Example: deleting row 2 of 3 leaves 2 rows, so row 1 is selected.
    Select(SelectionAfterDelete(nIndex, m_pList->count()));
}

void CMenuBackgroundPage::OnSelChange()
{
    m_pDelete->setEnabled(m_pList->currentRow() >= 0);
    // A row of -1, meaning no selection, is passed on to the menu as it is.
    g_DVDMenu.SetGroupImageKeyIndex(m_pList->currentRow());
    if (parentWidget())
        ui::PostMessage(parentWidget(), WM_MENU_REPARSE_REQUEST, 0, 0);
}

void CMenuBackgroundPage::OnGrayScale()
{
    int32_t& bGrayScale = m_pProject->GetOptionsData()->optDiskMenuData.bGrayScale;
    const int32_t bChecked = m_pGrayScale->isChecked() ? 1 : 0;
    // Re-clicking the same state changes nothing and posts no reparse.
    if (bGrayScale == bChecked)
        return;
    bGrayScale = bChecked;
    if (parentWidget())
        ui::PostMessage(parentWidget(), WM_MENU_REPARSE_REQUEST, 0, 0);
    ChangedForMenu();
}
