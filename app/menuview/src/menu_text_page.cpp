/*
 * An option page that edits the selected menu text items and chooses which menu elements are
 * visible. Control edits lead to ApplyTextProperties, which writes every item selected in
 * m_pPreview and copies the same settings into the project font through MenuFontOf and
 * StoreMenuFont. ShowTextProperties loads the controls from one item under signal blockers, so
 * that loading does not apply anything. The visibility boxes match, index for index, the five
 * option fields from VisibilityOptions. StoreVisibility writes them and asks the parent to reparse
 * the menu.
 */
#include "menuview/menu_text_page.h"

#include "menu_widgets.h"

#include "menuview/dialog_texts.h"
#include "menuview/menu_messages.h"
#include "menuview/menu_preview_static.h"
#include "menuview/menu_text_font.h"

#include "ui/color_pick_button.h"
#include "ui/ctrl_id.h"
#include "ui/font_combo_box.h"
#include "ui/main_skin.h"
#include "ui/message_event.h"

#include "korrin/dvd_project.h"
#include "orbelle/menu_text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QString Label(const char* pszEnglish)
{
    return QString::fromStdString(MenuLabelText(pszEnglish));
}

} // namespace

CMenuTextPage::CMenuTextPage(CDVDProject* pProject, QWidget* parent) : QWidget(parent), m_pProject(pProject)
{
    ui::SetCtrlId(this, IDD);
    PaintWithMenuPageColour(this);
    BuildControls();
    LocalizeMenuDialog(this, IDD);
    // Until this flag is set, ApplyTextProperties returns at once. Signals raised while the
    // controls are built, filled and localized therefore write nothing.
    m_bInitialized = true;
    LoadVisibility();
    ShowTextProperties(nullptr, false);
}

void CMenuTextPage::BuildControls()
{
    m_pText = WithId(new QLineEdit, IDC_TEXT);
    m_pFont = WithId(new CFontComboBox, IDC_FONT);
    // The sample text and display style are set before FillFontList builds the entries.
    m_pFont->m_strSample = "Sample";
    m_pFont->SetPreviewHeight(19, false);
    m_pFont->SetDisplayStyle(CFontComboBox::kNameAndSample, false);
    m_pFont->FillFontList();
    m_pSize = WithId(new QSpinBox, IDC_SIZE);
    // Font size is limited to 1–500, and shadow size (below) to 1–100.
    m_pSize->setRange(1, 500);
    m_pColor = WithId(new CColorPickButton, IDC_COLOR);
    m_pShadow = WithId(new QCheckBox, IDC_SHADOW);
    m_pShadowSize = WithId(new QSpinBox, IDC_SHADOW_SIZE);
    m_pShadowSize->setRange(1, 100);
    m_pShadowColor = WithId(new CColorPickButton, IDC_SHADOW_COLOR);
    for (CColorPickButton* pButton : {m_pColor, m_pShadowColor}) {
        pButton->SetBkColor(GetSkinColor(3));
        // A colour choice comes back to this page as a message event. event() turns it into
        // ApplyTextProperties.
        pButton->SetNotifyWindow(this);
    }

    auto* pFontGroup = new QGroupBox(Label("Font"));
    auto* pForm = new QFormLayout(pFontGroup);
    pForm->addRow(Label("Text:"), m_pText);
    // Font, size and colour share a row: the option area under the menu preview is only about 160
    // pixels high at 1024 x 768.
    auto* pFontRow = new QHBoxLayout;
    pFontRow->addWidget(m_pFont, 1);
    pFontRow->addWidget(new QLabel(Label("Size:")));
    pFontRow->addWidget(m_pSize);
    pFontRow->addWidget(new QLabel(Label("Color:")));
    pFontRow->addWidget(m_pColor);
    pForm->addRow(Label("Font:"), pFontRow);
    auto* pShadowRow = new QHBoxLayout;
    pShadowRow->addWidget(m_pShadow);
    pShadowRow->addWidget(new QLabel(Label("Shadow Size:")));
    pShadowRow->addWidget(m_pShadowSize);
    pShadowRow->addWidget(new QLabel(Label("Shadow Color:")));
    pShadowRow->addWidget(m_pShadowColor);
    pShadowRow->addStretch();
    pForm->addRow(pShadowRow);

    auto* pVisibleGroup = new QGroupBox(Label("Visibility"));
    // Two columns, for the same low option area.
    auto* pVisible = new QGridLayout(pVisibleGroup);
    // The order must match VisibilityOptions: menu title, album title, album index, album
    // thumbnail, page index.
    const int ids[] = {IDC_MENU_TITLE, IDC_ALBUM_TITLE, IDC_ALBUM_INDEX, IDC_ALBUM_THUMBNAIL, IDC_PAGE_INDEX};
    for (size_t i = 0; i < m_visibility.size(); ++i) {
        m_visibility[i] = WithId(new QCheckBox, ids[i]);
        // i / 2 and i % 2 place the five boxes at (0,0), (0,1), (1,0), (1,1) and (2,0).
        pVisible->addWidget(m_visibility[i], int(i / 2), int(i % 2));
        // clicked is emitted only for user clicks and not for setChecked, so LoadVisibility does
        // not write back into the project.
        connect(m_visibility[i], &QCheckBox::clicked, this, [this] { StoreVisibility(); });
    }

    auto* pLayout = new QHBoxLayout(this);
    pLayout->addWidget(pFontGroup, 3);
    pLayout->addWidget(pVisibleGroup, 1);

    // textEdited, unlike textChanged, is not emitted by setText. Loading the text in
    // ShowTextProperties therefore does not apply it.
    connect(m_pText, &QLineEdit::textEdited, this, [this] { ApplyTextProperties(); });
    connect(m_pFont, &QComboBox::currentIndexChanged, this, [this] {
        // The face is kept in m_strFace, because ApplyTextProperties reads the face from there and
        // not from the combo box.
        m_strFace = m_pFont->currentText().toStdString();
        ApplyTextProperties();
    });
    connect(m_pSize, &QSpinBox::valueChanged, this, [this] { ApplyTextProperties(); });
    connect(m_pShadowSize, &QSpinBox::valueChanged, this, [this] { ApplyTextProperties(); });
    connect(m_pShadow, &QCheckBox::clicked, this, [this] {
        m_pShadowSize->setEnabled(m_pShadow->isChecked());
        ApplyTextProperties();
    });
}

