/*
 * Custom Pan & Zoom page with two preview widgets, one for the starting and one for the ending
 * position. Each preview owns a work parameter whose Begin fields alone hold that position, and
 * each has four edit-and-spin fields (pan X, pan Y, zoom, rotate) plus zoom and rotate sliders.
 * Typed values are checked, clamped to kRules, rounded and written into the preview's parameter.
 * Sliders and preview drags feed the spins, and flags stop those changes from echoing back.
 * GetMotion joins the two Begin sets into one motion for saving and copying, and m_bLoading is
 * held around bulk loads so warnings and redraws wait for one RefreshPreviews at the end.
 */
#include "editing/custom_panzoom_page.h"

#include "editing/panzoom_page.h"
#include "editing/panzoom_preview_static.h"
#include "editing/photo_edit_geometry.h"

#include "fadrix/panzoom.h"
#include "korrin/dvd_image.h"
#include "shellcore/shell_format.h"
#include "shellcore/shell_globals.h"
#include "ui/double_range_exchange.h"
#include "ui/double_spin_button.h"
#include "ui/message_box.h"
#include "ui/message_event.h"
#include "ui/minor_skin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

// Holds the range, spin step and out-of-range message for one field. kRules is indexed by Field,
// so its order must stay pan X, pan Y, zoom, rotate, the same order the constructor lays out.
struct FieldRule {
    double dMin, dMax, dStep;
    const char* pszLabel;
};

constexpr FieldRule kRules[] = {
    {-100, 100, 0.5, "Pan X limit to [-100.00, 100.00]"},
    {-100, 100, 0.5, "Pan Y limit to [-100.00, 100.00]"},
    {20, 500, 1, "Zoom Factor limit to [20.00, 500.00]"},
    {-360, 360, 1, "Rotate Factor limit to [-360.00, 360.00]"},
};

// Edit and spin ids by position and field.
constexpr int kEditIds[2][4] = {{1085, 1086, 1087, 1088}, {1089, 1090, 1091, 1092}};
// Rows are kStart then kEnd; columns follow the Field order.
constexpr int kSpinIds[2][4] = {{1470, 1152, 1153, 1154}, {1150, 1155, 1156, 1157}};

double& BeginField(_tagPanZoomWorkParamEx& param, int nField)
{
    // Any field other than pan X, pan Y or zoom maps to the rotate member.
    switch (nField) {
    case CPhotoEditOperCustomPanZoomPage::kPanX: return param.dBeginX;
    case CPhotoEditOperCustomPanZoomPage::kPanY: return param.dBeginY;
    case CPhotoEditOperCustomPanZoomPage::kZoom: return param.dBeginZoom;
    default: return param.dBeginRotate;
    }
}

} // namespace

