#include "organizer/single_file_dialog.h"

#include "ui/message_box.h"

CSingleFileDialog::CSingleFileDialog(QWidget* parent, const QString& folder, const QString& filter)
    : QFileDialog(parent, QString(), folder, filter)
{
    setFileMode(QFileDialog::ExistingFile);
}

void CSingleFileDialog::accept()
{
    if (const QStringList files = selectedFiles(); files.size() > 1) {
        ui::ShowMessageBox(this, {"Please choose one file only.", "", ui::BoxIcon::Warning});
        // The first name stays chosen, alone: Open takes it, or the user picks another.
        selectFile(files.front());
        return;
    }
    QFileDialog::accept();
}
