/*
 * Runs the album theme page: a list of themes read from XML files, a preview area that plays a
 * theme's movie frame by frame, and title and credit pages that edit the album's texts. Themes are
 * parsed into the global project's theme list, and each list item keeps a pointer to the project's
 * record, which the delegate draws and a click applies to the current album. Showing, hiding and
 * page-shown messages all go through SyncWithAlbum, which on activation selects the album's theme
 * and plays its movie, and otherwise stores the pages' edits and stops the movie. A preview timer
 * renders frames into m_frame for PreviewArea to paint, and ends a title or credit page's effect
 * preview once its duration has passed.
 */
#include "organizer/album_theme_dlg.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/album_options_dlg.h"
#include "organizer/album_title_credit_page.h"
#include "organizer/organizer_ids.h"

#include "core/log.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "previewcore/preview_messages.h"
#include "ui/ctrl_id.h"
#include "ui/cximage_qimage.h"
#include "ui/localize_dialog.h"
#include "ui/message_event.h"

#include "korrin/album_base.h"
#include "korrin/album_theme.h"
#include "korrin/dvd_project.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <strings.h>

namespace {

constexpr unsigned kMsgLabelsAgain = 0x1F77; // to itself after a language change: the pages' check boxes

uint32_t SystemTicks()
{
    using namespace std::chrono;
    // Milliseconds of the steady clock cut to 32 bits, so the value wraps about every 49.7 days;
    // m_clock reads time through this.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The grey area with the black 4:3 box the movie is drawn into.
class PreviewArea : public QWidget {
public:
    // Keeps a reference to the page and reads its frame and playing state only when painting.
    PreviewArea(const CAlbumThemeDlg& page, QWidget* parent) : QWidget(parent), m_page(page)
    {
        ui::SetCtrlId(this, 1368);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xDD, 0xDD, 0xDD));
        const QRect box = CAlbumThemeDlg::PreviewBox(width(), height());
        painter.fillRect(box, Qt::black);
        const std::vector<uint8_t>& frame = m_page.GetPreviewFrame();
        // The frame is drawn only if its size matches the current box at 4 bytes a pixel: a 320 x
        // 240 box needs 307200 bytes, so a frame rendered before a resize is skipped and the box
        // stays black until the next render.
        if (m_page.IsThemeMoviePlaying() && frame.size() == size_t(box.width()) * size_t(box.height()) * 4)
            painter.drawImage(box.topLeft(), QImage(frame.data(), box.width(), box.height(), QImage::Format_RGB32));
    }

private:
    const CAlbumThemeDlg& m_page;
};

// Draws a theme as the list shows it: its record's preview picture alone.
class ThemeItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool bSelected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, bSelected ? QColor(0xDF, 0xAF, 0xAF) : QColor(Qt::white));
        // The item's user data is the raw address of the project's theme record; the item's text
        // is never drawn.
        const auto* pTheme = reinterpret_cast<const _ALBUM_THEME*>(index.data(Qt::UserRole).value<quintptr>());
        if (!pTheme || !pTheme->pPreviewImage)
            return;
        // The picture is centred in the item's rect at a fixed size, scaled smoothly from the
        // record's preview image.
        QRect picture(QPoint(), CThemeListBox::kPictureSize);
        picture.moveCenter(option.rect.center());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(picture, ui::ToQImage(*pTheme->pPreviewImage));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return CThemeListBox::kItemSize; }
};

} // namespace

CThemeListBox::CThemeListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new ThemeItemDelegate(this));
    // With sorting on, the list orders items by their text, the theme name, not by the order they
    // are added.
    setSortingEnabled(true);
}

int FreeThemeList()
{
    // Empties the project's theme list when there is a project; returns 1 in either case.
    if (CDVDProject* pProject = GetGlobalDVDProject())
        pProject->ResetThemeList();
    return 1;
}

