/*
 * Duration page showing a photo's transition and photo durations, either as following its album or
 * as custom values, along with the transition to play. ExchangePhoto moves data both ways between
 * the controls and the current CDVDImage. SetCurrentImage stores into the old image before loading
 * the new one, and nothing is exchanged until OnInitDialog clears m_bInitialising. Album mode is
 * recorded on the image as -1 for both durations.
 */
#include "editing/duration_page.h"

#include "editing/eliding_combo_box.h"
#include "korrin/album_image.h"
#include "korrin/dvd_image.h"
#include "shellcore/transition_catalogue.h"
#include "ui/double_spin_button.h"
#include "ui/transition_preview.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <strings.h>

namespace {

void ShowNumber(QLineEdit* pEdit, int nValue)
{
    // Signals are blocked so that filling an edit does not run OnDurationChanged.
    const QSignalBlocker quiet(pEdit);
    pEdit->setText(QString::number(nValue));
}

} // namespace

CPhotoEditOperDurationPage::CPhotoEditOperDurationPage(QWidget* parent) : CPhotoEditPage(IDD, parent)
{
    auto* pGrid = new QGridLayout(this);
    m_pAlbumMode = Make(1331, new QRadioButton("Album:", this));
    m_pCustomMode = Make(1332, new QRadioButton("Custom:", this));
    auto* pGroup = new QButtonGroup(this);
    pGroup->addButton(m_pAlbumMode, kModeAlbum);
    pGroup->addButton(m_pCustomMode, kModeCustom);
    pGrid->addWidget(Label(0, "Transition(s)"), 0, 1);
    pGrid->addWidget(Label(0, "Photo(s)"), 0, 2);
    m_pAlbumTrans = Make(1324, new QLineEdit(this));
    m_pAlbumPhoto = Make(1087, new QLineEdit(this));
    // The album values are for display only.
    for (QLineEdit* pEdit : {m_pAlbumTrans, m_pAlbumPhoto}) {
        pEdit->setReadOnly(true);
        pEdit->setEnabled(false);
        pEdit->setMaximumWidth(64);
    }
    pGrid->addWidget(m_pAlbumMode, 1, 0);
    pGrid->addWidget(m_pAlbumTrans, 1, 1);
    pGrid->addWidget(m_pAlbumPhoto, 1, 2);
    pGrid->addWidget(m_pCustomMode, 2, 0);
    // Custom durations take whole numbers from 0 to 99.
    pGrid->addLayout(SpinEdit(1323, 1326, 0, 99, 1, &m_pTransEdit, &m_pTransSpin), 2, 1);
    pGrid->addLayout(SpinEdit(1086, 1150, 0, 99, 1, &m_pPhotoEdit, &m_pPhotoSpin), 2, 2);
    for (CDoubleSpinButton* pSpin : {m_pTransSpin, m_pPhotoSpin})
        pSpin->SetDecimals(0);
    pGrid->addWidget(Label(0, "Transition:"), 3, 0);
    m_pTransitions = Make(1325, new CElidingComboBox(this));
    pGrid->addWidget(m_pTransitions, 3, 1, 1, 2);
    auto* pPreviewButton = Make(1327, new QPushButton("Preview", this));
    pGrid->addWidget(pPreviewButton, 4, 0);
    m_pPreview = Make(1328, new CTransitionPreview(&m_clrBackground, 0, this));
    m_pPreview->setFixedSize(192, 144);
    pGrid->addWidget(m_pPreview, 0, 3, 5, 1);
    pGrid->setColumnStretch(4, 1);

    connect(m_pAlbumMode, &QRadioButton::clicked, this, &CPhotoEditOperDurationPage::EnableCustomControls);
    connect(m_pCustomMode, &QRadioButton::clicked, this, &CPhotoEditOperDurationPage::EnableCustomControls);
    connect(m_pTransEdit, &QLineEdit::textChanged, this, &CPhotoEditOperDurationPage::OnDurationChanged);
    connect(m_pPhotoEdit, &QLineEdit::textChanged, this, &CPhotoEditOperDurationPage::OnDurationChanged);
    connect(pPreviewButton, &QPushButton::clicked, this, &CPhotoEditOperDurationPage::OnPreview);
    connect(m_pTransitions, &QComboBox::activated, this, &CPhotoEditOperDurationPage::OnPreview);
}

int CPhotoEditOperDurationPage::GetMode() const
{
    // Returns -1 when neither radio button is checked; when an album is set, ExchangePhoto stores
    // that case like album mode.
    return m_pCustomMode->isChecked() ? kModeCustom : m_pAlbumMode->isChecked() ? kModeAlbum : -1;
}

