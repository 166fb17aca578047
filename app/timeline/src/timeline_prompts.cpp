/*
 * AskOkCancel asks an OK/Cancel question through the handler installed by SetQuestionHandler, or
 * through a Qt question box when none is set.
 */
#include "timeline/timeline_prompts.h"

#include <QMessageBox>
#include <QString>

namespace timeline {

namespace {

QuestionHandler& Handler()
{
    // A function-local static, created on first use; installing an empty handler brings back the
    // message box.
    static QuestionHandler handler;
    return handler;
}

} // namespace

bool AskOkCancel(QWidget* parent, const std::string& strText)
{
    if (Handler())
        return Handler()(parent, strText);
    return QMessageBox::question(parent, QString(), QString::fromStdString(strText),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void SetQuestionHandler(QuestionHandler handler)
{
    Handler() = std::move(handler);
}

} // namespace timeline
