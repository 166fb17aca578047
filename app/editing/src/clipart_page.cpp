/*
 * Clip-art page of the photo editor. It reads a style catalogue from an ArtClip folder beside the
 * program, lists the metafiles of the chosen style, and places a picture onto the attached canvas
 * by double-click, by a file dialog or by dragging from the list. Every placement goes through
 * PictureBox, which loads the file only to learn its size and fit it into kBox, then hands the
 * path and box to the canvas. Double-click and dialog placements go to m_ptNextDrop, which then
 * advances; a drag places the picture where it was released. The style combo stays empty until
 * OnInitDialog runs.
 */
#include "editing/clipart_page.h"

#include "editing/photo_edit_canvas.h"
#include "editing/photo_edit_geometry.h"
#include "korrin/emf.h"
#include "shellcore/ini_file.h"
#include "ui/drag_source.h"
#include "ui/emf_list_box.h"
#include "ui/message_event.h"
#include "ui/mouse_params.h"

#include "cximage/ximage.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Case-insensitive suffix test; a text shorter than the suffix returns false instead of comparing
// from before the start of the string.
bool EndsWithNoCase(const std::string& strText, const char* pszEnd)
{
    const size_t n = strlen(pszEnd);
    return strText.size() >= n && strcasecmp(strText.c_str() + strText.size() - n, pszEnd) == 0;
}

bool IsMetafile(const std::string& strPath)
{
    return EndsWithNoCase(strPath, ".emf") || EndsWithNoCase(strPath, ".wmf");
}

bool IsRasterPicture(const std::string& strPath)
{
    // Only these raster extensions are accepted by PictureBox; a file that is neither metafile nor
    // raster places nothing.
    for (const char* pszEnd : {".bmp", ".jpg", ".pcx", ".tif", ".png", ".jpeg", ".tiff"})
        if (EndsWithNoCase(strPath, pszEnd))
            return true;
    return false;
}

} // namespace

CPhotoEditOperClipArtPage::CPhotoEditOperClipArtPage(QWidget* parent, const std::filesystem::path& programFolder)
    : CPhotoEditPage(IDD, parent), m_clipArtFolder(programFolder / "ArtClip")
{
    auto* pGrid = new QGridLayout(this);
    m_pStyles = Make(1243, new QComboBox(this));
    m_pPictures = Make(1021, new CEmfListBox(this));
    auto* pMore = Make(1305, new QPushButton("More...", this));
    m_pAddToAll = Make(1358, new QPushButton("Add Selected to All Photos", this));
    pGrid->addWidget(Label(0, "Style:"), 0, 0);
    pGrid->addWidget(m_pStyles, 0, 1);
    pGrid->addWidget(pMore, 0, 2);
    pGrid->addWidget(m_pAddToAll, 0, 3);
    pGrid->addWidget(m_pPictures, 1, 0, 1, 5);
    pGrid->setColumnStretch(4, 1);
    m_pDragSource = std::make_unique<CListBoxDragSource>(this, false);
    // Changing the style refills the picture list from that style's folder.
    connect(m_pStyles, &QComboBox::currentIndexChanged, this, &CPhotoEditOperClipArtPage::FillPictureList);
    connect(m_pPictures, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* pItem) { PlacePicture(pItem->text().toStdString()); });
    connect(pMore, &QPushButton::clicked, this, &CPhotoEditOperClipArtPage::OnMore);
    connect(m_pAddToAll, &QPushButton::clicked, this, [this] {
        if (m_pCanvas)
            m_pCanvas->OnCommand(CPhotoEditCanvas::ID_APPLY_TO_ALL);
    });
}

CPhotoEditOperClipArtPage::~CPhotoEditOperClipArtPage() = default;

std::vector<CPhotoEditOperClipArtPage::Style>
CPhotoEditOperClipArtPage::ReadCatalogue(const std::filesystem::path& file)
{
    std::vector<Style> styles;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return styles;
    // A missing or non-numeric StyleCount gives 0 and so no styles; sections are read as Style1 up
    // to Style<count>.
    const int nCount = std::atoi(GetPrivateProfileString("Base", "StyleCount", "0", file).c_str());
    for (int i = 1; i <= nCount; ++i) {
        const std::string strSection = "Style" + std::to_string(i);
        Style style{GetPrivateProfileString(strSection, "Name", "", file),
                    GetPrivateProfileString(strSection, "Path", "", file)};
        // Entries lacking a name or a path are dropped, and the combo is filled from this same
        // filtered list, so combo index i matches m_styles[i].
        if (!style.strName.empty() && !style.strPath.empty())
            styles.push_back(std::move(style));
    }
    return styles;
}

void CPhotoEditOperClipArtPage::OnInitDialog()
{
    m_styles = ReadCatalogue(m_clipArtFolder / "artclip.ini");
    // Signals are blocked so the refill does not run FillPictureList once per change; it is called
    // once, explicitly, at the end.
    const QSignalBlocker quiet(m_pStyles);
    m_pStyles->clear();
    for (const Style& style : m_styles)
        m_pStyles->addItem(QString::fromStdString(style.strName));
    if (!m_styles.empty())
        m_pStyles->setCurrentIndex(0);
    FillPictureList();
}

void CPhotoEditOperClipArtPage::FillPictureList()
{
    const int nStyle = m_pStyles->currentIndex();
    // With no styles (index -1), the old list is kept rather than cleared.
    if (nStyle < 0 || nStyle >= int(m_styles.size()))
        return;
    m_pPictures->clear();
    const QDir folder(QString::fromStdString((m_clipArtFolder / m_styles[size_t(nStyle)].strPath).string()));
    // Files only, sorted by name; the suffix test ignores case, so both EMF and emf names appear.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const std::string strName = name.toStdString();
        if (EndsWithNoCase(strName, "emf") || EndsWithNoCase(strName, "wmf"))
            m_pPictures->AddFile(folder.filePath(name));
    }
}

