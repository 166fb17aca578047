#include "ui/dialog_font.h"

namespace ui {

QFont DialogFont()
{
    // The face is not found here, and fontconfig would answer for it with a wider one: the face made to
    // Arial's metrics, which the template's face shares, stands in.
    QFont font("Liberation Sans");
    font.setPointSize(8);
    return font;
}

} // namespace ui
