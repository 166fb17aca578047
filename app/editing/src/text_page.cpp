/*
 * Edits the font record shared with the photo-editing canvas: face, size, style flags, alignment,
 * colours, shadow, and a text effect chosen from a list loaded from the program folder's
 * effect_list.xml. Control changes flow through StoreControls into m_pFont and are posted to the
 * canvas. The canvas sends WM_FONT_RECORD_CHANGED back with a record, which OnFontRecordChanged
 * shows without re-triggering stores, because ShowNumber, ShowCheck and SelectFaceName block
 * signals. OnInitDialog seeds the record from saved settings and restores the last style. The
 * effects are owned by m_effects, while the list box holds raw pointers to them.
 */
#include "editing/text_page.h"

#include "editing/photo_edit_canvas.h"
#include "editing/text_brush_dlg.h"
#include "korrin/image_text.h"
#include "korrin/text_macro.h"
#include "shellcore/app_settings.h"
#include "shellcore/shell_globals.h"
#include "ui/color_pick_button.h"
#include "ui/double_spin_button.h"
#include "ui/font_combo_box.h"
#include "ui/message_event.h"
#include "ui/text_effect_button.h"
#include "ui/texture_list_box.h"
#include "xml/xml_parse.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Blocks textChanged, so filling the box does not call StoreControls.
void ShowNumber(QLineEdit* pEdit, int nValue)
{
    const QSignalBlocker quiet(pEdit);
    pEdit->setText(QString::number(nValue));
}

void ShowCheck(QCheckBox* pCheck, int bOn)
{
    const QSignalBlocker quiet(pCheck);
    pCheck->setChecked(bOn != 0);
}

// Nine entries; entry i is passed to the canvas as macro index i.
const char* const kMacroTexts[] = {
    "$[F]  =>  File name with extension", "$[f]  =>  File name only", "$[e]  =>  Extension only",
    "$[t]  =>  File/photo date",          "$[T]  =>  Current date",   "$[P]  =>  Total number of slides",
    "$[p]  =>  Current slide number",     "$[o]  =>  Folder name",    "$[D]  =>  Full path",
};

} // namespace

