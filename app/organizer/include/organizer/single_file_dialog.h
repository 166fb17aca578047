// The file dialog of the commands that take one file. Several names typed into its file name box are
// refused with a word and the dialog stays open, where the toolkit's own would hand back the first name
// and drop the others without a word.
#pragma once

#include <QFileDialog>

class CSingleFileDialog : public QFileDialog {
public:
    CSingleFileDialog(QWidget* parent, const QString& folder, const QString& filter);

    void accept() override;
};
