#include "ui/main_window.h"

#include <QPointer>
#include <QWidget>

namespace ui {

namespace {

QPointer<QWidget>& MainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void SetMainWindow(QWidget* window)
{
    MainWindow() = window;
}

QWidget* GetMainWindow()
{
    return MainWindow();
}

} // namespace ui