CPhotoEditOperTextPage::CPhotoEditOperTextPage(_DVDImageTextFont* pFont, QWidget* parent,
                                               const std::filesystem::path& programFolder)
    : CPhotoEditPage(IDD, parent), m_pFont(pFont), m_programFolder(programFolder),
      m_strTextureFolder((programFolder / "texteffect" / "texture").string() + "/")
{
    // Fills the record with defaults before any control can read it; OnInitDialog later overwrites
    // it from saved settings.
    CDVDImageText::SetDefaultTextFontData(*m_pFont);
    auto* pGrid = new QGridLayout(this);
    m_pFaces = Make(1210, new CFontComboBox(this));
    m_pFaces->m_strSample = "Sample";
    m_pFaces->SetPreviewHeight(15, false);
    m_pFaces->SetDisplayStyle(CFontComboBox::kNameAndSample, false);
    pGrid->addWidget(m_pFaces, 0, 0, 1, 4);
    pGrid->addWidget(Label(0, "Size:"), 1, 0);
    pGrid->addLayout(SpinEdit(1223, 1228, 5, 500, 1, &m_pSize, &m_pSizeSpin), 1, 1);
    m_pBold = Make(1229, new QCheckBox("B", this));
    m_pItalic = Make(1230, new QCheckBox("I", this));
    m_pUnderline = Make(1231, new QCheckBox("U", this));
    auto* pStyleRow = new QHBoxLayout;
    for (QCheckBox* pCheck : {m_pBold, m_pItalic, m_pUnderline})
        pStyleRow->addWidget(pCheck);
    auto* pAlignGroup = new QButtonGroup(this);
    const char* const alignTexts[] = {"L", "C", "R"};
    for (int i = 0; i < 3; ++i) {
        m_pAlign[i] = Make(1232 + i, new QRadioButton(alignTexts[i], this));
        pAlignGroup->addButton(m_pAlign[i], i);
        pStyleRow->addWidget(m_pAlign[i]);
    }
    pGrid->addLayout(pStyleRow, 1, 2, 1, 2);
    m_pColour = Make(1218, new CColorPickButton(this));
    m_pShadowColour = Make(1220, new CColorPickButton(this));
    m_pShadow = Make(1179, new QCheckBox("Shadow", this));
    pGrid->addWidget(Label(0, "Color"), 2, 0);
    pGrid->addWidget(m_pColour, 2, 1);
    pGrid->addWidget(m_pShadow, 2, 2);
    pGrid->addWidget(m_pShadowColour, 2, 3);
    pGrid->addWidget(Label(0, "Shadow offset:"), 3, 0);
    // Shadow offsets range from -500 to 500 and may be negative; the size above ranges from 5 to
    // 500.
    pGrid->addLayout(SpinEdit(1227, 1224, -500, 500, 1, &m_pOffsetX, &m_pOffsetXSpin), 3, 1);
    pGrid->addLayout(SpinEdit(1225, 1226, -500, 500, 1, &m_pOffsetY, &m_pOffsetYSpin), 3, 2);
    for (CDoubleSpinButton* pSpin : {m_pSizeSpin, m_pOffsetXSpin, m_pOffsetYSpin})
        pSpin->SetDecimals(0);

    m_pStyles = Make(1021, new CTextureListBox(this, programFolder));
    m_pStyles->SetItemSize(75, 90);
    m_pStyles->setMinimumWidth(300);
    pGrid->addWidget(m_pStyles, 0, 4, 4, 1);
    m_pBrush = Make(1454, new CTextEffectButton(this));
    m_pBrush->setText("Brush");
    m_pBrush->setFixedSize(60, 40);
    // The brush preview paints the record's face brush directly, so it needs only update() after a
    // change.
    m_pBrush->m_pStyle = &m_pFont->effect.face;
    m_pBrush->m_strTexturePath = m_strTextureFolder;
    pGrid->addWidget(m_pBrush, 0, 5);
    auto* pAddText = Make(1258, new QPushButton("Add Text", this));
    m_pMacros = Make(1259, new QPushButton("Add Macros Text", this));
    m_pAddToAll = Make(1358, new QPushButton("Add Selected to All", this));
    m_pDelete = Make(1385, new QPushButton("Delete Selected Object", this));
    auto* pButtons = new QHBoxLayout;
    for (QPushButton* pButton : {pAddText, m_pMacros, m_pAddToAll, m_pDelete})
        pButtons->addWidget(pButton);
    pGrid->addLayout(pButtons, 4, 0, 1, 6);

    connect(pAddText, &QPushButton::clicked, this, [this] {
        if (m_pCanvas)
            m_pCanvas->AddText();
    });
    connect(m_pMacros, &QPushButton::clicked, this, &CPhotoEditOperTextPage::ShowMacroMenu);
    connect(m_pBrush, &CTextEffectButton::clicked, this, [this] {
        // The dialog edits the face brush in the record and writes it back only on OK, after which
        // StoreControls reposts the record.
        CTextBrushDlg dlg(&m_pFont->effect.face, this, m_programFolder);
        if (dlg.exec() == QDialog::Accepted)
            StoreControls();
    });
    connect(m_pAddToAll, &QPushButton::clicked, this, [this] {
        if (m_pCanvas)
            m_pCanvas->OnCommand(CPhotoEditCanvas::ID_APPLY_TO_ALL);
    });
    connect(m_pDelete, &QPushButton::clicked, this, [this] {
        if (m_pCanvas)
            m_pCanvas->OnCommand(CPhotoEditCanvas::ID_DELETE);
    });
    // A single click applies the style; a double click also adds a new text when none is selected.
    connect(m_pStyles, &QListWidget::itemClicked, this, [this] { OnStyleClicked(false); });
    connect(m_pStyles, &QListWidget::itemDoubleClicked, this, [this] { OnStyleClicked(true); });
    connect(m_pFaces, &QComboBox::currentIndexChanged, this, &CPhotoEditOperTextPage::StoreControls);
    // textChanged fires on each keystroke, so the record follows partial input. For example,
    // typing 12 stores 1, then 12.
    for (QLineEdit* pEdit : {m_pSize, m_pOffsetX, m_pOffsetY})
        connect(pEdit, &QLineEdit::textChanged, this, &CPhotoEditOperTextPage::StoreControls);
    for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{m_pBold, m_pItalic, m_pUnderline, m_pShadow,
                                                                            m_pAlign[0], m_pAlign[1], m_pAlign[2]})
        connect(pButton, &QAbstractButton::clicked, this, &CPhotoEditOperTextPage::StoreControls);
}

CPhotoEditOperTextPage::~CPhotoEditOperTextPage() = default;

