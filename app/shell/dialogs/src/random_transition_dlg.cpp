/*
 * Lets the user split the transition catalogue into a subset used for random transitions and the
 * rest. Two list boxes hold items that carry their catalogue index as UserRole data. FillLists
 * places them from the stored settings, and the move buttons and double-clicks pass items between
 * the lists through MoveOne and MoveAll. A change of current row previews that transition, and
 * UpdateOkButton, run after each move, enables Randomize only while the subset has items. accept
 * collects the subset's names, asks before storing an empty subset, sorts the names by transition
 * id, and when storing writes them to the app settings and to CDVDImage.
 */
#include "shelldialogs/random_transition_dlg.h"

#include "ui/localize_dialog.h"
#include "dialog_controls.h"
#include "shelldialogs/question_box.h"

#include "shellcore/app_settings.h"
#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "shellcore/string_table.h"
#include "shellcore/transition_catalogue.h"
#include "ui/bitmap_static.h"
#include "ui/ctrl_id.h"
#include "ui/minor_skin.h"
#include "ui/skin_hint_bitmaps.h"
#include "ui/transition_list_box.h"
#include "ui/transition_preview.h"

#include "core/nocase.h"
#include "korrin/dvd_image.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kHintBitmap = 4;
// Rows this high leave the 40 x 30 pictures, drawn 2 pixels inside their row, apart from each other.
constexpr int kItemHeight = 34;

// Whether transition `strName` starts in the subset.
bool InStoredSubset(const CTransitionSettings& settings, const std::string& strName, size_t nIndex)
{
    // With no stored names: if an empty subset was stored as valid, nothing starts in the subset.
    // Otherwise every entry but index 0 does, so with five entries indices 1 to 4 start in the
    // subset and 0 in the other list.
    if (settings.m_listTransitionName.empty())
        return !settings.m_bEmptySubsetIsValid && nIndex != 0;
    // Names match without regard to case.
    return std::any_of(settings.m_listTransitionName.begin(), settings.m_listTransitionName.end(),
                       [&](const std::string& stored) { return EqualNoCase(stored, strName); });
}

} // namespace

CRandomTransitionDlg::CRandomTransitionDlg(int bOptionsMode, QWidget* pParent, CMinorSkin* pSkin)
    : QDialog(pParent), m_bOptionsMode(bOptionsMode), m_crBackground(0xF0F0F0)
{
    setWindowTitle("Randomize Transition Effect");
    const std::vector<TransitionEntry>& catalogue = GetTransitionList();
    m_pSubset = MakeCtrl<CTransitionListBox>(IDC_SUBSET, catalogue, this);
    m_pUnselected = MakeCtrl<CTransitionListBox>(IDC_UNSELECTED, catalogue, this);
    for (QListWidget* list : {static_cast<QListWidget*>(m_pSubset), static_cast<QListWidget*>(m_pUnselected)})
        list->setMinimumSize(260, 280);
    m_pPreview = MakeCtrl<CTransitionPreview>(IDC_PREVIEW, &m_crBackground, 1, this);
    m_pHint = MakeCtrl<CBitmapStatic>(IDC_HINT, this);
    m_pDefaultForNew = MakeCtrl<QCheckBox>(IDC_DEFAULT_FOR_NEW, "Default setting for next new album", this);
    m_pOk = MakeButton("Randomize", 1, this);
    m_pOk->setDefault(true);

    struct Move {
        const char* pszText;
        int nId;
        bool bToSubset;
        bool bAll;
    };
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (const Move& move :
         {Move{"<< Add", IDC_ADD, true, false}, Move{"Remove >>", IDC_REMOVE, false, false},
          Move{"Add All", IDC_ADD_ALL, true, true}, Move{"Remove All", IDC_REMOVE_ALL, false, true}}) {
        QPushButton* button = MakeButton(move.pszText, move.nId, this);
        moves->addWidget(button);
        // move is captured by value, because the loop's braced list of Move values is gone once
        // the loop ends, long before any click.
        connect(button, &QPushButton::clicked, this, [this, move] {
            QListWidget* from = move.bToSubset ? m_pUnselected : m_pSubset;
            QListWidget* to = move.bToSubset ? m_pSubset : m_pUnselected;
            if (move.bAll)
                MoveAll(from, to);
            else
                MoveOne(from, to);
        });
    }
    moves->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Subset of transition effect:", this), 0, 0);
    lists->addWidget(new QLabel("Unselected transition effect:", this), 0, 2);
    lists->addWidget(m_pSubset, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_pUnselected, 1, 2);

    auto* cancel = MakeButton("Cancel", 2, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pDefaultForNew);
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The skin's hint picture is a band that heads the dialog; the preview, at half its size, stands
    // under the lists whose transitions it plays.
    m_pPreview->setFixedSize(CTransitionPreview::kWidth / 2, CTransitionPreview::kHeight / 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pHint, 0, Qt::AlignLeft);
    layout->addLayout(lists, 1);
    layout->addWidget(m_pPreview, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    connect(m_pSubset, &QListWidget::itemDoubleClicked, this, [this] { MoveOne(m_pSubset, m_pUnselected); });
    connect(m_pUnselected, &QListWidget::itemDoubleClicked, this, [this] { MoveOne(m_pUnselected, m_pSubset); });
    for (QListWidget* list : {static_cast<QListWidget*>(m_pSubset), static_cast<QListWidget*>(m_pUnselected)})
        connect(list, &QListWidget::currentRowChanged, this, [this, list] { PreviewItem(list); });

    // FillLists makes the first row of each list current, which emits currentRowChanged.
    // PreviewItem ignores those signals while m_bSuppressPreview is set, and the flag is cleared
    // only after the sample images are loaded.
    FillLists();
    if (m_bOptionsMode) {
        m_pOk->setText("Ok");
        m_pDefaultForNew->hide();
    }
    // Checked even in options mode, where the box is hidden and accept stores the subset
    // regardless.
    m_pDefaultForNew->setChecked(true);
    ShowHintBitmap(*m_pHint, m_hintBitmap, pSkin, kHintBitmap);
    m_pPreview->LoadSampleImages();
    m_bSuppressPreview = false;
    UpdateOkButton();
    LocalizeDialog(this, IDD);
}

CRandomTransitionDlg::~CRandomTransitionDlg() = default;

void CRandomTransitionDlg::FillLists()
{
    const CTransitionSettings& settings = GetAppSettings().m_transition;
    const std::vector<TransitionEntry>& catalogue = GetTransitionList();
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // Each catalogue entry goes to exactly one list, and moves only take and insert items, so
        // each entry appears once across both lists.
        CTransitionListBox* list = InStoredSubset(settings, catalogue[i].strName, i) ? m_pSubset : m_pUnselected;
        QListWidgetItem* item = list->item(list->AddTransition(int(i)));
        // The shown text is the name with its library tag stripped. The full name stays reachable
        // through the catalogue index.
        item->setText(QString::fromStdString(StripTransitionLibTag(catalogue[i].strName)));
        item->setSizeHint(QSize(0, kItemHeight));
    }
    for (QListWidget* list : {static_cast<QListWidget*>(m_pSubset), static_cast<QListWidget*>(m_pUnselected)})
        if (list->count() > 0)
            list->setCurrentRow(0);
}

