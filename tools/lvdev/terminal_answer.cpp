/*
 * Any answer other than Ok reads as declined after the question's text.
 */
#include "terminal_answer.h"

std::string TerminalAnswerLine(const BurnQuestion& question, EBoxAnswer eAnswer)
{
    return "lvdev: " + question.strText + (eAnswer == EBoxAnswer::Ok ? " (OK)" : " (declined)");
}
