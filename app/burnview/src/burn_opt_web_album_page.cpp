/*
 * A page that picks the output folder and the style of a web album, with a scaled preview of the
 * chosen style painted beside the style list. Typed folder text takes effect only through
 * CommitOutputFolder. That method trims the text, uses the style list's folder when the text is
 * empty, sanitizes it, and writes the result to the style list and to the saved app settings.
 * Browse, Open and a WM_COMMIT_WEB_ALBUM_FOLDER message all commit through it first. Choosing a
 * row loads that style's preview, repaints only the preview area and selects the style in the
 * shared list.
 */
#include "burnview/burn_opt_web_album_page.h"

#include "burnview/view_messages.h"
#include "burnview/view_shell.h"
#include "burnview/view_support.h"

#include "core/text.h"
#include "core/nocase.h"
#include "korrin/dvd_project.h"
#include "production/web_album_style_list.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/shared_utils.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

CBurnOptWebAlbumPage::CBurnOptWebAlbumPage(CWebAlbumStyleList& styles, IViewShell& shell, QWidget* pParent)
    : COptionPage(IDD, pParent), m_styles(styles), m_shell(shell), m_pFolder(MakeCtrl<QLineEdit>(1194)),
      m_pStyleList(MakeCtrl<QListWidget>(1021)), m_pPreviewPlace(new QWidget)
{
    auto* pBrowse = MakeCtrl<QPushButton>(1195, "Browse...");
    auto* pOpen = MakeCtrl<QPushButton>(1196, "Open...");
    // This widget draws nothing itself. It reserves 200x150 in the layout, paintEvent draws the
    // preview onto the page at its position, and mouse events pass through it.
    m_pPreviewPlace->setFixedSize(200, 150);
    m_pPreviewPlace->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(new QLabel("Output Folder:"), 0, 0);
    pLayout->addWidget(m_pFolder, 0, 1);
    pLayout->addWidget(pBrowse, 0, 2);
    pLayout->addWidget(pOpen, 0, 3);
    pLayout->addWidget(new QLabel("Style:"), 1, 0, Qt::AlignTop);
    pLayout->addWidget(m_pStyleList, 1, 1);
    pLayout->addWidget(m_pPreviewPlace, 1, 2, 1, 2, Qt::AlignTop);
    pLayout->setColumnStretch(1, 1);

    connect(pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(pOpen, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(m_pStyleList, &QListWidget::currentRowChanged, this, [this](int nRow) { OnStyleChosen(nRow); });

    InitPage();
    const std::string& strStored = GetAppSettings().m_avOutputProfile.m_strOutputFolder;
    if (!strStored.empty())
        m_styles.SetOutputFolder(strStored);
    // A saved folder takes priority; with none saved, the page starts from the style list's own
    // folder.
    m_strCommitted = strStored.empty() ? m_styles.GetOutputFolder() : strStored;
    m_pFolder->setText(QString::fromStdString(m_strCommitted));
    for (int i = 0; i < m_styles.GetCount(); ++i)
        m_pStyleList->addItem(QString::fromStdString(m_styles.GetDisplayName(i)));
    // setCurrentRow fires currentRowChanged, which runs OnStyleChosen, so the first style's
    // preview is loaded here as well.
    if (m_styles.GetCount() > 0) {
        m_styles.Select(0);
        m_pStyleList->setCurrentRow(0);
    }
}

void CBurnOptWebAlbumPage::CommitOutputFolder()
{
    std::string strFolder = Trim(m_pFolder->text().toStdString());
    if (strFolder.empty())
        strFolder = m_styles.GetOutputFolder();
    SanitizePathName(strFolder, '_', true);
    // A case-insensitive match with both the last committed folder and the list's folder only
    // makes sure the directories exist, and settings are not saved again.
    if (EqualNoCase(strFolder, m_strCommitted) && EqualNoCase(strFolder, m_styles.GetOutputFolder())) {
        CDVDProject::CreateAllDirectories(strFolder);
        return;
    }
    m_strCommitted = strFolder;
    m_styles.SetOutputFolder(strFolder);
    CAVOutputProfileSettings& settings = GetAppSettings().m_avOutputProfile;
    // The settings value is read back from the style list, so it holds the form that
    // SetOutputFolder kept.
    settings.m_strOutputFolder = m_styles.GetOutputFolder();
    settings.Save();
    m_pFolder->setText(QString::fromStdString(strFolder));
    CDVDProject::CreateAllDirectories(strFolder);
}

LRESULT CBurnOptWebAlbumPage::OnMessage(CMessage& message)
{
    if (message.nMessage == WM_COMMIT_WEB_ALBUM_FOLDER)
        CommitOutputFolder();
    return 0;
}

void CBurnOptWebAlbumPage::paintEvent(QPaintEvent* pEvent)
{
    COptionPage::paintEvent(pEvent);
    if (m_preview.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(m_pPreviewPlace->geometry().topLeft(), m_preview);
}

void CBurnOptWebAlbumPage::ShowPreview(int nIndex)
{
    // A row of -1 means no current row, and an index that is already shown skips reloading the
    // image.
    if (nIndex == m_nShownStyle || nIndex == -1)
        return;
    m_nShownStyle = nIndex;
    const QImage picture(QString::fromStdString(m_styles.GetPreviewPath(nIndex)));
    // A missing or unreadable file gives a null image, and paintEvent then draws nothing.
    // Otherwise the picture is stretched to the placeholder size without keeping its aspect ratio.
    m_preview = picture.isNull()
                    ? QImage()
                    : picture.scaled(m_pPreviewPlace->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CBurnOptWebAlbumPage::OnStyleChosen(int nRow)
{
    if (nRow < 0)
        return;
    ShowPreview(nRow);
    // Only the preview rectangle is repainted, because the page itself paints it.
    update(m_pPreviewPlace->geometry());
    m_styles.Select(nRow);
}

void CBurnOptWebAlbumPage::OnBrowse()
{
    // Committing first makes the dialog start from the folder the user typed, and keeps that text
    // even if the dialog is cancelled.
    CommitOutputFolder();
    if (const std::optional<std::string> chosen = m_shell.ChooseFolder(m_strCommitted, this)) {
        m_pFolder->setText(QString::fromStdString(*chosen));
        CommitOutputFolder();
    }
}

// Opens the folder only after committing it, so any text typed but not yet committed is used.
void CBurnOptWebAlbumPage::OnOpen()
{
    CommitOutputFolder();
    OpenExistingFolder(m_shell, m_strCommitted);
}
