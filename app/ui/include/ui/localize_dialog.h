// Dialog texts in the user's language.
#pragma once

class QWidget;

// Gives every control of the dialog that the language file names (by its control id) its entry:
// buttons, labels and group boxes take it as their text, edits as their content; list and combo boxes
// take the entry's items ("[one][two]", or the whole entry as one item), keeping the selected index,
// and an editable combo box shows the entry itself. Then the dialog takes the "title" entry as its
// caption. Controls the file does not name keep their English.
void LocalizeDialog(QWidget* pDialog, int nDialogID);
