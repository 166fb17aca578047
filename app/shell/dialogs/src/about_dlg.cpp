/*
 * Shows the About dialog: a picture from the resources above a row of Legal Notice and Close
 * buttons, each notice opening its own modal dialog. The constructor lays out and localizes the
 * controls before loading the picture, which then fixes the dialog's size and adds the product
 * name to its title. Without the picture the dialog keeps its template size. The legal notice
 * comes from a text file in the program folder, and the credits come from the language files
 * handed to the About dialog.
 */
#include "shelldialogs/about_dlg.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"
#include "shelldialogs/report_text.h"

#include "shellcore/localization.h"
#include "ui/resource_bitmap.h"
#include "ui/shared_utils.h"

#include "core/log.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Looked up in the program's own resources, or in the library when one is given.
constexpr int kPictureBitmap = 101;
// 1 MiB: a longer notice is shown cut at 1,048,576 bytes.
constexpr qint64 kMaxNoticeSize = 1 << 20;
// The size the dialog keeps without its picture.
constexpr QSize kTemplateSize(360, 240);

} // namespace

CAboutDlg::CAboutDlg(std::vector<std::string> languageFiles, QWidget* pParent,
                     const std::filesystem::path& resourceLibrary)
    : QDialog(pParent), m_languageFiles(std::move(languageFiles))
{
    setWindowTitle("About");
    m_pPicture = MakeCtrl<QWidget>(IDC_PICTURE, this);
    QPushButton* legal = MakeButton("Legal Notice", IDC_LEGAL_NOTICE, this);
    QPushButton* close = MakeButton("Close", 1, this);
    QPushButton* credits = MakeButton("Credits", IDC_CREDITS, this);
    // Made hidden, though still connected to its dialog.
    credits->hide();
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(legal, &QPushButton::clicked, this, [this] { CLegalNoticeDlg(this).exec(); });
    connect(credits, &QPushButton::clicked, this, [this] { CCreditsDlg(m_languageFiles, this).exec(); });

    // A column: 1 pixel, the picture, 10 pixels, the buttons' row (Close 30 pixels from the right edge,
    // Legal Notice 12 to its left), the rest.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch();
    buttons->addWidget(legal);
    buttons->addSpacing(12);
    buttons->addWidget(close);
    buttons->addSpacing(30);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addSpacing(1);
    layout->addWidget(m_pPicture, 0, Qt::AlignLeft);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    layout->addStretch();
    resize(kTemplateSize);
    // Localization runs first, so OnInitDialog appends the product name to the translated title.
    LocalizeDialog(this, IDD);
    OnInitDialog(resourceLibrary);
}

bool CAboutDlg::OnInitDialog(const std::filesystem::path& resourceLibrary)
{
    const bool bLoaded = resourceLibrary.empty() ? LoadResourceBitmap(m_picture, kPictureBitmap)
                                                 : LoadResourceBitmap(m_picture, kPictureBitmap, resourceLibrary);
    // Without the picture the size and title stay as set in the constructor, which ignores this
    // result.
    if (!bLoaded)
        return false;
    m_pPicture->setFixedSize(m_picture.size());
    // E.g. a 400×300 picture fixes the dialog at 400 wide and 300 + kButtonBandHeight high.
    setFixedSize(m_picture.width(), m_picture.height() + kButtonBandHeight);
    setWindowTitle(windowTitle() + " " + QString::fromStdString(GetProductName()));
    return true;
}

void CAboutDlg::paintEvent(QPaintEvent*)
{
    // The picture is painted from the dialog's corner; m_pPicture only holds its place in the
    // layout.
    QPainter(this).drawImage(0, 0, m_picture);
}

CLegalNoticeDlg::CLegalNoticeDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle("Legal Notice");
    QPlainTextEdit* text = MakeReadOnlyText(IDC_TEXT, this);
    // Overrides the no-wrap set by MakeReadOnlyText.
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setPlainText(QString::fromStdString(ReadLegalNotice(GetExeFolder())));
    QPushButton* ok = MakeButton("OK", 1, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setMinimumSize(480, 360);
    LocalizeDialog(this, IDD);
}

std::string CLegalNoticeDlg::ReadLegalNotice(const std::string& strProgramFolder)
{
    QFile file(QString::fromStdString(strProgramFolder) + "/legal-notice.txt");
    // A missing file gives an empty notice and no log entry; only a file that exists but cannot be
    // opened is logged.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        TheLog().WriteError("The legal notice cannot be read: %s", file.errorString().toStdString().c_str());
        return {};
    }
    return file.read(kMaxNoticeSize).toStdString();
}

CCreditsDlg::CCreditsDlg(const std::vector<std::string>& languageFiles, QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle("Credits");
    QPlainTextEdit* text = MakeReadOnlyText(IDC_TEXT, this);
    text->setPlainText(QString::fromStdString(FormatTranslationCredits(languageFiles, GetLanguageFolder())));
    QPushButton* close = MakeButton("Close", 1, this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeCtrl<QLabel>(IDC_SPECIAL_THANKS, "Special Thanks:", this));
    layout->addWidget(text);
    layout->addWidget(close, 0, Qt::AlignRight);
    setMinimumSize(420, 300);
    LocalizeDialog(this, IDD);
}