CPhotoEditOperCustomPanZoomPage::CPhotoEditOperCustomPanZoomPage(CxImage* pEditorPicture, CDVDImage** ppImage,
                                                                 QWidget* parent)
    : CPhotoEditPage(IDD, parent), m_ppImage(ppImage)
{
    auto* pMain = new QGridLayout(this);
    m_pHint = Label(1483, "Please click \"Custom\" radio box for customizing Pan&Zoom feature.");
    QFont bold = m_pHint->font();
    bold.setBold(true);
    m_pHint->setFont(bold);
    pMain->addWidget(m_pHint, 0, 0, 1, 2);
    const char* const titles[] = {"Starting Position:", "Ending Position:"};
    CMinorSkin* pSkin = GetSkinManager();
    CCoolButtonBar* const resetBars[] = {pSkin ? &pSkin->m_photoEditResetButton : nullptr,
                                         pSkin ? &pSkin->m_photoEditResetButton2 : nullptr};
    for (int w = 0; w < 2; ++w) {
        // Group and preview ids run consecutively per position, kStart first; event relies on the
        // previews being 1468 and 1469.
        auto* pGroup = Make(1617 + w, new QGroupBox(titles[w], this));
        auto* pGrid = new QGridLayout(pGroup);
        m_pPreviews[w] = Make(1468 + w, new CPanZoomPreviewStatic(pEditorPicture, ppImage, this));
        m_pPreviews[w]->setFixedSize(240, 180);
        m_pPreviews[w]->SetNotify(this);
        pGrid->addWidget(m_pPreviews[w], 0, 0, 1, 4, Qt::AlignHCenter);
        for (int f = 0; f < kFieldCount; ++f) {
            QLineEdit* pEdit = nullptr;
            CDoubleSpinButton* pSpin = nullptr;
            QBoxLayout* pRow = SpinEdit(kEditIds[w][f], kSpinIds[w][f], kRules[f].dMin, kRules[f].dMax, kRules[f].dStep,
                                        &pEdit, &pSpin);
            pSpin->SetDecimals(2);
            pSpin->m_bTrimZeros = 0;
            m_pEdits[w][f] = pEdit;
            m_pSpins[w][f] = pSpin;
            // Each edit routes to the handler for its field. Pan edits go through OnPanChange so
            // that a preview drag does not store the pan twice.
            connect(pEdit, &QLineEdit::textChanged, this, [this, w, f] {
                if (f == kZoom)
                    OnZoomChange(w);
                else if (f == kRotate)
                    OnRotateChange(w);
                else
                    OnPanChange(w, Field(f));
            });
            if (f == kPanX)
                pGrid->addWidget(new QLabel("Pan:", pGroup), 1, 0);
            if (f == kPanY)
                pGrid->addWidget(new QLabel("x", pGroup), 1, 2);
            // Pan X and pan Y share grid row 1; zoom and rotate take the rows matching their field
            // numbers, 2 and 3, beside their labels.
            if (f <= kPanY)
                pGrid->addLayout(pRow, 1, f == kPanX ? 1 : 3);
            else
                pGrid->addLayout(pRow, f, 1);
        }
        pGrid->addWidget(new QLabel("Zoom:", pGroup), 2, 0);
        pGrid->addWidget(new QLabel("Rotate:", pGroup), 3, 0);
        m_pZoomSliders[w] = Make(w == kStart ? 1464 : 1466, new QSlider(Qt::Horizontal, this));
        // Matches the 20 to 500 range of the zoom rule.
        m_pZoomSliders[w]->setRange(20, 500);
        m_pRotateSliders[w] = Make(w == kStart ? 1465 : 1467, new QSlider(Qt::Horizontal, this));
        // Rotation from -360 to 360 is shifted by 360 onto 0 to 720; OnHScroll undoes the shift.
        m_pRotateSliders[w]->setRange(0, 720);
        pGrid->addWidget(m_pZoomSliders[w], 2, 2, 1, 2);
        pGrid->addWidget(m_pRotateSliders[w], 3, 2, 1, 2);
        // Only user drags (sliderMoved) are handled, so the blocked setValue calls in
        // StoreTypedValue do not come back here.
        connect(m_pZoomSliders[w], &QSlider::sliderMoved, this, [this, w](int p) { OnHScroll(w, true, p); });
        connect(m_pRotateSliders[w], &QSlider::sliderMoved, this, [this, w](int p) { OnHScroll(w, false, p); });
        m_pReset[w] = Make(1481 + w, m_skinBars.Take(resetBars[w]));
        m_pReset[w]->setFixedSize(52, 22);
        pGrid->addWidget(m_pReset[w], 4, 3, Qt::AlignRight);
        pMain->addWidget(pGroup, 1, w);
    }
    auto* pCopy = Make(1486, new QPushButton("Copy Position", this));
    m_pPaste = Make(1487, new QPushButton("Paste Position", this));
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pCopy);
    pButtons->addWidget(m_pPaste);
    pMain->addLayout(pButtons, 2, 0, 1, 2);
    connect(pCopy, &QPushButton::clicked, this, &CPhotoEditOperCustomPanZoomPage::OnCopyPosition);
    connect(m_pPaste, &QPushButton::clicked, this, &CPhotoEditOperCustomPanZoomPage::OnPastePosition);
}

void CPhotoEditOperCustomPanZoomPage::OnInitDialog()
{
    for (int w = 0; w < 2; ++w)
        m_pReset[w]->SetNotifyMessage(ui::WindowHandle(this), w == kStart ? WM_RESET_START : WM_RESET_END);
    const _tagPanZoomWorkParamEx defaults;
    // Both positions first show the defaults with m_bLoading set, so no warnings or redraws fire,
    // before the image's own setting is applied.
    m_bLoading = true;
    for (int w = 0; w < 2; ++w) {
        ShowPosition(w, defaults.dBeginX, defaults.dBeginY, defaults.dBeginZoom, defaults.dBeginRotate);
        LoadSpins(w);
    }
    m_bLoading = false;
    const CDVDImage* pImage = m_ppImage ? *m_ppImage : nullptr;
    if (!pImage)
        return;
    const int nValue = pImage->Get_nPanZoom();
    // A value of -1 shows preset 0 with custom editing off. Any value other than -2 picks a preset
    // by remainder (13 with 10 presets gives 3) and turns editing on. A value of -2 loads the
    // image's stored custom motion into both positions, if one exists.
    if (nValue == -1) {
        EnableCustom(0);
        LoadPreset(0);
    } else if (nValue != -2) {
        EnableCustom(1);
        LoadPreset(nValue % CPanZoomEx::GetPanZoomType_PresetCount());
    } else if (pImage->Get_pPhotoPanZoomSaveParam()) {
        EnableCustom(1);
        LoadFromParam(pImage->Get_pPhotoPanZoomSaveParam(), 1, 1);
    }
}