void CRandomTransitionDlg::MoveOne(QListWidget* from, QListWidget* to)
{
    // With no current row nothing moves. Afterwards the source keeps the same row current, or its
    // new last row: removing row 2 of 3 leaves row min(2, 1) = 1 current.
    const int nRow = from->currentRow();
    if (nRow < 0)
        return;
    QListWidgetItem* item = from->takeItem(nRow);
    if (from->count() > 0)
        from->setCurrentRow(std::min(nRow, from->count() - 1));
    // The moved item goes to the top of the other list and becomes current there.
    to->insertItem(0, item);
    to->setCurrentRow(0);
    UpdateOkButton();
}

void CRandomTransitionDlg::MoveAll(QListWidget* from, QListWidget* to)
{
    // Repaints are held off while items move one by one, and turned on again afterwards.
    from->setUpdatesEnabled(false);
    to->setUpdatesEnabled(false);
    // Taken from the last, each put at the top: the moved items keep their order above the others.
    for (int nRow = from->count() - 1; nRow >= 0; --nRow)
        to->insertItem(0, from->takeItem(nRow));
    // An empty source leaves the target's current row as it was.
    if (to->count() > 0)
        to->setCurrentRow(0);
    from->setUpdatesEnabled(true);
    to->setUpdatesEnabled(true);
    UpdateOkButton();
}

void CRandomTransitionDlg::UpdateOkButton()
{
    m_pOk->setEnabled(m_pSubset->count() > 0);
}

void CRandomTransitionDlg::PreviewItem(QListWidget* list)
{
    const std::vector<TransitionEntry>& catalogue = GetTransitionList();
    const QListWidgetItem* item = list->currentItem();
    if (m_bSuppressPreview || item == nullptr || catalogue.empty())
        return;
    // The modulo keeps the stored index inside the catalogue: with 10 entries, index 12 previews
    // entry 2.
    const int nIndex = item->data(Qt::UserRole).toInt();
    m_pPreview->SetTransition(catalogue[size_t(nIndex) % catalogue.size()].pfnCreate);
}

void CRandomTransitionDlg::accept()
{
    const std::vector<TransitionEntry>& catalogue = GetTransitionList();
    m_result.clear();
    // Names are read in the subset's shown order, through each item's catalogue index.
    for (int nRow = 0; nRow < m_pSubset->count(); ++nRow)
        m_result.push_back(catalogue[size_t(m_pSubset->item(nRow)->data(Qt::UserRole).toInt())].strName);
    // Options mode always stores; otherwise storing follows the check box.
    const bool bStoreDefault = m_bOptionsMode || m_pDefaultForNew->isChecked();
    // An empty subset that would be stored needs a Yes. A No rejects the whole dialog instead of
    // returning to the lists. An empty subset that is not stored passes without a question.
    if (m_result.empty() && bStoreDefault &&
        AskYesNo(this, LoadLangString(m_bOptionsMode ? IDS_EMPTY_SUBSET_OPTIONS : IDS_EMPTY_SUBSET_ALBUM)) == IDNO) {
        reject();
        return;
    }
    // stable_sort orders the names by transition id, and names with equal ids keep their order
    // from the list.
    std::stable_sort(m_result.begin(), m_result.end(), [](const std::string& a, const std::string& b) {
        return CDVDImage::GetTransID(a, true) < CDVDImage::GetTransID(b, true);
    });
    if (bStoreDefault) {
        CTransitionSettings& settings = GetAppSettings().m_transition;
        settings.m_listTransitionName = m_result;
        // Marked valid after any stored choice, so InStoredSubset later reads a stored empty list
        // as an empty subset rather than as no choice.
        settings.m_bEmptySubsetIsValid = 1;
        settings.SaveSubset();
        // The same subset also goes to CDVDImage, so it matches what was saved.
        CDVDImage::SetTransitionSubset(m_result);
        CDVDImage::SetEmptyTransitionSubsetIsValid(true);
    }
    QDialog::accept();
}
