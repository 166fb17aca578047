// The one question the timeline asks (OK or Cancel). Tests put an answer in place of the box.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace timeline {

using QuestionHandler = std::function<bool(QWidget* parent, const std::string& strText)>;

// True for OK.
bool AskOkCancel(QWidget* parent, const std::string& strText);
// An empty handler restores the real box.
void SetQuestionHandler(QuestionHandler handler);

} // namespace timeline
