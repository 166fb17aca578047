/*
 * Edits one photo's sound annotation, durations and pan-and-zoom choice in a dialog. The
 * constructor builds three groups, adds a Same as Sound Annotation button to the duration group,
 * and loads the photo through ShowPhoto. Edits stay in the widgets and in m_pAnnotation, a private
 * copy of the annotation that Browse, Record and Trim replace or reshape. Only accept writes them
 * back to the photo, through StorePhoto. UpdateControlStates recomputes which controls are usable
 * after each change of annotation or pan-and-zoom mode.
 */
#include "timeline/photo_options_dlg.h"

#include "timeline/duration_group.h"
#include "audiotools/record_sound_dlg.h"
#include "audiotools/trim_audio_dlg.h"

#include "core/wave_file_writer.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "ui/bitmap_static.h"
#include "ui/message_box.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"

#include "ui/ctrl_id.h"

#include "fadrix/panzoom.h"
#include "fadrix/panzoom_param.h"
#include "korrin/album_image.h"
#include "korrin/album_records.h"
#include "korrin/dvd_image.h"
#include "korrin/dvd_project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int kHintBitmap = 2;

template <class Widget>
Widget* WithId(Widget* widget, int nId)
{
    ui::SetCtrlId(widget, nId);
    return widget;
}

// "h:mm:ss" of a length in seconds.
QString FormatLength(uint32_t dwSeconds)
{
    char text[32];
    // Hours are not wrapped and take at least one digit: 3725 gives 1:02:05.
    std::snprintf(text, sizeof text, "%01u:%02u:%02u", dwSeconds / 3600, dwSeconds % 3600 / 60, dwSeconds % 60);
    return text;
}

} // namespace

