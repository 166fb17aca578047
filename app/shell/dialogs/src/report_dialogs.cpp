/*
 * Four dialogs that report problems. CErrorReportDlg shows a skin banner, an apology, the given
 * error text, a trouble-shooting link, and a button that opens CLogViewerDlg on the program log.
 * CErrorMessageDlg and CMissingFilesDlg show a text built by FormatErrorReport or
 * FormatMissingFilesList in a read-only edit, and can save that same text through SaveReportAs.
 * CLogViewerDlg shows the end of a log file, or the reason it could not be opened.
 */
#include "shelldialogs/report_dialogs.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"
#include "shelldialogs/report_text.h"
#include "shelldialogs/file_prompts.h"
#include "shelldialogs/web_addresses.h"

#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/bitmap_static.h"
#include "ui/link_static.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"

#include "core/log.h"

#include <QFile>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kErrorHintBitmap = 11;
constexpr COLORREF kLinkColour = 0xC80000;
constexpr COLORREF kVisitedColour = 0x960000;
constexpr COLORREF kHoverColour = 0xC800;

// The report edits of 294 and 190 show on white.
QPlainTextEdit* MakeReportText(int nId, QWidget* pParent)
{
    QPlainTextEdit* edit = MakeReadOnlyText(nId, pParent);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    return edit;
}

} // namespace

CErrorReportDlg::CErrorReportDlg(const std::string& strError, QWidget* pParent, CMinorSkin* pSkin) : QDialog(pParent)
{
    setWindowTitle("Dialog");
    auto* hint = MakeCtrl<CBitmapStatic>(IDC_HINT, this);
    ShowHintBitmap(*hint, m_hintBitmap, pSkin, kErrorHintBitmap);
    auto* apology = MakeCtrl<QLabel>(
        IDC_APOLOGY,
        "An error occur during processing. We are sorry for the inconvenience that caused. You may click the "
        "trouble-shooting links below to try to fix the problem. If the problem remains, please don't hesitate to "
        "contact us to help improve the software. Thanks.",
        this);
    apology->setWordWrap(true);
    auto* error = MakeCtrl<QLabel>(
        IDC_ERROR, QString::fromStdString(FillPlaceholders(LoadLangString(IDS_ERROR_INFORMATION), {strError})), this);
    error->setWordWrap(true);
    // Plain text, so markup-like characters in the error show literally instead of being read as
    // rich text.
    error->setTextFormat(Qt::PlainText);
    auto* link = MakeCtrl<CLinkStatic>(IDC_TROUBLE_SHOOTING, this);
    link->setText(QString::fromStdString(LoadLangString(IDS_TROUBLE_SHOOTING)));
    link->SetURL(QString::fromStdString(ReadWebAddress(kTroubleShootingAddress)));
    link->SetColors(kLinkColour, kVisitedColour, kHoverColour);
    link->SetUnderline(true);
    link->SetUp();
    QPushButton* viewLog = MakeButton("View Log...", IDC_VIEW_LOG, this);
    QPushButton* close = MakeButton("Close", 2, this);
    // Each click opens a new modal viewer on the log's current path and reads the file afresh.
    connect(viewLog, &QPushButton::clicked, this, [this] { CLogViewerDlg(TheLog().GetPath(), this).exec(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(viewLog);
    buttons->addWidget(close);
    // The hint picture is a banner over the texts.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(apology);
    layout->addWidget(error);
    layout->addWidget(link);
    layout->addLayout(buttons);
    // ShowHintBitmap ran above, so the banner's width is known here. The dialog is the banner plus
    // 24 pixels wide, but never below 480: a 600-pixel banner gives 624.
    setMinimumWidth(std::max(480, m_hintBitmap.width() + 24));
    // Localizing comes last, so texts from the language file replace the built-in English ones set
    // above.
    LocalizeDialog(this, IDD);
}

CErrorMessageDlg::CErrorMessageDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle("Error Message");
    auto* intro =
        MakeCtrl<QLabel>(1522,
                         "There are no photos in some slideshow, or some photo files are missing. Please fix these "
                         "errors before continuing. The details are listed the following:",
                         this);
    intro->setWordWrap(true);
    m_pReport = MakeReportText(IDC_REPORT, this);
    QPushButton* save = MakeButton("Save", IDC_SAVE, this);
    QPushButton* close = MakeButton("Close", IDC_CLOSE, this);
    // The lambda reads m_strReport at click time, so the text saved is the one last given to
    // SetData.
    connect(save, &QPushButton::clicked, this, [this] { SaveReportAs(this, m_strReport); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_pReport);
    layout->addLayout(buttons);
    setMinimumSize(520, 360);
    LocalizeDialog(this, IDD);
}

void CErrorMessageDlg::SetData(const CDVDProject& project, const CDVDAlbumArray* pEmptyAlbums,
                               CAlbumBreakLinkInfoArray* pBrokenLinks)
{
    // The kept string is what Save writes, so the saved file matches the shown report.
    m_strReport = FormatErrorReport(project, pEmptyAlbums, pBrokenLinks);
    m_pReport->setPlainText(QString::fromStdString(m_strReport));
}

CMissingFilesDlg::CMissingFilesDlg(const std::vector<std::string>& paths, QWidget* pParent)
    : QDialog(pParent), m_strList(FormatMissingFilesList(paths))
{
    setWindowTitle("Missing files list");
    QPlainTextEdit* list = MakeReportText(IDC_LIST, this);
    list->setPlainText(QString::fromStdString(m_strList));
    auto* note = MakeCtrl<QLabel>(1565, " ** All missing files will be removed from your project!", this);
    QPushButton* ok = MakeButton("OK", 1, this);
    QPushButton* save = MakeButton("Save", IDC_SAVE, this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, [this] { SaveReportAs(this, m_strList); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(save);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeCtrl<QLabel>(1564, "Missing file(s):", this));
    layout->addWidget(list);
    layout->addLayout(buttons);
    setMinimumSize(520, 320);
    LocalizeDialog(this, IDD);
}

CLogViewerDlg::CLogViewerDlg(const std::filesystem::path& log, QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(QString::fromStdString(log.filename().string()));
    m_pText = MakeReadOnlyText(0, this);
    QFile file(QString::fromStdString(log.string()));
    if (file.open(QIODevice::ReadOnly)) {
        // Only the last kMaxShownBytes bytes are read. A file of that size plus 100 is read from
        // byte 100, and a shorter file from its start.
        file.seek(std::max<qint64>(0, file.size() - kMaxShownBytes));
        m_pText->setPlainText(QString::fromUtf8(file.readAll()));
    } else {
        // If the file can't be opened, the reason is shown in place of the log.
        m_pText->setPlainText(file.errorString());
    }
    QPushButton* close = MakeButton("Close", 2, this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    layout->addWidget(close, 0, Qt::AlignRight);
    setMinimumSize(720, 480);
}

QString CLogViewerDlg::GetText() const
{
    // Returns what the edit shows: the log's tail or the open error.
    return m_pText->toPlainText();
}