int CPhotoEditOperCustomPanZoomPage::EnableCustom(int bEnable)
{
    // Every child widget is switched, not only the field rows; the hint label is excluded and
    // handled by the visibility line below.
    for (QWidget* pChild : findChildren<QWidget*>()) {
        if (pChild == m_pHint)
            continue;
        if (pChild == m_pPreviews[kStart] || pChild == m_pPreviews[kEnd]) {
            static_cast<CPanZoomPreviewStatic*>(pChild)->SetEditable(bEnable);
        } else if (pChild == m_pReset[kStart] || pChild == m_pReset[kEnd]) {
            auto* pBar = static_cast<CCoolButtonBar*>(pChild);
            if (bEnable)
                pBar->EnableAllButtons(true);
            else
                pBar->DisableAllButtons(true);
        } else if (pChild == m_pPaste)
            pChild->setEnabled(PanZoomPositionCopied || bEnable);
        else
            pChild->setEnabled(bEnable != 0);
    }
    m_pHint->setVisible(!bEnable);
    return 1;
}

void CPhotoEditOperCustomPanZoomPage::ShowPosition(int nWhich, double dX, double dY, double dZoom, double dRotate)
{
    _tagPanZoomWorkParamEx& param = m_pPreviews[nWhich]->m_param;
    // Begin and end are set equal, so the preview shows a still position; LoadSpins and GetMotion
    // read back only the Begin fields.
    param.dBeginX = param.dEndX = dX;
    param.dBeginY = param.dEndY = dY;
    param.dBeginZoom = param.dEndZoom = dZoom;
    param.dBeginRotate = param.dEndRotate = dRotate;
    for (double* pValue : {&param.dBeginX, &param.dBeginY, &param.dBeginZoom, &param.dBeginRotate, &param.dEndX,
                           &param.dEndY, &param.dEndZoom, &param.dEndRotate})
        RoundToHundredths(*pValue);
}

void CPhotoEditOperCustomPanZoomPage::LoadSpins(int nWhich)
{
    _tagPanZoomWorkParamEx& param = m_pPreviews[nWhich]->m_param;
    for (int f = 0; f < kFieldCount; ++f)
        m_pSpins[nWhich][f]->SetPos(BeginField(param, f));
}

int CPhotoEditOperCustomPanZoomPage::LoadPreset(int nPreset)
{
    _tagPanZoomWorkParamEx preset;
    // bMoving is passed by reference, and its value afterwards is not used.
    int bMoving = 1;
    CPanZoomEx::GetPanZoomType_PresetValue(nPreset, bMoving, preset);
    ShowPosition(kStart, preset.dBeginX, preset.dBeginY, preset.dBeginZoom, preset.dBeginRotate);
    ShowPosition(kEnd, preset.dEndX, preset.dEndY, preset.dEndZoom, preset.dEndRotate);
    m_bLoading = true;
    LoadSpins(kStart);
    LoadSpins(kEnd);
    m_bLoading = false;
    // The redraw happens only now, after both positions and all spins are loaded.
    return RefreshPreviews();
}

int CPhotoEditOperCustomPanZoomPage::LoadFromParam(const _tagPhotoPanZoomSaveParam* pStored, int bStart, int bEnd)
{
    if (!pStored)
        return 0;
    _tagPanZoomWorkParamEx param;
    // The stored motion is converted once; its begin part feeds the start preview and its end part
    // feeds the end preview.
    _tagPhotoPanZoomSaveParam::ConvertDataToPanZoomExWorkParam(param, *pStored);
    m_bLoading = true;
    if (bStart) {
        ShowPosition(kStart, param.dBeginX, param.dBeginY, param.dBeginZoom, param.dBeginRotate);
        LoadSpins(kStart);
    }
    if (bEnd) {
        ShowPosition(kEnd, param.dEndX, param.dEndY, param.dEndZoom, param.dEndRotate);
        LoadSpins(kEnd);
    }
    m_bLoading = false;
    return RefreshPreviews();
}