CPhotoOptionsDlg::CPhotoOptionsDlg(CDVDImage* pImage, QWidget* parent) : QDialog(parent), m_pImage(pImage)
{
    ui::SetCtrlId(this, IDD);
    setWindowTitle("Photo Options");
    auto* page = new QVBoxLayout(this);
    auto* header = WithId(new CBitmapStatic(this), 1453);
    page->addWidget(header);
    ShowHintBitmap(*header, m_hintBitmap, GetSkinManager(), kHintBitmap);

    auto* annotation = new QGroupBox(this);
    auto* annotationLayout = new QGridLayout(annotation);
    m_pEnableAnnotation = WithId(new QCheckBox("Enable Sound Annotation", annotation), 1430);
    annotationLayout->addWidget(m_pEnableAnnotation, 0, 0, 1, 3);
    m_pAnnotationControls = new QWidget(annotation);
    auto* controls = new QGridLayout(m_pAnnotationControls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(WithId(new QLabel("Duration:", m_pAnnotationControls), 1437), 0, 0);
    m_pAnnotationLength = WithId(new QLabel("0:00:00", m_pAnnotationControls), 1432);
    controls->addWidget(m_pAnnotationLength, 0, 1);
    m_pAnnotationPath = WithId(new QLineEdit(m_pAnnotationControls), 1436);
    m_pAnnotationPath->setReadOnly(true);
    controls->addWidget(m_pAnnotationPath, 1, 0, 1, 2);
    auto* browse = WithId(new QPushButton("Browse", m_pAnnotationControls), 1249);
    controls->addWidget(browse, 1, 2);
    auto* record = WithId(new QPushButton("Record", m_pAnnotationControls), 1290);
    controls->addWidget(record, 1, 3);
    annotationLayout->addWidget(m_pAnnotationControls, 1, 0, 1, 3);
    // Trim stays usable whether or not the annotation is enabled.
    auto* trim = WithId(new QPushButton("Trim", annotation), 1485);
    annotationLayout->addWidget(trim, 1, 3, Qt::AlignTop);
    page->addWidget(annotation);

    m_pDurations = new CDurationGroup(1542, this);
    m_pSameAsAnnotation = WithId(new QPushButton("Same as Sound Annotation", m_pDurations), 1438);
    // The button joins the group's own grid at row 3, columns 3 and 4, under the Photo Duration
    // boxes. The group's constructor makes that layout a QGridLayout.
    static_cast<QGridLayout*>(m_pDurations->layout())->addWidget(m_pSameAsAnnotation, 3, 3, 1, 2);
    page->addWidget(m_pDurations);

    auto* panZoom = WithId(new QGroupBox("Pan && Zoom Setting", this), 1543);
    auto* panZoomLayout = new QGridLayout(panZoom);
    auto* autoPanZoom = WithId(new QCheckBox("Auto Pan && Zoom for all photos of the album", panZoom), 1386);
    autoPanZoom->setEnabled(false); // shows the album's setting only
    const CDVDAlbumImage* pAlbum = pImage ? pImage->Get_pDVDAlbum() : nullptr;
    // Unchecked when there is no photo or no album.
    autoPanZoom->setChecked(pAlbum && pAlbum->Get_bAutoPanZoom());
    m_pAlbumPanZoom = WithId(new QRadioButton("Album", panZoom), 1433);
    m_pPresetPanZoom = WithId(new QRadioButton("Preset", panZoom), 1434);
    m_pPreset = WithId(new QComboBox(panZoom), 1243);
    // Combo index i is preset i, the value that ShowPhoto reads and StorePhoto writes with
    // Set_nPanZoom.
    for (int i = 0; i < CPanZoomEx::GetPanZoomType_PresetCount(); ++i)
        m_pPreset->addItem(CPanZoomEx::GetPanZoomType_Preset(i)->szName);
    panZoomLayout->addWidget(autoPanZoom, 0, 0, 1, 3);
    panZoomLayout->addWidget(m_pAlbumPanZoom, 1, 0);
    panZoomLayout->addWidget(m_pPresetPanZoom, 1, 1);
    panZoomLayout->addWidget(m_pPreset, 1, 2);
    page->addWidget(panZoom);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    page->addWidget(buttons);

    connect(m_pEnableAnnotation, &QCheckBox::toggled, this, &CPhotoOptionsDlg::OnEnableAnnotation);
    connect(browse, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnBrowse);
    connect(record, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnRecord);
    connect(trim, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnTrim);
    connect(m_pSameAsAnnotation, &QPushButton::clicked, this, &CPhotoOptionsDlg::OnSameAsAnnotation);
    for (QRadioButton* radio : {m_pAlbumPanZoom, m_pPresetPanZoom})
        connect(radio, &QRadioButton::toggled, this, &CPhotoOptionsDlg::OnModeChange);
    // Without a photo, nothing is loaded and accept stores nothing.
    if (m_pImage)
        ShowPhoto();
    // Runs after ShowPhoto, so the enabled states follow the loaded values.
    UpdateControlStates();
}

CPhotoOptionsDlg::~CPhotoOptionsDlg() = default;

void CPhotoOptionsDlg::ShowPhoto()
{
    const _AUDIO_SOURCE* pAnnotation = m_pImage->Get_pAnnotation();
    // Signals stay blocked until ShowPhoto ends, so loading does not run OnEnableAnnotation, which
    // could clear the path and the copy partway through.
    QSignalBlocker blocker(m_pEnableAnnotation);
    m_pEnableAnnotation->setChecked(pAnnotation != nullptr);
    m_pAnnotationPath->setText(pAnnotation ? QString::fromStdString(pAnnotation->strPath) : QString());
    m_pAnnotation.reset();
    // A stored annotation with an empty path leaves the box checked but no copy, so Trim then does
    // nothing.
    if (pAnnotation && !pAnnotation->strPath.empty())
        m_pAnnotation = std::make_unique<_AUDIO_SOURCE>(*pAnnotation);
    m_pAnnotationLength->setText(FormatLength(m_pAnnotation ? m_pAnnotation->GetRealDuration() / 1000 : 0));
    m_pDurations->ShowPhoto(*m_pImage);
    const int nPanZoom = m_pImage->Get_nPanZoom();
    (nPanZoom == -1 ? m_pAlbumPanZoom : m_pPresetPanZoom)->setChecked(true);
    // A custom motion (-2) selects no preset.
    m_pPreset->setCurrentIndex(nPanZoom == -1 ? 0 : nPanZoom);
}

void CPhotoOptionsDlg::StorePhoto()
{
    if (m_pEnableAnnotation->isChecked())
        m_pImage->SetAnnotation(m_pAnnotation.get());
    else
        m_pImage->ClearAnnotation();
    m_pDurations->StorePhoto(*m_pImage);
    // Without a chosen preset the index is -1: the photo follows the album again.
    const bool bPreset = m_pPresetPanZoom->isChecked() || !m_pImage->Get_pDVDAlbum();
    m_pImage->Set_nPanZoom(bPreset ? m_pPreset->currentIndex() : -1, nullptr);
}

void CPhotoOptionsDlg::accept()
{
    if (m_pImage)
        StorePhoto();
    QDialog::accept();
}

void CPhotoOptionsDlg::UpdateControlStates()
{
    const bool bAnnotation = m_pEnableAnnotation->isChecked();
    m_pAnnotationControls->setEnabled(bAnnotation);
    // Same as Sound Annotation needs an enabled annotation whose file reports a nonzero length.
    m_pSameAsAnnotation->setEnabled(bAnnotation && !m_pAnnotationPath->text().isEmpty() &&
                                    CDVDProject::GetMusicDuration(m_pAnnotationPath->text().toStdString()) != 0);
    m_pPreset->setEnabled(m_pPresetPanZoom->isChecked());
}

void CPhotoOptionsDlg::OnModeChange()
{
    UpdateControlStates();
}

void CPhotoOptionsDlg::OnEnableAnnotation()
{
    // Unchecking discards the file and any trim; checking again does not bring them back.
    if (!m_pEnableAnnotation->isChecked()) {
        m_pAnnotationPath->clear();
        m_pAnnotationLength->setText("0:00:00");
        m_pAnnotation.reset();
    }
    UpdateControlStates();
}

void CPhotoOptionsDlg::SetAnnotationFile(const std::string& strPath)
{
    m_pAnnotationPath->setText(QString::fromStdString(strPath));
    if (strPath.empty()) {
        m_pAnnotation.reset();
        m_pAnnotationLength->setText("0:00:00");
    } else {
        const uint32_t dwSeconds = CDVDProject::GetMusicDuration(strPath);
        // A new copy is built from the path and its length in milliseconds, so any earlier trim is
        // dropped.
        m_pAnnotation = std::make_unique<_AUDIO_SOURCE>(strPath, dwSeconds * 1000);
        m_pAnnotationLength->setText(FormatLength(dwSeconds));
    }
    UpdateControlStates();
}

void CPhotoOptionsDlg::OnBrowse()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), QString(), "Music Files(*.mp3 *.wma *.wav *.MP3 *.WMA *.WAV)");
    if (!path.isEmpty())
        SetAnnotationFile(path.toStdString());
}

