// Dialog texts in the user's language.
#pragma once

class QWidget;

// Gives every control of the dialog that the language file names (by its control id) that text, and
// the dialog its caption; controls the file does not name keep their English.
void LocalizeDialog(QWidget* pDialog, int nDialogID);