_tagPanZoomWorkParamEx CPhotoEditOperCustomPanZoomPage::GetMotion() const
{
    _tagPanZoomWorkParamEx motion;
    const _tagPanZoomWorkParamEx& start = m_pPreviews[kStart]->m_param;
    const _tagPanZoomWorkParamEx& end = m_pPreviews[kEnd]->m_param;
    motion.dBeginX = start.dBeginX;
    motion.dBeginY = start.dBeginY;
    motion.dBeginZoom = start.dBeginZoom;
    motion.dBeginRotate = start.dBeginRotate;
    // The end preview's Begin fields become the motion's end.
    motion.dEndX = end.dBeginX;
    motion.dEndY = end.dBeginY;
    motion.dEndZoom = end.dBeginZoom;
    motion.dEndRotate = end.dBeginRotate;
    return motion;
}

void CPhotoEditOperCustomPanZoomPage::SaveToParam(int& nIndex, _tagPhotoPanZoomSaveParam& stored)
{
    _tagPhotoPanZoomSaveParam::ConvertDataFromPanZoomExWorkParam(stored, GetMotion());
    nIndex = stored.GetPanZoomPresetIndex();
}

int CPhotoEditOperCustomPanZoomPage::RefreshPreviews()
{
    // While loading, this reports success without drawing; each loader calls again after clearing
    // the flag.
    if (m_bLoading)
        return 1;
    m_pPreviews[kStart]->RenderFrame();
    return m_pPreviews[kEnd]->RenderFrame();
}

int CPhotoEditOperCustomPanZoomPage::ReloadPreviews()
{
    const int bStart = m_pPreviews[kStart]->PrepareSource();
    const int bEnd = m_pPreviews[kEnd]->PrepareSource();
    // Both sources are prepared even if the first one fails.
    return bStart && bEnd;
}

void CPhotoEditOperCustomPanZoomPage::OnPanChange(int nWhich, Field field)
{
    // A drag of the preview has stored the pan already.
    if (!m_bSetFromPreview)
        StoreTypedValue(nWhich, field);
}

void CPhotoEditOperCustomPanZoomPage::OnZoomChange(int nWhich)
{
    StoreTypedValue(nWhich, kZoom);
}

void CPhotoEditOperCustomPanZoomPage::OnRotateChange(int nWhich)
{
    StoreTypedValue(nWhich, kRotate);
}

void CPhotoEditOperCustomPanZoomPage::StoreTypedValue(int nWhich, Field field)
{
    QLineEdit* pEdit = m_pEdits[nWhich][field];
    const std::optional<double> typed = ui::ParseEditDouble(pEdit->text().toStdString());
    if (!typed) {
        // A text that is no number (or still being typed) leaves the position as it was.
        return;
    }
    const FieldRule& rule = kRules[field];
    double dValue = *typed;
    bool bClamped = false;
    // An out-of-range value warns only when the user could have typed it (edit visible and
    // enabled, not loading), and is then clamped: a zoom of 600 becomes 500.
    if (const std::optional<std::string> problem = ui::CheckDoubleRange(dValue, rule.pszLabel)) {
        if (pEdit->isVisible() && pEdit->isEnabled() && !m_bLoading)
            ui::ShowMessageBox(this, {*problem, {}, ui::BoxIcon::Warning});
        dValue = std::clamp(dValue, rule.dMin, rule.dMax);
        bClamped = true;
    }
    RoundToHundredths(dValue);
    BeginField(m_pPreviews[nWhich]->m_param, field) = dValue;
    // A change that came from a slider leaves that slider alone; otherwise the slider is moved
    // with its signals blocked.
    if (!m_bSetFromSlider) {
        if (field == kZoom) {
            const QSignalBlocker quiet(m_pZoomSliders[nWhich]);
            m_pZoomSliders[nWhich]->setValue(editing::ZoomSliderPos(dValue));
        } else if (field == kRotate) {
            const QSignalBlocker quiet(m_pRotateSliders[nWhich]);
            m_pRotateSliders[nWhich]->setValue(editing::RotationSliderPos(dValue));
        }
    }
    if (bClamped) {
        const QSignalBlocker quiet(pEdit);
        // Only clamped values are rewritten, and these are always a rule bound (-100, 100, 20,
        // 500, -360 or 360), which three significant digits show exactly. Blocking the edit's
        // signals keeps this text from being stored again.
        pEdit->setText(QString::asprintf("%.*g", 3, dValue));
    }
    if (!m_bLoading)
        m_pPreviews[nWhich]->RenderFrame();
}

