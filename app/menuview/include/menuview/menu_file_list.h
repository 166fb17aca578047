// What the background and music pages share: the open-file dialog for several files (tests put in a
// chooser of their own), the folder it last opened in the "General" settings, and the selection
// after an entry is deleted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

struct ChosenFiles {
    std::string strFolder; // the dialog's folder
    std::vector<std::string> files;
};

// Shows the dialog in the folder (none when empty) with the filter ("Name(*.a)|*.a|...||" as the
// pages write it); std::nullopt when cancelled.
using MenuFileChooser =
    std::function<std::optional<ChosenFiles>(QWidget* parent, const std::string& folder, const std::string& filter)>;
void SetMenuFileChooser(MenuFileChooser chooser);
std::optional<ChosenFiles> ChooseMenuFiles(QWidget* parent, const std::string& folder, const std::string& filter);

// "General"/name in the user's settings; empty when unset.
std::string ReadLastFolder(const char* pszName);
// Stores the folder when it differs (without regard to case) from the stored one.
void StoreLastFolder(const char* pszName, const std::string& strFolder);

// The entry to select after deleting entry nDeleted when nRemaining entries are left; -1 for none.
int SelectionAfterDelete(int nDeleted, int nRemaining);
