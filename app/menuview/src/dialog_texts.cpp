/*
 * Sets the visible text of a dialog's controls from a table keyed by dialog id and control id. The
 * text comes from the language file when it has an entry and from the table's English text
 * otherwise. Controls the dialog does not contain are skipped. The file also passes label text
 * through the dictionary and fills a page's background with a skin colour.
 */
#include "menuview/dialog_texts.h"

#include "ui/ctrl_id.h"
#include "ui/gdi_geometry.h"
#include "ui/main_skin.h"

#include "shellcore/localization.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <iterator>

namespace {

struct ControlText {
    int nDialog;
    int nCtrl;
    const char* pszText;
};

// Rows are matched by dialog id first, so one control id (such as 1143) can carry text in several
// dialogs.
constexpr ControlText kTexts[] = {
    {147, 1133, "Menu Template"},
    {147, 1170, "DVD Menu:"},
    {172, 1143, "&Add"},
    {172, 1144, "&Delete"},
    {172, 1289, "Import From AudioCD"},
    {172, 1303, "Play"},
    {172, 1527, "DVD menu duration"},
    {172, 1400, "set fixed duration (Seconds):"},
    {172, 1401, "Set as long as music file. ( Require more time to encode)"},
    {173, 1143, "&Add"},
    {173, 1144, "&Delete"},
    {173, 1238, "Show gray scaled images"},
    {5101, 1179, "Shadow"},
    {5101, 1290, "Album thumbnail"},
    {5101, 1291, "Page index"},
    {5101, 1293, "Menu Title"},
    {5101, 1294, "Album title"},
    {5101, 1295, "Album index"},
    {5102, 1380, "Use DVD Menu"},
    {5102, 1381, "Play Slideshow After Playing DVD Menu"},
};

void SetControlText(QWidget* pControl, const QString& text)
{
    // Buttons and labels take the text as their caption and group boxes as their title; any other
    // widget kind is left unchanged.
    if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        pButton->setText(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(pControl))
        pLabel->setText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pControl))
        pGroup->setTitle(text);
}

} // namespace

void LocalizeMenuDialog(QWidget* pDialog, int nDialogId)
{
    const CLanguageFile language(GetLanguageFilePath());
    for (const ControlText& entry : kTexts) {
        if (entry.nDialog != nDialogId)
            continue;
        QWidget* pControl = ui::FindCtrl(pDialog, entry.nCtrl);
        if (pControl == nullptr)
            continue;
        std::string text = language.GetControlText(nDialogId, entry.nCtrl);
        // An empty language entry falls back to the built-in English text, so a control is never
        // blanked by a missing translation.
        if (text.empty())
            text = entry.pszText;
        SetControlText(pControl, QString::fromStdString(text));
    }
}

std::string MenuLabelText(const char* pszEnglish)
{
    return TranslateDictionary(pszEnglish);
}

void PaintWithMenuPageColour(QWidget* pPage)
{
    QPalette palette = pPage->palette();
    palette.setColor(QPalette::Window, ui::ToQColor(GetSkinColor(3)));
    pPage->setPalette(palette);
    // Without auto-fill, a child widget does not paint its palette's Window colour, and the page
    // would show its parent's background instead.
    pPage->setAutoFillBackground(true);
}
