#include "preview/explore_bar_dlg.h"

#include "core/log.h"
#include "korrin/dvd_image.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"

#include <QCoreApplication>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>

#include <chrono>
#include <thread>

namespace {

constexpr int kCell = 78;
constexpr int kPicture = 64;

// A thumbnail centred on a white 78 x 78 cell with a thin frame, as the thumbnail view draws them.
QIcon ThumbnailIcon(const QImage& picture)
{
    QPixmap cell(kCell, kCell);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.setPen(QColor(0xB0, 0xB0, 0xB0));
    painter.drawRect(0, 0, kCell - 1, kCell - 1);
    const QImage scaled = picture.scaled(kPicture, kPicture, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawImage((kCell - scaled.width()) / 2, (kCell - scaled.height()) / 2, scaled);
    return QIcon(cell);
}

QIcon KindIcon(const ExploreEntry& entry)
{
    static const QFileIconProvider provider;
    if (entry.kind == ExploreFolder)
        return provider.icon(QFileIconProvider::Folder);
    return provider.icon(QFileInfo(QString::fromStdString(entry.strPath)));
}

} // namespace

CExploreBarDlg::CExploreBarDlg(QWidget* parent, std::shared_ptr<const IShellNamespace> pNamespace) : QWidget(parent)
{
    TheLog().WriteFormat("ExploreBarDlg begin to initalize ...");
    ui::SetCtrlId(this, kTemplateId);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pSplitter = new QSplitter(Qt::Horizontal, this);
    m_pSplitter->setHandleWidth(6);
    pLayout->addWidget(m_pSplitter);

    m_pFolderTree = new CFileTreeCtrl(m_pSplitter, std::move(pNamespace));
    ui::SetCtrlId(m_pFolderTree, kTreeId);
    m_pFolderTree->setMinimumWidth(270);
    m_pListFiles = new QListWidget(m_pSplitter);
    ui::SetCtrlId(m_pListFiles, kListId);
    m_pListFiles->setViewMode(QListView::IconMode);
    m_pListFiles->setIconSize(QSize(kCell, kCell));
    m_pListFiles->setGridSize(QSize(86, 98));
    m_pListFiles->setResizeMode(QListView::Adjust);
    m_pListFiles->setMovement(QListView::Static);
    m_pListFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pListFiles->setWordWrap(false);
    m_pSplitter->setStretchFactor(1, 1);
    TheLog().WriteFormat("ExploreBarDlg begin to initalize (1)...");

    m_pFolderTree->fnSelectionChanged = [this](const std::string& strPath) {
        m_imageLoader.SetBreakEvent(); // the running pass ends early
        if (strPath != m_strCurrentFolder)
            ShowFolder(strPath);
    };
    m_pFolderTree->Initialize();
    TheLog().WriteFormat("ExploreBarDlg finish to initalize.");
}

CExploreBarDlg::~CExploreBarDlg()
{
    m_imageLoader.WaitForThreadTerminated();
    FreeItems();
}

void CExploreBarDlg::FreeItems()
{
    m_pListFiles->clear();
    m_items.clear();
}

void CExploreBarDlg::SelectFolder(const std::string& strFolder)
{
    if (m_pFolderTree->SetSelectedPath(strFolder, true) && m_pFolderTree->currentItem())
        m_pFolderTree->scrollToItem(m_pFolderTree->currentItem());
}

void CExploreBarDlg::ShowFolder(const std::string& strFolder)
{
    TheLog().WriteFormat("Display images of folder %s", strFolder.c_str());
    // The loader reads the items: it ends before they go.
    m_imageLoader.WaitForThreadTerminated();
    FreeItems();
    m_strCurrentFolder = strFolder;
    for (const ExploreEntry& entry : ListExploreFolder(strFolder)) {
        auto pItem = std::make_unique<ExploreItem>();
        pItem->kind = entry.kind;
        if (entry.kind == ExplorePhoto) {
            pItem->pPhoto = std::make_unique<CDVDImage>(nullptr);
            pItem->pPhoto->SetDataFromParam(entry.entry, {});
        } else {
            pItem->strPath = entry.strPath;
        }
        auto* pListItem = new QListWidgetItem(KindIcon(entry), QString::fromStdString(entry.strName));
        pListItem->setToolTip(QString::fromStdString(entry.strPath));
        m_pListFiles->addItem(pListItem);
        m_items.push_back(std::move(pItem));
    }
    m_imageLoader.ResetBreakEvent();
    m_imageLoader.ResetLoadOverEvent();
    m_imageLoader.StartLoadImageThread(this, [this](const CImageLoadResult& result) {
        QMetaObject::invokeMethod(
            this, [this, result] { ApplyLoadResult(result); }, Qt::QueuedConnection);
    });
}

void CExploreBarDlg::ApplyLoadResult(const CImageLoadResult& result)
{
    // A result of a pass over entries since replaced is dropped.
    if (result.nItem >= static_cast<int>(m_items.size()) || !m_items[result.nItem]->pPhoto)
        return;
    // The loader made it; the cache may have let it go since, and then it is made again here.
    const std::shared_ptr<CxImage> pThumbnail = m_items[result.nItem]->pPhoto->GetThumbnail(false, false);
    if (!pThumbnail)
        return;
    if (QListWidgetItem* pListItem = m_pListFiles->item(result.nItem))
        pListItem->setIcon(ThumbnailIcon(ui::ToQImage(*pThumbnail)));
}

void CExploreBarDlg::WaitForThumbnails()
{
    while (!m_imageLoader.IsLoadOver())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    QCoreApplication::processEvents();
}

int CExploreBarDlg::GetItemCount() const
{
    return static_cast<int>(m_items.size());
}

CDVDImage* CExploreBarDlg::GetItemPhoto(int nItem) const
{
    return m_items[static_cast<size_t>(nItem)]->pPhoto.get();
}

const ExploreItem* CExploreBarDlg::ItemAt(int nRow) const
{
    return nRow >= 0 && nRow < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(nRow)].get() : nullptr;
}

ExploreCounts CExploreBarDlg::CountSelectedFiles() const
{
    std::vector<const ExploreItem*> selected;
    for (const QModelIndex& index : m_pListFiles->selectionModel()->selectedIndexes())
        if (const ExploreItem* pItem = ItemAt(index.row()))
            selected.push_back(pItem);
    return CountExploreItems(selected, false);
}

ExploreCounts CExploreBarDlg::CountAllFiles() const
{
    std::vector<const ExploreItem*> all;
    for (const auto& pItem : m_items)
        all.push_back(pItem.get());
    return CountExploreItems(all, true);
}