CAlbumThemeDlg::CAlbumThemeDlg(QWidget* parent) : QWidget(parent), m_clock(SystemTicks)
{
    TheLog().WriteLine("AlbumThemeDlg begin to initalize ...");
    ui::SetCtrlId(this, kIddAlbumTheme);
    // Column 0 holds the heading row, the preview (row 1, added by CreateFlashWnd), then the title
    // and credit pages; column 1 holds the current-theme label above the theme list, which spans
    // rows 1 to 3.
    auto* grid = new QGridLayout(this);
    // The heading and the running time share the row above the preview, side by side.
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel("Preview:", this));
    heading->addStretch(1);
    m_pTime = new QLabel("0:00:00", this);
    ui::SetCtrlId(m_pTime, 1626);
    m_pTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    heading->addWidget(m_pTime);
    grid->addLayout(heading, 0, 0);
    m_pTitlePage = new CAlbumTitleCreditPage(this);
    m_pCreditPage = new CAlbumTitleCreditPage(this);
    grid->addWidget(m_pTitlePage, 2, 0);
    grid->addWidget(m_pCreditPage, 3, 0);
    m_pCurrent = new QLabel(this);
    ui::SetCtrlId(m_pCurrent, 1367);
    grid->addWidget(m_pCurrent, 0, 1);
    m_pThemes = new CThemeListBox(this);
    ui::SetCtrlId(m_pThemes, 1021);
    // Exactly one item wide plus 24 pixels.
    m_pThemes->setFixedWidth(CThemeListBox::kItemSize.width() + 24);
    grid->addWidget(m_pThemes, 1, 1, 3, 1);
    grid->setColumnStretch(0, 1);
    connect(m_pThemes, &QListWidget::itemClicked, this, [this] { OnThemeSelected(); });
    TheLog().WriteLine("AlbumThemeDlg begin to initalize (1)...");
    // CreateFlashWnd needs the grid built above, since it puts the preview into row 1 of this
    // widget's layout.
    LoadThemeList();
    TheLog().WriteLine("AlbumThemeDlg begin to initalize (2)...");
    LoadTitleCreditPages();
    TheLog().WriteLine("AlbumThemeDlg begin to initalize (3)...");
    CreateFlashWnd();
    TheLog().WriteLine("AlbumThemeDlg finish to initalize ...");
    LocalizeDialog(this, kIddAlbumTheme);
}

CAlbumThemeDlg::~CAlbumThemeDlg()
{
    StopThemeMovie();
}

QRect CAlbumThemeDlg::PreviewBox(int nWidth, int nHeight)
{
    // Fits the largest 4:3 box, centred: 800 x 300 is too wide (600 > 300), so the box is int(300
    // * 4 / 3) = 400 wide at x = 200; 400 x 600 gives a 300-high box at y = 150.
    if (nWidth * 0.75 > nHeight) {
        const int nBox = int(nHeight * 4.0 / 3.0);
        return {(nWidth - nBox) / 2, 0, nBox, nHeight};
    }
    const int nBox = int(nWidth * 0.75);
    return {0, (nHeight - nBox) / 2, nWidth, nBox};
}

void CAlbumThemeDlg::LoadThemeList(const std::string& strFolder)
{
    const std::filesystem::path folder = strFolder.empty()
                                             ? std::filesystem::path(CDVDProject::GetExeFilePath()) / "theme"
                                             : std::filesystem::path(strFolder);
    // The list is emptied even when there is no project to fill it from.
    m_pThemes->clear();
    // The themes are the project's: albums point at its records, read when the program started or
    // here, and the list shows those very records.
    CDVDProject* pProject = GetGlobalDVDProject();
    if (!pProject)
        return;
    // With the error_code form a missing or unreadable folder ends the loop quietly and leaves the
    // list empty.
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    // Sorted by path so files are parsed, and first-seen names registered, in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        auto theme = std::make_unique<_ALBUM_THEME>();
        CAlbumEffect::ParseAlbumTheme(file.string(), *theme, CDVDProject::GetExeFilePath());
        // A theme whose name the project already has keeps the existing record and the new parse
        // is dropped, so albums pointing at that record stay valid.
        _ALBUM_THEME* pTheme = pProject->GetThemeByName(theme->strName);
        if (!pTheme) {
            // Taken before the move: the record itself stays where it is once the project owns it.
            pTheme = theme.get();
            pProject->AddThemeToList(std::move(theme));
        }
        auto* item = new QListWidgetItem(QString::fromStdString(pTheme->strName));
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(pTheme)));
        m_pThemes->addItem(item);
    }
}

void CAlbumThemeDlg::CreateFlashWnd()
{
    TheLog().WriteLine("AlbumThemeDlg::CreateFlashWnd() begin to initalize ...");
    m_pPreview = new PreviewArea(*this, this);
    // The preview takes what the title and credit pages leave: at 1024 x 768 that is less than a
    // 400-pixel picture, and a larger minimum would lay the pages over each other.
    m_pPreview->setMinimumSize(160, 120);
    // Assumes the layout set in the constructor, a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(m_pPreview, 1, 0);
    grid->setRowStretch(1, 1);
    TheLog().WriteLine("AlbumThemeDlg::CreateFlashWnd() finish to initalize ...");
}

void CAlbumThemeDlg::LoadTitleCreditPages()
{
    const std::string strProgram = CDVDProject::GetExeFilePath();
    m_pTitlePage->SetSource(strProgram + "/title/titles.xml", 1);
    m_pCreditPage->SetSource(strProgram + "/Credit/credits.xml", 0);
    // Each page is initialised before it learns the message it sends when its Preview is pressed,
    // which event turns into OnPagePreview.
    for (auto [page, nMessage, nLabel] : {std::tuple{m_pTitlePage, kTitlePreviewMessage, IDS_TITLES_AT_BEGINNING},
                                          std::tuple{m_pCreditPage, kCreditPreviewMessage, IDS_CREDITS_IN_END}}) {
        page->OnInitDialog();
        page->SetPreviewMessage(nMessage);
        page->SetUseLabel(nLabel);
    }
}

