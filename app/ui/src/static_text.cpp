#include "ui/static_text.h"

#include <QLabel>

namespace ui {

void SetStaticText(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
    // A label without its own background is drawn over its parent's: the parent repaints that area too.
    if (QWidget* parent = label->parentWidget(); parent && !label->autoFillBackground())
        parent->update(label->geometry());
    label->update();
}

} // namespace ui
