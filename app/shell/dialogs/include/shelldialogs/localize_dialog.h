// Puts a dialog into the current language: each descendant with an entry in the language file's
// "DIALOG_IDD_<id>" section takes its text (labels, buttons, group boxes) or its item list (list and
// combo boxes, the selection index kept), then the "title" entry becomes the caption. Widgets without
// an entry keep their English text.
#pragma once

class CLanguageFile;
class QWidget;

// Through the current language file.
void LocalizeDialog(QWidget* pDialog, int nDialogId);
void LocalizeDialog(QWidget* pDialog, int nDialogId, const CLanguageFile& language);
