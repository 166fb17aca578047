/*
 * Edits one album's title or credit text record, made of the text, an effect chosen from an XML
 * list, font size, font and background colours, and a duration. OnInitDialog sets the defaults and
 * fills the effect combo from the file given to SetSource. ShowTextRecord then loads a record, or
 * defaults, into the controls, and each edit writes them back through StoreTextRecord. When that
 * record changes, StoreTextRecord marks the selected album dirty and rebuilds the options page's
 * timeline. Effect entries live in a file-wide list, and the combo's items hold raw pointers to
 * them.
 */
#include "organizer/album_title_credit_page.h"

#include "organizer/album_editor_dlg.h"
#include "organizer/album_options_dlg.h"
#include "organizer/organizer_ids.h"

#include "shellcore/localization.h"
#include "shellcore/shell_globals.h"
#include "ui/color_pick_button.h"
#include "ui/ctrl_id.h"
#include "ui/message_event.h"
#include "ui/localize_dialog.h"
#include "xml/xml_parse.h"

#include "korrin/album_image.h"
#include "korrin/dvd_project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <memory>
#include <strings.h>
#include <vector>

namespace {

// Owns the effect entries loaded by every page. Combo items store raw pointers into it, so the
// entries must outlive those items. LoadEffectList only appends to it, and only FreeEffectList
// empties it.
std::vector<std::unique_ptr<TitleEffectEntry>>& EffectList()
{
    static std::vector<std::unique_ptr<TitleEffectEntry>> list;
    return list;
}

// Tags a new widget with a control id and returns it, so a widget can be created and tagged in one
// expression.
template <class Widget>
Widget* WithId(Widget* widget, int nId)
{
    ui::SetCtrlId(widget, nId);
    return widget;
}

// The record keeps at most its field's length of text or path; longer input is cut there.
std::string Bounded(std::string text, size_t nMax)
{
    if (text.size() > nMax)
        text.resize(nMax);
    return text;
}

} // namespace

// Drops every loaded effect entry, after which no combo still pointing into the list may be read.
// It always returns 1.
int FreeEffectList()
{
    EffectList().clear();
    return 1;
}

// Lays the controls out on a four-column grid: the text box spans rows 1 to 3 of columns 0 and 1,
// the effect, size and colour controls sit to its right, and row 4 holds duration and Preview.
// Font size is held to 20 to 200 and duration to 1 to 90.
CAlbumTitleCreditPage::CAlbumTitleCreditPage(QWidget* parent) : QWidget(parent)
{
    ui::SetCtrlId(this, kIddTitleCredit);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    m_pUse = WithId(new QCheckBox("Using titles at the beginning:", this), 1375);
    m_pText = WithId(new QPlainTextEdit(this), 1172);
    m_pEffects = WithId(new QComboBox(this), 1243);
    m_pFontSize = WithId(new QSpinBox(this), 1176);
    m_pFontSize->setRange(20, 200);
    m_pFontColour = WithId(new CColorPickButton(this), 1184);
    m_pBackColour = WithId(new CColorPickButton(this), 1185);
    m_pBackColour->setText("BK Color");
    m_pFontColour->setToolTip("Font color");
    m_pBackColour->setToolTip("Background color");
    m_pDuration = WithId(new QSpinBox(this), 1177);
    m_pDuration->setRange(1, 90);
    m_pPreview = WithId(new QPushButton("&Preview", this), 1373);
    grid->addWidget(m_pUse, 0, 0, 1, 4);
    grid->addWidget(m_pText, 1, 0, 3, 2);
    grid->addWidget(WithId(new QLabel("Effect:", this), 1540), 1, 2);
    grid->addWidget(m_pEffects, 1, 3);
    grid->addWidget(WithId(new QLabel("Font size:", this), 1370), 2, 2);
    grid->addWidget(m_pFontSize, 2, 3);
    grid->addWidget(m_pFontColour, 3, 2);
    grid->addWidget(m_pBackColour, 3, 3);
    grid->addWidget(WithId(new QLabel("Duration:", this), 1541), 4, 0);
    grid->addWidget(m_pDuration, 4, 1);
    grid->addWidget(m_pPreview, 4, 3);

    // The record is stored first so the parent previews the current values. No message is posted
    // while m_nPreviewMessage is 0 or there is no parent.
    connect(m_pPreview, &QPushButton::clicked, this, [this] {
        StoreTextRecord();
        if (m_nPreviewMessage && parentWidget())
            ui::PostMessage(parentWidget(), m_nPreviewMessage, 0, 0);
    });
    // Unticking the box greys the text controls but still stores the record, so bEnabled reaches
    // it.
    connect(m_pUse, &QCheckBox::clicked, this, [this](bool bOn) {
        EnableTextControls(bOn);
        StoreTextRecord();
    });
    connect(m_pEffects, &QComboBox::activated, this, [this] { OnEffectSelected(); });
    connect(m_pText, &QPlainTextEdit::textChanged, this, [this] { StoreTextRecord(); });
    connect(m_pFontSize, &QSpinBox::valueChanged, this, [this] { StoreTextRecord(); });
    LocalizeDialog(this, kIddTitleCredit);
}