QRect CPhotoEditOperClipArtPage::PictureBox(const std::string& strPath)
{
    // This is the default size for a metafile that loads but reports no dimensions. A load failure
    // instead returns an empty rectangle, which every caller treats as nothing to place.
    CSize size{100, 100};
    if (IsMetafile(strPath)) {
        CEMF metafile;
        if (!metafile.Load(strPath))
            return {};
        if (!metafile.GetWidthHeight(size))
            size = {100, 100};
    } else if (IsRasterPicture(strPath)) {
        CxImage picture;
        if (!picture.Load(strPath.c_str()) || !picture.IsValid())
            return {};
        size = {int(picture.GetWidth()), int(picture.GetHeight())};
    } else {
        return {};
    }
    return editing::FitIntoBox({size.cx, size.cy}, kBox);
}

bool CPhotoEditOperClipArtPage::PlacePicture(const std::string& strPath)
{
    if (!m_pCanvas)
        return false;
    const QRect box = PictureBox(strPath);
    if (box.isEmpty())
        return false;
    const bool bAdded = m_pCanvas->AddPicture(strPath, m_ptNextDrop.x(), m_ptNextDrop.y(), box.width(), box.height());
    // The drop point advances even when the canvas refuses the picture, so the next placement is
    // computed from this one.
    m_ptNextDrop = editing::NextDropPosition(m_ptNextDrop, m_pCanvas->size());
    return bAdded;
}

void CPhotoEditOperClipArtPage::OnMore()
{
    if (!m_pCanvas)
        return;
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        "All Supported Formats(*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.pcx;*.png;*.wmf;*.emf) (*.jpg *.jpeg *.tif *.tiff "
        "*.bmp *.pcx *.png *.wmf *.emf);;JPEG (*.jpg;*.jpeg) (*.jpg *.jpeg);;TIFF(*.tif;*.tiff) (*.tif "
        "*.tiff);;Bitmap(*.bmp) (*.bmp);;PNG (*.png) (*.png);;WMF (*.wmf) (*.wmf);;emf (*.emf) (*.emf)");
    if (!path.isEmpty())
        PlacePicture(path.toStdString());
}

void CPhotoEditOperClipArtPage::UpdateCommandButtons()
{
    // Apply to all is offered only while the canvas has a selected sprite.
    m_pAddToAll->setEnabled(m_pCanvas && m_pCanvas->GetSelectedSprite());
}

bool CPhotoEditOperClipArtPage::IsDragging() const
{
    return m_pDragSource->IsDragging();
}

bool CPhotoEditOperClipArtPage::event(QEvent* event)
{
    if (event->type() == ui::MessageEvent::EventType()) {
        const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        // A click message from the list carries the screen point packed in lParam and starts a
        // drag rather than a plain selection.
        if (message.nMessage == CEmfListBox::kClickMessage) {
            OnPictureListClick(ui::LParamToPoint(message.lParam));
            return true;
        }
    }
    return CPhotoEditPage::event(event);
}

void CPhotoEditOperClipArtPage::OnPictureListClick(QPoint screenPoint)
{
    // Only clicks that land on the picture list itself are taken, and only while a canvas exists,
    // since the canvas is the sole target passed to BeginDrag.
    if (!m_pCanvas || ui::WindowUnderDragImage(screenPoint, nullptr) != m_pPictures)
        return;
    const QPoint point = m_pPictures->viewport()->mapFromGlobal(screenPoint);
    const QListWidgetItem* pItem = m_pPictures->itemAt(point);
    if (!pItem)
        return;
    const QRect rect = m_pPictures->visualItemRect(pItem);
    DragSourceInfo info;
    info.nKind = DragSourceInfo::ListBox;
    info.pSourceWnd = m_pPictures;
    info.pSourceCtrl = m_pPictures;
    info.nParam = m_pPictures->row(pItem);
    if (m_pDragSource->BeginDrag(info, {point, {}}, {m_pCanvas})) {
        m_dragPath = pItem->text();
        // Keeps where inside the item the press landed: a press at (30, 12) in an item whose rect
        // starts at (10, 0) stores (20, 12).
        m_dragOffset = point - rect.topLeft();
    }
}

void CPhotoEditOperClipArtPage::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pDragSource->IsDragging()) {
        CPhotoEditPage::mouseMoveEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    m_pDragSource->DragMove(ui::MouseKeyFlags(event->buttons(), event->modifiers()), point.x(), point.y());
}

void CPhotoEditOperClipArtPage::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pDragSource->IsDragging()) {
        CPhotoEditPage::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    QWidget* pSource = nullptr;
    QWidget* pTarget = nullptr;
    // The drop counts only when the drag finished, started from the picture list and ended on the
    // canvas. Any other release is swallowed here without reaching the base class.
    if (!m_pDragSource->EndDrag(ui::MouseKeyFlags(event->buttons(), event->modifiers()), point.x(), point.y(), pSource,
                                pTarget) ||
        pSource != m_pPictures || pTarget == nullptr || pTarget != m_pCanvas)
        return;
    const std::string strPath = m_dragPath.toStdString();
    const QRect box = PictureBox(strPath);
    if (box.isEmpty())
        return;
    // The picture lands where the user let it go, held where the drag took it.
    const QPoint at = m_pCanvas->mapFromGlobal(mapToGlobal(point)) - m_dragOffset + box.topLeft();
    m_pCanvas->AddPicture(strPath, at.x(), at.y(), box.width(), box.height());
}