void CPhotoEditOperCustomPanZoomPage::OnHScroll(int nWhich, bool bZoom, int nPos)
{
    m_bSetFromSlider = true;
    // Zoom passes the slider position unchanged, while rotate subtracts 360, so slider 450 sets 90
    // degrees. m_bSetFromSlider keeps StoreTypedValue from moving the slider back.
    m_pSpins[nWhich][bZoom ? kZoom : kRotate]->SetPos(bZoom ? nPos : nPos - 360);
    m_bSetFromSlider = false;
}

void CPhotoEditOperCustomPanZoomPage::OnPreviewDragged(int nWhich)
{
    _tagPanZoomWorkParamEx& param = m_pPreviews[nWhich]->m_param;
    // The flag makes OnPanChange skip storing the spin text, because the drag has already set the
    // preview's pan; the spins get the pan rounded to hundredths.
    m_bSetFromPreview = true;
    for (Field field : {kPanX, kPanY}) {
        double dValue = BeginField(param, field);
        RoundToHundredths(dValue);
        m_pSpins[nWhich][field]->SetPos(dValue);
    }
    m_bSetFromPreview = false;
}

void CPhotoEditOperCustomPanZoomPage::OnResetStart()
{
    const _tagPhotoPanZoomSaveParam defaults;
    // A default-constructed saved parameter is converted and loaded into the start position only.
    LoadFromParam(&defaults, 1, 0);
}

void CPhotoEditOperCustomPanZoomPage::OnResetEnd()
{
    const _tagPhotoPanZoomSaveParam defaults;
    LoadFromParam(&defaults, 0, 1);
}

void CPhotoEditOperCustomPanZoomPage::OnCopyPosition()
{
    // Marks a copy as present, which keeps Paste enabled in EnableCustom. It then fills the
    // clipboard with the current motion, forces the filter and moving flags on and takes the start
    // preview's background colour.
    PanZoomPositionCopied = 1;
    _tagPanZoomWorkParamEx& clip = GetPanZoomClipboard();
    clip = GetMotion();
    clip.bFilterOrgImage = clip.bMoving = clip.bFilterBox = 1;
    clip.clrBackground = m_pPreviews[kStart]->m_param.clrBackground;
}

void CPhotoEditOperCustomPanZoomPage::OnPastePosition()
{
    // With a copy present, the Pan & Zoom page is switched to Custom before the clipboard
    // positions are loaded into both previews.
    if (PanZoomPositionCopied && m_pPanZoomPage)
        m_pPanZoomPage->SwitchToCustom();
    const _tagPanZoomWorkParamEx& clip = GetPanZoomClipboard();
    ShowPosition(kStart, clip.dBeginX, clip.dBeginY, clip.dBeginZoom, clip.dBeginRotate);
    ShowPosition(kEnd, clip.dEndX, clip.dEndY, clip.dEndZoom, clip.dEndRotate);
    m_bLoading = true;
    LoadSpins(kStart);
    LoadSpins(kEnd);
    m_bLoading = false;
    RefreshPreviews();
}

bool CPhotoEditOperCustomPanZoomPage::event(QEvent* event)
{
    if (event->type() == ui::MessageEvent::EventType()) {
        auto* pMessageEvent = static_cast<ui::MessageEvent*>(event);
        const CMessage& message = pMessageEvent->Message();
        if (message.nMessage == CPanZoomPreviewStatic::WM_PREVIEW_DRAGGED) {
            // wParam holds the id of the sending preview, 1468 for start and 1469 for end, as set
            // in the constructor.
            if (message.wParam == 1468)
                OnPreviewDragged(kStart);
            else if (message.wParam == 1469)
                OnPreviewDragged(kEnd);
            pMessageEvent->SetResult(1);
            return true;
        }
        if (message.nMessage == WM_RESET_START || message.nMessage == WM_RESET_END) {
            if (message.nMessage == WM_RESET_START)
                OnResetStart();
            else
                OnResetEnd();
            // Messages handled here report result 1; all others go to the base page.
            pMessageEvent->SetResult(1);
            return true;
        }
    }
    return CPhotoEditPage::event(event);
}
