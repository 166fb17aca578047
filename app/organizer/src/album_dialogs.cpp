/*
 * Builds the organizer's album dialogs in code: the album name prompt, the album properties with
 * their subtitle font, the delete-album question and the add-directory question. Each constructor
 * lays out its controls, tags them with numeric ids through WithId, adds its buttons through
 * AddButtons and localizes the dialog under its template id last. Values go into the controls
 * before the dialog runs (exec, OnInitDialog) and come back out only on acceptance.
 * CAlbumPropertiesDlg checks the font size in OnOK and keeps the dialog open when it is out of
 * range.
 */
#include "organizer/album_dialogs.h"

#include "organizer/organizer_ids.h"

#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/bitmap_static.h"
#include "ui/ctrl_id.h"
#include "ui/localize_dialog.h"
#include "ui/message_box.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"

#include "korrin/album_base.h"
#include "draw/font_files.h"
#include "korrin/album_image.h"
#include "korrin/subtitle_font.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <strings.h>

namespace {

// Tags a freshly made control with its numeric id and hands it back, so that creation, tagging and
// placing in a layout fit in one expression.
template <class Widget>
Widget* WithId(Widget* widget, int nId)
{
    ui::SetCtrlId(widget, nId);
    return widget;
}

// OK and Cancel, or Yes and No, wired to the dialog.
QDialogButtonBox* AddButtons(QDialog* dlg, QLayout* layout, bool bYesNo)
{
    // Yes/No only relabels the two buttons; they keep the ids kIdOk and kIdCancel and the accept
    // and reject roles either way. OK is the default button, so Enter accepts.
    auto* buttons = new QDialogButtonBox(dlg);
    QPushButton* ok = buttons->addButton(bYesNo ? "Yes" : "OK", QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(bYesNo ? "No" : "Cancel", QDialogButtonBox::RejectRole);
    ui::SetCtrlId(ok, kIdOk);
    ui::SetCtrlId(cancel, kIdCancel);
    ok->setDefault(true);
    // QDialog::accept is virtual, so a dialog that overrides accept (properties, add directory)
    // runs its own check or copy when the button is pressed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// The dialog's header picture on 1453: the skin's hint picture of the slot.
void AddHintHeader(QDialog* dlg, QVBoxLayout* layout, QImage& bitmap, int nSlot)
{
    // The header takes id 1453. The picture is loaded into the dialog's own bitmap member, which
    // has to outlive the dialog because the header shows it.
    auto* header = WithId(new CBitmapStatic(dlg), 1453);
    layout->addWidget(header);
    ShowHintBitmap(*header, bitmap, GetSkinManager(), nSlot);
}

} // namespace

CAlbumNameDlg::CAlbumNameDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Album Name");
    ui::SetCtrlId(this, kIddAlbumName);
    auto* layout = new QVBoxLayout(this);
    AddHintHeader(this, layout, m_hintBitmap, 0);
    auto* form = new QFormLayout;
    m_pName = WithId(new QLineEdit(this), 1196);
    form->addRow(WithId(new QLabel("Album Name:", this), 1510), m_pName);
    layout->addLayout(form);
    AddButtons(this, layout, false);
    // Runs after every control exists and carries its id, so the localization sees all of them.
    LocalizeDialog(this, kIddAlbumName);
}

int CAlbumNameDlg::exec()
{
    // Whatever the caller put in m_strAlbumName shows as the starting text.
    m_pName->setText(QString::fromStdString(m_strAlbumName));
    const int nResult = QDialog::exec();
    // Cancel leaves m_strAlbumName exactly as the caller set it.
    if (nResult == Accepted)
        m_strAlbumName = m_pName->text().toStdString();
    return nResult;
}

CAlbumPropertiesDlg::CAlbumPropertiesDlg(QWidget* parent)
    : QDialog(parent), m_pDefaultAlbum(new CDVDAlbumImage(nullptr))
{
    setWindowTitle("Album Properties");
    ui::SetCtrlId(this, kIddAlbumProperties);
    auto* layout = new QVBoxLayout(this);
    AddHintHeader(this, layout, m_hintBitmap, 1);
    auto* form = new QFormLayout;
    m_pName = WithId(new QLineEdit(this), 1196);
    form->addRow("Album Name:", m_pName);
    layout->addLayout(form);
    auto* group = WithId(new QGroupBox("Subtitle Font Properties:", this), 1506);
    auto* fontForm = new QFormLayout(group);
    m_pFonts = WithId(new QComboBox(group), 1314);
    m_pCharsets = WithId(new QComboBox(group), 1243);
    // The spin box accepts any number so that OnOK, not the box, refuses one outside the range.
    m_pSize = WithId(new QSpinBox(group), 1223);
    m_pSize->setRange(0, 9999);
    fontForm->addRow("Font Name:", m_pFonts);
    fontForm->addRow("Charset:", m_pCharsets);
    fontForm->addRow("Font Size:", m_pSize);
    layout->addWidget(group);
    AddButtons(this, layout, false);
    LocalizeDialog(this, kIddAlbumProperties);
}

CAlbumPropertiesDlg::~CAlbumPropertiesDlg()
{
    delete m_pDefaultAlbum;
}

void CAlbumPropertiesDlg::OnInitDialog()
{
    // Without an album the dialog reads the font and name of its own default album, so the
    // controls always start from something.
    CDVDAlbumBase* pAlbum = m_pAlbum ? m_pAlbum : m_pDefaultAlbum;
    m_listFontFiles = ListFontFiles();
    // A name set by the caller before the dialog opens wins over the album's stored name.
    if (m_strAlbumName.empty())
        m_strAlbumName = pAlbum->Get_strAlbumName();
    const CDVDSubtitleFont& font = pAlbum->GetDVDSubtitleFont();
    // A stored size outside the allowed range is shown as the nearest bound, so the field never
    // starts with a value OnOK would refuse.
    m_nFontSize = std::clamp(font.Get_nFontSize(), kMinFontSize, kMaxFontSize);

    m_pCharsets->clear();
    std::vector<std::string> charsets;
    CDVDSubtitleFont::GetCharsetInfoArray(charsets);
    for (const std::string& name : charsets)
        m_pCharsets->addItem(QString::fromStdString(name));
    m_pCharsets->setCurrentIndex(font.GetCharsetIndex());

    m_pFonts->clear();
    int nFont = -1;
    const std::string strFontFile = font.Get_strFontFileName();
    for (size_t i = 0; i < m_listFontFiles.size(); ++i) {
        m_pFonts->addItem(QString::fromStdString(m_listFontFiles[i]));
        // The stored font file is matched without regard to case. When nothing matches, nFont
        // stays -1 and the combo box opens with no current item.
        if (strcasecmp(m_listFontFiles[i].c_str(), strFontFile.c_str()) == 0)
            nFont = int(i);
    }
    m_pFonts->setCurrentIndex(nFont);
    m_pName->setText(QString::fromStdString(m_strAlbumName));
    m_pSize->setValue(m_nFontSize);
}

bool CAlbumPropertiesDlg::OnOK()
{
    const int nSize = m_pSize->value();
    // Here the size is checked. A refusal shows a warning titled like the dialog and returns
    // false, and accept then keeps the dialog open.
    if (nSize < kMinFontSize || nSize > kMaxFontSize) {
        ui::ShowMessageBox(this, {"Please enter an integer between " + std::to_string(kMinFontSize) + " and " +
                                      std::to_string(kMaxFontSize) + ".",
                                  windowTitle().toStdString(), ui::BoxIcon::Warning});
        return false;
    }
    m_nFontSize = nSize;
    m_strAlbumName = m_pName->text().toStdString();
    CDVDAlbumBase* pAlbum = m_pAlbum ? m_pAlbum : m_pDefaultAlbum;
    CDVDSubtitleFont& albumFont = pAlbum->GetDVDSubtitleFont();
    CSubtitleFontSettings& settings = GetAppSettings().m_subtitleFont;
    // The same choices go to the saved application defaults and to the album's font, so new albums
    // start with them.
    for (CDVDSubtitleFont* pFont : {&settings.m_font, &albumFont}) {
        pFont->Set_nFontSize(m_nFontSize);
        const int nFont = m_pFonts->currentIndex();
        // A font or charset combo with no current item (-1) leaves that setting of the font
        // unchanged.
        if (nFont >= 0 && nFont < int(m_listFontFiles.size()))
            pFont->Set_strFontFileName(m_listFontFiles[size_t(nFont)]);
        if (m_pCharsets->currentIndex() >= 0)
            pFont->Set_strCharset(CDVDSubtitleFont::GetCharsetNameFromIndex(m_pCharsets->currentIndex()));
    }
    // The defaults are saved before the album is renamed. The album itself is not saved here.
    settings.Save();
    pAlbum->Set_strAlbumName(m_strAlbumName);
    return true;
}

void CAlbumPropertiesDlg::accept()
{
    if (OnOK())
        QDialog::accept();
}

CDeleteAlbumDlg::CDeleteAlbumDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Do you want to delete the album?");
    ui::SetCtrlId(this, kIddDeleteAlbum);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Warning:", this);
    auto* inner = new QVBoxLayout(group);
    // The Yes/No pair makes acceptance mean "delete".
    auto* text = new QLabel("All data on the album will be lost if you delete the photo album, Would you like to "
                            "delete it?",
                            group);
    text->setWordWrap(true);
    inner->addWidget(text);
    layout->addWidget(group);
    AddButtons(this, layout, true);
    LocalizeDialog(this, kIddDeleteAlbum);
}

CAddDirectoryPhotosDlg::CAddDirectoryPhotosDlg(const std::string& strQuestion, QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Add photos of a directory to the album");
    ui::SetCtrlId(this, kIddAddDirectory);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Add photos of a directory to the album", this);
    auto* inner = new QVBoxLayout(group);
    auto* text = WithId(new QLabel(QString::fromStdString(strQuestion), group), 1198);
    text->setWordWrap(true);
    inner->addWidget(text);
    m_pInclude = WithId(new QCheckBox("Include photos of sub-directory", group), 1197);
    inner->addWidget(m_pInclude);
    // Here the buttons go inside the group box, below the check box, and not under it as in the
    // other dialogs.
    AddButtons(this, inner, true);
    layout->addWidget(group);
    LocalizeDialog(this, kIddAddDirectory);
}

void CAddDirectoryPhotosDlg::accept()
{
    // The choice is copied to the 1/0 member only on Yes; No leaves m_bInclude as it was.
    m_bInclude = m_pInclude->isChecked() ? 1 : 0;
    QDialog::accept();
}
