// What a job's question gets at a terminal, where no one answers.
#pragma once

#include "production/burn_prompter.h"

#include <string>

// The question's line for the terminal, with the answer it got.
std::string TerminalAnswerLine(const BurnQuestion& question, EBoxAnswer eAnswer);
