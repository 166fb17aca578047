/*
 * Control IDs are stored as a dynamic Qt property on widgets. FindCtrl searches the children
 * depth-first for the first widget carrying an ID.
 */
#include "ui/ctrl_id.h"

#include <QVariant>
#include <QWidget>

namespace ui {

namespace {
constexpr char kCtrlIdProperty[] = "ctrlId";
}

void SetCtrlId(QWidget* widget, int id)
{
    widget->setProperty(kCtrlIdProperty, id);
}

int GetCtrlId(const QWidget* widget)
{
    // A widget never given an ID reads 0, since an invalid QVariant converts to 0; a search for 0
    // matches any such widget.
    return widget->property(kCtrlIdProperty).toInt();
}

QWidget* FindCtrl(const QWidget* parent, int id)
{
    // Pre-order: each child is compared before its own children are searched.
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr)
            continue;
        if (GetCtrlId(child) == id)
            return child;
        if (QWidget* found = FindCtrl(child, id))
            return found;
    }
    return nullptr;
}

} // namespace ui
