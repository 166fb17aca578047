/*
 * Keeps the main window in a QPointer, so GetMainWindow returns null before SetMainWindow is
 * called and after that widget is destroyed.
 */
#include "ui/main_window.h"

#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

QPointer<QWidget>& MainWindowPointer()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void SetMainWindow(QWidget* window)
{
    MainWindowPointer() = window;
}

QWidget* GetMainWindow()
{
    return MainWindowPointer();
}

} // namespace ui