void CPhotoEditOperTextPage::OnInitDialog()
{
    // The font list is filled before m_bInitialising is cleared, so any currentIndexChanged this
    // causes reaches a StoreControls that returns early.
    m_pFaces->FillFontList();
    // Cleared before the record loads, so OnFontRecordChanged below is not skipped.
    m_bInitialising = false;
    CTextFontSettings& settings = GetAppSettings().m_textFont;
    settings.Load();
    *m_pFont = settings.m_font;
    OnFontRecordChanged(*m_pFont);
    // This may already apply style 3; the recent style below then takes over.
    LoadTextEffects();
    // A recent style that is -1 or beyond the loaded list is ignored.
    if (m_pFont->nRecentStyle >= 0 && m_pFont->nRecentStyle < GetStyleCount()) {
        m_pStyles->setCurrentRow(m_pFont->nRecentStyle);
        ApplyTextEffect(m_pFont->nRecentStyle);
    }
    // The face and size last used win over those of the style.
    m_pFont->strFace = m_pFont->effect.strFontName = settings.m_font.strFace;
    m_pFont->nSize = m_pFont->effect.nFontSize = settings.m_font.nSize;
    ShowNumber(m_pSize, m_pFont->nSize);
    SelectFaceName(m_pFont->strFace);
}

void CPhotoEditOperTextPage::LoadTextEffects()
{
    m_pStyles->clear();
    m_effects.clear();
    CXMLParse reader;
    int nCount = 0;
    // Both the file and its count attribute are required; otherwise the list stays empty.
    if (reader.InitXMLParse((m_programFolder / "texteffect" / "effect_list.xml").string()) &&
        reader.GetElementAttribute("//TEXT_EFFECT", "count", nCount) == 0) {
        for (int id = 0; id < nCount; ++id) {
            auto pEffect = std::make_unique<_TextEffect>();
            // Each effect is looked up by its id attribute, from 0 to count-1.
            CPhotoTextEffect::ReadEffectFromXML(reader, "//TEXT_EFFECT/data[@id=\"" + std::to_string(id) + "\"]",
                                                *pEffect);
            // The list box gets a raw pointer while ownership stays in m_effects. This is why the
            // list is cleared before the effects at the top.
            m_pStyles->AddEffect(pEffect.get());
            m_pStyles->item(id)->setText(QString("Style %1").arg(id + 1));
            m_effects.push_back(std::move(pEffect));
        }
    }
    // The fourth style becomes the default when there are more than three.
    if (GetStyleCount() > 3) {
        m_pStyles->setCurrentRow(3);
        ApplyTextEffect(3);
    }
}

void CPhotoEditOperTextPage::ApplyTextEffect(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetStyleCount())
        return;
    // Saved before the effect copy overwrites the record, for the selected-text case below.
    const std::string strFace = m_pFont->strFace;
    const int nSize = m_pFont->nSize;
    m_pFont->effect = *m_effects[size_t(nIndex)];
    m_pFont->bShadow = m_pFont->effect.bShadow;
    m_pFont->bBold = m_pFont->effect.bBold;
    m_pFont->bItalic = m_pFont->effect.bItalic;
    m_pFont->bUnderline = m_pFont->effect.bUnderline;
    // With text selected, the style changes only the look and the flags and keeps that text's face
    // and size. Otherwise the style's own face and size are used.
    if (m_pCanvas && m_pCanvas->IsTextSelected()) {
        m_pFont->strFace = m_pFont->effect.strFontName = strFace;
        m_pFont->nSize = m_pFont->effect.nFontSize = nSize;
    } else {
        m_pFont->strFace = m_pFont->effect.strFontName;
        m_pFont->nSize = m_pFont->effect.nFontSize;
    }
    ShowCheck(m_pShadow, m_pFont->bShadow);
    ShowCheck(m_pBold, m_pFont->bBold);
    ShowCheck(m_pItalic, m_pFont->bItalic);
    ShowCheck(m_pUnderline, m_pFont->bUnderline);
    ShowNumber(m_pSize, m_pFont->nSize);
    SelectFaceName(m_pFont->strFace);
    PostRecordToCanvas();
}

void CPhotoEditOperTextPage::OnStyleClicked(bool bDoubleClick)
{
    // currentRow can be -1; ApplyTextEffect then does nothing, but the -1 is still remembered.
    const int nIndex = m_pStyles->currentRow();
    ApplyTextEffect(nIndex);
    m_pFont->nRecentStyle = nIndex;
    if (bDoubleClick && m_pCanvas && !m_pCanvas->IsTextSelected())
        m_pCanvas->AddText();
}

