// An independent check of a chain step (what-if, cell or group forcing) as
// a person would retrace it on the board: each branch's digit placed, each
// step of the branch a true step of its kind on the board as it then stands
// and carried out as shown, and the end of the branch reached. Used by the
// tests and by the coverage tool.
#pragma once

#include <string>

#include "board.h"
#include "hint.h"

// "" when the step holds on board b, else what is wrong.
std::string chainFault(const TBoard& b, const THint& hint);

// "" when the pictures of the chain's parts (chainPicture) show every step
// that the chain's length counts, each in its part: a digit placed, an option
// struck or a cell framed of its own, numbered by the step; when no part
// counts more than ten steps, the marks of earlier parts are marked so, and
// a branch's contradiction is circled from the part of its last step on;
// else what is wrong.
std::string pictureFault(const TBoard& b, const THint& hint);