void CPhotoOptionsDlg::OnRecord()
{
    CRecordSoundDlg recorder(this, GetSkinManager());
    recorder.exec();
    // Runs however the recorder was closed; TakeRecordedFile decides whether a usable file was
    // made.
    TakeRecordedFile(recorder.GetLastRecordedFile());
}

bool CPhotoOptionsDlg::TakeRecordedFile(const std::string& strPath)
{
    // A recording that captured nothing is a bare WAV header; the annotation the photo had stays then.
    std::error_code error;
    // The error_code overload does not throw. On failure it sets error and returns uintmax_t(-1),
    // so error is tested first. An empty path counts as size 0 and is refused.
    const uintmax_t cbFile = strPath.empty() ? 0 : std::filesystem::file_size(strPath, error);
    if (error || cbFile <= CWaveFileWriter::kHeaderSize)
        return false;
    SetAnnotationFile(strPath);
    return true;
}

void CPhotoOptionsDlg::OnTrim()
{
    if (!m_pAnnotation)
        return;
    // Trims a copy, so cancelling the trim dialog leaves the annotation as it was.
    _AUDIO_SOURCE trimmed = *m_pAnnotation;
    // A source whose dwDuration is 0 is not opened for trimming; the user is told instead.
    if (trimmed.dwDuration == 0) {
        ui::ShowMessageBox(this, {LoadLangString(IDS_TIMELINE_ANNOTATION_TOO_SHORT), "", ui::BoxIcon::None});
        return;
    }
    CTrimAudioDlg trim(&trimmed, CTrimAudioDlg::kTrimMode, this, GetSkinManager());
    if (trim.exec() != QDialog::Accepted)
        return;
    *m_pAnnotation = trimmed;
    // The shown length follows the trimmed part.
    m_pAnnotationLength->setText(FormatLength(m_pAnnotation->GetRealDuration() / 1000));
}

void CPhotoOptionsDlg::OnSameAsAnnotation()
{
    const std::string strPath = m_pAnnotationPath->text().toStdString();
    if (strPath.empty())
        return;
    // Uses the trimmed length when a copy exists, and otherwise the whole file's length.
    const int nAnnotation = static_cast<int>(m_pAnnotation ? m_pAnnotation->GetRealDuration() / 1000
                                                           : CDVDProject::GetMusicDuration(strPath));
    if (nAnnotation == 0)
        return;
    // The photo lasts the annotation minus the transition: 10 s with a 2 s transition gives 8, and
    // 1 s with a 3 s transition gives -2, which is shown as 1.
    const int nPhoto = nAnnotation - m_pDurations->CustomTransition();
    // Switches to Custom so StorePhoto writes the new pair on OK.
    m_pDurations->SetCustom(true);
    m_pDurations->SetCustomPhoto(nPhoto < 0 ? 1 : nPhoto);
}
