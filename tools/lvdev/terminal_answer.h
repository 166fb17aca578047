// What a job's question gets at a terminal, where no one answers.
#pragma once

#include "production/burn_prompter.h"

#include <string>

// The answer that goes on without risk: the next copy onto the same drive, or giving up on the disc.
EBoxAnswer TerminalAnswer(const BurnQuestion& question);

// The question's line for the terminal, with the answer it got.
std::string TerminalAnswerLine(const BurnQuestion& question, EBoxAnswer eAnswer);