// Only records the list's path and the mode; both take effect at the next LoadEffectList. A
// non-zero nMode picks the title effects folder, and zero picks the credit folder.
void CAlbumTitleCreditPage::SetSource(const std::string& strFile, int nMode)
{
    m_strEffectList = strFile;
    m_nMode = nMode;
}

void CAlbumTitleCreditPage::SetUseLabel(unsigned nStringId)
{
    m_pUse->setText(QString::fromStdString(LoadLangString(nStringId)));
}

void CAlbumTitleCreditPage::ShowUsingTitlesLabel(bool bShow)
{
    m_pUse->setVisible(bShow);
}

// The size box is silenced so setting it does not store a record; StoreTextRecord would also
// return early, since m_bInitialised is still false here. The flag is set last, after the combo is
// filled.
void CAlbumTitleCreditPage::OnInitDialog()
{
    const QSignalBlocker quietSize(m_pFontSize);
    m_pFontSize->setValue(kDefaultFontSize);
    m_pDuration->setValue(kDefaultDuration);
    LoadEffectList();
    m_bInitialised = true;
}

// Reads the count attribute of the effect element, then looks up items with ids 0 to count-1. If
// the file does not parse, or the count is 0, the combo stays empty. An entry's path is the
// executable's folder, then the mode's effects folder, then the item's text; for example, text
// "a.mp4" in mode 1 gives "<exe>/title/effects/a.mp4".
void CAlbumTitleCreditPage::LoadEffectList()
{
    m_pEffects->clear();
    CXMLParse xml;
    xml.InitXMLParse(m_strEffectList);
    if (!xml.IsDocumentParsed())
        return;
    int nCount = 0;
    xml.GetElementAttribute("//effect", "count", nCount);
    const std::string strFolder = CDVDProject::GetExeFilePath() + (m_nMode ? "/title/effects/" : "/Credit/effects/");
    for (int nId = 0; nId < nCount; ++nId) {
        const std::string strItem = "//effect/item[@id=\"" + std::to_string(nId) + "\"]";
        auto entry = std::make_unique<TitleEffectEntry>();
        std::string strFile;
        xml.GetElementAttribute(strItem, "name", entry->strName);
        xml.GetElementAttribute(strItem, "duration", entry->nDuration);
        xml.GetElementText(strItem, strFile);
        entry->strFile = strFolder + strFile;
        m_pEffects->addItem(QString::fromStdString(entry->strName),
                            QVariant::fromValue(reinterpret_cast<quintptr>(entry.get())));
        EffectList().push_back(std::move(entry));
    }
    // Selects the first effect, or none when the list is empty.
    m_pEffects->setCurrentIndex(m_pEffects->count() > 0 ? 0 : -1);
}

// Turns the current item's integer data back into the entry's pointer, or returns null when
// nothing is selected.
const TitleEffectEntry* CAlbumTitleCreditPage::SelectedEntry() const
{
    if (m_pEffects->currentIndex() < 0)
        return nullptr;
    return reinterpret_cast<const TitleEffectEntry*>(m_pEffects->currentData().value<quintptr>());
}

std::string CAlbumTitleCreditPage::GetSelectedEffectPath() const
{
    const TitleEffectEntry* pEntry = SelectedEntry();
    return pEntry ? pEntry->strFile : std::string();
}

// Without a selected effect this falls back to kDefaultDuration.
int CAlbumTitleCreditPage::GetSelectedEffectDuration() const
{
    const TitleEffectEntry* pEntry = SelectedEntry();
    return pEntry ? pEntry->nDuration : kDefaultDuration;
}

int CAlbumTitleCreditPage::GetDuration() const
{
    return m_pDuration->value();
}

// The background colour button and the Use box itself are not in this list, so they stay enabled.
void CAlbumTitleCreditPage::EnableTextControls(bool bEnable)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pText, m_pFontSize, m_pFontColour, m_pPreview, m_pEffects, m_pDuration})
        control->setEnabled(bEnable);
}

