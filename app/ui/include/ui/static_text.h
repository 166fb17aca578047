// Changes a static text and has it drawn afresh over its background, so that a label over a skin picture
// shows no trace of the old text.
#pragma once

#include <string>

class QLabel;

namespace ui {

void SetStaticText(QLabel* label, const std::string& text);

} // namespace ui
