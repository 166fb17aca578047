/*
 * Helpers shared by the menu tab pages: common handling of the project-loaded and language-changed
 * messages, plus list fill and delete operations that emit no list signals.
 */
#include "menu_widgets.h"

#include "menuview/dialog_texts.h"
#include "menuview/menu_messages.h"

#include <QSignalBlocker>

bool HandleTabPageMessage(QWidget* pPage, int nDialogId, ui::MessageEvent& event, const std::function<void()>& refresh)
{
    switch (event.Message().nMessage) {
    case WM_PROJECT_LOADED:
        refresh();
        // Only the project-loaded message sets a result. The language message returns true and
        // leaves the result as it was.
        event.SetResult(1);
        return true;
    case WM_LANGUAGE_CHANGED:
        LocalizeMenuDialog(pPage, nDialogId);
        pPage->update();
        return true;
    default: return false;
    }
}

void FillPathList(QListWidget* pList, const std::vector<std::string>& paths)
{
    // The blocker stops signals from clear and addItem, such as row changes, from reaching
    // connected slots.
    const QSignalBlocker blocker(pList);
    pList->clear();
    for (const std::string& path : paths)
        pList->addItem(QString::fromStdString(path));
}

int DeleteSelectedPath(QListWidget* pList, std::vector<std::string>& paths)
{
    const int nIndex = pList->currentRow();
    if (nIndex < 0)
        return -1;
    {
        const QSignalBlocker blocker(pList);
        // takeItem removes the item without freeing it, so it is deleted here. The blocker ends
        // with this scope, before the paths are touched.
        delete pList->takeItem(nIndex);
    }
    // The paths are erased only when the index exists in them. A list longer than the vector still
    // returns its index.
    if (nIndex < static_cast<int>(paths.size()))
        paths.erase(paths.begin() + nIndex);
    return nIndex;
}
