#include "ui/dialog_font.h"

#include <QStringList>

namespace ui {

QFont DialogFont()
{
    // The face has Arial's proportions: where it is missing, the face made to Arial's metrics stands in.
    QFont font;
    font.setFamilies(QStringList{"MS Sans Serif", "Liberation Sans"});
    font.setPointSize(8);
    return font;
}

} // namespace ui
