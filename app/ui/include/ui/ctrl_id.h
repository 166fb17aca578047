// Every widget of a dialog carries its control id as the property "ctrlId", so that localisation and
// tests find it by the number the dialog's texts and commands use.
#pragma once

class QWidget;

namespace ui {

void SetCtrlId(QWidget* widget, int id);
// The widget's control id; 0 when it has none.
int GetCtrlId(const QWidget* widget);
// The first descendant of parent (depth first, in child order) with the id; null when there is none.
QWidget* FindCtrl(const QWidget* parent, int id);

} // namespace ui