std::array<int32_t*, 5> CMenuTextPage::VisibilityOptions() const
{
    // Returns pointers into the project's own option data, so writes through them change the
    // project directly.
    _DISKMENU_OPTIONS_DATA& menu = m_pProject->GetOptionsData()->optDiskMenuData;
    return {&menu.bVisibleMenuTitle, &menu.bVisibleAlbumTitle, &menu.bVisibleAlbumIndex, &menu.bVisibleAlbumThumbnail,
            &menu.bVisiblePageIndex};
}

bool CMenuTextPage::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    auto* pMessage = static_cast<ui::MessageEvent*>(event);
    // Project-loaded and language messages go to the shared handler. Of the rest, only a colour
    // choice applies the text properties. Every message event returns true, so none reaches
    // QWidget::event.
    if (!HandleTabPageMessage(this, IDD, *pMessage, [this] { LoadVisibility(); }) &&
        pMessage->Message().nMessage == CColorPickButton::kColourChosenMessage)
        ApplyTextProperties();
    return true;
}

void CMenuTextPage::EnableTextControls(bool bEnable)
{
    // The two colour buttons are not in this list, so they stay enabled even when no text is
    // selected.
    for (QWidget* pControl : std::initializer_list<QWidget*>{m_pText, m_pFont, m_pSize, m_pShadow, m_pShadowSize})
        pControl->setEnabled(bEnable);
}

