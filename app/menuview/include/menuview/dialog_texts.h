// Texts of the disc menu view's dialogs: the current language file's ("DIALOG_IDD_<dialog>"), else the
// built-in English, set on every control that carries a control id the dialog's table names.
#pragma once

#include <string>

class QWidget;

void LocalizeMenuDialog(QWidget* pDialog, int nDialogId);
// A label without a control id: the language file's translation of the English text.
std::string MenuLabelText(const char* pszEnglish);
// Fills the page's background with the menu view's skin colour.
void PaintWithMenuPageColour(QWidget* pPage);