void CPhotoEditOperDurationPage::OnInitDialog()
{
    if (!m_pImage)
        return;
    m_clrBackground = m_pImage->Get_clrBackground();
    // Cleared before loading so that ExchangePhoto does its work; until then every exchange is
    // skipped.
    m_bInitialising = false;
    ExchangePhoto(false);
}

void CPhotoEditOperDurationPage::SetCurrentImage(CDVDImage* pImage)
{
    // Stores the edits into the image being left before switching; a null image leaves the page
    // unloaded.
    ExchangePhoto(true);
    m_pImage = pImage;
    if (!pImage)
        return;
    m_clrBackground = pImage->Get_clrBackground();
    ExchangePhoto(false);
}

void CPhotoEditOperDurationPage::ExchangePhoto(bool bStore)
{
    if (m_bInitialising || !m_pImage)
        return;
    if (bStore) {
        // Without an album, the typed values are always stored, since there is nothing to follow.
        if (GetMode() == kModeCustom || !m_pAlbum) {
            m_pImage->Put_nOneDuration(m_pTransEdit->text().toInt());
            m_pImage->Put_nTwoDuration(m_pPhotoEdit->text().toInt());
        } else {
            m_pImage->Put_nOneDuration(-1);
            m_pImage->Put_nTwoDuration(-1);
        }
        const int nEntry = m_pTransitions->currentIndex();
        if (nEntry >= 0)
            m_pImage->Set_strTransName(m_pTransitions->itemData(nEntry).toString().toStdString());
        return;
    }
    // With no album, both album fields show 0.
    const int nAlbumOne = m_pAlbum ? m_pAlbum->Get_nOneDuration(-1) : 0;
    const int nAlbumTwo = m_pAlbum ? m_pAlbum->Get_nTwoDuration(-1) : 0;
    ShowNumber(m_pAlbumTrans, nAlbumOne);
    ShowNumber(m_pAlbumPhoto, nAlbumTwo);
    // The image follows the album only when both original durations are -1.
    const bool bFollowsAlbum = m_pImage->Get_nOrgOneDuration() == -1 && m_pImage->Get_nOrgTwoDuration() == -1;
    (bFollowsAlbum ? m_pAlbumMode : m_pCustomMode)->setChecked(true);
    if (bFollowsAlbum) {
        // When following an album, the custom edits start from the album's values, or from 2 and 3
        // with no album, so switching to Custom begins from them.
        ShowNumber(m_pTransEdit, m_pAlbum ? nAlbumOne : 2);
        ShowNumber(m_pPhotoEdit, m_pAlbum ? nAlbumTwo : 3);
    } else {
        ShowNumber(m_pTransEdit, m_pImage->Get_nOneDuration());
        ShowNumber(m_pPhotoEdit, m_pImage->Get_nTwoDuration());
    }
    const QSignalBlocker quiet(m_pTransitions);
    m_pTransitions->clear();
    int nSelect = 0;
    const std::string& strName = m_pImage->Get_strTransName();
    for (const TransitionEntry& entry : GetTransitionList()) {
        // Names match case-insensitively. With no match or no stored name the first entry is
        // selected, and an empty list selects nothing.
        if (!strName.empty() && strcasecmp(entry.strName.c_str(), strName.c_str()) == 0)
            nSelect = m_pTransitions->count();
        // The combo shows the name without its library tag but keeps the full name as item data,
        // which is what gets stored and previewed.
        m_pTransitions->addItem(QString::fromStdString(StripTransitionLibTag(entry.strName)),
                                QString::fromStdString(entry.strName));
    }
    m_pTransitions->setCurrentIndex(m_pTransitions->count() ? nSelect : -1);
    EnableCustomControls();
}

void CPhotoEditOperDurationPage::OnDurationChanged()
{
    if (m_bInitialising)
        return;
    // Both durations may not be zero: transition 0 and photo 0 sets the photo to 1. toInt gives 0
    // for empty or non-numeric text, so clearing both edits does the same.
    if (m_pTransEdit->text().toInt() == 0 && m_pPhotoEdit->text().toInt() == 0)
        ShowNumber(m_pPhotoEdit, 1);
}

void CPhotoEditOperDurationPage::EnableCustomControls()
{
    const bool bCustom = GetMode() == kModeCustom;
    for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pTransEdit, m_pTransSpin, m_pPhotoEdit, m_pPhotoSpin})
        pWidget->setEnabled(bCustom);
}

void CPhotoEditOperDurationPage::OnPreview()
{
    const int nEntry = m_pTransitions->currentIndex();
    if (nEntry < 0)
        return;
    // Previews the transition whose factory is found by the entry's full name.
    m_pPreview->SetTransition(FindTransitionFactory(m_pTransitions->itemData(nEntry).toString().toStdString()));
}
