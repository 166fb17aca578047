/*
 * A page of TV output options: PAL or NTSC with a hint line, crop percentage, aspect correction,
 * photo scale mode and anti-flicker. In project mode it edits the global project's TV options.
 * Crop, aspect and photo scale are written to the project as soon as they change and mark every
 * encode dirty, while StoreToProject writes the whole set at once. In the other mode, SetTVOptions
 * and GetTVOptions move options through m_record and the change handlers leave the project alone.
 * Show fills the controls with signals blocked, and Read builds a record from them. In project
 * mode the page registers itself in the UI context, and the destructor clears that entry.
 */
#include "burnview/burn_option_tv.h"

#include "burnview/view_messages.h"
#include "burnview/view_support.h"

#include "shellcore/app_settings.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"
#include "shellcore/shell_globals.h"
#include "ui/message_event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

CDVDProject* Project()
{
    return CDVDProject::GetGlobalDVDProject();
}

} // namespace

CBurnOptionTV::CBurnOptionTV(Mode eMode, QWidget* pParent)
    : COptionPage(IDD, pParent), m_eMode(eMode), m_pPal(MakeCtrl<QRadioButton>(1049, "PAL")),
      m_pNtsc(MakeCtrl<QRadioButton>(1050, "NTSC")), m_pStandardHint(MakeCtrl<QLabel>(1163)),
      m_pCrop(MakeCtrl<QCheckBox>(1296, "Enable cropping")), m_pCropSlider(MakeCtrl<QSlider>(1053, Qt::Horizontal)),
      m_pCropLabel(MakeCtrl<QLabel>(1164)), m_pAspect(MakeCtrl<QComboBox>(1055)),
      m_pAntiFlicker(MakeCtrl<QCheckBox>(1056, "Apply anti-flickering filter")),
      m_pPhotoScale(MakeCtrl<QComboBox>(1057))
{
    m_bProjectPage = eMode == Mode::Project;
    m_pStandardHint->setWordWrap(true);
    // Room for the two lines a hint wraps to: a dialog that gives the page only its size hint does not
    // ask the label for the height of its wrapped text.
    m_pStandardHint->setMinimumHeight(2 * m_pStandardHint->fontMetrics().lineSpacing());
    // The slider value is stored directly as nCropPercent, so the crop is limited to 0 to 25
    // percent.
    m_pCropSlider->setRange(0, 25);
    // The combo index is stored directly as nCorrection, so item order fixes the stored values: 0
    // is no correction, 1 is 4:3 and 2 is 16:9. Photo scale follows the same rule with 0 for fit
    // and 1 for fill.
    m_pAspect->addItems({"No Correction", "4:3", "16:9"});
    m_pPhotoScale->addItems({"Scale to fit", "Scale to fill"});

    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(new QLabel("TV Standard:"), 0, 0);
    pLayout->addWidget(m_pPal, 0, 1);
    pLayout->addWidget(m_pNtsc, 0, 2);
    pLayout->addWidget(m_pStandardHint, 1, 1, 1, 3);
    pLayout->addWidget(m_pCrop, 2, 0);
    pLayout->addWidget(m_pCropSlider, 2, 1, 1, 2);
    pLayout->addWidget(m_pCropLabel, 2, 3);
    pLayout->addWidget(new QLabel("Aspect Correction:"), 3, 0);
    pLayout->addWidget(m_pAspect, 3, 1, 1, 2);
    pLayout->addWidget(new QLabel("Photo Scale:"), 4, 0);
    pLayout->addWidget(m_pPhotoScale, 4, 1, 1, 2);
    pLayout->addWidget(m_pAntiFlicker, 5, 0, 1, 3);
    pLayout->setColumnStretch(3, 1);
    pLayout->setRowStretch(6, 1);

    // Only PAL is connected, because switching between the two exclusive radio buttons toggles PAL
    // in either direction.
    connect(m_pPal, &QRadioButton::toggled, this, [this] { ShowStandardHint(); });
    connect(m_pCropSlider, &QSlider::valueChanged, this, [this] { OnCropChanged(); });
    connect(m_pCrop, &QCheckBox::toggled, this, [this] { OnCropChanged(); });
    connect(m_pAspect, &QComboBox::currentIndexChanged, this, [this](int n) { OnAspectChanged(n); });
    connect(m_pPhotoScale, &QComboBox::currentIndexChanged, this, [this](int n) { OnPhotoScaleChanged(n); });

    if (m_eMode == Mode::Project)
        GetUIContext().m_pTVOptionsPage = this;
    InitPage();
}

CBurnOptionTV::~CBurnOptionTV()
{
    // The entry is cleared only if it still points to this page, so a page registered later is not
    // unhooked.
    if (GetUIContext().m_pTVOptionsPage == this)
        GetUIContext().m_pTVOptionsPage = nullptr;
}

void CBurnOptionTV::LoadFromProject()
{
    if (CDVDProject* pProject = Project())
        Show(pProject->GetOptionsData()->optTVData);
}

void CBurnOptionTV::StoreToProject()
{
    CDVDProject* pProject = Project();
    if (!pProject)
        return;
    const _TV_OPTIONS_DATA shown = Read();
    _TV_OPTIONS_DATA& stored = pProject->GetOptionsData()->optTVData;
    // Any difference in the full record marks every encode dirty; the record is copied back either
    // way.
    if (shown != stored)
        pProject->SetAllEncodeDirty();
    stored = shown;
}

