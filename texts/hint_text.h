// What the message line says for each step of the hint order, for the hint
// button and for the command line that prints the steps of a solve.
#pragma once

#include <QString>

#include "hint.h"
#include "hints.h"

// The message of a step: the digit of a single option or an only cell, the
// request to click for an option hint, a what-if's digit and steps, what
// every branch of a forcing step leads to ("dit": the conclusion framed or
// under the cursor) after how many steps, the solution digit, or what deeper
// help reports about the solution. Empty for hkNone.
QString hintMessage(const THint& hint);

// The message of a step as the window shows it: for a chain of more than
// ten steps, shown in parts, the part shown and how many there are
// ("... (deel 1 van 2)"); otherwise hintMessage.
QString shownHintMessage(const THint& hint, int part);

// The message of a what-if: the digit, and the hints carried out on the copy
// when there were any.
QString whatIfMessage(const TWhatIfHint& hint);