// With a record, this loads it into the controls and into m_working; with null, it resets them to
// defaults but keeps the Use box's state and the background colour. Text and size signals are
// blocked so loading does not store back. A stored duration of 0 or less shows kDefaultDuration.
// The effect whose path matches m_working's effect file, ignoring case, is selected; when none
// matches, the first one is.
void CAlbumTitleCreditPage::ShowTextRecord(_ALBUM_THEME_TEXT* pRecord)
{
    const QSignalBlocker quietText(m_pText);
    const QSignalBlocker quietSize(m_pFontSize);
    if (pRecord) {
        m_pDuration->setValue(pRecord->nDuration > 0 ? pRecord->nDuration : kDefaultDuration);
        m_pFontSize->setValue(pRecord->nFontSize);
        m_pFontColour->m_crColor = pRecord->clrFont;
        m_pBackColour->m_crColor = pRecord->clrBackground;
        m_pText->setPlainText(QString::fromStdString(pRecord->strText));
        m_working = *pRecord;
        m_pUse->setChecked(pRecord->bEnabled != 0);
    } else {
        m_pDuration->setValue(kDefaultDuration);
        m_pFontSize->setValue(kDefaultFontSize);
        m_pFontColour->m_crColor = kDefaultFontColour;
        m_pText->clear();
        m_working.strText.clear();
        m_working.bEnabled = m_pUse->isChecked() ? 1 : 0;
        m_working.clrFont = kDefaultFontColour;
        m_working.clrBackground = m_pBackColour->m_crColor;
        m_working.nFontSize = kDefaultFontSize;
    }
    // The record is kept only after the controls are filled. From here on StoreTextRecord writes
    // into it, or, when it is null, keeps the values only in m_working.
    m_pRecord = pRecord;
    m_pFontColour->update();
    m_pBackColour->update();
    int nEffect = 0;
    for (int i = 0; i < m_pEffects->count(); ++i) {
        const auto* pEntry = reinterpret_cast<const TitleEffectEntry*>(m_pEffects->itemData(i).value<quintptr>());
        if (strcasecmp(pEntry->strFile.c_str(), m_working.strEffectFile.c_str()) == 0) {
            nEffect = i;
            break;
        }
    }
    m_pEffects->setCurrentIndex(m_pEffects->count() > 0 ? nEffect : -1);
    EnableTextControls(m_pUse->isChecked());
}

// Copies the chosen effect's path, cut to the record's limit, and the effect's own duration into
// both the shown record and m_working. It then shows that duration and stores the whole record.
void CAlbumTitleCreditPage::OnEffectSelected()
{
    const std::string strPath = Bounded(GetSelectedEffectPath(), _ALBUM_THEME_TEXT::kMaxEffectFile);
    const int nDuration = GetSelectedEffectDuration();
    for (_ALBUM_THEME_TEXT* pRecord : {m_pRecord, &m_working})
        if (pRecord) {
            pRecord->strEffectFile = strPath;
            pRecord->nDuration = nDuration;
        }
    m_pDuration->setValue(nDuration);
    StoreTextRecord();
}

// Returns 0 before OnInitDialog, -1 with no effect selected, and 0 when the values are only kept
// or did not change. It returns 1 when the shown record changed. Text has its line ends converted
// by Dos2Unix and is cut to kMaxText before the comparison, so the comparison sees the stored
// form.
int CAlbumTitleCreditPage::StoreTextRecord()
{
    if (!m_bInitialised)
        return 0;
    const TitleEffectEntry* pEntry = SelectedEntry();
    if (!pEntry)
        return -1;
    _ALBUM_THEME_TEXT record;
    record.bEnabled = m_pUse->isChecked() ? 1 : 0;
    record.nFontSize = m_pFontSize->value();
    record.clrFont = m_pFontColour->m_crColor;
    record.clrBackground = m_pBackColour->m_crColor;
    std::string strText = m_pText->toPlainText().toStdString();
    CDVDProject::Dos2Unix(strText);
    record.strText = Bounded(std::move(strText), _ALBUM_THEME_TEXT::kMaxText);
    record.strEffectFile = Bounded(pEntry->strFile, _ALBUM_THEME_TEXT::kMaxEffectFile);
    if (!m_pRecord) {
        // Without an album the page keeps its values; the effect's own length stands for the Duration.
        record.nDuration = pEntry->nDuration;
        m_working = record;
        return 0;
    }
    record.nDuration = GetDuration();
    // The comparison runs before the write, so an unchanged record leaves the album and the
    // timeline alone.
    const bool bChanged = !(record == *m_pRecord);
    *m_pRecord = record;
    m_working = record;
    if (!bChanged)
        return 0;
    // A change sets both dirty flags on the editor's selected album and rebuilds the options
    // page's timeline. Each step is skipped when its window or album is absent.
    if (CAlbumEditorDlg* editor = GetUIContext().m_pAlbumEditor)
        if (CDVDAlbumImage* pAlbum = editor->GetSelectedImageAlbum()) {
            pAlbum->Put_bDirty(1);
            pAlbum->Put_bEncodeDirty(1);
        }
    if (CAlbumOptionsOneDlg* options = GetUIContext().m_pAlbumOptionsPage)
        options->RebuildTimeline();
    return 1;
}

// Handles the app's posted messages: a colour pick stores the record, and a language change
// translates the page again. Every other event goes on to QWidget.
bool CAlbumTitleCreditPage::event(QEvent* event)
{
    if (event->type() != ui::MessageEvent::EventType())
        return QWidget::event(event);
    switch (static_cast<ui::MessageEvent*>(event)->Message().nMessage) {
    case CColorPickButton::kColourChosenMessage: StoreTextRecord(); return true;
    case WM_LANGUAGE_CHANGED:
        LocalizeDialog(this, kIddTitleCredit);
        update();
        return true;
    default: return QWidget::event(event);
    }
}
