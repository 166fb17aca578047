// Yes-or-no questions of the shell's dialogs, with the product name as caption. Tests put a handler in
// place of the box to see the question and give the answer.
#pragma once

#include "ui/message_box.h"

#include <functional>

class QWidget;

inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

using QuestionHandler = std::function<int(QWidget* parent, const ui::BoxRequest& box)>;

// IDYES or IDNO; closing the box answers IDNO.
int AskYesNo(QWidget* parent, const std::string& text, ui::BoxIcon icon = ui::BoxIcon::Warning);
// An empty handler restores the real box.
void SetQuestionHandler(QuestionHandler handler);
