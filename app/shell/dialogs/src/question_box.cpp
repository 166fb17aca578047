/*
 * Asks a yes-or-no question with the product name as its caption. It goes through a replaceable
 * handler when one is set, and through a Qt message box otherwise.
 */
#include "shelldialogs/question_box.h"

#include "ui/shared_utils.h"

#include <QMessageBox>

namespace {

QuestionHandler& Handler()
{
    // Created on first use and shared by AskYesNo and SetQuestionHandler. An empty handler means
    // the message box is used.
    static QuestionHandler handler;
    return handler;
}

} // namespace

int AskYesNo(QWidget* parent, const std::string& text, ui::BoxIcon icon)
{
    const ui::BoxRequest box{text, GetProductName(), icon};
    if (Handler())
        return Handler()(parent, box);
    // Any icon other than Warning shows as a question.
    const QMessageBox::Icon qtIcon = icon == ui::BoxIcon::Warning ? QMessageBox::Warning : QMessageBox::Question;
    QMessageBox message(qtIcon, QString::fromStdString(box.caption), QString::fromStdString(text),
                        QMessageBox::Yes | QMessageBox::No, parent);
    return message.exec() == QMessageBox::Yes ? IDYES : IDNO;
}

void SetQuestionHandler(QuestionHandler handler)
{
    Handler() = std::move(handler);
}