CDVDAlbumBase* CAlbumThemeDlg::CurrentAlbum() const
{
    const CAlbumEditorDlg* editor = GetUIContext().m_pAlbumEditor;
    return editor ? editor->GetCurrentAlbum() : nullptr;
}

void CAlbumThemeDlg::ShowCurrentTheme(const _ALBUM_THEME* pTheme)
{
    // IsThemeNone decides the "No Theme" case, so pTheme is read for its name only otherwise.
    const std::string strName = CAlbumEffect::IsThemeNone(pTheme) ? "No Theme" : pTheme->strName;
    m_pCurrent->setText(QString::fromStdString(FillPlaceholders(LoadLangString(IDS_CURRENT_THEME), {strName})));
}

void CAlbumThemeDlg::SelectAlbumTheme(int nIndex, CDVDAlbumBase* pAlbum)
{
    // With no album or index -1 both text pages are cleared and the theme list is left as it is.
    if (nIndex == -1 || !pAlbum) {
        m_pTitlePage->ShowTextRecord(nullptr);
        m_pCreditPage->ShowTextRecord(nullptr);
        return;
    }
    const _ALBUM_THEME* pTheme = pAlbum->GetAlbumEffect().GetTheme();
    // The album's theme is found by address; if no item holds that record nothing changes.
    for (int i = 0; i < m_pThemes->count(); ++i)
        if (reinterpret_cast<const _ALBUM_THEME*>(m_pThemes->item(i)->data(Qt::UserRole).value<quintptr>()) == pTheme) {
            // Signals are blocked so moving the current row here counts as no user choice.
            const QSignalBlocker quiet(m_pThemes);
            m_pThemes->setCurrentRow(i);
            ShowCurrentTheme(pTheme);
            ShowAlbumTheme(pAlbum);
            return;
        }
}

// A click applies the chosen record to the current album, then the album list, the timeline and
// the preview are refreshed; without a current item or album it does nothing.
void CAlbumThemeDlg::OnThemeSelected()
{
    const QListWidgetItem* item = m_pThemes->currentItem();
    CDVDAlbumBase* pAlbum = CurrentAlbum();
    if (!item || !pAlbum)
        return;
    auto* pTheme = reinterpret_cast<_ALBUM_THEME*>(item->data(Qt::UserRole).value<quintptr>());
    pAlbum->SetAlbumTheme(pTheme);
    ShowCurrentTheme(pTheme);
    if (CAlbumEditorDlg* editor = GetUIContext().m_pAlbumEditor)
        editor->InvalidateAlbumList();
    if (CAlbumOptionsOneDlg* options = GetUIContext().m_pAlbumOptionsPage)
        options->RebuildTimeline();
    ShowAlbumTheme(pAlbum);
}

void CAlbumThemeDlg::PlayThemeMovie(const std::string& strMovie, const _ALBUM_THEME_TEXT* pText)
{
    // Stopping first also clears both page-preview flags; the timer starts only if Play succeeds.
    StopThemeMovie();
    if (!m_movie.Play(strMovie, pText, m_clock()))
        return;
    m_previewTimer.start(kPreviewIntervalMs, this);
}

void CAlbumThemeDlg::StopThemeMovie()
{
    m_previewTimer.stop();
    m_movie.Stop();
    // Whatever plays next is the theme's own movie unless a page's Preview says otherwise.
    m_bTitlePreview = m_bCreditPreview = false;
    m_pPreview->update();
}

void CAlbumThemeDlg::ShowAlbumTheme(CDVDAlbumBase* pAlbum)
{
    if (!pAlbum)
        return;
    m_pTitlePage->ShowTextRecord(&pAlbum->GetThemeTitle());
    m_pCreditPage->ShowTextRecord(&pAlbum->GetThemeCredit());
    if (const _ALBUM_THEME* pTheme = pAlbum->GetAlbumEffect().GetTheme())
        PlayThemeMovie(pTheme->strAnimationFile, &pAlbum->GetThemeAlbumText());
}

void CAlbumThemeDlg::StorePages()
{
    m_pTitlePage->StoreTextRecord();
    m_pCreditPage->StoreTextRecord();
}

