/*
 * Turns key tables into shortcuts. Each entry becomes a QShortcut on the window that works while
 * focus is in the window or its children, and it hands the entry's command number to the caller's
 * callback.
 */
#include "ui/accelerators.h"

#include <QShortcut>
#include <QWidget>

std::span<const Accelerator> SelectAllAccelerators()
{
    // The only entry maps Ctrl+A to command 32934.
    static const Accelerator table[] = {{QKeySequence(Qt::CTRL | Qt::Key_A), 32934}};
    return table;
}

void LoadAccelerators(QWidget* pWindow, std::span<const Accelerator> table, std::function<void(int)> fnCommand)
{
    for (const Accelerator& accelerator : table) {
        auto* pShortcut = new QShortcut(accelerator.key, pWindow);
        pShortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(pShortcut, &QShortcut::activated, pWindow,
                         [fnCommand, nCommand = accelerator.nCommand] { fnCommand(nCommand); });
    }
}
