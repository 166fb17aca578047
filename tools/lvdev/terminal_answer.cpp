#include "terminal_answer.h"

EBoxAnswer TerminalAnswer(const BurnQuestion& question)
{
    switch (question.eButtons) {
    case EBoxButtons::Ok:
    case EBoxButtons::OkCancel: return EBoxAnswer::Ok;
    case EBoxButtons::YesNo: return EBoxAnswer::No;
    case EBoxButtons::RetryCancel: return EBoxAnswer::Cancel;
    }
    return EBoxAnswer::Cancel;
}

std::string TerminalAnswerLine(const BurnQuestion& question, EBoxAnswer eAnswer)
{
    return "lvdev: " + question.strText + (eAnswer == EBoxAnswer::Ok ? " (OK)" : " (declined)");
}
