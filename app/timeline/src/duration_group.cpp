/*
 * Shows and edits a photo's transition and photo durations in seconds, either following its album
 * or as its own custom pair. The first row holds the album's values for display only; the second
 * holds the custom pair, enabled only while Custom is checked. A dialog calls ShowPhoto to load a
 * photo and StorePhoto to write back either the custom pair or -1 for both, which ShowPhoto reads
 * as following the album. m_bShowing is set only inside ShowPhoto and keeps OnDurationChange from
 * adjusting values while they are loaded.
 */
#include "timeline/duration_group.h"

#include "ui/ctrl_id.h"

#include "korrin/album_image.h"
#include "korrin/dvd_image.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Shown in the album row, and in the custom boxes of a photo that follows, when the photo belongs
// to no album.
constexpr int kDefaultTransSeconds = 2;
constexpr int kDefaultPhotoSeconds = 3;

QSpinBox* SecondsBox(QWidget* parent, int nId)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, 99);
    box->setAlignment(Qt::AlignRight);
    ui::SetCtrlId(box, nId);
    return box;
}

} // namespace

CDurationGroup::CDurationGroup(int nGroupId, QWidget* parent) : QGroupBox("Duration:", parent)
{
    ui::SetCtrlId(this, nGroupId);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Transition Duration", this), 0, 1, 1, 2);
    grid->addWidget(new QLabel("Photo Duration", this), 0, 3, 1, 2);
    m_pAlbumMode = new QRadioButton("Album:", this);
    m_pCustomMode = new QRadioButton("Custom:", this);
    ui::SetCtrlId(m_pAlbumMode, 1331);
    ui::SetCtrlId(m_pCustomMode, 1332);
    m_pAlbumTrans = SecondsBox(this, 1324);
    m_pAlbumPhoto = SecondsBox(this, 1087);
    for (QSpinBox* box : {m_pAlbumTrans, m_pAlbumPhoto}) {
        // The album row only displays the album's values; StorePhoto reads the custom boxes alone.
        box->setReadOnly(true);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->setEnabled(false);
    }
    m_pCustomTrans = SecondsBox(this, 1323);
    m_pCustomPhoto = SecondsBox(this, 1086);
    grid->addWidget(m_pAlbumMode, 1, 0);
    grid->addWidget(m_pAlbumTrans, 1, 1);
    grid->addWidget(new QLabel("sec(s)", this), 1, 2);
    grid->addWidget(m_pAlbumPhoto, 1, 3);
    grid->addWidget(new QLabel("sec(s)", this), 1, 4);
    grid->addWidget(m_pCustomMode, 2, 0);
    grid->addWidget(m_pCustomTrans, 2, 1);
    grid->addWidget(new QLabel("sec(s)", this), 2, 2);
    grid->addWidget(m_pCustomPhoto, 2, 3);
    grid->addWidget(new QLabel("sec(s)", this), 2, 4);
    for (QRadioButton* radio : {m_pAlbumMode, m_pCustomMode})
        connect(radio, &QRadioButton::toggled, this, [this] { UpdateStates(); });
    for (QSpinBox* box : {m_pCustomTrans, m_pCustomPhoto})
        connect(box, &QSpinBox::valueChanged, this, [this] { OnDurationChange(); });
    UpdateStates();
}

void CDurationGroup::ShowPhoto(const CDVDImage& image)
{
    // While this is set, OnDurationChange ignores the setValue calls below, so a stored custom
    // pair of 0 and 0 is shown as stored.
    m_bShowing = true;
    const CDVDAlbumImage* pAlbum = image.Get_pDVDAlbum();
    const int nAlbumTrans = pAlbum ? pAlbum->Get_nOneDuration(-1) : kDefaultTransSeconds;
    const int nAlbumPhoto = pAlbum ? pAlbum->Get_nTwoDuration(-1) : kDefaultPhotoSeconds;
    m_pAlbumTrans->setValue(nAlbumTrans);
    m_pAlbumPhoto->setValue(nAlbumPhoto);
    // The photo follows the album only when both saved durations are -1; if only one of them is
    // -1, the photo is shown as Custom with its current pair.
    const bool bFollows = image.Get_nOrgOneDuration() == -1 && image.Get_nOrgTwoDuration() == -1;
    m_pCustomTrans->setValue(bFollows ? nAlbumTrans : image.Get_nOneDuration());
    m_pCustomPhoto->setValue(bFollows ? nAlbumPhoto : image.Get_nTwoDuration());
    SetCustom(!bFollows);
    m_bShowing = false;
}

void CDurationGroup::StorePhoto(CDVDImage& image) const
{
    // A photo without an album always stores the custom pair, even in Album mode.
    const bool bOwn = IsCustom() || !image.Get_pDVDAlbum();
    image.Put_nOneDuration(bOwn ? CustomTransition() : -1);
    image.Put_nTwoDuration(bOwn ? CustomPhoto() : -1);
}

bool CDurationGroup::IsCustom() const
{
    return m_pCustomMode->isChecked();
}

void CDurationGroup::SetCustom(bool bCustom)
{
    (bCustom ? m_pCustomMode : m_pAlbumMode)->setChecked(true);
    // Called directly because toggled is not emitted when that radio was already checked, which
    // would leave the custom boxes' enabled state stale.
    UpdateStates();
}

int CDurationGroup::CustomTransition() const
{
    return m_pCustomTrans->value();
}

int CDurationGroup::CustomPhoto() const
{
    return m_pCustomPhoto->value();
}

void CDurationGroup::SetCustomPhoto(int nSeconds)
{
    m_pCustomPhoto->setValue(nSeconds);
}

void CDurationGroup::UpdateStates()
{
    m_pCustomTrans->setEnabled(IsCustom());
    m_pCustomPhoto->setEnabled(IsCustom());
}

void CDurationGroup::OnDurationChange()
{
    // Keeps the pair from being zero. With the transition at 0, setting the photo to 0 sets it to
    // 1. The valueChanged that follows finds the photo at 1 and stops.
    if (!m_bShowing && CustomTransition() == 0 && CustomPhoto() == 0)
        m_pCustomPhoto->setValue(1);
}