void CPhotoEditOperTextPage::OnFontRecordChanged(const _DVDImageTextFont& font)
{
    if (m_bInitialising)
        return;
    // Shows the record through its effect fields, the ones StoreControls writes alongside the
    // record's own.
    ShowCheck(m_pShadow, font.effect.bShadow);
    ShowNumber(m_pSize, font.effect.nFontSize);
    // One shadow offset feeds both boxes; for example, offset 3 shows 3 in both X and Y.
    ShowNumber(m_pOffsetX, font.effect.nShadowOffset);
    ShowNumber(m_pOffsetY, font.effect.nShadowOffset);
    ShowCheck(m_pBold, font.effect.bBold);
    ShowCheck(m_pItalic, font.effect.bItalic);
    ShowCheck(m_pUnderline, font.effect.bUnderline);
    m_pColour->m_crColor = font.clrText;
    m_pShadowColour->m_crColor = font.clrShadow;
    m_pColour->update();
    m_pShadowColour->update();
    SelectFaceName(font.effect.strFontName);
    PostRecordToCanvas();
}

void CPhotoEditOperTextPage::StoreControls()
{
    if (m_bInitialising)
        return;
    // Most values go both to the record and to its effect, so the two stay in step.
    m_pFont->strFace = m_pFont->effect.strFontName = GetFaceName();
    m_pFont->clrText = m_pColour->m_crColor;
    m_pFont->clrShadow = m_pShadowColour->m_crColor;
    m_pFont->bShadow = m_pFont->effect.bShadow = m_pShadow->isChecked();
    // Only the X offset reaches the effect; Y lives only in the record. Non-numeric text reads as
    // 0.
    m_pFont->nShadowOffsetX = m_pFont->effect.nShadowOffset = m_pOffsetX->text().toInt();
    m_pFont->nShadowOffsetY = m_pOffsetY->text().toInt();
    m_pFont->nSize = m_pFont->effect.nFontSize = m_pSize->text().toInt();
    m_pFont->bBold = m_pFont->effect.bBold = m_pBold->isChecked();
    m_pFont->bItalic = m_pFont->effect.bItalic = m_pItalic->isChecked();
    m_pFont->bUnderline = m_pFont->effect.bUnderline = m_pUnderline->isChecked();
    // If no alignment button is checked, nAlign keeps its value.
    for (int i = 0; i < 3; ++i)
        if (m_pAlign[i]->isChecked())
            m_pFont->nAlign = i;
    PostRecordToCanvas();
}

void CPhotoEditOperTextPage::SelectFaceName(const std::string& strFace)
{
    const QSignalBlocker quiet(m_pFaces);
    // FindFaceEntry's result is used as it stands. If that is -1, the combo shows no selection and
    // GetFaceName returns an empty string.
    m_pFaces->setCurrentIndex(m_pFaces->FindFaceEntry(strFace));
}

std::string CPhotoEditOperTextPage::GetFaceName() const
{
    return m_pFaces->currentIndex() >= 0 ? m_pFaces->currentText().toStdString() : std::string();
}

void CPhotoEditOperTextPage::PostRecordToCanvas()
{
    // Posts the record's address, so the canvas reads the record when it handles the message, not
    // when it is posted.
    if (m_pCanvas)
        ui::PostMessage(m_pCanvas, CPhotoEditCanvas::WM_FONT_RECORD_CHANGED, reinterpret_cast<WPARAM>(m_pFont), 0);
    m_pBrush->update();
}

void CPhotoEditOperTextPage::ShowMacroMenu()
{
    QMenu menu(this);
    for (int i = 0; i < 9; ++i)
        menu.addAction(QString::fromUtf8(kMacroTexts[i]))->setData(kFirstMacroCommand + i);
    // Subtracting kFirstMacroCommand turns the item data back into macro index 0..8.
    if (QAction* pChosen = menu.exec(m_pMacros->mapToGlobal(m_pMacros->rect().bottomLeft())))
        if (m_pCanvas)
            m_pCanvas->InsertMacro(pChosen->data().toInt() - kFirstMacroCommand);
}

void CPhotoEditOperTextPage::UpdateCommandButtons()
{
    // Both buttons need a selected sprite; without a canvas they are disabled.
    const bool bSelected = m_pCanvas && m_pCanvas->GetSelectedSprite();
    m_pAddToAll->setEnabled(bSelected);
    m_pDelete->setEnabled(bSelected);
}

bool CPhotoEditOperTextPage::event(QEvent* event)
{
    if (event->type() == ui::MessageEvent::EventType()) {
        const CMessage& message = static_cast<ui::MessageEvent*>(event)->Message();
        // A zero wParam carries no record and is ignored.
        if (message.nMessage == CPhotoEditCanvas::WM_FONT_RECORD_CHANGED && message.wParam)
            OnFontRecordChanged(*reinterpret_cast<const _DVDImageTextFont*>(message.wParam));
        else if (message.nMessage == CColorPickButton::kColourChosenMessage)
            StoreControls();
        // Every message event is consumed here, whether handled or not.
        return true;
    }
    return CPhotoEditPage::event(event);
}
