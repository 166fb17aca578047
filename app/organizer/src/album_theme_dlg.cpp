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
#include "ui/ctrl_id.h"
#include "ui/localize_dialog.h"

#include "korrin/album_base.h"
#include "korrin/album_theme.h"
#include "korrin/dvd_project.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <filesystem>

namespace {

std::vector<std::unique_ptr<_ALBUM_THEME>>& ThemeList()
{
    static std::vector<std::unique_ptr<_ALBUM_THEME>> list;
    return list;
}

// The grey area with the black 4:3 box the movie is drawn into.
class PreviewArea : public QWidget {
public:
    explicit PreviewArea(QWidget* parent) : QWidget(parent) { ui::SetCtrlId(this, 1368); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xDD, 0xDD, 0xDD));
        painter.fillRect(CAlbumThemeDlg::PreviewBox(width(), height()), Qt::black);
    }
};

} // namespace

int FreeThemeList()
{
    ThemeList().clear();
    return 1;
}

CAlbumThemeDlg::CAlbumThemeDlg(QWidget* parent) : QWidget(parent)
{
    TheLog().WriteLine("AlbumThemeDlg begin to initalize ...");
    ui::SetCtrlId(this, kIddAlbumTheme);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Preview:", this), 0, 0);
    m_pPreview = new PreviewArea(this);
    m_pPreview->setMinimumSize(400, 208);
    grid->addWidget(m_pPreview, 1, 0);
    const std::string strProgram = CDVDProject::GetExeFilePath();
    m_pTitlePage = new CAlbumTitleCreditPage(this);
    m_pTitlePage->SetSource(strProgram + "/title/titles.xml", 1);
    m_pCreditPage = new CAlbumTitleCreditPage(this);
    m_pCreditPage->SetSource(strProgram + "/Credit/credits.xml", 0);
    for (auto [page, nMessage, nLabel] : {std::tuple{m_pTitlePage, kTitlePreviewMessage, IDS_TITLES_AT_BEGINNING},
                                          std::tuple{m_pCreditPage, kCreditPreviewMessage, IDS_CREDITS_IN_END}}) {
        page->OnInitDialog();
        page->SetPreviewMessage(nMessage);
        page->SetUseLabel(nLabel);
    }
    grid->addWidget(m_pTitlePage, 2, 0);
    grid->addWidget(m_pCreditPage, 3, 0);
    m_pCurrent = new QLabel(this);
    ui::SetCtrlId(m_pCurrent, 1367);
    grid->addWidget(m_pCurrent, 0, 1);
    m_pThemes = new QListWidget(this);
    ui::SetCtrlId(m_pThemes, 1021);
    m_pThemes->setIconSize(QSize(160, 120));
    m_pThemes->setFixedWidth(200);
    m_pThemes->setSortingEnabled(true);
    grid->addWidget(m_pThemes, 1, 1, 3, 1);
    grid->setColumnStretch(0, 1);
    connect(m_pThemes, &QListWidget::itemClicked, this, [this] { OnThemeSelected(); });
    TheLog().WriteLine("AlbumThemeDlg begin to initalize (1)...");
    LoadThemeList();
    TheLog().WriteLine("AlbumThemeDlg finish to initalize ...");
    LocalizeDialog(this, kIddAlbumTheme);
}

CAlbumThemeDlg::~CAlbumThemeDlg() = default;

QRect CAlbumThemeDlg::PreviewBox(int nWidth, int nHeight)
{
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
    if (CDVDProject* pProject = GetGlobalDVDProject())
        pProject->ResetThemeList();
    m_pThemes->clear();
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        auto theme = std::make_unique<_ALBUM_THEME>();
        CAlbumEffect::ParseAlbumTheme(file.string(), *theme, CDVDProject::GetExeFilePath());
        auto* item = new QListWidgetItem(QString::fromStdString(theme->strName));
        item->setIcon(QIcon(QString::fromStdString(theme->strPreviewFile)));
        item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(theme.get())));
        m_pThemes->addItem(item);
        ThemeList().push_back(std::move(theme));
    }
}

CDVDAlbumBase* CAlbumThemeDlg::CurrentAlbum() const
{
    const CAlbumEditorDlg* editor = GetUIContext().m_pAlbumEditor;
    return editor ? editor->GetCurrentAlbum() : nullptr;
}

void CAlbumThemeDlg::ShowCurrentTheme(const _ALBUM_THEME* pTheme)
{
    const std::string strName = CAlbumEffect::IsThemeNone(pTheme) ? "No Theme" : pTheme->strName;
    m_pCurrent->setText(QString::fromStdString(FillPlaceholders(LoadLangString(IDS_CURRENT_THEME), {strName})));
}

void CAlbumThemeDlg::SelectAlbumTheme(int nIndex, CDVDAlbumBase* pAlbum)
{
    if (nIndex == -1 || !pAlbum) {
        m_pTitlePage->ShowTextRecord(nullptr);
        m_pCreditPage->ShowTextRecord(nullptr);
        return;
    }
    const _ALBUM_THEME* pTheme = pAlbum->GetAlbumEffect().GetTheme();
    for (int i = 0; i < m_pThemes->count(); ++i)
        if (reinterpret_cast<const _ALBUM_THEME*>(m_pThemes->item(i)->data(Qt::UserRole).value<quintptr>()) == pTheme) {
            const QSignalBlocker quiet(m_pThemes);
            m_pThemes->setCurrentRow(i);
            ShowCurrentTheme(pTheme);
            m_pTitlePage->ShowTextRecord(&pAlbum->GetThemeTitle());
            m_pCreditPage->ShowTextRecord(&pAlbum->GetThemeCredit());
            return;
        }
}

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
    m_pTitlePage->ShowTextRecord(&pAlbum->GetThemeTitle());
    m_pCreditPage->ShowTextRecord(&pAlbum->GetThemeCredit());
}

void CAlbumThemeDlg::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (CDVDAlbumBase* pAlbum = CurrentAlbum())
        SelectAlbumTheme(0, pAlbum);
}
