/*
 * Helpers for picking menu files. An installed chooser replaces the Qt open dialog, and the filter
 * string is converted into Qt name filters. The last used folder is read from and written to the
 * registry. The position to select after a deletion is also worked out here.
 */
#include "menuview/menu_file_list.h"

#include "menuview/menu_template_list.h"

#include "shellcore/registry.h"

#include "core/log.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

MenuFileChooser& Chooser()
{
    // Empty until SetMenuFileChooser installs one; while it is empty, ChooseMenuFiles falls back
    // to the Qt dialog.
    static MenuFileChooser chooser;
    return chooser;
}

// "Name(*.a;*.b)|*.a;*.b|...||" as Qt's name filters "Name(*.a;*.b) (*.a *.b)".
QString QtFilter(const std::string& filter)
{
    // SkipEmptyParts drops the empty pieces from the trailing "||". Pieces are taken in
    // name/pattern pairs, and a final unpaired piece is dropped. Example: "Image
    // Files(*.jpg;*.bmp)|*.jpg;*.bmp" becomes "Image Files(*.jpg;*.bmp) (*.jpg *.bmp)"; trimming
    // removes the leading tabs of names such as "\t\tjpeg".
    const QStringList parts = QString::fromStdString(filter).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i].trimmed() + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
    return filters.join(";;");
}

std::optional<ChosenFiles> ShowFileDialog(QWidget* parent, const std::string& folder, const std::string& filter)
{
    const QStringList names =
        QFileDialog::getOpenFileNames(parent, QString(), QString::fromStdString(folder), QtFilter(filter));
    if (names.isEmpty())
        return std::nullopt;
    ChosenFiles chosen;
    // The folder stored for next time is the folder of the first chosen file.
    chosen.strFolder = QFileInfo(names.first()).absolutePath().toStdString();
    for (const QString& name : names)
        chosen.files.push_back(name.toStdString());
    return chosen;
}

constexpr const char* kSection = "General";

} // namespace

void SetMenuFileChooser(MenuFileChooser chooser)
{
    Chooser() = std::move(chooser);
}

std::optional<ChosenFiles> ChooseMenuFiles(QWidget* parent, const std::string& folder, const std::string& filter)
{
    return Chooser() ? Chooser()(parent, folder, filter) : ShowFileDialog(parent, folder, filter);
}

std::string ReadLastFolder(const char* pszName)
{
    CXKRegistry registry(0, 1, 0, 0);
    std::string strFolder;
    // The key opens successfully only when OpenKey returns 1; otherwise the folder stays empty.
    if (registry.OpenKey(kSection) == 1)
        registry.Read(pszName, strFolder);
    return strFolder;
}

void StoreLastFolder(const char* pszName, const std::string& strFolder)
{
    // A folder equal to the stored one, ignoring case, is not written again.
    if (EqualsNoCase(ReadLastFolder(pszName), strFolder))
        return;
    CXKRegistry registry(0, 0, 0, 0);
    if (registry.CreateKey(kSection) != 1 || registry.Write(pszName, strFolder) != 1)
        TheLog().WriteError("cannot store %s: %s", pszName, registry.GetLastError().message().c_str());
}

int SelectionAfterDelete(int nDeleted, int nRemaining)
{
    // Keeps the same index when possible, or the new last row: deleted 3 with 3 remaining gives 2,
    // deleted 0 with 4 remaining gives 0, and 0 remaining gives -1.
    return nRemaining > 0 ? std::min(nDeleted, nRemaining - 1) : -1;
}