void CMenuTextPage::ShowTextProperties(const CMenuText* pText, bool bSeveralSelected)
{
    if (pText == nullptr) {
        EnableTextControls(false);
        return;
    }
    EnableTextControls(true);
    // Text is written back only when one item is selected, so the text field is disabled when
    // several are.
    m_pText->setEnabled(!bSeveralSelected);

    // These three controls emit signals that apply on any change, so they are blocked while
    // loading. The checkbox and the line edit use signals that setChecked and setText do not emit.
    const QSignalBlocker blockFont(m_pFont), blockSize(m_pSize), blockShadowSize(m_pShadowSize);
    m_pText->setText(QString::fromStdString(pText->GetText()));
    m_pSize->setValue(pText->GetFontSize());
    m_pColor->m_crColor = pText->GetFontColor();
    m_pColor->update();
    m_pShadow->setChecked(pText->HasShadow());
    m_pShadowSize->setValue(pText->GetShadowSize());
    m_pShadowSize->setEnabled(pText->HasShadow());
    m_pShadowColor->m_crColor = pText->GetShadowColor();
    m_pShadowColor->update();
    m_strFace = pText->GetFontFaceName();
    m_pFont->setCurrentIndex(m_pFont->FindFaceEntry(m_strFace));
}

void CMenuTextPage::RefreshFromSelection()
{
    const std::vector<CMenuText*> empty;
    // Without a preview the selection is empty, and the controls are disabled. Otherwise the last
    // selected item is shown.
    const std::vector<CMenuText*>& selection = m_pPreview ? m_pPreview->GetSelection() : empty;
    ShowTextProperties(selection.empty() ? nullptr : selection.back(), selection.size() > 1);
}

void CMenuTextPage::ApplyTextProperties()
{
    if (!m_bInitialized || m_pPreview == nullptr)
        return;
    // The face is cut to kMaxFace bytes. The same cut face goes to both the text items and the
    // project font.
    const std::string strFace = m_strFace.substr(0, _OrbelleFont::kMaxFace);
    const std::vector<CMenuText*>& selection = m_pPreview->GetSelection();
    for (CMenuText* pText : selection) {
        // With several items selected, each keeps its own text while all share the font and shadow
        // settings.
        if (selection.size() == 1)
            pText->SetText(m_pText->text().toStdString());
        pText->SetFont(strFace, m_pSize->value(), m_pColor->m_crColor);
        pText->SetShadow(m_pShadow->isChecked());
        pText->SetShadowFont(m_pShadowColor->m_crColor, m_pShadowSize->value());
        // The project's font is copied and then overwritten with the control values and the text's
        // current size. Fields not set here keep their earlier values.
        if (const _OrbelleFont* pFont = MenuFontOf(m_pProject, pText)) {
            _OrbelleFont font = *pFont;
            font.bInitialized = 1;
            font.strFace = strFace;
            font.clrText = m_pColor->m_crColor;
            font.nSize = m_pSize->value();
            font.bShadow = m_pShadow->isChecked() ? 1 : 0;
            font.clrShadow = m_pShadowColor->m_crColor;
            font.nShadowSize = m_pShadowSize->value();
            const CxRect rect = pText->GetTextRect();
            font.nWidth = rect.Width();
            font.nHeight = rect.Height();
            StoreMenuFont(m_pProject, pText, font);
        }
    }
    // repaint draws the preview at once so that the edit shows immediately.
    m_pPreview->repaint();
}

void CMenuTextPage::StoreVisibility()
{
    bool bChanged = false;
    const std::array<int32_t*, 5> options = VisibilityOptions();
    for (size_t i = 0; i < options.size(); ++i) {
        const int32_t nValue = m_visibility[i]->isChecked() ? 1 : 0;
        // Every field is still written. bChanged only records whether any value differed.
        bChanged = bChanged || *options[i] != nValue;
        *options[i] = nValue;
    }
    if (!bChanged)
        return;
    // The reparse request is posted and handled later. It is sent, and the project marked changed,
    // only when a value really changed.
    if (parentWidget())
        ui::PostMessage(parentWidget(), WM_MENU_REPARSE_REQUEST, 0, 0);
    m_pProject->Put_bDirty(1);
    m_pProject->Put_bMenuEncodeDirty(1);
}

void CMenuTextPage::LoadVisibility()
{
    const std::array<int32_t*, 5> options = VisibilityOptions();
    for (size_t i = 0; i < options.size(); ++i)
        m_visibility[i]->setChecked(*options[i] != 0);
}
