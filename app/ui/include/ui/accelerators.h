// Accelerator tables: keys that send a command to the window that loaded the table, before the focused
// control sees them.
#pragma once

#include <QKeySequence>

#include <functional>
#include <span>

class QWidget;

struct Accelerator {
    QKeySequence key;
    int nCommand;
};

// Table 189 of the lists that select with Ctrl+A: Select All (32934).
std::span<const Accelerator> SelectAllAccelerators();

// Gives the window the table's keys, for itself and its children: each key calls fnCommand with its
// command.
void LoadAccelerators(QWidget* pWindow, std::span<const Accelerator> table, std::function<void(int)> fnCommand);