void CBurnOptionTV::SetTVOptions(const _TV_OPTIONS_DATA& options)
{
    m_record = options;
    Show(m_record);
}

void CBurnOptionTV::GetTVOptions(_TV_OPTIONS_DATA& options)
{
    m_record = Read();
    options = m_record;
}

void CBurnOptionTV::SetPreviews(QWidget* pSlideshowPreview, QWidget* pMenuPreview)
{
    m_pSlideshowPreview = pSlideshowPreview;
    m_pMenuPreview = pMenuPreview;
}

LRESULT CBurnOptionTV::OnMessage(CMessage& message)
{
    // The page reloads only in project mode and only for a wParam of 0 or 1; OnAspectChanged posts
    // this message with 0.
    if (message.nMessage == WM_TV_ASPECT_CHANGED && message.wParam <= 1 && m_eMode == Mode::Project)
        LoadFromProject();
    return 0;
}

void CBurnOptionTV::Show(const _TV_OPTIONS_DATA& options)
{
    // All inputs are blocked so that filling them does not run the handlers, which in project mode
    // would write to the project and mark encodes dirty.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_pPal),       QSignalBlocker(m_pNtsc),
                                       QSignalBlocker(m_pCrop),      QSignalBlocker(m_pCropSlider),
                                       QSignalBlocker(m_pAspect),    QSignalBlocker(m_pAntiFlicker),
                                       QSignalBlocker(m_pPhotoScale)};
    (options.bPAL ? m_pPal : m_pNtsc)->setChecked(true);
    m_pCropSlider->setValue(options.nCropPercent);
    m_pCrop->setChecked(options.bCropEnable != 0);
    m_pAspect->setCurrentIndex(options.nCorrection);
    m_pAntiFlicker->setChecked(options.bAntiFlicker != 0);
    m_pPhotoScale->setCurrentIndex(options.nPhotoScaleMode);
    m_pCropSlider->setEnabled(options.bCropEnable != 0);
    // The hint and the crop label are refreshed by hand because their handlers were blocked above.
    ShowStandardHint();
    ShowCropLabel();
}

_TV_OPTIONS_DATA CBurnOptionTV::Read() const
{
    _TV_OPTIONS_DATA options;
    options.bPAL = m_pPal->isChecked() ? 1 : 0;
    options.bCropEnable = m_pCrop->isChecked() ? 1 : 0;
    options.nCropPercent = m_pCropSlider->value();
    options.nCorrection = m_pAspect->currentIndex();
    options.bAntiFlicker = m_pAntiFlicker->isChecked() ? 1 : 0;
    options.nPhotoScaleMode = m_pPhotoScale->currentIndex();
    return options;
}

void CBurnOptionTV::ShowStandardHint()
{
    m_pStandardHint->setText(
        QString::fromStdString(LoadLangString(m_pPal->isChecked() ? IDS_PAL_HINT : IDS_NTSC_HINT)));
}

void CBurnOptionTV::ShowCropLabel()
{
    // With the slider at 10, the placeholder in the IDS_CROP_PERCENT text is filled with "10".
    m_pCropLabel->setText(QString::fromStdString(
        FillPlaceholders(LoadLangString(IDS_CROP_PERCENT), {std::to_string(m_pCropSlider->value())})));
}

// Cropping changes the pictures: stored at once, and every album is encoded again.
void CBurnOptionTV::OnCropChanged()
{
    // The slider and its label follow the check box in both modes; only the project write below
    // depends on the mode.
    m_pCropSlider->setEnabled(m_pCrop->isChecked());
    ShowCropLabel();
    CDVDProject* pProject = m_eMode == Mode::Project ? Project() : nullptr;
    if (!pProject)
        return;
    _TV_OPTIONS_DATA& stored = pProject->GetOptionsData()->optTVData;
    const int bCrop = m_pCrop->isChecked() ? 1 : 0;
    // Unchanged values return early, so dragging back to the stored value does not mark encodes
    // dirty again.
    if (stored.nCropPercent == m_pCropSlider->value() && stored.bCropEnable == bCrop)
        return;
    stored.nCropPercent = m_pCropSlider->value();
    stored.bCropEnable = bCrop;
    pProject->SetAllEncodeDirty();
}

void CBurnOptionTV::OnAspectChanged(int nIndex)
{
    CDVDProject* pProject = m_eMode == Mode::Project ? Project() : nullptr;
    if (!pProject || nIndex < 0)
        return;
    // Unlike cropping, every valid index change is written and marks encodes dirty, even when it
    // equals the stored value.
    pProject->GetOptionsData()->optTVData.nCorrection = nIndex;
    pProject->SetAllEncodeDirty();
    // The previews are guarded pointers, so a preview that has been deleted comes back null and is
    // skipped.
    for (QWidget* pPreview : {m_pSlideshowPreview.data(), m_pMenuPreview.data()})
        if (pPreview)
            ui::PostMessage(pPreview, WM_TV_ASPECT_CHANGED, 0, 0);
}

void CBurnOptionTV::OnPhotoScaleChanged(int nIndex)
{
    CDVDProject* pProject = m_eMode == Mode::Project ? Project() : nullptr;
    if (!pProject || nIndex < 0)
        return;
    pProject->Set_nPhotoScaleMode(nIndex);
    pProject->SetAllEncodeDirty();
    // The photo scale mode is also saved in the general app settings, outside the project.
    CGeneralSettings& general = GetAppSettings().m_general;
    general.m_tvOptions.nPhotoScaleMode = nIndex;
    general.SavePhotoScaleMode();
}
