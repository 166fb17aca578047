/*
 * Lets the user erase a rewritable disc quickly or fully, and runs the erase on the job thread.
 * Erase first checks the drive through the engine and shows an error box when the drive is not
 * ready. Otherwise it locks the controls and starts EraseDiscThread. The thread's elapsed-time
 * messages replace the description, and a failed done message records the failure. The thread's
 * end accepts, or reports the failure and rejects.
 */
#include "jobdialogs/erase_disc_dlg.h"

#include "job_dialog_controls.h"
#include "ui/localize_dialog.h"
#include "jobdialogs/job_boxes.h"

#include "burn/burn_engine.h"
#include "core/log.h"
#include "shellcore/lang_format.h"
#include "shellcore/localization.h"
#include "shellcore/string_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <cstdio>

CEraseDiscDlg::CEraseDiscDlg(CBurnEngine* pEngine, QWidget* pParent, EraseDiscTiming timing)
    : CJobDialog(pParent), m_pEngine(pEngine), m_timing(timing)
{
    setWindowTitle("Erase CD-RW");
    m_pMethod = MakeCtrl<QComboBox>(IDC_METHOD, this);
    m_pMethod->addItem(QString::fromStdString(LoadLangString(IDS_ERASE_QUICK)));
    m_pMethod->addItem(QString::fromStdString(LoadLangString(IDS_ERASE_FULL)));
    m_pDescription = MakeCtrl<QLabel>(IDC_DESCRIPTION, this);
    m_pDescription->setWordWrap(true);
    m_pDescription->setMinimumHeight(60);
    m_pDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pErase = MakeCtrl<QPushButton>(1, "Erase", this);
    m_pCancel = MakeCtrl<QPushButton>(2, "Cancel", this);
    m_pErase->setDefault(true);
    connect(m_pMethod, &QComboBox::currentIndexChanged, this, &CEraseDiscDlg::ShowDescription);
    connect(m_pErase, &QPushButton::clicked, this, &CEraseDiscDlg::OnErase);
    connect(m_pCancel, &QPushButton::clicked, this, &CEraseDiscDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pErase);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pMethod);
    layout->addWidget(m_pDescription);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    LocalizeDialog(this, IDD);
    // Fills in the description for the first method before the dialog is shown.
    ShowDescription();
}

void CEraseDiscDlg::ShowDescription()
{
    // Index 1 is the full erase, in the order the items were added; any other index gets the quick
    // hint.
    SetText(m_pDescription,
            LoadLangString(m_pMethod->currentIndex() == 1 ? IDS_ERASE_FULL_HINT : IDS_ERASE_QUICK_HINT));
}

void CEraseDiscDlg::OnErase()
{
    // Without an engine the button does nothing.
    if (m_pEngine == nullptr)
        return;
    if (!m_pEngine->IsUnitReady()) {
        // The drive's sense data: 02/3A/02 (with the length byte 4 in front) is "medium not present".
        std::array<uint8_t, 5> code{};
        const bool bKnown = m_pEngine->GetErrorCode(code.data()) != 0;
        // Any other code, or no code at all, gets the generic no-disc text.
        const bool bNoMedium = bKnown && code[0] == 4 && code[1] == 2 && code[2] == 2 && code[3] == 58;
        BurnQuestion box;
        box.strText = bNoMedium ? "No Medium present!" : LoadLangString(IDS_ERASE_NO_DISC);
        box.eIcon = EBoxIcon::Error;
        ShowJobBox(this, box);
        return;
    }
    // No control is enabled again afterwards; the thread's end closes the dialog.
    m_pErase->setEnabled(false);
    m_pCancel->setEnabled(false);
    m_pMethod->setEnabled(false);
    // The second field is 1 for a full erase and 0 for a quick one.
    const EraseDiscParams params{NotifyWindow(), m_pMethod->currentIndex() == 1 ? 1 : 0};
    // The job copies params; StartJob runs it on the dialog's thread, which posts its end back
    // here.
    SetJob([this, params] { return EraseDiscThread(m_pEngine, params, m_timing); });
    StartJob();
}

void CEraseDiscDlg::OnMessage(CMessage& message)
{
    if (message.nMessage == WM_ERASE_ELAPSED) {
        const uint64_t nMs = message.wParam;
        char numbers[2][16];
        // Minutes and seconds: for example, 125000 ms gives 02 and 05.
        std::snprintf(numbers[0], sizeof numbers[0], "%02d", static_cast<int>(nMs / 60000));
        std::snprintf(numbers[1], sizeof numbers[1], "%02d", static_cast<int>(nMs / 1000 % 60));
        // The numbers come padded: the filler ignores the placeholders' widths.
        SetText(m_pDescription, FillPlaceholders(LoadLangString(IDS_ERASE_ELAPSED), {numbers[0], numbers[1]}));
    } else if (message.nMessage == WM_ERASE_DONE && message.wParam != 0) {
        m_strFailure = message.payload.empty() ? "The disc could not be erased." : message.payload;
    }
}

void CEraseDiscDlg::OnJobThreadEnded()
{
    // The thread sends its end and waits for it to be handled: the dialog closes once the thread is gone.
    WaitForJob();
    // No recorded failure means success, including when no done message came.
    if (m_strFailure.empty()) {
        accept();
        return;
    }
    TheLog().WriteError("Erasing the disc failed: %s", m_strFailure.c_str());
    BurnQuestion box;
    box.strText = m_strFailure;
    box.eIcon = EBoxIcon::Error;
    ShowJobBox(this, box);
    reject();
}
