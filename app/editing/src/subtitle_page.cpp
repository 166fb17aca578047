/*
 * Edits the current photo's subtitle text and, optionally, the album's subtitle font.
 * ExchangePhoto swaps the text box with the image, and SetCurrentImage stores into the old image
 * before loading the new one. A menu appends text macros, or applies or clears the text across
 * every photo in the album. The font controls stay disabled until the modify box is checked, and
 * SaveAlbumFont writes the chosen size, file and charset both to the album and to the
 * application's saved subtitle font. Nothing is exchanged or saved until OnInitDialog clears
 * m_bInitialising.
 */
#include "editing/subtitle_page.h"

#include "draw/font.h"
#include "draw/font_files.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "korrin/subtitle_font.h"
#include "korrin/text_macro.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/double_spin_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <strings.h>

namespace {

// Returns true only when the user picks Yes; any other answer counts as No.
bool AskYesNo(QWidget* parent, const char* pszText)
{
    return QMessageBox::question(parent, QString(), QString::fromUtf8(pszText), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace

CPhotoEditOperSubtitlePage::CPhotoEditOperSubtitlePage(QWidget* parent) : CPhotoEditPage(IDD, parent)
{
    auto* pGrid = new QGridLayout(this);
    pGrid->addWidget(Label(0, "Subtitle:"), 0, 0);
    m_pText = Make(1307, new QLineEdit(this));
    pGrid->addWidget(m_pText, 0, 1, 1, 3);
    m_pMacros = Make(1315, new QPushButton("Add Macro Text", this));
    pGrid->addWidget(m_pMacros, 0, 4);
    m_pModifyFont = Make(1495, new QCheckBox("Modify Subtitle Font Properties of Album:", this));
    pGrid->addWidget(m_pModifyFont, 1, 0, 1, 4);
    QLabel* pFontLabel = Label(1501, "Font:");
    QLabel* pCharsetLabel = Label(1499, "Charset:");
    QLabel* pSizeLabel = Label(1500, "Size:");
    m_pFontFiles = Make(1314, new QComboBox(this));
    m_pCharsets = Make(1243, new QComboBox(this));
    pGrid->addWidget(pFontLabel, 2, 0);
    pGrid->addWidget(m_pFontFiles, 2, 1, 1, 3);
    pGrid->addWidget(pCharsetLabel, 3, 0);
    pGrid->addWidget(m_pCharsets, 3, 1);
    pGrid->addWidget(pSizeLabel, 3, 2);
    // The size spin is limited to kMinSize..kMaxSize and shows whole numbers only.
    pGrid->addLayout(SpinEdit(1223, 1228, kMinSize, kMaxSize, 1, &m_pSize, &m_pSizeSpin), 3, 3);
    m_pSizeSpin->SetDecimals(0);
    pGrid->setColumnStretch(1, 1);
    pGrid->setRowStretch(4, 1);
    // Every widget in this list, labels included, follows the modify-font check box in
    // EnableFontControls.
    m_fontControls = {m_pFontFiles, m_pCharsets, m_pSize, m_pSizeSpin, pFontLabel, pCharsetLabel, pSizeLabel};
    connect(m_pModifyFont, &QCheckBox::clicked, this, &CPhotoEditOperSubtitlePage::EnableFontControls);
    connect(m_pMacros, &QPushButton::clicked, this, &CPhotoEditOperSubtitlePage::ShowOptionsMenu);
}

void CPhotoEditOperSubtitlePage::OnInitDialog()
{
    if (m_pImage)
        m_pText->setText(QString::fromStdString(m_pImage->Get_strOrgSubtilte()));
    // Starts unchecked, so the font controls open disabled whatever the album holds.
    m_pModifyFont->setChecked(false);
    EnableFontControls();
    if (m_pAlbum) {
        const CDVDSubtitleFont& font = m_pAlbum->GetDVDSubtitleFont();
        // Clamped so that an album size outside the spin range still shows a valid value.
        m_pSizeSpin->SetPos(std::clamp(font.Get_nFontSize(), kMinSize, kMaxSize));
        std::vector<std::string> charsets;
        CDVDSubtitleFont::GetCharsetInfoArray(charsets);
        for (const std::string& strName : charsets)
            m_pCharsets->addItem(QString::fromStdString(strName));
        // -1 means the album's charset is not among those listed. The combo then keeps the first
        // entry, which Qt selects when the combo is filled.
        if (font.GetCharsetIndex() != -1)
            m_pCharsets->setCurrentIndex(font.GetCharsetIndex());
        // A font file that is not here (a path from another system) shows the system's sans-serif, which
        // is what the album then gets, not whichever file the list begins with.
        std::string strCurrent = font.Get_strFontFileName();
        const std::vector<std::string> files = ListFontFiles();
        // The match is case-insensitive, as is the selection below.
        if (std::none_of(files.begin(), files.end(), [&strCurrent](const std::string& strFile) {
                return strcasecmp(strFile.c_str(), strCurrent.c_str()) == 0;
            }))
            strCurrent = ResolveFontFile("sans-serif");
        for (const std::string& strFile : files) {
            // Shows the bare file name but keeps the full path as item data, which SaveAlbumFont
            // stores.
            m_pFontFiles->addItem(QFileInfo(QString::fromStdString(strFile)).fileName(),
                                  QString::fromStdString(strFile));
            if (strcasecmp(strFile.c_str(), strCurrent.c_str()) == 0)
                m_pFontFiles->setCurrentIndex(m_pFontFiles->count() - 1);
        }
    }
    m_bInitialising = false;
}

void CPhotoEditOperSubtitlePage::SetCurrentImage(CDVDImage* pImage)
{
    // Stores into the outgoing image first. A null incoming image leaves the old text showing.
    ExchangePhoto(true);
    m_pImage = pImage;
    if (pImage)
        ExchangePhoto(false);
}

void CPhotoEditOperSubtitlePage::ExchangePhoto(bool bStore)
{
    if (m_bInitialising || !m_pImage)
        return;
    // Loading reads Get_strOrgSubtilte, the same getter OnInitDialog uses on first show.
    if (bStore)
        m_pImage->Set_strSubtitle(m_pText->text().toStdString());
    else
        m_pText->setText(QString::fromStdString(m_pImage->Get_strOrgSubtilte()));
}

void CPhotoEditOperSubtitlePage::EnableFontControls()
{
    for (QWidget* pControl : m_fontControls)
        pControl->setEnabled(m_pModifyFont->isChecked());
}

void CPhotoEditOperSubtitlePage::ShowOptionsMenu()
{
    QMenu menu(this);
    menu.addAction("Apply Current Subtitle to All Photos")->setData(int(ID_APPLY_TO_ALL));
    menu.addAction("Clear All Subtitles from the Current Album")->setData(int(ID_CLEAR_ALL));
    menu.addSeparator();
    // Nine macro entries; their data, ID_FIRST_MACRO + i, is decoded back in OnCommand.
    for (int i = 0; i < 9; ++i)
        menu.addAction(QString::fromStdString(CTextMacro::GetMacroString(i)))->setData(ID_FIRST_MACRO + i);
    // A dismissed menu returns null and runs nothing.
    if (QAction* pChosen = menu.exec(m_pMacros->mapToGlobal(m_pMacros->rect().bottomLeft())))
        OnCommand(pChosen->data().toInt());
}

// Returns false only for commands this page does not own. A handled command returns true even when
// it does nothing, as with no album or a No answer.
bool CPhotoEditOperSubtitlePage::OnCommand(int nCommand)
{
    // Appends the macro text at the end of the box, not at the cursor. For example, command
    // ID_FIRST_MACRO + 2 adds macro string 2.
    if (nCommand >= ID_FIRST_MACRO && nCommand < ID_FIRST_MACRO + 9) {
        m_pText->setText(m_pText->text() +
                         QString::fromStdString(CTextMacro::GetMacroString(nCommand - ID_FIRST_MACRO)));
        m_pText->setFocus();
        return true;
    }
    if (nCommand != ID_APPLY_TO_ALL && nCommand != ID_CLEAR_ALL)
        return false;
    if (!m_pAlbum)
        return true;
    const bool bApply = nCommand == ID_APPLY_TO_ALL;
    if (!AskYesNo(this, bApply ? "The subtitle of all photos will be replaced by new text. Would you like preform "
                                 "this action?"
                               : "The subtitle of all photos will be removed. Would you like preform this action?"))
        return true;
    // Clearing empties the box first, so the loop below writes an empty subtitle to every photo,
    // including the current one.
    if (!bApply)
        m_pText->clear();
    const std::string strText = m_pText->text().toStdString();
    const CDVDImageArray& photos = m_pAlbum->GetDVDImageArray();
    for (int i = 0; i < photos.GetCount(); ++i)
        photos[i]->Set_strSubtitle(strText);
    return true;
}

void CPhotoEditOperSubtitlePage::SaveAlbumFont()
{
    if (!m_pAlbum || m_bInitialising)
        return;
    CSubtitleFontSettings& settings = GetAppSettings().m_subtitleFont;
    // Non-numeric text reads as 0 and so clamps up to kMinSize.
    const int nSize = std::clamp(m_pSize->text().toInt(), kMinSize, kMaxSize);
    // The same values go to the album's font and to the saved defaults. An unselected combo leaves
    // that field unchanged in both.
    for (CDVDSubtitleFont* pFont : {&m_pAlbum->GetDVDSubtitleFont(), &settings.m_font}) {
        pFont->Set_nFontSize(nSize);
        if (m_pFontFiles->currentIndex() >= 0)
            pFont->Set_strFontFileName(m_pFontFiles->currentData().toString().toStdString());
        if (m_pCharsets->currentIndex() >= 0)
            pFont->Set_strCharset(CDVDSubtitleFont::GetCharsetNameFromIndex(m_pCharsets->currentIndex()));
    }
    settings.Save();
}
