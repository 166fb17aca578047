/*
 * Dialog that edits a text brush style (solid colour, two-colour gradient or texture file) on a
 * private copy and writes it back to the caller's style only on OK. Three radio buttons choose the
 * kind, and UpdateControls reads the checked one into the copy and shows only the controls that
 * kind uses. The two preview buttons paint straight from the copy. Their clicks open the colour
 * chooser held in m_chooser, which defaults to the system colour dialog. Texture names come from
 * the file list of the texture folder under the program folder.
 */
#include "editing/text_brush_dlg.h"

#include "ui/ctrl_id.h"
#include "ui/gdi_geometry.h"
#include "ui/text_effect_button.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QRadioButton>

namespace {

// Returns nullopt when the dialog is cancelled, so callers keep the old colour.
std::optional<COLORREF> SystemColourChooser(QWidget* parent, COLORREF initial)
{
    const QColor chosen = QColorDialog::getColor(ui::ToQColor(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return ui::ToColorRef(chosen);
}

} // namespace

// pStyle may be null; the dialog then starts from its own defaults and accept writes nothing back.
CTextBrushDlg::CTextBrushDlg(_TextBrushStyle* pStyle, QWidget* parent, const std::filesystem::path& programFolder)
    : QDialog(parent), m_pCallerStyle(pStyle),
      m_strTextureFolder((programFolder / "texteffect" / "texture").string() + "/"), m_chooser(SystemColourChooser)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle("Text Brush");
    auto* pGrid = new QGridLayout(this);
    const char* const kindTexts[] = {"Solid Color", "Linear Gradient", "Texture"};
    const int kindIds[] = {1455, 1457, 1462};
    auto* pGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_pKinds[i] = new QRadioButton(kindTexts[i], this);
        ui::SetCtrlId(m_pKinds[i], kindIds[i]);
        // Button ids 0..2 equal the kind index used for m_pKinds and m_style.nKind.
        pGroup->addButton(m_pKinds[i], i);
        pGrid->addWidget(m_pKinds[i], i, 0);
        connect(m_pKinds[i], &QRadioButton::clicked, this, &CTextBrushDlg::UpdateControls);
    }
    m_pSolid = new CTextEffectButton(this);
    m_pColour1 = new CTextEffectButton(this);
    ui::SetCtrlId(m_pSolid, 1456);
    ui::SetCtrlId(m_pColour1, 1458);
    for (CTextEffectButton* pButton : {m_pSolid, m_pColour1}) {
        pButton->setFixedSize(60, 24);
        pButton->m_strTexturePath = m_strTextureFolder;
    }
    m_pTextures = new QComboBox(this);
    ui::SetCtrlId(m_pTextures, 1243);
    pGrid->addWidget(m_pSolid, 0, 1);
    pGrid->addWidget(m_pColour1, 1, 1);
    pGrid->addWidget(m_pTextures, 2, 1);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pGrid->addWidget(pButtons, 3, 0, 1, 2);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CTextBrushDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CTextBrushDlg::reject);
    connect(m_pSolid, &CTextEffectButton::clicked, this, &CTextBrushDlg::OnSolid);
    connect(m_pColour1, &CTextEffectButton::clicked, this, &CTextBrushDlg::OnColour1);
    // activated fires only on a user choice, not on the programmatic index changes in
    // FillTextureList and LoadStyle.
    connect(m_pTextures, &QComboBox::activated, this, &CTextBrushDlg::UpdateControls);

    // Filled before the defaults below, so the first texture name can seed the style.
    FillTextureList();
    m_style = _TextBrushStyle();
    m_style.strTextureFile = m_pTextures->currentText().toStdString();
    m_style.clrGradient1 = 0xFFFFFF;
    m_style.clrGradient2 = 240;
    m_style.nGradientAngle = 90;
    // Both previews paint from m_style, a member, so it lives as long as the buttons.
    m_pSolid->m_pStyle = &m_style;
    m_pColour1->m_pStyle = &m_style;
    if (m_pCallerStyle) {
        // The gradient position is taken from the caller whatever the kind; LoadStyle copies the
        // other fields only for the caller's kind.
        m_style.nGradientPosition = m_pCallerStyle->nGradientPosition;
        LoadStyle();
    }
}

void CTextBrushDlg::FillTextureList()
{
    const QDir folder(QString::fromStdString(m_strTextureFolder));
    m_pTextures->clear();
    m_pTextures->addItems(folder.entryList(QDir::Files, QDir::Name));
    // With no files, the combo selects nothing, so currentText is empty.
    m_pTextures->setCurrentIndex(m_pTextures->count() ? 0 : -1);
}

void CTextBrushDlg::LoadStyle()
{
    const _TextBrushStyle& caller = *m_pCallerStyle;
    // Only the caller's active kind is copied; the other kinds keep the defaults set in the
    // constructor.
    switch (caller.nKind) {
    case _TextBrushStyle::Solid: m_style.clrSolid = caller.clrSolid; break;
    case _TextBrushStyle::Gradient:
        m_style.clrGradient1 = caller.clrGradient1;
        m_style.clrGradient2 = caller.clrGradient2;
        break;
    case _TextBrushStyle::Texture: {
        m_style.strTextureFile = caller.strTextureFile;
        // If the caller's file is not in the folder, the combo keeps its selection.
        // UpdateControls, reached through SelectKind, then replaces strTextureFile with the name
        // shown.
        const int nFound = m_pTextures->findText(QString::fromStdString(caller.strTextureFile));
        if (nFound >= 0)
            m_pTextures->setCurrentIndex(nFound);
        break;
    }
    default: break;
    }
    SelectKind(caller.nKind);
}

void CTextBrushDlg::SelectKind(int nKind)
{
    // An out-of-range kind checks no button, so UpdateControls leaves nKind unchanged.
    if (nKind >= 0 && nKind < 3)
        m_pKinds[nKind]->setChecked(true);
    UpdateControls();
}

void CTextBrushDlg::UpdateControls()
{
    for (int i = 0; i < 3; ++i)
        if (m_pKinds[i]->isChecked())
            m_style.nKind = i;
    // The second colour button is shown only for gradients.
    m_pColour1->setVisible(m_style.nKind == _TextBrushStyle::Gradient);
    m_pTextures->setEnabled(m_style.nKind == _TextBrushStyle::Texture);
    if (m_style.nKind == _TextBrushStyle::Texture)
        m_style.strTextureFile = m_pTextures->currentText().toStdString();
    m_pSolid->update();
    m_pColour1->update();
}

void CTextBrushDlg::OnSolid()
{
    if (m_style.nKind == _TextBrushStyle::Texture)
        return;
    // The first button edits the solid colour or, for a gradient, its first colour.
    COLORREF& colour = m_style.nKind == _TextBrushStyle::Solid ? m_style.clrSolid : m_style.clrGradient1;
    if (const std::optional<COLORREF> chosen = m_chooser(this, colour)) {
        colour = *chosen;
        m_pSolid->update();
    }
}

void CTextBrushDlg::OnColour1()
{
    if (const std::optional<COLORREF> chosen = m_chooser(this, m_style.clrGradient2)) {
        m_style.clrGradient2 = *chosen;
        // Goes through UpdateControls so that both previews repaint.
        UpdateControls();
    }
}

void CTextBrushDlg::accept()
{
    // Cancel never reaches here, so the caller's style stays untouched.
    if (m_pCallerStyle)
        *m_pCallerStyle = m_style;
    QDialog::accept();
}
