/*
 * Builds a modal dialog that edits one photo's durations and transition effect. It holds a
 * duration group, a combo box listing the transition catalogue, a Preview button and a half-size
 * preview pane. Combo rows are added in catalogue order, so a row index is also an index into
 * GetTransitionList(), and ShowPhoto, accept and OnPreview all rely on that. The constructor fills
 * the controls from the photo when one is given. OK writes the values back before closing, and
 * Cancel leaves the photo untouched.
 */
#include "timeline/transition_options_dlg.h"

#include "timeline/duration_group.h"

#include "shellcore/transition_catalogue.h"
#include "ui/bitmap_static.h"
#include "ui/ctrl_id.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"
#include "ui/transition_preview.h"

#include "korrin/dvd_image.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <strings.h>

namespace {

constexpr int kHintBitmap = 3;

// The entry whose full display name is the photo's transition (case aside); -1 when none is.
int FindEntry(const std::string& strName)
{
    const std::vector<TransitionEntry>& list = GetTransitionList();
    for (size_t i = 0; i < list.size(); ++i)
        if (strcasecmp(list[i].strName.c_str(), strName.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace

CTransitionOptionsDlg::CTransitionOptionsDlg(CDVDImage* pImage, QWidget* parent) : QDialog(parent), m_pImage(pImage)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle("Transition Options");
    auto* page = new QVBoxLayout(this);
    auto* header = new CBitmapStatic(this);
    ui::SetCtrlId(header, 1453);
    page->addWidget(header);
    ShowHintBitmap(*header, m_hintBitmap, GetSkinManager(), kHintBitmap);
    m_pDurations = new CDurationGroup(1548, this);
    page->addWidget(m_pDurations);

    auto* effect = new QGroupBox("Transition Effect:", this);
    ui::SetCtrlId(effect, 1549);
    auto* effectLayout = new QGridLayout(effect);
    m_pTransition = new QComboBox(effect);
    ui::SetCtrlId(m_pTransition, 1325);
    // Row i of the combo box is catalogue entry i. The catalogue must not change while the dialog
    // is open, or accept and OnPreview would map a row to a different entry.
    for (const TransitionEntry& entry : GetTransitionList())
        m_pTransition->addItem(QString::fromStdString(StripTransitionLibTag(entry.strName)));
    auto* preview = new QPushButton("Preview", effect);
    ui::SetCtrlId(preview, 1327);
    m_pPreview = new CTransitionPreview(&m_clrPreviewBack, 1, effect);
    ui::SetCtrlId(m_pPreview, 1328);
    m_pPreview->setFixedSize(CTransitionPreview::kWidth / 2, CTransitionPreview::kHeight / 2);
    effectLayout->addWidget(m_pTransition, 0, 0);
    effectLayout->addWidget(preview, 1, 0, Qt::AlignTop);
    effectLayout->addWidget(m_pPreview, 0, 1, 2, 1);
    page->addWidget(effect);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    page->addWidget(buttons);
    connect(preview, &QPushButton::clicked, this, &CTransitionOptionsDlg::OnPreview);
    // activated fires only on a user's choice, so the setCurrentIndex in ShowPhoto does not start
    // a preview.
    connect(m_pTransition, &QComboBox::activated, this, &CTransitionOptionsDlg::OnPreview);
    if (m_pImage)
        ShowPhoto();
}

void CTransitionOptionsDlg::ShowPhoto()
{
    m_pDurations->ShowPhoto(*m_pImage);
    const std::string& strName = m_pImage->Get_strTransName();
    // A photo with no transition name shows the first entry. A name missing from the catalogue
    // gives -1, and the combo box keeps the row it already had.
    const int nEntry = strName.empty() ? 0 : FindEntry(strName);
    if (nEntry >= 0)
        m_pTransition->setCurrentIndex(nEntry);
}

void CTransitionOptionsDlg::accept()
{
    if (m_pImage) {
        m_pDurations->StorePhoto(*m_pImage);
        const int nEntry = m_pTransition->currentIndex();
        // currentIndex is -1 only when the combo box is empty, so an empty catalogue leaves the
        // stored name as it was.
        if (nEntry >= 0)
            m_pImage->Set_strTransName(GetTransitionList()[static_cast<size_t>(nEntry)].strName);
    }
    QDialog::accept();
}

void CTransitionOptionsDlg::OnPreview()
{
    const int nEntry = m_pTransition->currentIndex();
    if (nEntry >= 0)
        m_pPreview->SetTransition(GetTransitionList()[static_cast<size_t>(nEntry)].pfnCreate);
}
