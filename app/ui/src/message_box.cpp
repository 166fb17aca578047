/*
 * Shows a message box, or passes the request to a handler installed by SetMessageBoxHandler. While
 * a handler is set it takes every request and no Qt dialog appears. Otherwise a modal QMessageBox
 * with an OK button is shown, mapping the box icon to Qt's and falling back to the application
 * name for an empty caption.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace ui {

namespace {

MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::Icon ToQtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessageBox(QWidget* parent, const BoxRequest& box)
{
    if (Handler()) {
        Handler()(parent, box);
        return;
    }
    const QString caption = box.caption.empty() ? QApplication::applicationName() : QString::fromStdString(box.caption);
    QMessageBox message(ToQtIcon(box.icon), caption, QString::fromStdString(box.text), QMessageBox::Ok, parent);
    message.exec();
}

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    Handler() = std::move(handler);
}

} // namespace ui
