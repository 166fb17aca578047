// Small pieces the menu view's widgets share.
#pragma once

#include "ui/ctrl_id.h"
#include "ui/message_event.h"

#include <QApplication>
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

// Work that rebuilds the menu runs under a wait cursor.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

template <class T>
T* WithId(T* pWidget, int nId)
{
    ui::SetCtrlId(pWidget, nId);
    return pWidget;
}

// The messages every tab page takes: a project was opened (the page shows it again with refresh) and
// the language changed (its texts again). False for any other message.
bool HandleTabPageMessage(QWidget* pPage, int nDialogId, ui::MessageEvent& event, const std::function<void()>& refresh);

// The list's entries, quietly.
void FillPathList(QListWidget* pList, const std::vector<std::string>& paths);
// Takes the selected entry out of the list and the same index out of the paths; its index, or -1
// when nothing is selected.
int DeleteSelectedPath(QListWidget* pList, std::vector<std::string>& paths);