void CAlbumThemeDlg::SyncWithAlbum(bool bActive)
{
    // Leaving the page saves the pages' edits before the movie stops.
    if (!bActive) {
        StorePages();
        StopThemeMovie();
        return;
    }
    CDVDAlbumBase* pAlbum = CurrentAlbum();
    if (!pAlbum)
        return;
    if (const _ALBUM_THEME* pTheme = pAlbum->GetAlbumEffect().GetTheme())
        for (int i = 0; i < m_pThemes->count(); ++i)
            if (strcasecmp(m_pThemes->item(i)->text().toStdString().c_str(), pTheme->strName.c_str()) == 0) {
                const QSignalBlocker quiet(m_pThemes);
                m_pThemes->setCurrentRow(i);
                ShowCurrentTheme(pTheme);
                break;
            }
    ShowAlbumTheme(pAlbum);
}

void CAlbumThemeDlg::OnPagePreview(bool bTitle)
{
    if (!m_pThemes->currentItem())
        return;
    const CAlbumTitleCreditPage* pPage = bTitle ? m_pTitlePage : m_pCreditPage;
    // The flag is set only after PlayThemeMovie, because its StopThemeMovie clears both flags.
    PlayThemeMovie(pPage->GetSelectedEffectPath(), &pPage->GetWorkingRecord());
    if (IsThemeMoviePlaying())
        (bTitle ? m_bTitlePreview : m_bCreditPreview) = true;
}

void CAlbumThemeDlg::OnPreviewTimer()
{
    if (!m_movie.IsPlaying())
        return;
    const uint32_t dwNow = m_clock();
    const QRect box = PreviewBox(m_pPreview->width(), m_pPreview->height());
    // Frames are rendered at the box's current size, which is what PreviewArea checks before
    // drawing.
    if (m_movie.RenderFrame(box.width(), box.height(), dwNow, m_frame))
        m_pPreview->update();
    if (!m_bTitlePreview && !m_bCreditPreview)
        return;
    const uint32_t dwElapsed = m_movie.GetElapsed(dwNow);
    if (dwElapsed != m_dwLastElapsed) {
        m_dwLastElapsed = dwElapsed;
        // Whole seconds, rounded down: 4999 ms shows 0 seconds...
        m_pTime->setText(QStringLiteral("%1 seconds").arg(dwElapsed / 1000));
    }
    const CAlbumTitleCreditPage* pPage = m_bTitlePreview ? m_pTitlePage : m_pCreditPage;
    // A negative duration counts as 0; with a duration of 5 the preview ends on the first tick
    // past 5000 ms. The posted message brings the page back through SyncWithAlbum, which replays
    // the theme's movie only if the page is shown.
    if (uint32_t(std::max(pPage->GetDuration(), 0)) * 1000 < dwElapsed) {
        // The effect has had its time: the theme's own movie plays again.
        StopThemeMovie();
        ui::PostMessage(this, WM_PAGE_SHOWN, 1, 0);
    }
}

void CAlbumThemeDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_previewTimer.timerId())
        OnPreviewTimer();
    else
        QWidget::timerEvent(event);
}

bool CAlbumThemeDlg::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
    switch (message.nMessage) {
    case kTitlePreviewMessage: OnPagePreview(true); return true;
    case kCreditPreviewMessage: OnPagePreview(false); return true;
    case WM_PAGE_SHOWN:
        // The page syncs as active only when it is both shown and activated.
        m_bActivated = message.wParam != 0;
        SyncWithAlbum(m_bShown && m_bActivated);
        return true;
    // Reposted as a page-shown message with the same wParam, so it is handled later from the event
    // queue.
    case WM_APP_ACTIVATED: ui::PostMessage(this, WM_PAGE_SHOWN, message.wParam, 0); return true;
    case WM_STORE_PENDING_EDITS: StorePages(); return true;
    case WM_LANGUAGE_CHANGED:
        // The check boxes come back, in the new language, once the pages have localised themselves.
        m_pTitlePage->ShowUsingTitlesLabel(false);
        m_pCreditPage->ShowUsingTitlesLabel(false);
        LocalizeDialog(this, kIddAlbumTheme);
        // Posted, so it runs after this handler and the localisation it starts have finished.
        ui::PostMessage(this, kMsgLabelsAgain, 0, 0);
        update();
        return true;
    case kMsgLabelsAgain:
        m_pTitlePage->SetUseLabel(IDS_TITLES_AT_BEGINNING);
        m_pCreditPage->SetUseLabel(IDS_CREDITS_IN_END);
        m_pTitlePage->ShowUsingTitlesLabel(true);
        m_pCreditPage->ShowUsingTitlesLabel(true);
        return true;
    default: return QWidget::event(event);
    }
}

void CAlbumThemeDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_bShown is set before syncing, so a later page-shown message sees the current state;
    // showing syncs whatever m_bActivated holds.
    m_bShown = true;
    SyncWithAlbum(true);
}

void CAlbumThemeDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_bShown = false;
    SyncWithAlbum(false);
}
